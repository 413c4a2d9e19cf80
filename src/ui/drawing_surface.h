// The main drawing surface: shows the picture the renderer painted.
#pragma once

#include <QImage>
#include <QWidget>

namespace ruvo {

class Workspace;

class DrawingSurface : public QWidget {
  Q_OBJECT
 public:
  DrawingSurface(Workspace& ws, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Workspace& ws_;
};

}  // namespace ruvo
