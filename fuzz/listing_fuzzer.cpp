// A refinement listing (.lst) beside the open file: the OMIT and split-atom windows fill
// from any listing and their rows add what they offer; the texsan export takes its
// uncertainties from it.
#include "app/commands.h"
#include "common/text.h"
#include "exchange/texsan_export.h"
#include "fuzz_support.h"
#include "listing/omit_window.h"
#include "listing/split_window.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ruvo;
  const std::string text = fuzzing::textOf(data, size);
  fuzzing::SampleSession session;
  Workspace& ws = *session.ws;
  fuzzing::writeStartFile("sample.lst", text);
  // A few rows of each window, so that a long listing does not stall the run.
  constexpr int kRows = 12;
  runReportingErrors(ws, [&] { OMITHKLusinglst1Click(ws); });
  OmitWindow& omit = ws.windows.omit;
  for (int row = 0; row < std::min(omit.table.rowCount(), kRows); ++row) {
    omit.selectRow(row);
    runReportingErrors(ws, [&] { omit.AddOMIT(ws); });
  }
  runReportingErrors(ws, [&] { SplitAtomusinglst1Click(ws); });
  SplitWindow& split = ws.windows.split;
  for (int row = 1; row < std::min(split.table.rowCount(), kRows); ++row) {
    split.selectRow(row);
    runReportingErrors(ws, [&] { split.AddSplitAtoms(ws); });
  }
  fuzzing::draw(ws);
  runReportingErrors(ws, [&] { texsanUncertainties(ws.model, splitLines(text)); });
  return 0;
}
