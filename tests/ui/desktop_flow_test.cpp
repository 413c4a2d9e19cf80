// The desktop around the refinement cycle, with real events: the wheel zooms about the
// cursor, the modes tool bar switches modes, the middle button turns the view in any
// mode, Apply and Save report in the status bar, and undo and redo take back every edit.
#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>
#include <cmath>
#include <filesystem>

#include "app/commands.h"
#include "common/text.h"
#include "graphics/view_transform.h"
#include "ui/drawing_surface.h"
#include "ui/edit_panel.h"
#include "ui/main_window.h"
#include "ui/view_controls_panel.h"
#include "ui_session.h"

namespace {

struct Session : ruvo::uitest::Session {
  explicit Session(const std::filesystem::path& start) : ruvo::uitest::Session(start) {
    platform.queue("open", (start / "tolpa.res").string());
    window.runCommand("Open1Click");
  }
  // Scans atoms 1 to NonHCount and compares each trimmed label with `label`. It returns the first
  // match's index, or 0 when no atom has that label; the undo checks rely on that 0 to tell that
  // an atom was deleted.
  int nonH(const std::string& label) const {
    for (int i = 1; i <= ws.model.NonHCount; ++i) {
      if (ruvo::trimText(ws.model.NonHLabel[static_cast<std::size_t>(i)]) == label) return i;
    }
    return 0;
  }
  // Projects the atom's Cartesian x and y through the current view, so the point is where a click
  // lands on that atom now. Call it again after any zoom or turn.
  QPoint at(const std::string& label) const {
    const auto i = static_cast<std::size_t>(nonH(label));
    return {ruvo::ScreenX(ws.view, ws.model.CartX[ruvo::kNonH][i]),
            ruvo::ScreenY(ws.view, ws.model.CartY[ruvo::kNonH][i])};
  }
  // Copies the first CommandCount instruction lines. The tests compare these copies to tell
  // whether undo and redo bring the instructions back exactly.
  std::vector<std::string> commandLines() const {
    return {ws.model.CommandLine.begin(), ws.model.CommandLine.begin() + ws.model.CommandCount};
  }
  // Finds the button that ModesToolBar made for the action with this handler name. It gives
  // nullptr when the bar or the action is missing, or when the widget is not a QToolButton.
  QToolButton* tool(const char* handler) {
    auto* bar = window.findChild<QToolBar*>("ModesToolBar");
    QAction* act = window.action(handler);
    return bar && act ? qobject_cast<QToolButton*>(bar->widgetForAction(act)) : nullptr;
  }
  void apply() {
    QTest::mouseClick(window.editPanel()->findChild<QPushButton*>("ApplyButton"), Qt::LeftButton);
  }
  // The status bar's current message, where the Apply, Save, undo and refused-pick reports appear.
  QString status() const { return window.statusBar()->currentMessage(); }
};

// Sends a vertical wheel event with angle delta `delta` at a surface-local point, with 120 being
// one notch. It goes through sendEvent, so the zoom has already happened when the call returns.
void wheel(QWidget* surface, QPoint at, int delta) {
  QWheelEvent event(at, surface->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(surface, &event);
}

}  // namespace

class DesktopFlowTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each test function. It seeds a start folder with tolpa.res again, so a save in one
  // test does not show up in the next.
  void init() {
    QVERIFY(temp_.isValid());
    start_ = ruvo::uitest::seedStartFolder(temp_, "tolpa.res");
  }

