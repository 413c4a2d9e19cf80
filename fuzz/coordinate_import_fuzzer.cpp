// The coordinate imports (CIF, FDAT, fractional XYZ, Cartesian, PDB): any file is read or
// refused, and one that reads is imported as the menu command does and drawn.
#include "app/commands.h"
#include "common/text.h"
#include "exchange/coordinate_import.h"
#include "fuzz_support.h"

namespace {

using namespace ruvo;

struct Format {
  ImportedCoordinates (*parse)(const std::vector<std::string>&);
  void (*import)(Workspace&);
  const char* file;
};

const Format kFormats[] = {
    {parseCifCoordinates, CIF1Click, "import.cif"},
    {parseFdatCoordinates, FDAT1Click, "import.fdat"},
    {parseXyzCoordinates, XYZFree1Click, "import.xyz"},
    {parseCartesianCoordinates, ABCFree1Click, "import.car"},
    {parsePdbCoordinates, PDB1Click, "import.pdb"},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzzing::textOf(data, size);
  if (text.find('\0') != std::string::npos) return 0;  // refused as binary before parsing
  std::vector<std::string> lines = splitLines(text);
  for (std::string& line : lines) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
  }
  for (const Format& format : kFormats) {
    try {
      format.parse(lines);
    } catch (const ImportError&) {
      continue;  // the import shows the message and stops before anything changes
    }
    // Only what parses goes through the whole import: the rest is the parser's alone.
    fuzzing::Session session;
    Workspace& ws = *session.ws;
    fuzzing::writeStartFile(format.file, text);
    session.platform.queue("open", (fuzzing::startFolder() / format.file).string());
    runReportingErrors(ws, [&] { format.import(ws); });
    fuzzing::draw(ws);
  }
  return 0;
}
