// array_max.inf: any content is read or refused, and the arrays are sized from what is read.
#include "app/settings_commands.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ruvo;
  static const std::string shipped = fuzzing::startFileContent("array_max.inf");
  fuzzing::Session session;
  fuzzing::writeStartFile("array_max.inf", std::string(reinterpret_cast<const char*>(data), size));
  Workspace& ws = *session.ws;
  if (readArrayMax(ws.StartFolder, ws.limits, session.platform)) Set_Array_MaxClick(ws);
  fuzzing::writeStartFile("array_max.inf", shipped);
  return 0;
}
