/*
 * Answers the Platform's user questions with modal Qt dialogs parented to parent_ and titled with
 * the application name, and prints through one QPrinter kept across calls, so printerSetup choices
 * carry into printLines. Colours cross the interface as integers with red in the low byte and blue
 * in the third, the packing toQColor also reads. paintLines does the page layout for both dialog
 * printing and printLinesToPdf. quit only records and queues the exit.
 */
#include "ui/qt_platform.h"

#include <QApplication>
#include <QColorDialog>
#include <QDateTime>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

namespace ruvo {

namespace {
QString q(const std::string& text) {
  return QString::fromStdString(text);
}

QString filterText(const std::string& filter) {
  // The added ";;*" entry lets the user choose any file besides those matching the filter; an
  // empty filter gives no filter list.
  return filter.empty() ? QString() : q(filter + ";;*");
}

QString initialPath(const FileDialogRequest& request) {
  // The dialog opens in the folder with the proposed name filled in.
  std::filesystem::path path = request.folder / request.proposedName;
  return q(path.string());
}
}  // namespace

void QtPlatform::message(const std::string& text) {
  QMessageBox::information(parent_, QApplication::applicationName(), q(text));
}

std::string QtPlatform::ask(const std::string& text, const std::vector<std::string>& buttons) {
  QMessageBox box(QMessageBox::Question, QApplication::applicationName(), q(text),
                  QMessageBox::NoButton, parent_);
  std::vector<QPushButton*> pushButtons;
  for (const std::string& button : buttons) {
    // Buttons appear in the given order; their pointers are kept to map the clicked one back to
    // its text.
    pushButtons.push_back(box.addButton(q(button), QMessageBox::ActionRole));
  }
  box.exec();
  for (std::size_t i = 0; i < pushButtons.size(); ++i) {
    if (box.clickedButton() == pushButtons[i]) return buttons[i];
  }
  // Closing the box without any listed button, for example with Escape, answers as the last
  // button; no buttons gives an empty answer.
  return buttons.empty() ? std::string() : buttons.back();
}

std::optional<std::string> QtPlatform::askText(const std::string& prompt,
                                               const std::string& initial) {
  bool ok = false;
  QString text = QInputDialog::getText(parent_, QApplication::applicationName(), q(prompt),
                                       QLineEdit::Normal, q(initial), &ok);
  // Cancel gives nullopt, while accepting an empty text gives "".
  if (!ok) return std::nullopt;
  return text.toStdString();
}

std::optional<std::filesystem::path> QtPlatform::openFileDialog(const FileDialogRequest& request) {
  QString path = QFileDialog::getOpenFileName(parent_, q(request.title), initialPath(request),
                                              filterText(request.filter));
  // A cancelled dialog returns an empty name, reported as nullopt.
  if (path.isEmpty()) return std::nullopt;
  return std::filesystem::path(path.toStdString());
}

std::optional<std::filesystem::path> QtPlatform::saveFileDialog(const FileDialogRequest& request) {
  QString path = QFileDialog::getSaveFileName(parent_, q(request.title), initialPath(request),
                                              filterText(request.filter));
  if (path.isEmpty()) return std::nullopt;
  return std::filesystem::path(path.toStdString());
}

std::optional<int> QtPlatform::colorDialog(int initialColor) {
  // 0x0000FF unpacks to pure red.
  QColor initial(initialColor & 0xFF, (initialColor >> 8) & 0xFF, (initialColor >> 16) & 0xFF);
  QColor color = QColorDialog::getColor(initial, parent_);
  if (!color.isValid()) return std::nullopt;
  // Repacks the same way: red 255, green 128, blue 0 gives 255 + 32768 = 33023.
  return color.red() + 256 * color.green() + 65536 * color.blue();
}

std::optional<FontChoice> QtPlatform::fontDialog(const FontChoice& initial) {
  bool ok = false;
  QFont font(q(initial.family), initial.size);
  font.setBold(initial.bold);
  QFont chosen = QFontDialog::getFont(&ok, font, parent_);
  if (!ok) return std::nullopt;
  // Starts from `initial`, so any other fields of the choice keep their values.
  FontChoice choice = initial;
  choice.family = chosen.family().toStdString();
  choice.size = chosen.pointSize();
  choice.bold = chosen.bold();
  return choice;
}

void paintLines(QPrinter& printer, const std::vector<std::string>& lines, const FontChoice& font) {
  QPainter painter(&printer);
  QFont qfont(q(font.family), font.size);
  qfont.setBold(font.bold);
  painter.setFont(qfont);
  const int lineHeight = painter.fontMetrics().height();
  // y is the baseline, so the first line sits one line height below the top.
  int y = lineHeight;
  for (const std::string& line : lines) {
    // Example: viewport height 1000 and line height 50 put baselines at 50 to 950; the next, at
    // 1000, exceeds 950 and starts a new page.
    if (y > painter.viewport().height() - lineHeight) {
      printer.newPage();
      y = lineHeight;
    }
    painter.drawText(0, y, q(line));
    y += lineHeight;
  }
}

void printLinesToPdf(const std::filesystem::path& file, const std::string& title,
                     const std::vector<std::string>& lines, const FontChoice& font) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(file.string()));
  printer.setDocName(q(title));
  // 15 millimetre margins on every side; line spacing follows the font's metrics at the printer's
  // resolution.
  printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
  paintLines(printer, lines, font);
}

void QtPlatform::printLines(const std::string& title, const std::vector<std::string>& lines,
                            const FontChoice& font, bool askFont) {
  printer_.setDocName(q(title));
  QPrintDialog dialog(&printer_, parent_);
  // Cancelling the print dialog, or the font dialog after it, prints nothing.
  if (dialog.exec() != QDialog::Accepted) return;
  FontChoice chosen = font;
  if (askFont) {
    std::optional<FontChoice> answer = fontDialog(font);
    if (!answer) return;
    chosen = *answer;
  }
  paintLines(printer_, lines, chosen);
}

void QtPlatform::printerSetup() {
  // Changes stay in printer_ and apply to later printLines calls.
  QPageSetupDialog dialog(&printer_, parent_);
  dialog.exec();
}

void QtPlatform::sleepMs(int milliseconds) {
  // Keep the window alive while pausing: run the event loop for the pause.
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  // Clicks and keys are not handled during the pause, while repaints and timers still run.
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

std::string QtPlatform::nowText() {
  // The save marker has room for 19 characters: a fixed form that always fits whole, where
  // the user's locale formats could be cut mid-second.
  return QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss").toStdString();
}

void QtPlatform::quit(int status) {
  // The flag lets running code notice the request; the exit itself is queued, so it takes effect
  // when control returns to the event loop.
  quitRequested_ = true;
  QMetaObject::invokeMethod(
      qApp, [status] { QCoreApplication::exit(status); }, Qt::QueuedConnection);
}

}  // namespace ruvo
