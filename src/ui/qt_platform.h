// The Platform answered with Qt dialogs.
#pragma once

#include <QPrinter>
#include <QWidget>
#include <filesystem>

#include "app/platform.h"

namespace ruvo {

// Pages of text lines in `font`, a new page whenever the next line would not fit.
void paintLines(QPrinter& printer, const std::vector<std::string>& lines, const FontChoice& font);
// The same into a PDF file (batch mode's and the tests' printer).
void printLinesToPdf(const std::filesystem::path& file, const std::string& title,
                     const std::vector<std::string>& lines, const FontChoice& font);

class QtPlatform : public Platform {
 public:
  void setParent(QWidget* parent) { parent_ = parent; }

  void message(const std::string& text) override;
  std::string ask(const std::string& text, const std::vector<std::string>& buttons) override;
  std::optional<std::string> askText(const std::string& prompt,
                                     const std::string& initial) override;
  std::optional<std::filesystem::path> openFileDialog(const FileDialogRequest& request) override;
  std::optional<std::filesystem::path> saveFileDialog(const FileDialogRequest& request) override;
  std::optional<int> colorDialog(int initialColor) override;
  std::optional<FontChoice> fontDialog(const FontChoice& initial) override;
  void printLines(const std::string& title, const std::vector<std::string>& lines,
                  const FontChoice& font = {}, bool askFont = false) override;
  void printerSetup() override;
  void sleepMs(int milliseconds) override;
  void waitNotice(bool shown) override;
  std::string nowText() override;
  std::string todayText() override;
  void quit(int status) override;

  bool quitRequested() const { return quitRequested_; }

 private:
  QWidget* parent_ = nullptr;
  QPrinter printer_;
  bool quitRequested_ = false;
  QWidget* wait_ = nullptr;  // the "Wait!" notice
};

}  // namespace ruvo
