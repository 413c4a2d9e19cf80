// The drawing on the main window: opening the example shows it, and mouse drags turn,
// shift and zoom it.
#include <QSlider>
#include <QSpinBox>
#include <QtTest>
#include <cstdlib>
#include <filesystem>

#include "app/commands.h"
#include "app/scripted_platform.h"
#include "app/workspace.h"
#include "ui/drawing_surface.h"
#include "ui/main_window.h"
#include "ui/ui_commands.h"
#include "ui/view_controls_panel.h"
#include "ui_session.h"

namespace {

// How many pixels differ from the background.
int drawnPixels(const QImage& image, QRgb background) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) n += (row[x] & 0xFFFFFF) != (background & 0xFFFFFF);
  }
  return n;
}

}  // namespace

class ViewDrawingTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(temp_.isValid());
    start_ = ruvo::uitest::seedStartFolder(temp_, "tolylpropanamide.res");
  }

  void openShowsTheStructureAndDragsMoveIt() {
    ruvo::uitest::Session session(start_);
    ruvo::ScriptedPlatform& platform = session.platform;
    ruvo::Workspace& ws = session.ws;
    ruvo::MainWindow& window = session.window;
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    platform.queue("open", (start_ / "tolylpropanamide.res").string());
    window.runCommand("Open1Click");
    QVERIFY(ws.model.NonHCount > 10);
    ruvo::DrawingSurface* surface = window.surface();
    const QRgb background =
        QColor(ws.graphics.backgroundColor() & 0xFF, (ws.graphics.backgroundColor() >> 8) & 0xFF,
               (ws.graphics.backgroundColor() >> 16) & 0xFF)
            .rgb();
    QTRY_VERIFY(!ws.view.pacer.holding && drawnPixels(surface->picture(), background) > 2000);
    QCOMPARE(surface->picture().size(), surface->size());
    // RUVO_SCREENSHOT=file.png keeps a picture of the whole window for a look by eye.
    if (const char* shot = std::getenv("RUVO_SCREENSHOT")) window.grab().save(shot);

    // A left drag turns the structure.
    QImage before = surface->picture().copy();
    const QPoint centre = surface->rect().center();
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, centre);
    for (int step = 1; step <= 5; ++step)
      QTest::mouseMove(surface, centre + QPoint(8 * step, 3 * step));
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, centre + QPoint(40, 15));
    QTRY_VERIFY(!ws.view.pacer.holding);
    QVERIFY(surface->picture() != before);
    QCOMPARE(ws.view.controls.TrackBar4, 0);

    // Shift-drag moves the shift bars, and with them the picture.
    before = surface->picture().copy();
    QTest::mousePress(surface, Qt::LeftButton, Qt::ShiftModifier, centre);
    QTest::mouseMove(surface, centre + QPoint(60, -30));
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::ShiftModifier, centre + QPoint(60, -30));
    QTRY_VERIFY(!ws.view.pacer.holding);
    QVERIFY(ws.view.controls.TrackBar4 > 0);
    QVERIFY(ws.view.controls.TrackBar5 > 0);
    QVERIFY(surface->picture() != before);
    QCOMPARE(window.viewControls()->field("SpinEdit8")->value(), 0);  // fields are separate

    // Alt-drag zooms: the zoom bar and field follow, and the structure grows. From the
    // initial view, so that the shifted structure does not leave the surface.
    window.runCommand("InitializeView1Click");
    QTRY_VERIFY(!ws.view.pacer.holding);
    const int drawnBefore = drawnPixels(surface->picture(), background);
    // A short drag: a few zoom steps, so that the grown structure still fits the surface.
    QTest::mousePress(surface, Qt::LeftButton, Qt::AltModifier, centre);
    QTest::mouseMove(surface, centre + QPoint(8, 0));
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::AltModifier, centre + QPoint(8, 0));
    QTRY_VERIFY(!ws.view.pacer.holding);
    QVERIFY(ws.view.controls.TrackBar7 > 100);
    QCOMPARE(ws.view.controls.SpinEdit1, ws.view.controls.TrackBar7);
    QCOMPARE(window.viewControls()->field("SpinEdit1")->value(), ws.view.controls.SpinEdit1);
    QVERIFY(ws.view.ViewExtent < ws.view.BaseExtent);
    const int drawnAfter = drawnPixels(surface->picture(), background);
    QVERIFY2(drawnAfter > drawnBefore, qPrintable(QString("%1 -> %2, zoom %3")
                                                      .arg(drawnBefore)
                                                      .arg(drawnAfter)
                                                      .arg(ws.view.controls.TrackBar7)));
  }

  void exportPngWritesThePictureAtTheAskedSize() {
    ruvo::ScriptedPlatform platform;
    ruvo::Workspace ws(platform, start_);
    ruvo::CommandRegistry registry;
    ruvo::registerAllCommands(registry, ws);
    ruvo::registerUiCommands(registry, ws);
    platform.queue("open", (start_ / "tolylpropanamide.res").string());
    (*registry.handler("Open1Click"))();
    const ruvo::CommandRegistry::Verb* exportPng = registry.verb("export-png");
    QVERIFY(exportPng);
    (*exportPng)({"picture.png", "320", "240"});
    QImage picture((start_ / "picture.png").string().c_str());
    QCOMPARE(picture.size(), QSize(320, 240));
    QCOMPARE(ws.view.SurfaceWidth, 800);  // the view itself keeps its surface
    QVERIFY_THROWS_EXCEPTION(ruvo::CommandError, (*exportPng)({"picture.png", "0", "240"}));
    QVERIFY_THROWS_EXCEPTION(ruvo::CommandError, (*exportPng)({"no/such/folder/p.png"}));
  }

  void viewMenuSwitchesBetweenFieldsAndBars() {
    ruvo::uitest::Session session(start_);
    ruvo::MainWindow& window = session.window;
    QVERIFY(window.action("NumericalPositions1Click")->isChecked());
    QVERIFY(window.viewControls()->field("SpinEdit2")->isVisible());
    QVERIFY(!window.viewControls()->bar("TrackBar7")->isVisible());
    window.action("TrackingBars1Click")->trigger();
    QVERIFY(window.action("TrackingBars1Click")->isChecked());
    QVERIFY(!window.action("NumericalPositions1Click")->isChecked());
    QVERIFY(window.viewControls()->bar("TrackBar7")->isVisible());
    QVERIFY(!window.viewControls()->field("SpinEdit2")->isVisible());
    // The rotation bars stay hidden while the mouse rotates.
    QVERIFY(!window.viewControls()->bar("TrackBar1")->isVisible());
    QCOMPARE(window.action("InitializeView1Click")->shortcut(), QKeySequence("F1"));
  }

 private:
  QTemporaryDir temp_;
  std::filesystem::path start_;
};

QTEST_MAIN(ViewDrawingTest)
#include "view_drawing_test.moc"
