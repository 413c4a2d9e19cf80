// A file that opens must save and reopen with the same atoms, and the second save must
// write what the first wrote.
#include "common/text.h"
#include "fuzz_support.h"
#include "model/ins_writer.h"

namespace {

using namespace ruvo;

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text.append(line).push_back('\n');
  return text;
}

std::vector<std::string> atomsOf(const StructureModel& m) {
  std::vector<std::string> atoms;
  for (int j = 1; j <= m.NonHCount; ++j) {
    atoms.push_back(m.NonHLabel[j] + " " + std::to_string(m.NonHSfac[j]) + " " +
                    std::to_string(m.NonHAniso[j]) + " " + std::to_string(m.NonHPart[j]));
  }
  for (int k = 1; k <= m.HCount; ++k) {
    atoms.push_back("H " + m.HLabel[k] + " " + std::to_string(m.HSfac[k]) + " " +
                    std::to_string(m.HAfixGroup[k]) + " " + std::to_string(m.HPart[k]));
  }
  return atoms;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  fuzzing::Session first;
  if (!fuzzing::openLines(*first.ws, fuzzing::openedLines(bytes), "first.ins")) return 0;
  const std::string saved = joined(insFileLines(first.ws->model));

  fuzzing::Session second;
  if (!fuzzing::openLines(*second.ws, fuzzing::openedLines(saved), "second.ins")) {
    fuzzing::fault("the saved file is refused: " +
                   (second.platform.messages.empty() ? "" : second.platform.messages.back()) +
                   "\n--- saved ---\n" + saved);
  }
  if (atomsOf(first.ws->model) != atomsOf(second.ws->model)) {
    fuzzing::fault("the saved file reopens with other atoms\n--- saved ---\n" + saved);
  }
  const std::string savedAgain = joined(insFileLines(second.ws->model));
  if (savedAgain != saved) {
    fuzzing::fault("the second save differs\n--- first ---\n" + saved + "--- second ---\n" +
                   savedAgain);
  }
  return 0;
}