  void wheelZoomsAboutTheCursor() {
    Session s(start_);
    QVERIFY(QTest::qWaitForWindowExposed(&s.window));
    // Waits for the redraw pacer to release its hold, so that screen positions are read from a
    // view that has been drawn.
    QTRY_VERIFY(!s.ws.view.pacer.holding);
    const QPoint c5 = s.at("C5");
    const double extent = s.ws.view.ViewExtent;
    wheel(s.window.surface(), c5, 120);
    // One notch in divides the extent by 1.06. With an extent of 10, this gives 9.434.
    QVERIFY(std::abs(s.ws.view.ViewExtent - extent / 1.06) < 1e-9 * extent);
    QVERIFY((s.at("C5") - c5).manhattanLength() <= 2);
    // Two notches out from the zoomed view multiply the extent by 1.06², so 10/1.06×1.06² = 10.6.
    // That is extent×1.06 of the starting view. Each step keeps C5 within 2 px of where it was,
    // which is the point about the cursor.
    wheel(s.window.surface(), c5, -240);
    QVERIFY(std::abs(s.ws.view.ViewExtent - extent * 1.06) < 1e-9 * extent);
    QVERIFY((s.at("C5") - c5).manhattanLength() <= 2);
    QVERIFY2(!s.ws.history.canUndo(), "zooming is no edit");
  }

