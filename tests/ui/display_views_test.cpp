// The display options in the window: drags over a large structure with and without the
// redraw pacing, the stereo pair on its halves, the threshold panel, and pictures saved
// as PNG and SVG showing the same thing.
#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QSvgRenderer>
#include <QtTest>
#include <filesystem>

#include "app/commands.h"
#include "atom_cloud.h"
#include "graphics/redraw_pacing.h"
#include "graphics/view_transform.h"
#include "ui/drawing_surface.h"
#include "ui/edit_panel.h"
#include "ui/main_window.h"
#include "ui/ui_commands.h"
#include "ui_session.h"

namespace {

long long framesDrawn(const ruvo::Workspace& ws) {
  return ws.redrawCount - ws.view.pacer.coalescedRedraws;
}

// Share of pixels whose colours differ by more than `tolerance` in some channel.
double differingShare(const QImage& a, const QImage& b, int tolerance) {
  long long differ = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
      if (std::abs(p.red() - q.red()) > tolerance || std::abs(p.green() - q.green()) > tolerance ||
          std::abs(p.blue() - q.blue()) > tolerance) {
        ++differ;
      }
    }
  }
  return static_cast<double>(differ) / (a.width() * a.height());
}

}  // namespace

class DisplayViewsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(temp_.isValid());
    start_ = ruvo::uitest::seedStartFolder(temp_, "tolylpropanamide.res");
  }

  // Twenty drag steps over 10 000 held atoms: without pacing each step's frame follows
  // the drawn one at once; with it, every step waits the pause that grows with the size.
  void dragOverALargeStructureWithAndWithoutPacing() {
    ruvo::uitest::Session session(start_);
    ruvo::Workspace& ws = session.ws;
    ruvo::MainWindow& window = session.window;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ruvo::DrawingSurface* surface = window.surface();
    ruvo::testing::fillAtomCloud(ws, 10000, surface->width(), surface->height());
    ws.mouseEnabled = true;
    ws.FileOpenedFlag = true;
    const QPoint centre = surface->rect().center();
    for (bool pace : {false, true}) {
      ws.graphics.paceRedraws = pace;
      ws.view.pacer.coalescedRedraws = 0;
      ws.redrawCount = 0;
      QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, centre);
      QVERIFY(ws.view.DragActive);
      if (!pace) {
        for (int step = 1; step <= 20; ++step) {
          QTest::mouseMove(surface, centre + QPoint(6 * step, 2 * step));
          QCOMPARE(ws.view.pacer.holdMs, 0);
          QTRY_VERIFY_WITH_TIMEOUT(!ws.view.pacer.holding, 2000);
        }
        QVERIFY(framesDrawn(ws) >= 20);
      } else {
        QTest::mouseMove(surface, centre + QPoint(6, 2));
        // The pause of a mouse rotation: √count × (√(0.8 × 8 px) + 5).
        const int expected = ruvo::RedrawPause(ws.view, ruvo::heldAtomCount(ws), 8);
        QVERIFY(expected > 500);
        QCOMPARE(ws.view.pacer.holdMs, expected);
        QTest::mouseMove(surface, centre + QPoint(12, 4));
        QCOMPARE(ws.view.pacer.coalescedRedraws, 1LL);  // held until the pause is over
      }
      QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, centre);
      ruvo::releasePause(ws);
    }
  }

  void stereoHalvesThresholdPanelAndViewItems() {
    ruvo::uitest::Session session(start_);
    ruvo::ScriptedPlatform& platform = session.platform;
    ruvo::Workspace& ws = session.ws;
    ruvo::MainWindow& window = session.window;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    platform.queue("open", (start_ / "tolylpropanamide.res").string());
    window.runCommand("Open1Click");
    QTRY_VERIFY(!ws.view.pacer.holding);
    // Every View item of an option shows its caption.
    for (const char* handler : {"ShowLabels1Click", "ShowCells2Click", "Ellipse1Click",
                                "Stereo1Click", "DisplacementEllipsoids1Click"}) {
      QVERIFY(!window.action(handler)->text().isEmpty());
    }
    QCOMPARE(window.action("Stereo1Click")->shortcut(), QKeySequence("Ctrl+W"));
    QMenu* popup = window.editPanel()->popupMenu("PopupMenu2");
    QVERIFY(popup && popup->actions().size() >= 7);

    window.action("Stereo1Click")->trigger();
    QVERIFY(ws.view.display.Stereo);
    QVERIFY(window.action("Stereo1Click")->isChecked());
    QTRY_VERIFY(!ws.view.pacer.holding);
    const QImage shown = window.surface()->grab().toImage();
    const int centreLine = window.surface()->width() / 2;
    // Something is drawn on both sides of the centre line, inside the halves.
    const QColor background = shown.pixelColor(2, 2);
    int left = 0, right = 0;
    for (int y = 0; y < shown.height(); y += 2) {
      for (int x = centreLine - ws.view.stereoHalfWidth; x < centreLine + ws.view.stereoHalfWidth;
           x += 2) {
        if (shown.pixelColor(x, y) != background) ++(x < centreLine ? left : right);
      }
    }
    QVERIFY(left > 200);
    QVERIFY(right > 200);
    window.action("Stereo1Click")->trigger();
    QVERIFY(!ws.view.display.Stereo);

    auto* panel = window.surface()->findChild<QFrame*>("ThresholdPanel");
    QVERIFY(panel && !panel->isVisible());
    window.action("Thresholds1Click")->trigger();
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->geometry().bottomRight(), window.surface()->rect().bottomRight());
    window.action("Thresholds1Click")->trigger();
    QVERIFY(!panel->isVisible());
  }

  // The stereo pair with ellipsoids, as PNG and as SVG: the vector picture drawn by
  // QSvgRenderer matches the PNG but for the antialiasing of edges.
  void svgShowsThePictureOfThePng() {
    ruvo::ScriptedPlatform platform;
    ruvo::Workspace ws(platform, start_);
    ruvo::CommandRegistry registry;
    ruvo::registerAllCommands(registry, ws);
    ruvo::registerUiCommands(registry, ws);
    platform.queue("open", (start_ / "tolylpropanamide.res").string());
    (*registry.handler("Open1Click"))();
    (*registry.handler("DisplacementEllipsoids1Click"))();
    (*registry.setter("Stereo"))("1");
    for (const char* verb : {"export-png", "export-svg", "export-pdf"}) {
      const std::string name = std::string("picture.") + (verb + 7);
      (*registry.verb(verb))({name, "900", "600"});
      QVERIFY(std::filesystem::file_size(start_ / name) > 1000);
    }
    const QImage png((start_ / "picture.png").string().c_str());
    QSvgRenderer svg(QString::fromStdString((start_ / "picture.svg").string()));
    QVERIFY(svg.isValid());
    QImage drawn(png.size(), QImage::Format_RGB32);
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
    painter.end();
    if (const char* keep = std::getenv("RUVO_PICTURES")) {
      png.save(QString(keep) + "/stereo.png");
      drawn.save(QString(keep) + "/stereo_svg.png");
    }
    QVERIFY(differingShare(png, drawn, 60) < 0.02);
    QImage blank(png.size(), QImage::Format_RGB32);
    blank.fill(png.pixelColor(0, 0));
    QVERIFY(differingShare(png, blank, 60) > 0.003);
  }

 private:
  QTemporaryDir temp_;
  std::filesystem::path start_;
};

QTEST_MAIN(DisplayViewsTest)
#include "display_views_test.moc"
