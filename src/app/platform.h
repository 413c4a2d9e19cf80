// Everything the core asks of the outside world. The Qt build answers with dialogs;
// tests and batch mode answer from a script.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ruvo {

struct FileDialogRequest {
  std::filesystem::path folder;  // initial folder
  std::string proposedName;      // file name proposed in the name field
  std::string filter;            // for example "*.inf"; empty = all files
  std::string title;
};

struct FontChoice {
  std::string family = "Liberation Sans";
  int size = 9;
  int color = 0;  // 0x00BBGGRR
  bool bold = false;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // A modal message box with an OK button.
  virtual void message(const std::string& text) = 0;
  // A question answered by one of `buttons`; returns the chosen button's text.
  virtual std::string ask(const std::string& text, const std::vector<std::string>& buttons) = 0;
  // A one-line text prompt; nullopt when cancelled.
  virtual std::optional<std::string> askText(const std::string& prompt,
                                             const std::string& initial) = 0;

  virtual std::optional<std::filesystem::path> openFileDialog(const FileDialogRequest& request) = 0;
  virtual std::optional<std::filesystem::path> saveFileDialog(const FileDialogRequest& request) = 0;
  virtual std::optional<int> colorDialog(int initialColor) = 0;
  virtual std::optional<FontChoice> fontDialog(const FontChoice& initial) = 0;

  // Prints text lines in `font` (the side windows' "Print" commands; by default the
  // program's text font): the print dialog first, then with `askFont` the font dialog,
  // proposing `font`. A cancelled dialog prints nothing.
  virtual void printLines(const std::string& title, const std::vector<std::string>& lines,
                          const FontChoice& font = {}, bool askFont = false) = 0;
  // The printer set-up dialog ("Printer Settings").
  virtual void printerSetup() = 0;

  virtual void sleepMs(int milliseconds) = 0;
  // A long search starts (true) or ends: the "Wait!" notice shows at once, centred on the
  // main window, while the user-interface thread is busy.
  virtual void waitNotice(bool shown) { (void)shown; }
  // The current date and time in the user's short-date and long-time form.
  virtual std::string nowText() = 0;
  // Today's date in the user's short-date form.
  virtual std::string todayText() = 0;
  // Ends the program once the current command has returned.
  virtual void quit(int status) = 0;
};

}  // namespace ruvo
