// A refinement cycle done with the mouse: modes from the mode menu, picks by clicks on the
// drawing, the edit panel's inputs and "Apply", then a save.
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "app/commands.h"
#include "app/scripted_platform.h"
#include "app/workspace.h"
#include "common/text.h"
#include "graphics/view_transform.h"
#include "ui/drawing_surface.h"
#include "ui/edit_panel.h"
#include "ui/main_window.h"
#include "ui/side_window_view.h"
#include "ui_session.h"

namespace {

// The main window on a freshly opened copy of the example.
struct Session : ruvo::uitest::Session {
  // Queues the open answer and then runs Open1Click, as in the other UI tests, so each test starts
  // on a freshly opened tolpa.res.
  explicit Session(const std::filesystem::path& start) : ruvo::uitest::Session(start) {
    platform.queue("open", (start / "tolpa.res").string());
    window.runCommand("Open1Click");
  }
};

}  // namespace

class EditClickFlowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(temp_.isValid());
    start_ = ruvo::uitest::seedStartFolder(temp_, "tolpa.res");
  }

  void namingRenumberingHfixAndDfixByClicks() {
    Session session(start_);
    ruvo::Workspace& ws = session.ws;
    ruvo::MainWindow& window = session.window;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The example opens with five peaks. The naming step below turns two of them into atoms.
    QVERIFY(ws.model.PeakCount == 5);
    QTRY_VERIFY(!ws.view.pacer.holding);

    ruvo::DrawingSurface* surface = window.surface();
    ruvo::EditPanel* panel = window.editPanel();
    QVERIFY(panel);
    // Looks for the mode action by object name, first among the menu's child objects and then
    // among its actions(), since an action added to the menu need not be parented to it.
    auto chooseMode = [&](const char* handler) {
      QMenu* menu = panel->popupMenu("PopupMenu3");
      QVERIFY(menu);
      QAction* act = menu->findChild<QAction*>(handler);
      if (!act) {
        for (QAction* candidate : menu->actions()) {
          if (candidate->objectName() == handler) act = candidate;
        }
      }
      QVERIFY2(act, handler);
      act->trigger();
    };
    // Peaks are found by the number after the first character, so Q4 gives index 4. Non-H atoms
    // are found by trimmed label, and the last match wins. `kind` also selects the coordinate row
    // that is projected for the click.
    auto clickOn = [&](int kind, const std::string& label) {
      int index = 0;
      if (kind == ruvo::kPeak) {
        index = std::stoi(label.substr(1));
      } else {
        for (int i = 1; i <= ws.model.NonHCount; ++i) {
          if (ruvo::trimText(ws.model.NonHLabel[static_cast<std::size_t>(i)]) == label) index = i;
        }
      }
      QVERIFY2(index > 0, label.c_str());
      const auto k = static_cast<std::size_t>(kind), n = static_cast<std::size_t>(index);
      const QPoint at(ruvo::ScreenX(ws.view, ws.model.CartX[k][n]),
                      ruvo::ScreenY(ws.view, ws.model.CartY[k][n]));
      QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, at);
    };
    auto apply = [&] {
      QPushButton* button = panel->findChild<QPushButton*>("ApplyButton");
      QVERIFY(button);
      QTest::mouseClick(button, Qt::LeftButton);
    };

    // Name mode with element 1: both clicked peaks become atoms, so PeakCount goes from 5 to 3.
    chooseMode("Name1Click");
    QVERIFY(panel->findChild<QSpinBox*>("ElementChoice")->isVisibleTo(panel));
    panel->findChild<QSpinBox*>("ElementChoice")->setValue(1);
    clickOn(ruvo::kPeak, "Q4");
    clickOn(ruvo::kPeak, "Q5");
    QCOMPARE(ws.model.PickCount, 2);
    apply();
    QCOMPARE(ws.model.PeakCount, 3);

    // Renumbering from 11 relabels the two picked atoms in pick order. The later HFIX pick on C11
    // and the saved C12 line depend on this.
    chooseMode("Renumber1Click");
    panel->findChild<QSpinBox*>("RenumberStart")->setValue(11);
    clickOn(ruvo::kNonH, "C12");
    clickOn(ruvo::kNonH, "C13");
    apply();

    chooseMode("HFIX1Click");
    QVERIFY(ws.windows.hfixCoding.visible);
    // The HFIX m and n values are written one after the other in the saved instruction: 13 and 7
    // give "HFIX 137", as checked after the save.
    panel->findChild<QSpinBox*>("HfixM")->setValue(13);
    panel->findChild<QSpinBox*>("HfixN")->setValue(7);
    clickOn(ruvo::kNonH, "C11");
    QCOMPARE(ws.model.PickCount, 1);
    apply();

    // Only the distance 1.50 is typed. The 0.03 in the saved DFIX line is not entered here.
    chooseMode("DFIX1Click");
    QLineEdit* distance = panel->findChild<QLineEdit*>("DfixDistance");
    QTest::keyClicks(distance, "1.50");
    clickOn(ruvo::kNonH, "C9");
    clickOn(ruvo::kNonH, "C11");
    apply();

    window.runCommand("SaveIns1Click");
    QVERIFY(!ws.modified);
    std::ifstream saved(start_ / "tolpa.ins");
    QVERIFY(saved.good());
    std::vector<std::string> lines;
    for (std::string line; std::getline(saved, line);) lines.push_back(ruvo::trimText(line));
    // Finds the first line that begins with L.S. The two lines just before it must be the HFIX and
    // then the DFIX, in the order they were applied.
    std::size_t ls = 0;
    while (ls < lines.size() && lines[ls].rfind("L.S.", 0) != 0) ++ls;
    QVERIFY(ls >= 2 && ls < lines.size());
    QCOMPARE(QString::fromStdString(lines[ls - 2]), QString("HFIX 137 -1.5 C11"));
    QCOMPARE(QString::fromStdString(lines[ls - 1]), QString("DFIX 1.50 0.03 C9 C11"));
    bool c12 = false;
    // A line starting "C12 " shows that the renumbered atom reached the saved file.
    for (const std::string& line : lines) c12 = c12 || line.rfind("C12 ", 0) == 0;
    QVERIFY(c12);
  }

  void editParametersWindowTakesTypedValues() {
    Session session(start_);
    ruvo::Workspace& ws = session.ws;
    ruvo::MainWindow& window = session.window;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QAction* editMode = nullptr;
    for (QAction* act : window.editPanel()->popupMenu("PopupMenu3")->actions()) {
      if (act->objectName() == "Edit1Click") editMode = act;
    }
    QVERIFY(editMode);
    // In Edit mode, a click on non-H atom 1 opens the TForm24 parameter window for that atom.
    editMode->trigger();
    const QPoint at(ruvo::ScreenX(ws.view, ws.model.CartX[ruvo::kNonH][1]),
                    ruvo::ScreenY(ws.view, ws.model.CartY[ruvo::kNonH][1]));
    QTest::mouseClick(window.surface(), Qt::LeftButton, Qt::NoModifier, at);
    QWidget* view = window.sideView("TForm24");
    QTRY_VERIFY(view->isVisible());
    auto* x = view->findChild<QLineEdit*>("TForm24.Edit1");
    QVERIFY(x);
    // The fractional x of atom 1 in the example, as the window shows it.
    QCOMPARE(x->text(), QString("0.42094"));
    x->clear();
    QTest::keyClicks(x, "0.4");
    auto* label = view->findChild<QLineEdit*>("TForm24.Edit21");
    label->clear();
    // The label is typed in lower case and stored in upper case ("O7").
    QTest::keyClicks(label, "o7");
    QTest::mouseClick(view->findChild<QPushButton*>("TForm24.Update1Click"), Qt::LeftButton);
    QCOMPARE(ws.model.FracX[ruvo::kNonH][1], 0.4);
    QCOMPARE(QString::fromStdString(ws.model.NonHLabel[1]), QString("O7"));
    QVERIFY(ws.modified);
  }

  void cancelledCloseKeepsTheWindowAndTheEdits() {
    Session session(start_);
    ruvo::ScriptedPlatform& platform = session.platform;
    ruvo::Workspace& ws = session.ws;
    ruvo::MainWindow& window = session.window;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Marks the work as modified, so that closing must ask first. Each close takes the next queued
    // choice.
    ws.modified = true;
    platform.queue("choice", "Cancel");
    window.close();
    // Cancel keeps the window open and asks the platform to do nothing.
    QVERIFY(window.isVisible());
    QVERIFY(!platform.quitRequested);
    platform.queue("choice", "Discard");
    window.close();
    QVERIFY(!window.isVisible());
  }

 private:
  QTemporaryDir temp_;
  std::filesystem::path start_;
};

QTEST_MAIN(EditClickFlowTest)
#include "edit_click_flow_test.moc"
