// The CIF Editor, the refinement command editor and the listing windows driven through
// their widgets: rows chosen by clicks, markers toggled by double clicks, lines typed and
// buttons and menu entries pressed.
#include <QAction>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <filesystem>

#include "common/text_file.h"
#include "ui/side_window_view.h"
#include "ui_session.h"

namespace {

namespace fs = std::filesystem;

// The corpus folder comes from the RUVO_CORPUS_DIR build definition.
const fs::path kCorpus = RUVO_CORPUS_DIR;

QString q(const std::string& text) {
  return QString::fromStdString(text);
}

// The main window on a corpus result file opened as work/x.res, with `companions` (a
// refinement CIF, a listing) copied beside it under the same base name.
struct Session : ruvo::uitest::Session {
  // Builds a clean work folder on each run by removing it and creating it again. It copies the
  // corpus result file there as x.res, and each companion as x plus its own extension, so the
  // windows find them under the same base name. It then opens x.res and clears the messages from
  // opening, so later checks see only their own messages.
  Session(const fs::path& start, const std::vector<fs::path>& companions)
      : ruvo::uitest::Session(start), work(start / "work") {
    // A laptop-sized window, so the side windows and tables are laid out as on a small screen.
    window.resize(1366, 730);  // a laptop screen, less the window frame
    fs::remove_all(work);
    fs::create_directories(work);
    fs::copy_file(kCorpus / "lst" / "p21c_sf051a.res", work / "x.res");
    for (const fs::path& file : companions)
      fs::copy_file(file, work / ("x" + file.extension().string()));
    platform.queue("open", (work / "x.res").string());
    window.runCommand("Open1Click");
    platform.messages.clear();
  }
  QWidget* view(const std::string& form) { return window.sideView(form); }
  template <typename T>
  T* widget(const std::string& form, const std::string& name) {
    // Finds the widget by its object name under the form's side view. When it is missing, the
    // warning names the form and the widget, and null is returned for the caller's QVERIFY to
    // catch.
    T* found = view(form)->findChild<T*>(q(name));
    if (!found) qWarning("%s has no %s", form.c_str(), name.c_str());
    return found;
  }
  void press(const std::string& form, const std::string& handler) {
    auto* button = widget<QPushButton>(form, handler);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
  }
  void trigger(const std::string& form, const std::string& handler) {
    auto* action = widget<QAction>(form, handler);
    QVERIFY(action);
    // Checks that the action is enabled before triggering it. Triggering a disabled QAction does
    // nothing, which would otherwise hide a greyed-out menu entry.
    QVERIFY(action->isEnabled());
    action->trigger();
  }
  void type(const std::string& form, const std::string& setter, const std::string& text) {
    auto* edit = widget<QLineEdit>(form, setter);
    QVERIFY(edit);
    // Selects all the text first, so the typed text replaces the old line and is not added to it.
    edit->selectAll();
    QTest::keyClicks(edit, q(text));
  }
  fs::path work;
};

void clickRow(QTableWidget* table, int row, bool twice = false) {
  // Scrolls the row into view before taking the centre of its column-0 cell, since a row off
  // screen has no clickable rectangle. The click goes to the viewport, which is where the table
  // takes mouse input.
  table->scrollToItem(table->item(row, 0));
  const QPoint at = table->visualItemRect(table->item(row, 0)).center();
  if (twice) {
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
  } else {
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
  }
}

// The first row whose cell in `column` begins with `text`, or -1.
int rowBeginning(QTableWidget* table, int column, const QString& text) {
  for (int r = 0; r < table->rowCount(); ++r) {
    // Cells without an item are skipped, which makes empty cells safe to pass over.
    if (table->item(r, column) && table->item(r, column)->text().startsWith(text)) return r;
  }
  return -1;
}

// With RUVO_SCREENSHOTS set to a folder (and a real display), a picture of the screen.
void snap(QWidget* raised, const std::string& name) {
  const QString folder = qEnvironmentVariable("RUVO_SCREENSHOTS");
  // With RUVO_SCREENSHOTS unset or empty, nothing happens. Otherwise the widget is raised and
  // activated, given 400 ms to be drawn, and the whole root window is captured by the external
  // import command.
  if (folder.isEmpty()) return;
  raised->raise();
  raised->activateWindow();
  QTest::qWait(400);
  QProcess::execute("import", {"-window", "root", folder + "/" + q(name) + ".png"});
}

}  // namespace

class ListingCifFormsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(temp_.isValid());
    start_ = ruvo::uitest::seedStartFolder(temp_, "tolpa.res");
  }

  void cifEditorMergesTogglesEditsAndSaves() {
    Session session(start_, {kCorpus / "cif" / "DK_NTD51a-final.cif"});
    session.window.action("EditCIF2Click")->trigger();
    QWidget* editor = session.view("TForm10");
    QTRY_VERIFY(editor->isVisible());
    auto* import = session.widget<QAction>("TForm10", "TForm10.ImportShelxl97CIF1Click");
    // Import stays disabled until a template file has been chosen.
    QVERIFY(import && !import->isEnabled());  // waits for a template

    // The queued answers are used in the order the prompts come: the template for SelectFile, then
    // x.cif for the import.
    session.platform.queue("open", (start_ / "template.cif").string());
    session.trigger("TForm10", "TForm10.SelectFile1Click");
    session.platform.queue("open", (session.work / "x.cif").string());
    session.trigger("TForm10", "TForm10.ImportShelxl97CIF1Click");
    auto* left = session.widget<QTableWidget>("TForm10", "TForm10.StringGrid1");
    auto* right = session.widget<QTableWidget>("TForm10", "StringGrid2");
    QVERIFY(left && right);
    const ruvo::CifEditorWindow& model = session.ws.windows.cifEditor;
    // The two grids show exactly as many rows as the editor's template list and source list.
    QCOMPARE(left->rowCount(), static_cast<int>(model.templateList.size()));
    QCOMPARE(right->rowCount(), static_cast<int>(model.sourceList.size()));
    QCOMPARE(left->horizontalHeaderItem(0)->text(), QString("Marker"));
    const int cellA = rowBeginning(left, 1, "_cell_length_a");
    QVERIFY(cellA >= 0);
    // A value taken from the refinement CIF is marked SHELX.
    QCOMPARE(left->item(cellA, 0)->text(), QString("SHELX"));
    QVERIFY(rowBeginning(left, 0, "Check!") >= 0 || rowBeginning(left, 0, "OMIT") >= 0);

    // A chosen row goes to the line editor; a double-click toggles OMIT and RUVO.
    session.trigger("TForm10", "TForm10.EditLine1Click");
    // The line editor TForm36 must be open before the click, so that a chosen row can fill its
    // line.
    QTRY_VERIFY(session.view("TForm36")->isVisible());
    clickRow(left, cellA);
    QCOMPARE(session.widget<QLineEdit>("TForm36", "TForm36.Edit1")->text(),
             left->item(cellA, 1)->text());
    // A double click moves the marker from SHELX to OMIT. The next one moves it to RUVO.
    clickRow(left, cellA, true);
    QCOMPARE(left->item(cellA, 0)->text(), QString("OMIT"));
    snap(editor, "cif-editor");
    clickRow(left, cellA, true);
    QCOMPARE(left->item(cellA, 0)->text(), QString("RUVO"));
    session.type("TForm36", "TForm36.Edit1", "_cell_length_a   9.876(5)");
    // Update writes the edited line back into the chosen row of the left grid.
    session.press("TForm36", "TForm36.UpdateClick");
    QCOMPARE(left->item(cellA, 1)->text(), QString("_cell_length_a   9.876(5)"));
    snap(session.view("TForm36"), "cif-line-editor");
    session.press("TForm36", "TForm36.CancelClick");
    QVERIFY(!session.view("TForm36")->isVisible());
    const int cellB = rowBeginning(left, 1, "_cell_length_b");
    clickRow(left, cellB);
    clickRow(left, cellB, true);
    // A single click and then a double click on a SHELX row give OMIT again. This omitted row is
    // what the save must leave out.
    QCOMPARE(left->item(cellB, 0)->text(), QString("OMIT"));

    session.platform.queue("save", (session.work / "x_ruvo.cif").string());
    session.trigger("TForm10", "TForm10.SaveFile1Click");
    const ruvo::TextFileRead written = ruvo::readTextFile(session.work / "x_ruvo.cif");
    QVERIFY(written.ok);
    auto holds = [&](const std::string& start) {
      return std::any_of(written.lines.begin(), written.lines.end(),
                         [&](const std::string& line) { return line.rfind(start, 0) == 0; });
    };
    QVERIFY(holds("_cell_length_a   9.876(5)"));
    // No line of the saved CIF begins with the omitted item.
    QVERIFY(!holds("_cell_length_b"));

    session.trigger("TForm10", "TForm10.Instruction1Click");
    QTRY_VERIFY(session.view("TForm35")->isVisible());
    snap(session.view("TForm35"), "cif-instructions");
    session.trigger("TForm10", "TForm10.Clear1Click");
    QCOMPARE(left->rowCount(), 0);
    // Clear empties the template grid and disables import again until another template is chosen.
    QVERIFY(!import->isEnabled());
  }

  void commandEditorButtonsKeepTheRefinementLine() {
    Session session(start_, {});
    const ruvo::StructureModel& m = session.ws.model;
    QAction* menu = session.window.action("LS1Click");
    menu->trigger();
    QTRY_VERIFY(session.view("TForm5")->isVisible());
    QVERIFY(menu->isChecked());
    auto* table = session.widget<QTableWidget>("TForm5", "TForm5.StringGrid1");
    auto* edit = session.widget<QLineEdit>("TForm5", "TForm5.Edit1");
    QVERIFY(table && edit);
    QCOMPARE(table->rowCount(), m.CommandCount);
    auto lineAt = [&](int row) { return q(m.CommandLine[static_cast<std::size_t>(row)]); };
    auto shown = [&](int row) { return table->item(row, 0)->text(); };
    // LsRow is the model's remembered row of the L.S. line. The steps below check that it moves
    // with every insert, move and delete.
    const int ls = m.LsRow;
    QVERIFY(lineAt(ls).startsWith("L.S."));

    // A quick instruction lands above L.S., which moves down with its remembered row.
    clickRow(table, 2);
    QCOMPARE(edit->text(), shown(2));
    // AllAniso puts ANIS at the L.S. row and pushes L.S. down one row. Row 2 stays chosen, and the
    // editor still shows its line.
    session.press("TForm5", "TForm5.AllAnisoClick");
    QCOMPARE(shown(ls), QString("ANIS"));
    QCOMPARE(m.LsRow, ls + 1);
    QVERIFY(shown(ls + 1).startsWith("L.S."));
    QCOMPARE(edit->text(), shown(2));

    // Moving L.S. down takes LsRow and the chosen row with it.
    clickRow(table, ls + 1);
    // Moving L.S. down one row raises LsRow by one, and the table's current row and the edit line
    // follow it.
    session.press("TForm5", "TForm5.MoveDwonwardClick");
    QCOMPARE(m.LsRow, ls + 2);
    QVERIFY(shown(ls + 2).startsWith("L.S."));
    QCOMPARE(table->currentRow(), ls + 2);
    QCOMPARE(edit->text(), shown(ls + 2));
    session.press("TForm5", "TForm5.MoveUpwardClick");
    QCOMPARE(m.LsRow, ls + 1);
    // The keys choose rows too.
    QTest::keyClick(table, Qt::Key_Down);
    QCOMPARE(edit->text(), shown(ls + 2));
    QTest::keyClick(table, Qt::Key_Up);
    QCOMPARE(edit->text(), shown(ls + 1));

    // Typed text replaces the chosen line; Delete removes ANIS and L.S. follows.
    session.type("TForm5", "TForm5.Edit1", "L.S. 12 ");
    session.press("TForm5", "TForm5.ApplyClick");
    QCOMPARE(lineAt(ls + 1), QString("L.S. 12"));
    clickRow(table, ls);
    // Deleting ANIS at row ls pulls L.S. back up to ls. The table and the model keep the same row
    // count.
    session.press("TForm5", "TForm5.DeleteClick");
    QCOMPARE(m.LsRow, ls);
    QCOMPARE(shown(ls), QString("L.S. 12"));
    QCOMPARE(table->rowCount(), m.CommandCount);
    snap(session.view("TForm5"), "command-editor");

    session.trigger("TForm5", "TForm5.Exit1Click");
    QVERIFY(!session.view("TForm5")->isVisible());
    // Closing the form unchecks the menu entry that opened it.
    QVERIFY(!menu->isChecked());
  }

  void listingWindowsAddOmitAndSplitAtoms() {
    Session session(start_, {kCorpus / "lst" / "p21c_sf051a.lst"});
    const ruvo::StructureModel& m = session.ws.model;
    const int ls = m.LsRow;
    session.window.action("OMITHKLusinglst1Click")->trigger();
    QTRY_VERIFY(session.view("TForm7")->isVisible());
    auto* reflections = session.widget<QTableWidget>("TForm7", "TForm7.StringGrid1");
    QVERIFY(reflections);
    // The number of reflections in this corpus listing.
    QCOMPARE(reflections->rowCount(), 54);
    clickRow(reflections, 4);
    // A click on reflection row 4 puts that row's value in Edit3.
    QCOMPARE(session.widget<QLineEdit>("TForm7", "TForm7.Edit3")->text(), QString("12"));
    session.press("TForm7", "TForm7.AddOMIT");
    // AddOMIT inserts the instruction at the L.S. row, above L.S., and marks the reflection as
    // Used.
    QCOMPARE(q(m.CommandLine[static_cast<std::size_t>(ls)]), QString("OMIT 3 0 12"));
    QCOMPARE(reflections->item(4, 1)->text(), QString("Used"));
    snap(session.view("TForm7"), "omit-reflections");
    session.trigger("TForm7", "TForm7.Exit1Click");

    // Replaces the corpus listing with one that holds split suggestions. The split window reads it
    // as x.lst.
    fs::copy_file(fs::path(RUVO_TEST_DATA_DIR) / "split_suggestions.lst", session.work / "x.lst",
                  fs::copy_options::overwrite_existing);
    const int count = m.NonHCount;
    session.window.action("SplitAtomusinglst1Click")->trigger();
    QTRY_VERIFY(session.view("TForm8")->isVisible());
    auto* suggestions = session.widget<QTableWidget>("TForm8", "TForm8.StringGrid1");
    QVERIFY(suggestions);
    clickRow(suggestions, 1);  // the second suggestion: C2
    // The second suggestion, for C2, proposes C2A as the name of the new part.
    QCOMPARE(session.widget<QLineEdit>("TForm8", "TForm8.Edit2")->text(), QString("C2A"));
    snap(session.view("TForm8"), "split-atoms");
    session.press("TForm8", "TForm8.AddSplitAtoms");
    // Adding the split gives two more non-H atoms and closes the window.
    QCOMPARE(m.NonHCount, count + 2);
    QVERIFY(!session.view("TForm8")->isVisible());
  }

 private:
  QTemporaryDir temp_;
  fs::path start_;
};

QTEST_MAIN(ListingCifFormsTest)
#include "listing_cif_forms_test.moc"
