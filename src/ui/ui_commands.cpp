#include "ui/ui_commands.h"

#include <QString>
#include <algorithm>
#include <filesystem>

#include "app/commands.h"
#include "app/workspace.h"
#include "common/text.h"
#include "graphics/renderer.h"
#include "ui/qpainter_canvas.h"

namespace ruvo {

namespace {

constexpr int kMaxPictureSide = 20000;

int pictureSide(const std::string& text) {
  std::optional<long long> value = parseInteger(text);
  if (!value) throw CommandError(notAnIntegerMessage(text));
  if (*value < 1 || *value > kMaxPictureSide) {
    throw CommandError("The picture size " + text + " is out of range (1 to " +
                       std::to_string(kMaxPictureSide) + ")");
  }
  return static_cast<int>(*value);
}

void exportPng(Workspace& ws, const std::vector<std::string>& args) {
  if (args.size() != 1 && args.size() != 3) {
    throw CommandError("export-png needs a file name and optionally a width and a height");
  }
  ViewState& view = ws.view;
  const int width = args.size() == 3 ? pictureSide(args[1]) : view.SurfaceWidth;
  const int height = args.size() == 3 ? pictureSide(args[2]) : view.SurfaceHeight;
  QPainterCanvas canvas(width, height);
  // The same extent on a surface of the picture's size.
  const int savedWidth = view.SurfaceWidth, savedHeight = view.SurfaceHeight;
  const int savedSide = view.SurfaceSide;
  view.SurfaceWidth = width;
  view.SurfaceHeight = height;
  view.SurfaceSide = std::min(width, height);
  drawMoleculeOn(ws, canvas);
  view.SurfaceWidth = savedWidth;
  view.SurfaceHeight = savedHeight;
  view.SurfaceSide = savedSide;
  // A relative name is taken from the start folder, wherever the open file lives.
  std::filesystem::path file(args[0]);
  if (file.is_relative()) file = ws.StartFolder / file;
  if (!canvas.image().save(QString::fromStdString(file.string()), "PNG")) {
    throw CommandError("The picture could not be written to " + args[0]);
  }
}

}  // namespace

void registerUiCommands(CommandRegistry& registry, Workspace& ws) {
  registry.addVerb("export-png",
                   [&ws](const std::vector<std::string>& args) { exportPng(ws, args); });
}

}  // namespace ruvo
