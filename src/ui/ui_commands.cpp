/*
 * Turns the current view into a picture file, either from the export-png, export-svg and
 * export-pdf script verbs or from the "Save Picture..." menu handler. Both paths end in
 * writePicture, which opens a QSaveFile, draws through a QPainterCanvas onto a raster image, an
 * SVG generator or a PDF writer, and commits the file only if the drawing was written. The verbs
 * take their size from their arguments or from the view's surface and throw CommandError on any
 * failure. The menu path picks the format from the file's ending, asks for a size only for PNG,
 * and shows its errors as messages instead of throwing.
 */
#include "ui/ui_commands.h"

#include <QPdfWriter>
#include <QSaveFile>
#include <QString>
#include <QSvgGenerator>
#include <algorithm>
#include <filesystem>

#include "app/commands.h"
#include "app/platform.h"
#include "app/workspace.h"
#include "common/text.h"
#include "graphics/renderer.h"
#include "ui/qpainter_canvas.h"

namespace ruvo {

namespace {

// Upper bound for either side of a picture; pictureSide accepts 1 to this value inclusive.
constexpr int kMaxPictureSide = 20000;
constexpr int kScreenDpi = 96;

// Parses one side and throws CommandError for text that is not an integer or lies outside
// 1..kMaxPictureSide, so "800" gives 800 while "0" or "20001" is rejected; the range check keeps
// the cast to int in range.
int pictureSide(const std::string& text) {
  std::optional<long long> value = parseInteger(text);
  if (!value) throw CommandError(notAnIntegerMessage(text));
  if (*value < 1 || *value > kMaxPictureSide) {
    throw CommandError("The picture size " + text + " is out of range (1 to " +
                       std::to_string(kMaxPictureSide) + ")");
  }
  return static_cast<int>(*value);
}

enum class PictureFormat { Png, Svg, Pdf };

// Writes the current view to `file` through a save file, so a failed write leaves
// nothing half-written behind. Returns an error text, empty on success.
std::string writePicture(Workspace& ws, const std::filesystem::path& file, PictureFormat format,
                         int width, int height) {
  QSaveFile out(QString::fromStdString(file.string()));
  if (!out.open(QIODevice::WriteOnly)) {
    return "The picture could not be written to " + file.string();
  }
  bool written = true;
  switch (format) {
    case PictureFormat::Png: {
      // The canvas holds an image of width by height pixels, and the boolean result of saving it
      // into the save file decides `written`.
      QPainterCanvas canvas(width, height);
      drawPicture(ws, canvas, width, height);
      written = canvas.image().save(&out, "PNG");
      break;
    }
    case PictureFormat::Svg: {
      QSvgGenerator svg;
      svg.setOutputDevice(&out);
      svg.setSize(QSize(width, height));
      // The view box equals the size, so one drawing unit is one SVG user unit.
      svg.setViewBox(QRect(0, 0, width, height));
      svg.setResolution(kScreenDpi);
      svg.setTitle("Ruvo picture");
      QPainterCanvas canvas(svg);
      drawPicture(ws, canvas, width, height);
      // finish runs before the commit below, so painting on the generator has ended before the
      // file is committed.
      canvas.finish();
      break;
    }
    case PictureFormat::Pdf: {
      QPdfWriter pdf(&out);
      pdf.setResolution(kScreenDpi);
      pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
      // The page size is converted from pixels at 96 dpi to points: 960 by 720 pixels gives 720 by
      // 540 points, and ExactMatch keeps that size instead of a nearby standard page.
      pdf.setPageSize(QPageSize(QSizeF(width * 72.0 / kScreenDpi, height * 72.0 / kScreenDpi),
                                QPageSize::Point, QString(), QPageSize::ExactMatch));
      QPainterCanvas canvas(pdf);
      drawPicture(ws, canvas, width, height);
      canvas.finish();
      break;
    }
  }
  // For SVG and PDF `written` stays true, so only the commit decides the result there.
  if (!written || !out.commit()) return "The picture could not be written to " + file.string();
  return {};
}

// A relative name is taken from the start folder, wherever the open file lives.
std::filesystem::path picturePath(const Workspace& ws, const std::string& name) {
  std::filesystem::path file(name);
  // An absolute name is used unchanged.
  return file.is_relative() ? ws.StartFolder / file : file;
}

void exportVerb(Workspace& ws, const std::vector<std::string>& args, PictureFormat format,
                const std::string& verb) {
  // Either a name alone or a name with both sides; a width without a height is rejected.
  if (args.size() != 1 && args.size() != 3) {
    throw CommandError(verb + " needs a file name and optionally a width and a height");
  }
  // `export-png out.png 800 600` gives an 800 by 600 picture; `export-png out.png` uses the view's
  // surface size.
  const int width = args.size() == 3 ? pictureSide(args[1]) : ws.view.SurfaceWidth;
  const int height = args.size() == 3 ? pictureSide(args[2]) : ws.view.SurfaceHeight;
  const std::string error = writePicture(ws, picturePath(ws, args[0]), format, width, height);
  if (!error.empty()) throw CommandError(error);
}

// File menu "Save Picture...": the file's ending chooses PNG, SVG or PDF; a PNG may be
// of any size, the window's by default.
void SavePicture1Click(Workspace& ws) {
  // The dialog starts in the last folder used, or in the start folder when none is remembered yet.
  const std::filesystem::path folder = ws.LastFolder.empty() ? ws.StartFolder : ws.LastFolder;
  std::optional<std::filesystem::path> chosen =
      ws.platform.saveFileDialog({folder, "picture.png", "*.png *.svg *.pdf", "Save Picture"});
  if (!chosen) return;
  // The ending is lowercased, so "Picture.PDF" is saved as PDF; a name without an ending gives an
  // empty text and falls through to the message below.
  std::string ending = chosen->extension().string();
  std::transform(ending.begin(), ending.end(), ending.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  PictureFormat format = PictureFormat::Png;
  if (ending == ".svg") {
    format = PictureFormat::Svg;
  } else if (ending == ".pdf") {
    format = PictureFormat::Pdf;
  } else if (ending != ".png") {
    ws.platform.message("A picture is saved as a .png, .svg or .pdf file");
    return;
  }
  // SVG and PDF always take the surface size; only PNG asks for one.
  int width = ws.view.SurfaceWidth, height = ws.view.SurfaceHeight;
  if (format == PictureFormat::Png) {
    std::optional<std::string> size =
        ws.platform.askText("Picture size in pixels (width height)",
                            std::to_string(width) + " " + std::to_string(height));
    if (!size) return;
    // "800 600" gives two fields, while "800" is refused; errors are caught and shown here because
    // a menu handler reports instead of throwing.
    const std::vector<std::string> sides = splitFields(*size);
    try {
      if (sides.size() != 2) throw CommandError("Give the picture size as two numbers");
      width = pictureSide(sides[0]);
      height = pictureSide(sides[1]);
    } catch (const CommandError& e) {
      ws.platform.message(e.what());
      return;
    }
  }
  const std::string error = writePicture(ws, *chosen, format, width, height);
  if (!error.empty()) ws.platform.message(error);
}

}  // namespace

// The export verbs receive their arguments and the menu handler none; every lambda holds `ws` by
// reference, so the workspace must outlive the registry's use of them.
void registerUiCommands(CommandRegistry& registry, Workspace& ws) {
  registry.addVerb("export-png", [&ws](const std::vector<std::string>& args) {
    exportVerb(ws, args, PictureFormat::Png, "export-png");
  });
  registry.addVerb("export-svg", [&ws](const std::vector<std::string>& args) {
    exportVerb(ws, args, PictureFormat::Svg, "export-svg");
  });
  registry.addVerb("export-pdf", [&ws](const std::vector<std::string>& args) {
    exportVerb(ws, args, PictureFormat::Pdf, "export-pdf");
  });
  registry.add("SavePicture1Click", [&ws] { SavePicture1Click(ws); });
}

}  // namespace ruvo
