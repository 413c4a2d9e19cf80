// Every side window is a designed form: each window with fields or tables has a form, no
// control name reaches the screen, tables have column titles, and every window fits the
// main window and a 1366x768 screen.
#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QtTest>
#include <filesystem>

#include "app/commands.h"
#include "app/menus.h"
#include "ui/drawing_surface.h"
#include "ui/form_design.h"
#include "ui/main_window.h"
#include "ui/side_window_view.h"
#include "ui_session.h"

namespace {

// Queues the tolpa.res answer before running Open1Click, so each test starts with the example
// already loaded.
struct Session : ruvo::uitest::Session {
  explicit Session(const std::filesystem::path& start) : ruvo::uitest::Session(start) {
    platform.queue("open", (start / "tolpa.res").string());
    window.runCommand("Open1Click");
  }
  // Runs a handler, `set NAME VALUE` or `pick LABEL` as a script would, then refreshes.
  void run(const std::string& line) {
    // Splits at the first space: "pick C1" gives word "pick" and rest "C1"; a bare handler name
    // with no space gives an empty rest.
    const auto space = line.find(' ');
    const std::string word = line.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
    if (word == "set") {
      const auto gap = rest.find(' ');
      // For "set TForm28.LocateWithVectors 1", the setter name is "TForm28.LocateWithVectors" and
      // the setter gets "1".
      const ruvo::CommandRegistry::Setter* setter = registry.setter(rest.substr(0, gap));
      QVERIFY2(setter, line.c_str());
      ruvo::runReportingErrors(ws, [&] { (*setter)(rest.substr(gap + 1)); });
    } else if (word == "pick") {
      const ruvo::CommandRegistry::Verb* verb = registry.verb("pick");
      // The pick verb gets the whole rest as its one argument, such as "C1".
      ruvo::runReportingErrors(ws, [&] { (*verb)({rest}); });
    } else {
      // Any other first word is taken as a handler name and must be registered.
      QVERIFY2(registry.hasHandler(word), line.c_str());
      ruvo::runReportingErrors(ws, *registry.handler(word));
    }
    // Refreshing after every line lets the widgets reflect the workspace change before the test
    // reads them.
    window.refresh();
  }
};

// With RUVO_SCREENSHOTS set to a folder (and a real display), a picture of the whole screen
// goes there as `name`.png, for looking at the forms under a window manager.
void snap(QWidget* raised, const std::string& name) {
  // Without the variable, snap returns at once, so ordinary runs neither wait nor capture
  // anything.
  const QString folder = qEnvironmentVariable("RUVO_SCREENSHOTS");
  if (folder.isEmpty()) return;
  if (raised) {
    raised->raise();
    raised->activateWindow();
  }
  // The pause gives the raised window time to come to the front before the external import command
  // captures the root window.
  QTest::qWait(400);
  QProcess::execute("import",
                    {"-window", "root", folder + "/" + QString::fromStdString(name) + ".png"});
}

// The control and field names of the window models.
QRegularExpression internalName() {
  // Both groups are anchored to the whole text: "Edit12" and "Header" match, while "Edit" with no
  // digits, or "Headers", does not.
  return QRegularExpression(
      "^(Edit|SpinEdit|CheckBox|StringGrid|Button|Memo|Panel)\\d+$|^(DescriptionM|"
      "DescriptionN|Header|Selected|Anchor|Cell|Enabled|Legend|CellCode|FvarEditor|"
      "NewElement|FileName|CurrentLine)$");
}

// Texts a user reads in the window: captions, labels, buttons and column titles.
QStringList shownTexts(QWidget* view) {
  QStringList texts;
  // findChildren searches all descendants, so labels and buttons nested inside panels are
  // collected too.
  for (QLabel* label : view->findChildren<QLabel*>()) texts << label->text();
  for (QAbstractButton* button : view->findChildren<QAbstractButton*>()) texts << button->text();
  for (QTableWidget* table : view->findChildren<QTableWidget*>()) {
    for (int c = 0; c < table->columnCount(); ++c) {
      // Columns that have no header item are skipped here; the size test is the one that requires
      // titles.
      if (QTableWidgetItem* header = table->horizontalHeaderItem(c)) texts << header->text();
    }
  }
  return texts;
}

}  // namespace

class SideWindowFormsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(temp_.isValid());
    start_ = ruvo::uitest::seedStartFolder(temp_, "tolpa.res");
  }

  // Every side view is checked, hidden ones included, since no visibility test is made.
  void noWindowShowsAControlName() {
    Session session(start_);
    for (ruvo::SideWindowView* view : session.window.findChildren<ruvo::SideWindowView*>()) {
      for (const QString& text : shownTexts(view)) {
        QVERIFY2(!internalName().match(text).hasMatch(),
                 qPrintable(view->objectName() + " shows " + text));
      }
    }
  }

  void windowsShowCaptionsNotControlNamesAndFitTheScreen() {
    Session session(start_);
    ruvo::MainWindow& window = session.window;
    // The fit check below compares each form with this main window frame, so the window is set to
    // a size smaller than 1366x768.
    window.resize(1300, 700);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (const char* line :
         {"XYZUijOthers1Click", "FormulaCell1Click", "HFIXSelection1Click", "EditIns1Click",
          "ShowDistances1Click", "RefleshFile", "DefinitionofElements1Click",
          "GraphicsColors1Click", "About1Click", "FreeVariables1Click", "LS1Click", "EditCIF2Click",
          "TForm10.Instruction1Click", "TForm10.EditLine1Click", "ListOfXYZ1Click"}) {
      // Form-qualified names such as "TForm10.EditLine1Click" run a handler that belongs to one
      // side window.
      session.run(line);
    }
    session.platform.queue("open", (start_ / "tolpa.res").string());
    for (const char* line : {"Editor1Click", "PackingViewRange1Click", "EllipesParams1Click",
                             "ShelxlORTEPInformation1Click", "GraphicTreatment1Click",
                             "ShelxlRefinement1Click", "SaveGaussianCom1Click", "ShiftXYZs1Click",
                             "GlobalEdit1Click", "ShowPeaks1Click", "ShowPlaneCalcWindow1Click"}) {
      session.run(line);
    }
    // These two windows are shown by setting their models directly and then refreshing, not
    // through a menu handler.
    session.ws.windows.omit.visible = true;
    session.ws.windows.split.visible = true;
    window.refresh();
    const QRegularExpression internal = internalName();
    // check asserts four things about a form: it is visible, shows no control name, gives every
    // column of a non-empty table a title, and fits both the screen and the main window.
    auto check = [&](const std::string& formName) {
      QWidget* view = window.sideView(formName);
      QVERIFY2(view->isVisible(), formName.c_str());
      for (const QString& text : shownTexts(view)) {
        QVERIFY2(!internal.match(text).hasMatch(),
                 qPrintable(QString::fromStdString(formName) + " shows " + text));
      }
      for (QTableWidget* table : view->findChildren<QTableWidget*>()) {
        // A table with no rows is skipped, so column titles are only required where data is shown.
        if (table->rowCount() == 0) continue;
        for (int c = 0; c < table->columnCount(); ++c) {
          // The plane results name their rows in the first column, under an empty corner.
          if (c == 0 && formName == "TForm37") continue;
          QVERIFY2(
              table->horizontalHeaderItem(c) && !table->horizontalHeaderItem(c)->text().isEmpty(),
              formName.c_str());
        }
      }
      snap(view, formName);
      // frameGeometry includes any window-manager border, so the check covers the whole window on
      // screen.
      const QSize size = view->frameGeometry().size();
      QVERIFY2(size.width() <= 1366 && size.height() <= 768, formName.c_str());
      QVERIFY2(size.width() <= window.frameGeometry().width() &&
                   size.height() <= window.frameGeometry().height(),
               formName.c_str());
    };
    // These 28 forms open from the handlers above; the forms that need picks are checked
    // afterwards.
    for (const char* form :
         {"TForm2",  "TForm3",  "TForm4",  "TForm5",  "TForm6",  "TForm7",  "TForm8",
          "TForm9",  "TForm10", "TForm11", "TForm12", "TForm13", "TForm14", "TForm15",
          "TForm17", "TForm18", "TForm19", "TForm20", "TForm23", "TForm25", "TForm26",
          "TForm27", "TForm29", "TForm32", "TForm33", "TForm35", "TForm36", "TForm37"}) {
      check(form);
    }
    // The windows that picks open.
    session.run("DistancesandAngles1Click");
    // The distance window opens only once an atom has been picked.
    session.run("pick C1");
    check("TForm16");
    session.run("Edit1Click");
    session.run("pick C2");
    check("TForm24");
    // PARAM needs two picked atoms and Apply before TForm30 can be checked.
    session.run("PARAM1Click");
    session.run("pick C3");
    session.run("pick C4");
    session.run("ApplyButtonClick");
    check("TForm30");
    // The locating window opens on a Locate pick; the distance window asks for a bond.
    session.run("set CheckBox25 1");
    session.run("pick C1");
    session.run("set TForm28.LocateWithVectors 1");
    check("TForm28");
    // TForm28 is cancelled before the distance window's fields are filled straight into the model.
    session.run("TForm28.CancelClick");
    session.ws.windows.connectDistance.center = "H1";
    session.ws.windows.connectDistance.connectionTo = "C1";
    session.ws.windows.connectDistance.distance = "0.95";
    session.ws.windows.connectDistance.visible = true;
    window.refresh();
    check("TForm34");

    // The bonds table gets column titles, and its first bond stays a data row.
    auto* bonds = window.sideView("TForm12")->findChild<QTableWidget*>("StringGrid1");
    QVERIFY(bonds);
    // The column title "Atom 1" must come from a header item, not from the table's first row.
    QCOMPARE(bonds->horizontalHeaderItem(1)->text(), QString("Atom 1"));
    // Equal row counts show that no bond row was used up as a title row.
    QCOMPARE(bonds->rowCount(), session.ws.windows.distances.table().rowCount());
  }

  // Every panel shown at once, in every edit mode, still fits a 1366x768 screen with a
  // window manager's frame, and the drawing keeps most of the width.
  void mainWindowFitsASmallScreenWithEveryPanel() {
    Session session(start_);
    ruvo::MainWindow& window = session.window;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (QWidget* view : window.findChildren<ruvo::SideWindowView*>()) view->hide();
    snap(&window, "main");
    // frame stands for a window manager's border and title bar. For example, a minimum of 1200x700
    // plus 8x32 needs 1208x732, which fits within 1366x768.
    const QSize frame(8, 32), screen(1366, 768);
    auto fits = [&](const std::string& state) {
      // expandedTo takes the larger width and the larger height of the size hint and any fixed
      // minimum size.
      const QSize needed = window.minimumSizeHint().expandedTo(window.minimumSize()) + frame;
      QVERIFY2(needed.width() <= screen.width() && needed.height() <= screen.height(),
               qPrintable(QString("%1 needs %2x%3")
                              .arg(QString::fromStdString(state))
                              .arg(needed.width())
                              .arg(needed.height())));
    };
    session.run("ExpandConnections1Click");
    session.run("ShowtheFileBuffer1Click");
    snap(&window, "main-file-buffer");
    session.run("ShowtheWorkingGrids1Click");
    session.run("Thresholds1Click");
    snap(&window, "main-every-panel");
    // Each captioned PopupMenu3 entry is run in turn and the fit is checked after each one, with
    // every panel still open.
    for (const ruvo::MenuEntry& entry : ruvo::menuEntries()) {
      if (entry.menu != "PopupMenu3" || entry.caption.empty()) continue;
      session.run(entry.handler);
      fits(entry.handler);
    }
    window.resize(1600, 1000);
    QTest::qWait(50);
    // At 1600 pixels wide, the drawing must be wider than 533 pixels.
    QVERIFY(window.surface()->width() > window.width() / 3);
    // Running the toggles a second time closes the panels again, and ShowHideClick hides the edit
    // panel, before the last fit check.
    session.run("ShowtheFileBuffer1Click");
    session.run("ShowtheWorkingGrids1Click");
    session.run("Thresholds1Click");
    session.run("ExpandConnections1Click");
    session.run("ShowHideClick");
    snap(&window, "main-panel-hidden");
    fits("edit panel hidden");
  }

  void anErrorInAFieldNamesTheField() {
    Session session(start_);
    ruvo::MainWindow& window = session.window;
    session.run("Edit1Click");
    session.run("pick C2");
    QWidget* view = window.sideView("TForm24");
    QTRY_VERIFY(view->isVisible());
    // The field's object name carries its form's prefix; the error message below names it "Y".
    auto* y = view->findChild<QLineEdit*>("TForm24.Edit2");
    QVERIFY(y);
    y->clear();
    // The trailing "x" keeps the text from being read as a floating point value.
    QTest::keyClicks(y, "0.5x");
    QTest::mouseClick(view->findChild<QPushButton*>("TForm24.Update1Click"), Qt::LeftButton);
    // The scripted platform records shown messages, so the last one must be the error that names
    // the field.
    QVERIFY(!session.platform.messages.empty());
    QCOMPARE(QString::fromStdString(session.platform.messages.back()),
             QString("Y: '0.5x' is not a valid floating point value"));
  }

 private:
  QTemporaryDir temp_;
  std::filesystem::path start_;
};

QTEST_MAIN(SideWindowFormsTest)
#include "side_window_forms_test.moc"
