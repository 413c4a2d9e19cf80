/*
 * Builds the controls under the drawing: a row of view sliders, lines of numeric view fields, and
 * a floating panel of bond and peak thresholds with an "InitBnds" button. Every user change goes
 * through runSetter to the registry setter named after the widget's object name, then calls
 * onChanged so the window can redraw. refresh works the other way, copying the workspace's values
 * into the widgets with their signals blocked, so mirroring never runs a setter again. The
 * threshold panel is moved into the host widget given by setThresholdHost and placed in that
 * widget's bottom-right corner.
 */
#include "ui/view_controls_panel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/commands.h"
#include "app/workspace.h"
#include "graphics/view_transform.h"
#include "ui/qpainter_canvas.h"

namespace ruvo {

namespace {

// Pairs a widget's object name, which is also the registry key it drives, with its tooltip or
// prefix text.
struct Caption {
  const char* name;
  const char* text;
};

// In their order along the bottom of the drawing.
const Caption kBars[] = {{"TrackBar7", "Zoom"},     {"TrackBar1", "Rotate X"},
                         {"TrackBar2", "Rotate Y"}, {"TrackBar3", "Rotate Z"},
                         {"TrackBar8", "Slab"},     {"TrackBar4", "Shift X"},
                         {"TrackBar5", "Shift Y"},  {"TrackBar6", "Shift Z"}};
// Nine fields: the first five share one line and the last four go on a second line.
const Caption kFields[] = {
    {"SpinEdit1", "Zoom "}, {"SpinEdit2", "RotX "},  {"SpinEdit3", "RotY "},
    {"SpinEdit4", "RotZ "}, {"SpinEdit11", "Slab "}, {"SpinEdit8", "ShX "},
    {"SpinEdit9", "ShY "},  {"SpinEdit10", "ShZ "},  {"SpinEdit32", "Step "}};
// The peak threshold is entered as four digit boxes; refresh fills these boxes in this same order
// from its values array, so both lists must stay aligned.
const Caption kThresholds[] = {{"BndThr", "BndThr "},      {"PkBThr", "PkBThr "},
                               {"PksThr.Tens", "PksThr "}, {"PksThr.Units", ""},
                               {"PksThr.Tenths", ""},      {"PksThr.Hundredths", ""}};

}  // namespace

ViewControlsPanel::ViewControlsPanel(Workspace& ws, CommandRegistry& registry, QWidget* parent)
    : QWidget(parent), ws_(ws), registry_(registry) {
  setObjectName("ViewControls");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  barsRow_ = new QWidget(this);
  auto* barsLayout = new QHBoxLayout(barsRow_);
  barsLayout->setContentsMargins(0, 0, 0, 0);
  barsLayout->setSpacing(0);
  for (const Caption& c : kBars) {
    auto* slider = new QSlider(Qt::Horizontal, barsRow_);
    slider->setObjectName(c.name);
    slider->setToolTip(c.text);
    slider->setAutoFillBackground(true);
    // Each slider's range comes from viewControlRange under its own name.
    const ViewControlRange range = viewControlRange(c.name);
    slider->setRange(range.min, range.max);
    const std::string name = c.name;
    // Each slider sends its new value to the setter registered under its own name.
    connect(slider, &QSlider::valueChanged, this,
            [this, name](int value) { runSetter(name, value); });
    barsLayout->addWidget(slider, 1);
    bars_[name] = slider;
  }
  column->addWidget(barsRow_);

  fieldsRow_ = new QWidget(this);
  // Three lines, the view fields over the thresholds, so that the window fits a small screen.
  auto* lines = new QVBoxLayout(fieldsRow_);
  lines->setContentsMargins(2, 2, 2, 2);
  lines->setSpacing(2);
  auto* row = new QHBoxLayout();
  lines->addLayout(row);
  int placed = 0;
  for (const Caption& c : kFields) {
    // The test is true when the sixth field is reached, so ShX, ShY, ShZ and Step start the new
    // line.
    if (placed++ == 5) {
      row->addStretch(1);
      row = new QHBoxLayout();
      lines->addLayout(row);
    }
    auto* spin = new QSpinBox(fieldsRow_);
    spin->setObjectName(c.name);
    spin->setPrefix(c.text);
    const ViewControlRange range = viewControlRange(c.name);
    spin->setRange(range.min, range.max);
    // With keyboard tracking off, valueChanged fires only when typing is finished rather than on
    // each key, so a half-typed number never reaches its setter.
    spin->setKeyboardTracking(false);
    const std::string name = c.name;
    connect(spin, &QSpinBox::valueChanged, this,
            [this, name](int value) { runSetter(name, value); });
    row->addWidget(spin);
    fields_[name] = spin;
  }
  // The zoom field is only stepped, never typed into.
  fields_["SpinEdit1"]->findChild<QLineEdit*>()->setReadOnly(true);
  row->addStretch(1);

  // The threshold panel sits in the drawing's bottom-right corner while it is switched on.
  thresholdPanel_ = new QFrame(this);
  thresholdPanel_->setObjectName("ThresholdPanel");
  thresholdPanel_->setFrameShape(QFrame::StyledPanel);
  thresholdPanel_->setAutoFillBackground(true);
  // Two lines, the bond thresholds over the peak threshold, so that it fits a narrow drawing.
  auto* panelLines = new QVBoxLayout(thresholdPanel_);
  panelLines->setContentsMargins(4, 2, 4, 2);
  panelLines->setSpacing(2);
  auto* bondRow = new QHBoxLayout();
  auto* panelRow = new QHBoxLayout();
  panelLines->addLayout(bondRow);
  panelLines->addLayout(panelRow);
  // InitBnds is enabled only when both the BndThr setter and the Button1Click handler exist; each
  // threshold box is enabled only when its own setter is registered.
  const bool bondsKnown = registry_.setter("BndThr") != nullptr;
  for (const Caption& c : kThresholds) {
    auto* spin = new QSpinBox(thresholdPanel_);
    spin->setObjectName(c.name);
    spin->setPrefix(c.text);
    const std::string name = c.name;
    // BndThr and PkBThr take 1 to 20, the tens digit 0 to 100, and every other digit 0 to 9.
    spin->setRange(name == "BndThr" || name == "PkBThr" ? 1 : 0,
                   name == "BndThr" || name == "PkBThr" ? 20
                   : name == "PksThr.Tens"              ? 100
                                                        : 9);
    spin->setKeyboardTracking(false);
    spin->setEnabled(registry_.setter(name) != nullptr);
    connect(spin, &QSpinBox::valueChanged, this,
            [this, name](int value) { runSetter(name, value); });
    (name == "BndThr" || name == "PkBThr" ? bondRow : panelRow)->addWidget(spin);
    thresholds_[name] = spin;
  }
  peakThresholdText_ = new QLineEdit(thresholdPanel_);
  peakThresholdText_->setObjectName("PksThrText");
  peakThresholdText_->setReadOnly(true);
  peakThresholdText_->setMaximumWidth(60);
  panelRow->addWidget(peakThresholdText_);
  panelRow->addWidget(new QLabel("(e/A3)", thresholdPanel_));
  initBonds_ = new QPushButton("InitBnds", thresholdPanel_);
  initBonds_->setObjectName("Button1");
  initBonds_->setEnabled(bondsKnown && registry_.hasHandler("Button1Click"));
  // onChanged runs even when no Button1Click handler is registered.
  connect(initBonds_, &QPushButton::clicked, this, [this] {
    if (const CommandRegistry::Handler* handler = registry_.handler("Button1Click")) {
      runReportingErrors(ws_, *handler);
    }
    if (onChanged) onChanged();
  });
  bondRow->addWidget(initBonds_);
  column->addWidget(fieldsRow_);
  // Starts the widgets from the workspace's current values.
  refresh();
}

// The value reaches the setter as decimal text; with no setter under that name nothing runs, but
// onChanged is still called.
void ViewControlsPanel::runSetter(const std::string& name, int value) {
  if (const CommandRegistry::Setter* setter = registry_.setter(name)) {
    runReportingErrors(ws_, [&] { (*setter)(std::to_string(value)); });
  }
  if (onChanged) onChanged();
}

void ViewControlsPanel::refresh() {
  const ViewControls& c = ws_.view.controls;
  // In rotate edit mode the three rotation bars are both hidden and disabled.
  const bool rotating = ws_.edit.isOn(EditMode::Rotate);
  barsRow_->setVisible(c.barsShown);
  fieldsRow_->setVisible(true);
  // The palette takes the drawing's background colour and is reused below for the threshold panel,
  // with a contrasting text colour added.
  QPalette palette = barsRow_->palette();
  palette.setColor(QPalette::Window, QPainterCanvas::toQColor(ws_.graphics.backgroundColor()));
  for (auto& [name, slider] : bars_) {
    // The blocker lasts for this iteration, so setValue emits no valueChanged; the value is
    // dereferenced unchecked, so every slider name must have a view value.
    const QSignalBlocker block(slider);
    slider->setValue(*viewControlValue(ws_, name));
    slider->setPalette(palette);
    const bool rotation = name == "TrackBar1" || name == "TrackBar2" || name == "TrackBar3";
    if (rotation) {
      slider->setVisible(!rotating);
      slider->setEnabled(!rotating);
    }
  }
  for (auto& [name, spin] : fields_) {
    const QSignalBlocker block(spin);
    spin->setValue(*viewControlValue(ws_, name));
    spin->setVisible(c.fieldsShown);
  }
  const BondThresholds& t = ws_.crystal.thresholds;
  // Same order as kThresholds, so the i-th value lands in the i-th box.
  const int values[] = {t.BndThr,          t.PkBThr,          t.PksThrDigits[0],
                        t.PksThrDigits[1], t.PksThrDigits[2], t.PksThrDigits[3]};
  int i = 0;
  for (const Caption& caption : kThresholds) {
    // Every name in kThresholds was inserted by the constructor, so at() finds it.
    QSpinBox* spin = thresholds_.at(caption.name);
    const QSignalBlocker block(spin);
    spin->setValue(values[i++]);
  }
  peakThresholdText_->setText(QString::fromStdString(t.PeakThresholdText));
  // Its captions stand out against the background colour it takes.
  palette.setColor(QPalette::WindowText,
                   QPainterCanvas::toQColor(contrastingTextColor(ws_.graphics.backgroundColor())));
  thresholdPanel_->setPalette(palette);
  // Until a host is set the panel stays a child of this widget; it is moved only when the host
  // differs from its current parent.
  if (thresholdHost_ && thresholdPanel_->parentWidget() != thresholdHost_) {
    thresholdPanel_->setParent(thresholdHost_);
  }
  thresholdPanel_->setVisible(ws_.view.display.ThresholdPanelShown);
  if (thresholdHost_ && ws_.view.display.ThresholdPanelShown) {
    thresholdPanel_->adjustSize();
    // adjustSize comes first so that width and height reflect the contents, and the panel sits
    // flush with the host's bottom-right corner.
    thresholdPanel_->move(thresholdHost_->width() - thresholdPanel_->width(),
                          thresholdHost_->height() - thresholdPanel_->height());
    // Raised above the host's other children so the drawing does not hide it.
    thresholdPanel_->raise();
  }
}

// Unknown names give nullptr, as in field below.
QSlider* ViewControlsPanel::bar(const std::string& name) const {
  auto it = bars_.find(name);
  return it == bars_.end() ? nullptr : it->second;
}

QSpinBox* ViewControlsPanel::field(const std::string& name) const {
  auto it = fields_.find(name);
  return it == fields_.end() ? nullptr : it->second;
}

}  // namespace ruvo
