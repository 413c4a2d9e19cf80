// Side windows of the Qt build: the text editor prints its lines into a PDF through the
// batch printer, and the list windows take table selections and double clicks.
#include <QTableWidget>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <regex>

#include "app/commands.h"
#include "app/scripted_platform.h"
#include "app/workspace.h"
#include "ui/main_window.h"
#include "ui/qt_platform.h"
#include "ui/side_window_view.h"
#include "ui_session.h"

namespace {

// The number of pages in a PDF file.
int pdfPages(const std::filesystem::path& file) {
  // Reads the whole file as bytes, so line-ending bytes in the PDF stay as they are.
  std::ifstream in(file, std::ios::binary);
  const std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The character after "Page" must not be "s", so "/Type /Page /Parent" counts while the "/Type
  // /Pages" tree node does not.
  const std::regex page("/Type\\s*/Page[^s]");
  return static_cast<int>(
      std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

}  // namespace

class SideWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(temp_.isValid());
    start_ = ruvo::uitest::seedStartFolder(temp_, "tolylpropanamide.res");
  }

  void editorPrintsEveryLineIntoPdfPages() {
    ruvo::uitest::Session session(start_);
    // Printing goes through printLinesToPdf, so the print command writes a file instead of needing
    // a printer.
    session.platform.printToFile = ruvo::printLinesToPdf;
    std::vector<std::string> lines;
    for (int i = 1; i <= 150; ++i) lines.push_back("line " + std::to_string(i));
    ruvo::TextEditorWindow& editor = session.ws.windows.textEditor;
    editor.lines = lines;
    const std::filesystem::path pdf = start_ / "editor.pdf";
    // Both answers are queued before the command: the print dialog receives the file path and the
    // font dialog receives 8.
    session.platform.queue("print", pdf.string());
    session.platform.queue("font", "8");
    session.window.runCommand("TForm11.Print1Click");
    QVERIFY(std::filesystem::exists(pdf));
    // 150 lines in an 8-point font take two A4 pages.
    QCOMPARE(pdfPages(pdf), 2);
  }

  void globalEditionTakesTheDraggedBlockAndDoubleClicks() {
    ruvo::uitest::Session session(start_);
    ruvo::MainWindow& window = session.window;
    session.platform.queue("open", (start_ / "tolylpropanamide.res").string());
    window.runCommand("Open1Click");
    window.runCommand("GlobalEdit1Click");
    ruvo::SideWindowView* view = window.sideView("TForm27");
    QVERIFY(view->isVisible());
    auto tables = view->findChildren<QTableWidget*>();
    QCOMPARE(tables.size(), 2);
    // Selects rows 1 to 3 and columns 0 to 2 of the atoms table, as a mouse drag over three rows
    // would.
    tables[0]->setRangeSelected(QTableWidgetSelectionRange(1, 0, 3, 2), true);
    window.runCommand("TForm27.Button2Click");
    const ruvo::GlobalEditWindow& model = session.ws.windows.globalEdit;
    // The model's table has one row more than the view shows: four rows against three.
    QCOMPARE(model.selected.rowCount(), 4);
    QCOMPARE(tables[1]->rowCount(), 3);
    // The first shown row of the second table matches model atoms row 2, which is view row 1 of
    // the first table.
    QCOMPARE(tables[1]->item(0, 0)->text().toStdString(), model.atoms.cell(2, 0));
    // This checks the widget's own size, without any window frame.
    QVERIFY(view->width() <= 1366 && view->height() <= 768);
  }

 private:
  QTemporaryDir temp_;
  std::filesystem::path start_;
};

// QTEST_MAIN builds main to run every private slot; the moc include is needed because Q_OBJECT is
// declared in this .cpp file.
QTEST_MAIN(SideWindowsTest)
#include "side_windows_test.moc"