  void toolBarSwitchesModesAndChecksFollowTheState() {
    Session s(start_);
    QVERIFY(QTest::qWaitForWindowExposed(&s.window));
    // On opening, Rotate is the checked mode.
    QVERIFY(s.window.action("Rotate1Click")->isChecked());
    QToolButton* hfix = s.tool("HFIX1Click");
    QVERIFY(hfix);
    QVERIFY(!hfix->toolTip().isEmpty());
    QTest::mouseClick(hfix, Qt::LeftButton);
    QVERIFY(s.ws.edit.isOn(ruvo::EditMode::Hfix));
    QVERIFY(s.window.action("HFIX1Click")->isChecked());
    QVERIFY(!s.window.action("Rotate1Click")->isChecked());
    // A refused pick says why.
    QTRY_VERIFY(!s.ws.view.pacer.holding);
    // O1 has one bond to a non-H atom, and HFIX 43 needs two, so the pick is refused. PickCount
    // stays 0 and the status bar gives the reason.
    QTest::mouseClick(s.window.surface(), Qt::LeftButton, Qt::NoModifier, s.at("O1"));
    QCOMPARE(s.ws.model.PickCount, 0);
    QCOMPARE(s.status(), QString("O1 has 1 bond to non-H atoms: HFIX 43 needs 2"));
    // A second click keeps the mode (a mode is chosen, not toggled off).
    QTest::mouseClick(hfix, Qt::LeftButton);
    QVERIFY(s.window.action("HFIX1Click")->isChecked());
    // The middle button turns the view without leaving the mode.
    QTRY_VERIFY(!s.ws.view.pacer.holding);
    const QPoint from = s.at("C5");
    const double before = s.ws.model.CartX[ruvo::kNonH][1];
    QTest::mousePress(s.window.surface(), Qt::MiddleButton, Qt::NoModifier, QPoint(100, 100));
    // Built by hand so that the move event carries the middle button in its held buttons, which
    // marks the motion as a turn of the view.
    QMouseEvent move(QEvent::MouseMove, QPointF(160, 130),
                     s.window.surface()->mapToGlobal(QPointF(160, 130)), Qt::NoButton,
                     Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(s.window.surface(), &move);
    QTest::mouseRelease(s.window.surface(), Qt::MiddleButton, Qt::NoModifier, QPoint(160, 130));
    // Passes if the turn changed either the stored coordinates or the projected position of C5.
    // After the turn, the mode and the empty pick list must be untouched.
    QVERIFY(s.ws.model.CartX[ruvo::kNonH][1] != before || s.at("C5") != from);
    QVERIFY(s.ws.edit.isOn(ruvo::EditMode::Hfix));
    QCOMPARE(s.ws.model.PickCount, 0);
  }

  void refinementCycleReportsAndUndoes() {
    Session s(start_);
    QVERIFY(QTest::qWaitForWindowExposed(&s.window));
    QTRY_VERIFY(!s.ws.view.pacer.holding);
    // Snapshot of the instructions as opened. Undoing everything must bring back exactly this.
    const std::vector<std::string> opened = s.commandLines();
    // A file that has just been opened has nothing to undo.
    QVERIFY(!s.window.action("undo")->isEnabled());

    // HFIX mode, a pick on N1, then Apply: the status reports an HFIX line added above L.S.
    QTest::mouseClick(s.tool("HFIX1Click"), Qt::LeftButton);
    QTest::mouseClick(s.window.surface(), Qt::LeftButton, Qt::NoModifier, s.at("N1"));
    s.apply();
    QVERIFY2(s.status().endsWith("added above L.S."), qPrintable(s.status()));
    QVERIFY(s.status().startsWith("HFIX"));
    const std::vector<std::string> withHfix = s.commandLines();
    QVERIFY(withHfix != opened);

    QTest::mouseClick(s.tool("Delete1Click"), Qt::LeftButton);
    QTest::mouseClick(s.window.surface(), Qt::LeftButton, Qt::NoModifier, s.at("C6"));
    s.apply();
    QVERIFY(s.nonH("C6") == 0);
    QVERIFY2(s.status().contains("1 atom removed"), qPrintable(s.status()));

    // The first undo takes back the later edit, the delete, so C6 returns.
    s.window.action("undo")->trigger();
    QVERIFY(s.nonH("C6") != 0);
    QVERIFY2(s.status().startsWith("Undone"), qPrintable(s.status()));
    // The second undo brings back the opened instructions and clears `modified`. With nothing left
    // to undo, the undo action is disabled.
    s.window.action("undo")->trigger();
    QVERIFY(s.commandLines() == opened);
    QVERIFY(!s.ws.modified);
    QVERIFY(!s.window.action("undo")->isEnabled());
    s.window.action("redo")->trigger();
    QVERIFY(s.commandLines() == withHfix);
    QVERIFY(s.ws.modified);

    s.window.runCommand("SaveIns1Click");
    QVERIFY2(s.status().startsWith("Saved tolpa.ins"), qPrintable(s.status()));
    // The redo stack outlives a save, so the delete can still be redone afterwards.
    s.window.action("redo")->trigger();  // the delete, after the save
    QVERIFY(s.nonH("C6") == 0);
    // A save over an existing tolpa.ins keeps the earlier file as tolpa.0, and the status says so.
    s.window.runCommand("SaveIns1Click");
    QVERIFY2(s.status().startsWith("Saved tolpa.ins; previous file kept as tolpa.0"),
             qPrintable(s.status()));
    // Undoing after a save moves away from the saved state, so `modified` is set again.
    s.window.action("undo")->trigger();
    QVERIFY(s.nonH("C6") != 0);
    QVERIFY(s.ws.modified);
  }

  void panelsStayOnTheScreenAndHidingRestoresTheSize() {
    Session s(start_);
    QVERIFY(QTest::qWaitForWindowExposed(&s.window));
    const QRect screen = s.window.screen()->availableGeometry();
    // Gives the window at least 900×600 and puts it at the top left of the available area, so
    // showing the file buffer has room to grow.
    s.window.resize(s.window.minimumSizeHint().expandedTo(QSize(900, 600)));
    s.window.move(screen.topLeft());
    const QSize before = s.window.size();
    s.window.runCommand("ShowtheFileBuffer1Click");
    QVERIFY(s.window.fileBufferView()->isVisible());
    // The test screen may be smaller than the window's least width; a 1366 one is not.
    const int room = std::max(screen.width(), 1366);
    QVERIFY2(s.window.frameGeometry().width() <= room,
             qPrintable(QString::number(s.window.frameGeometry().width())));
    // The same command hides the buffer again, and the window must return to exactly the size it
    // had before.
    s.window.runCommand("ShowtheFileBuffer1Click");
    QCOMPARE(s.window.size(), before);
  }

 private:
  // One temporary folder for the test object, shared by its test functions. init reseeds the start
  // folder inside it each time.
  QTemporaryDir temp_;
  std::filesystem::path start_;
};

QTEST_MAIN(DesktopFlowTest)
#include "desktop_flow_test.moc"
