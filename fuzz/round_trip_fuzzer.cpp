// A file that opens must save and reopen with the same atoms and parameters, and the
// second save must write what the first wrote.
#include <cmath>

#include "common/text.h"
#include "fuzz_support.h"
#include "model/ins_writer.h"
#include "model/param_codes.h"
#include "model/structure_model.h"

namespace {

using namespace ruvo;

// Every line gets a newline, the last one too; an empty list gives an empty string.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text.append(line).push_back('\n');
  return text;
}

std::vector<std::string> atomsOf(const StructureModel& m) {
  // One text per atom, non-H atoms first and then H atoms, so comparing two lists checks count and
  // order as well as label, scattering factor, anisotropy or riding group, and part.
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

// How a parameter is refined, as the writer reads its code: 0 free, 1 fixed, 2 tied.
int refinement(double code) {
  // The sign is ignored: code 11.0 gives 1 (fixed), -21.0 gives 2 (tied) and 0.5 gives 0 (free).
  const double magnitude = std::fabs(code);
  return magnitude < 10 ? 0 : magnitude < 20 ? 1 : 2;
}

// The first parameter that reopens refined otherwise or, when free or fixed, with another
// value than the six decimals of the file carry; empty when none does.
std::string changedParameter(const StructureModel& a, const StructureModel& b) {
  for (int kind : {kNonH, kHydrogen}) {
    // Counts come from the first model only, which is sound because the caller has already found
    // both models' atoms alike.
    const int count = kind == kNonH ? a.NonHCount : a.HCount;
    for (int atom = 1; atom <= count; ++atom) {
      const bool aniso = kind == kNonH && a.NonHAniso[atom] == 1;
      // Only the parameters the writer writes: X through U11 for H atoms and isotropic atoms,
      // through U12 for anisotropic non-H atoms.
      for (int p = kParamX; p <= (aniso ? kParamU12 : kParamU11); ++p) {
        const double codeBefore = a.ParamCode[kind][atom][p];
        const double codeAfter = b.ParamCode[kind][atom][p];
        const double before = *parameterField(a, kind, atom, p);
        const double after = *parameterField(b, kind, atom, p);
        const int how = refinement(codeBefore);
        // Tied parameters compare codes only, since the tie gives their value; free and fixed ones
        // compare values within 2e-6, which allows for rounding to six written decimals.
        if (how == refinement(codeAfter) && (how == 2 ? std::fabs(codeBefore - codeAfter) < 1e-6
                                                      : std::fabs(before - after) < 2e-6)) {
          continue;
        }
        return "atom " + std::to_string(atom) + " of kind " + std::to_string(kind) +
               ", parameter " + std::to_string(p) + ": " + shortestText(before) + " (code " +
               shortestText(codeBefore) + ") reopens as " + shortestText(after) + " (code " +
               shortestText(codeAfter) + ")";
      }
    }
  }
  return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  fuzzing::Session first;
  // Inputs the program refuses are of no interest; only files it accepts must survive a round
  // trip.
  if (!fuzzing::openLines(*first.ws, fuzzing::openedLines(bytes), "first.ins")) return 0;
  // A model that opened but that the writer refuses is itself a fault.
  if (std::string refused = unwritableParameterMessage(first.ws->model); !refused.empty()) {
    fuzzing::fault("a file that opens cannot be saved: " + refused);
  }
  const std::string saved = joined(insFileLines(first.ws->model));

  // A second fresh session, so nothing of the first workspace can carry over into the reopen.
  fuzzing::Session second;
  if (!fuzzing::openLines(*second.ws, fuzzing::openedLines(saved), "second.ins")) {
    fuzzing::fault("the saved file is refused: " +
                   (second.platform.messages.empty() ? "" : second.platform.messages.back()) +
                   "\n--- saved ---\n" + saved);
  }
  // Atoms are compared before parameters because changedParameter indexes the second model by the
  // first model's counts.
  if (atomsOf(first.ws->model) != atomsOf(second.ws->model)) {
    fuzzing::fault("the saved file reopens with other atoms\n--- opened ---\n" +
                   joined(atomsOf(first.ws->model)) + "--- reopened ---\n" +
                   joined(atomsOf(second.ws->model)) + "--- saved ---\n" + saved);
  }
  if (std::string change = changedParameter(first.ws->model, second.ws->model); !change.empty()) {
    fuzzing::fault("the saved file reopens with another parameter: " + change +
                   "\n--- saved ---\n" + saved);
  }
  // The second save comes from the reopened model; equal text shows that one round trip reaches a
  // stable file.
  const std::string savedAgain = joined(insFileLines(second.ws->model));
  if (savedAgain != saved) {
    fuzzing::fault("the second save differs\n--- first ---\n" + saved + "--- second ---\n" +
                   savedAgain);
  }
  return 0;
}
