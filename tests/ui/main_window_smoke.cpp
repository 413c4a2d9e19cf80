// The main window builds offscreen with its menus, and opening a file fills the buffer view.
#include <QAction>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QtTest>
#include <filesystem>

#include "app/commands.h"
#include "app/scripted_platform.h"
#include "app/workspace.h"
#include "ui/main_window.h"
#include "ui/qt_platform.h"
#include "ui/side_window_view.h"
#include "ui_session.h"

// Each test function builds its own Session on the start folder that init seeds, so no window or
// workspace state carries over between tests.
class MainWindowSmoke : public QObject {
  Q_OBJECT

 private slots:
  // QtTest calls init before every test function; seedStartFolder copies into the same temporary
  // folder each time, overwriting earlier copies, and makes it the current directory again.
  void init() {
    QVERIFY(temp_.isValid());
    start_ = ruvo::uitest::seedStartFolder(temp_, "tolylpropanamide.res");
  }

  // The save marker keeps 19 characters of the date and time: the text must fit whole.
  void saveMarkerDateFitsWhole() {
    ruvo::QtPlatform platform;
    const QString now = QString::fromStdString(platform.nowText());
    // Nineteen characters is exactly "YYYY-MM-DD HH:MM:SS": 4+1+2+1+2+1+2+1+2+1+2.
    QCOMPARE(now.size(), 19);
    QVERIFY(
        QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$").match(now).hasMatch());
  }

  void menusCaptionsAndShortcuts() {
    ruvo::uitest::Session session(start_);
    ruvo::MainWindow& window = session.window;

    QStringList titles;
    for (QAction* menu : window.menuBar()->actions()) titles << menu->text();
    // Comparing whole string lists checks both the count and the order of the top-level menus.
    QCOMPARE(titles, (QStringList{"File", "Import", "Params", "View", "Commands", "Preferences",
                                  "Options", "About", "Help"}));
    struct Expected {
      const char* handler;
      const char* caption;
      const char* shortcut;
    };
    for (const Expected& e :
         {Expected{"Open1Click", "Open *.ins/*.res/backups", "Ctrl+O"},
          Expected{"ReOpenthePreviousins1Click", "ReOpen the Previous *.ins", "Ctrl+R"},
          Expected{"ShowtheFileBuffer1Click", "Show the File Buffer", "F9"},
          Expected{"ShowtheWorkingGrids1Click", "Show the Working Grids for Renumbering", "F10"},
          Expected{"Exit1Click", "Exit", "Ctrl+Q"}}) {
      QAction* action = window.action(e.handler);
      // Stops the test with the handler's name before a missing action would be dereferenced.
      QVERIFY2(action, e.handler);
      QCOMPARE(action->text(), QString(e.caption));
      QCOMPARE(action->shortcut(), QKeySequence(e.shortcut));
    }
    // With no file open yet, the refresh action starts disabled; the open test checks that it
    // turns on.
    QVERIFY(!window.action("RefleshFile")->isEnabled());
    QVERIFY(window.windowTitle().startsWith("Ruvo2025a"));
    // The && stops at a missing view, so the test fails instead of calling isVisible on a null
    // pointer.
    QVERIFY(window.sideView("TForm23") && !window.sideView("TForm23")->isVisible());
    QCOMPARE(window.sideView("TForm19")->windowTitle(), QString("About Ruvo"));
  }

  void openThroughScriptedDialogFillsTheBufferView() {
    ruvo::uitest::Session session(start_);
    ruvo::ScriptedPlatform& platform = session.platform;
    ruvo::Workspace& ws = session.ws;
    ruvo::MainWindow& window = session.window;

    const std::filesystem::path file = start_ / "tolylpropanamide.res";
    // The answer must be queued before the trigger: the scripted platform hands this path to the
    // next "open" dialog, so no user input is needed.
    platform.queue("open", file.string());
    window.action("Open1Click")->trigger();
    QCOMPARE(QString::fromStdString(ws.InsFileName), QString::fromStdString(file.string()));
    QVERIFY(window.action("RefleshFile")->isEnabled());

    window.action("ShowtheFileBuffer1Click")->trigger();
    QVERIFY(window.fileBufferView()->isVisible());
    QVERIFY(window.fileBufferView()->toPlainText().startsWith(
        "TITL tolpa in P2(1)/c\nCELL  0.71073  12.5120"));
    // The same action toggles the buffer view, and its caption switches from "Show" to "Hide"
    // while the buffer is shown.
    QCOMPARE(window.action("ShowtheFileBuffer1Click")->text(), QString("Hide the File Buffer"));

    window.action("RefleshFile")->trigger();
    QVERIFY(window.sideView("TForm13")->isVisible());
    // Refreshing shows TForm13 with the start folder as its title.
    QCOMPARE(window.sideView("TForm13")->windowTitle(), QString::fromStdString(start_.string()));
  }

 private:
  // One temporary folder serves every test function of the object and is reseeded by init each
  // time.
  QTemporaryDir temp_;
  std::filesystem::path start_;
};

QTEST_MAIN(MainWindowSmoke)
#include "main_window_smoke.moc"
