// Fragment files: any content is refused with a message or its group is placed around an
// atom of the sample structure, drawn and written out.
#include "app/commands.h"
#include "editing/fragment_locating.h"
#include "editing/pick_state.h"
#include "fuzz_support.h"
#include "model/ins_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ruvo;
  fuzzing::SampleSession session;
  Workspace& ws = *session.ws;
  fuzzing::writeStartFile("fuzz.frg", fuzzing::textOf(data, size));
  appendPick(ws.model, {kNonH, 1});
  runReportingErrors(ws, [&] {
    SetupLocateClick(ws);
    placeFragment(ws, fuzzing::startFolder() / "fuzz.frg");
  });
  fuzzing::draw(ws);
  if (unwritableParameterMessage(ws.model).empty()) insFileLines(ws.model);
  return 0;
}
