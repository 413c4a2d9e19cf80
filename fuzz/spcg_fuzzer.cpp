// spcg.inf: any space-group table is read or refused, and a group taken from it is shown,
// expands the structure and is drawn.
#include "app/commands.h"
#include "common/text.h"
#include "crystal/expansion_commands.h"
#include "crystal/space_group_commands.h"
#include "crystal/space_groups.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ruvo;
  static const std::string shipped = fuzzing::startFileContent("spcg.inf");
  const std::string text = fuzzing::textOf(data, size);
  fuzzing::Session session;
  fuzzing::writeStartFile("spcg.inf", text);
  Workspace& ws = *session.ws;
  if (fuzzing::openLines(ws, fuzzing::sampleLines(), "sample.ins")) {
    // The first few groups the table names beyond the built-in ones, each in two settings.
    int tried = 0;
    for (const std::string& line : splitLines(text)) {
      const std::string trimmed = trimText(line);
      if (trimmed.empty() || trimmed[0] != '#') continue;
      std::optional<long long> number = parseInteger(cutText(trimmed.substr(1), 6));
      if (!number || *number <= kBuiltInGroups || *number > 300) continue;
      for (int setting : {1, 2}) {
        runReportingErrors(ws, [&] {
          setSpaceGroupNumber(ws, static_cast<int>(*number));
          setSpaceGroupSetting(ws, setting);
          setOperatorNumber(ws, 2);
          ws.view.display.Expand = true;
          CheckBox4Click(ws);
          fuzzing::draw(ws);
          ws.view.display.Expand = false;
          CheckBox4Click(ws);
        });
      }
      if (++tried == 3) break;
    }
    runReportingErrors(ws, [&] { takeSpaceGroupHint(ws); });
    fuzzing::draw(ws);
  }
  fuzzing::writeStartFile("spcg.inf", shipped);
  return 0;
}
