// elems.inf: any element table is read or refused, and a structure opens against it.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ruvo;
  static const std::string shipped = fuzzing::startFileContent("elems.inf");
  fuzzing::Session session;
  fuzzing::writeStartFile("elems.inf", std::string(reinterpret_cast<const char*>(data), size));
  fuzzing::openLines(*session.ws, fuzzing::sampleLines(), "sample.ins");
  fuzzing::writeStartFile("elems.inf", shipped);
  return 0;
}
