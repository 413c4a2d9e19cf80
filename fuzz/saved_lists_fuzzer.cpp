// The lists Ruvo saves beside a structure and reads back: selection_mem.txt (ReSelect,
// RvrsSlct) and the unit lists expand.txt and packing.txt (ReExp, RePck). Any content is
// read or passed over, and what it names is picked or expanded and drawn.
#include "app/commands.h"
#include "crystal/expansion_commands.h"
#include "crystal/space_group_commands.h"
#include "editing/coordinate_edits.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ruvo;
  const std::string text = fuzzing::textOf(data, size);
  fuzzing::SampleSession session;
  Workspace& ws = *session.ws;
  fuzzing::writeStartFile("selection_mem.txt", text);
  runReportingErrors(ws, [&] { ReSelectClick(ws); });
  fuzzing::draw(ws);
  runReportingErrors(ws, [&] { ReverseSelectClick(ws); });
  fuzzing::draw(ws);
  // A group with operators beyond the identity, so that the units' operators can be held.
  runReportingErrors(ws, [&] { setSpaceGroupNumber(ws, 14); });
  for (const char* list : {"expand.txt", "packing.txt"}) {
    fuzzing::writeStartFile(list, text);
  }
  runReportingErrors(ws, [&] { ReExp1Click(ws); });
  fuzzing::draw(ws);
  runReportingErrors(ws, [&] { Remove1Click(ws); });
  runReportingErrors(ws, [&] { RePck1Click(ws); });
  fuzzing::draw(ws);
  return 0;
}
