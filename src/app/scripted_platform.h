// A Platform whose dialogs are answered from a queue and whose messages are recorded.
#pragma once

#include <deque>
#include <functional>
#include <stdexcept>

#include "app/platform.h"

namespace ruvo {

// Raised when a dialog's queued answer does not fit the dialog that asks.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ScriptedPlatform : public Platform {
 public:
  struct Answer {
    std::string kind;  // "open", "save", "color", "font", "print", "choice", "text", "cancel"
    std::string value;
  };

  void queue(std::string kind, std::string value = {}) {
    answers_.push_back({std::move(kind), std::move(value)});
  }
  std::size_t pendingAnswers() const { return answers_.size(); }

  // Called with every message as it is shown (batch mode prints them).
  std::function<void(const std::string&)> onMessage;

  std::vector<std::string> messages;
  std::vector<std::vector<std::string>> printed;
  std::vector<FontChoice> printedFonts;
  // Prints to a file named by an `answer print FILE` (batch mode writes a PDF).
  std::function<void(const std::filesystem::path& file, const std::string& title,
                     const std::vector<std::string>& lines, const FontChoice& font)>
      printToFile;
  std::vector<FileDialogRequest> dialogs;  // every file dialog that was opened
  int sleptMs = 0;
  bool quitRequested = false;
  int quitStatus = 0;
  std::string now = "2026/12/13 10:20:30";

  void message(const std::string& text) override;
  std::string ask(const std::string& text, const std::vector<std::string>& buttons) override;
  std::optional<std::string> askText(const std::string& prompt,
                                     const std::string& initial) override;
  std::optional<std::filesystem::path> openFileDialog(const FileDialogRequest& request) override;
  std::optional<std::filesystem::path> saveFileDialog(const FileDialogRequest& request) override;
  std::optional<int> colorDialog(int initialColor) override;
  std::optional<FontChoice> fontDialog(const FontChoice& initial) override;
  // Takes an answer for the print dialog when the next one is for it ("print" or "cancel");
  // with none queued the lines count as printed.
  void printLines(const std::string& title, const std::vector<std::string>& lines,
                  const FontChoice& font = {}, bool askFont = false) override;
  void printerSetup() override { ++printerSetups; }
  int printerSetups = 0;
  void sleepMs(int milliseconds) override { sleptMs += milliseconds; }
  std::string nowText() override { return now; }
  std::string todayText() override { return now.substr(0, now.find(' ')); }
  void quit(int status) override {
    quitRequested = true;
    quitStatus = status;
  }

 private:
  // Takes the next answer for a dialog of `kind`; nullopt when it is "cancel" or the queue
  // is empty (an unanswered dialog is cancelled).
  std::optional<std::string> take(const std::string& kind);
  std::deque<Answer> answers_;
};

}  // namespace ruvo
