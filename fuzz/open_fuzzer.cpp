// The whole open of an instruction file: read, bonds, and the first frame drawn.
#include "fuzz_support.h"
#include "graphics/recording_canvas.h"
#include "graphics/renderer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ruvo;
  fuzzing::Session session;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  if (fuzzing::openLines(*session.ws, fuzzing::openedLines(bytes), "fuzz.ins")) {
    RecordingCanvas canvas;
    drawMoleculeOn(*session.ws, canvas);
  }
  return 0;
}
