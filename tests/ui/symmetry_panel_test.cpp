// The symmetry controls beside the drawing: the space-group selectors and their hint,
// Expand with the unit selector, and the packing range window.
#include "ui/symmetry_panel.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include "ui/side_window_view.h"
#include "ui_session.h"

class SymmetryPanelTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(temp_.isValid());
    start_ = ruvo::uitest::seedStartFolder(temp_, "tolpa.res");
  }

  void chooseAGroupExpandAndTheRangeWindow() {
    ruvo::uitest::Session session(start_);
    ruvo::Workspace& ws = session.ws;
    ruvo::MainWindow& window = session.window;
    session.platform.queue("open", (start_ / "tolpa.res").string());
    window.runCommand("Open1Click");
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* panel = window.findChild<ruvo::SymmetryPanel*>("SymmetryPanel");
    QVERIFY(panel);

    // A file without "REM SPCG": the selectors show "Choose!!" and offer P21/c.
    auto* symbol = panel->findChild<QLineEdit*>("SpaceGroupSymbol");
    auto* hint = panel->findChild<QPushButton*>("SpaceGroupHint");
    QVERIFY(symbol && hint);
    QVERIFY(symbol->isVisible());
    QCOMPARE(symbol->text(), QString("Choose!!"));
    QVERIFY(hint->isVisible());
    QVERIFY(hint->text().contains("P21/c"));
    QTest::mouseClick(hint, Qt::LeftButton);
    QCOMPARE(symbol->text(), QString("P21/c"));
    QVERIFY(!hint->isVisible());

    // The operator selector runs over the group's four operators.
    auto* op = panel->findChild<QSpinBox*>("SpinEdit16");
    QCOMPARE(op->maximum(), 4);
    op->setValue(2);
    QCOMPARE(panel->findChild<QLineEdit*>("OperatorText")->text(), QString(" -X, Y+1/2, -Z+1/2"));
    panel->findChild<QSpinBox*>("SpinEdit12")->setValue(2);
    QCOMPARE(symbol->text(), QString("P1-"));

    // Expand: the restore buttons hide while it is on; the unit selector shows.
    auto* expand = panel->findChild<QCheckBox*>("CheckBox4");
    auto* remove = panel->findChild<QPushButton*>("Remove");
    QVERIFY(remove->isVisible());
    expand->setChecked(true);
    QVERIFY(ws.view.display.Expand);
    QVERIFY(!remove->isVisible());
    QVERIFY(panel->findChild<QSpinBox*>("SpinEdit19")->isVisible());
    QVERIFY(window.action("ExpandConnections1Click")->isChecked());
    expand->setChecked(false);
    QVERIFY(remove->isVisible());
    QVERIFY(!panel->findChild<QSpinBox*>("SpinEdit19")->isVisible());

    // The range window: its spin controls write tenths into the fields.
    window.runCommand("PackingViewRange1Click");
    ruvo::SideWindowView* range = window.sideView("TForm14");
    QVERIFY(range->isVisible());
    range->findChild<QSpinBox*>("TForm14.SpinEdit2")->setValue(15);
    QCOMPARE(range->findChild<QLineEdit*>("TForm14.Edit2")->text(), QString("1.5"));
    QCOMPARE(ws.crystal.packingRange.bounds[1], std::string("1.5"));
  }

 private:
  QTemporaryDir temp_;
  std::filesystem::path start_;
};

QTEST_MAIN(SymmetryPanelTest)
#include "symmetry_panel_test.moc"
