// The graphics settings file: any content is read or refused, and a drawing follows.
#include "app/settings_commands.h"
#include "fuzz_support.h"
#include "graphics/recording_canvas.h"
#include "graphics/renderer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ruvo;
  fuzzing::Session session;
  fuzzing::writeStartFile("fuzz.inf", std::string(reinterpret_cast<const char*>(data), size));
  Workspace& ws = *session.ws;
  ws.GraphicsSettingsName = "fuzz.inf";
  if (!GraphicsSettings1Click(ws)) return 0;
  if (fuzzing::openLines(ws, fuzzing::sampleLines(), "sample.ins")) {
    RecordingCanvas canvas;
    drawMoleculeOn(ws, canvas);
  }
  return 0;
}
