/*
 * Finds the command-line fields that refer to free variables, then drops the unused free variables
 * and renumbers the rest. lineTokens splits a line into positioned tokens. fieldUse says, per
 * command word, which field positions hold a coded or a plain number. freeVariableReferences walks
 * the lines and carries the command word and field count across "=" continuations.
 * reassignFreeVariables marks use from atom codes and those references, compacts Fvar, then
 * rewrites atom codes with movedCode and line fields with movedCodeText, right to left within a
 * line.
 */
#include "model/free_variable_cleanup.h"

#include <algorithm>
#include <cmath>

#include "common/text.h"
#include "model/param_codes.h"
#include "model/structure_model.h"

namespace ruvo {

namespace {

// start and length locate the token so it can be replaced in place; text views the line and is
// valid only while the line is unchanged.
struct Token {
  std::size_t start = 0;
  std::size_t length = 0;
  std::string_view text;  // into the line
};

// The blank-separated runs of a line, up to a comment ("!"), without "=" continuation marks,
// into `tokens` (reused from line to line).
void lineTokens(std::string_view line, std::vector<Token>& tokens) {
  tokens.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    // Only trailing blanks were left, so the line has no more fields.
    if (i == start) break;
    std::string_view text = line.substr(start, i - start);
    // A field starting with "!" ends the fields: it and everything after it are comment.
    if (text[0] == '!') break;
    while (!text.empty() && text.back() == '=') text.remove_suffix(1);
    // A bare "=" strips to nothing and is skipped, so it is neither a token nor a counted field.
    if (text.empty()) continue;
    tokens.push_back({start, text.size(), text});
  }
}

enum class FieldUse { None, Coded, Plain };

// How field `field` (1 = the first after the command word) of command `word` refers to a
// free variable.
FieldUse fieldUse(const std::string& word, int field) {
  // In "PART 1 21" field 2 is "21", read as a coded number.
  if (word == "PART") return field == 2 ? FieldUse::Coded : FieldUse::None;
  if (word == "DFIX" || word == "DANG" || word == "CHIV") {
    return field == 1 ? FieldUse::Coded : FieldUse::None;
  }
  if (word == "AFIX") return field == 3 || field == 4 ? FieldUse::Coded : FieldUse::None;
  if (word == "HFIX") return field == 2 ? FieldUse::Coded : FieldUse::None;
  // SUMP c sigma c1 m1 c2 m2: fields 4, 6, ... are m1, m2, ..., taken as plain numbers.
  if (word == "SUMP") return field >= 4 && field % 2 == 0 ? FieldUse::Plain : FieldUse::None;
  return FieldUse::None;
}

// The free variable a field refers to, 0 for none.
int referredFreeVariable(std::string_view text, FieldUse use) {
  if (use == FieldUse::Plain) {
    std::optional<long long> number = parseInteger(text);
    // A plain number outside 1..999999, or not an integer, counts as no reference.
    return number && *number >= 1 && *number < 1000000 ? static_cast<int>(*number) : 0;
  }
  std::optional<double> number = parseNumber(text);
  // Coded values of magnitude 1e7 or more, or unparsable text, count as no reference.
  return number && std::fabs(*number) < 1e7 ? freeVariableOf(*number) : 0;
}

// A coded field rewritten for another free variable, in its own spelling where it can.
std::string movedCodeText(const std::string& text, int from, int to) {
  std::size_t i = 0;
  std::string sign;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) sign = text[i++];
  const std::size_t digitsStart = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  const std::string digits = text.substr(digitsStart, i - digitsStart);
  const std::string rest = text.substr(i);
  // Text with no leading digits, more than seven digits, or an exponent falls back to the numeric
  // rewrite printed by shortestText.
  if (digits.empty() || digits.size() > 7 || rest.find_first_of("eE") != std::string::npos) {
    return shortestText(movedCode(*parseNumber(text), from, to));
  }
  // Only the integer digits change: "-41.000" moved from 4 to 2 gives -(41 - 20), so "-21.000"
  // with sign and decimals kept.
  return sign + std::to_string(std::stoll(digits) - 10LL * (from - to)) + rest;
}

}  // namespace

double movedCode(double code, int from, int to) {
  const double magnitude = std::fabs(code) - 10.0 * (from - to);
  return code < 0 ? -magnitude : magnitude;
}

bool FreeVariableRenumbering::changed() const {
  for (std::size_t m = 1; m < newNumber.size(); ++m) {
    // Index 0 is unused; a dropped variable maps to 0 and so counts as a change.
    if (newNumber[m] != static_cast<int>(m)) return true;
  }
  return false;
}

std::vector<FreeVariableReference> freeVariableReferences(const std::vector<std::string>& lines,
                                                          int begin, int end) {
  std::vector<FreeVariableReference> references;
  std::string word;
  int field = 0;
  bool continued = false;
  std::vector<Token> tokens;
  end = std::min(end, static_cast<int>(lines.size()));
  for (int r = std::max(begin, 0); r < end; ++r) {
    const std::string& line = lines[static_cast<std::size_t>(r)];
    lineTokens(line, tokens);
    std::size_t first = 0;
    // After a line ending in "=" the word and field count carry on, so a continued SUMP keeps
    // numbering its fields; otherwise the first token is the word and is not counted.
    if (!continued) {
      word = tokens.empty() ? std::string() : commandWord(tokens[0].text);
      field = 0;
      first = 1;
    }
    for (std::size_t t = first; t < tokens.size(); ++t) {
      ++field;
      const FieldUse use = fieldUse(word, field);
      if (use == FieldUse::None) continue;
      const int fvar = referredFreeVariable(tokens[t].text, use);
      if (fvar > 0) {
        references.push_back({static_cast<std::size_t>(r), tokens[t].start, tokens[t].length, fvar,
                              use == FieldUse::Coded});
      }
    }
    continued = continuesOnNextLine(line);
  }
  return references;
}

FreeVariableRenumbering reassignFreeVariables(StructureModel& m,
                                              const std::vector<CommandLineRange>& commands) {
  const int count = m.FvarCount;
  FreeVariableRenumbering result;
  result.newNumber.assign(static_cast<std::size_t>(std::max(count, 0)) + 1, 0);
  // With FvarCount below 1 the result holds a single 0 and nothing is touched.
  if (count < 1) return result;

  // Free variable 1 and numbers above FvarCount are never marked or moved; references to them stay
  // as written.
  auto isHeld = [count](int fvar) { return fvar >= 2 && fvar <= count; };
  std::vector<bool> used(static_cast<std::size_t>(count) + 1, false);
  const std::array<int, 3> atomCounts = {0, m.NonHCount, m.HCount};
  for (int kind : {kNonH, kHydrogen}) {
    for (int a = 1; a <= atomCounts[static_cast<std::size_t>(kind)]; ++a) {
      for (int p = 1; p <= 10; ++p) {
        const int fvar =
            freeVariableOf(m.ParamCode[static_cast<std::size_t>(kind)][static_cast<std::size_t>(a)]
                                      [static_cast<std::size_t>(p)]);
        if (isHeld(fvar)) used[static_cast<std::size_t>(fvar)] = true;
      }
    }
  }
  // One list per range, in the order of commands, reused for the rewrite so each line is scanned
  // once.
  std::vector<std::vector<FreeVariableReference>> references;
  for (const CommandLineRange& range : commands) {
    references.push_back(freeVariableReferences(*range.lines, range.begin, range.end));
    for (const FreeVariableReference& reference : references.back()) {
      if (isHeld(reference.fvar)) used[static_cast<std::size_t>(reference.fvar)] = true;
    }
  }

  // The scale factor stays first; the used ones move down in order.
  result.newNumber[1] = 1;
  int next = 2;
  for (int fvar = 2; fvar <= count; ++fvar) {
    if (!used[static_cast<std::size_t>(fvar)]) continue;
    // Copying in place works because next never passes fvar: used {2, 4} keeps Fvar[2], sets
    // Fvar[3] from Fvar[4] and newNumber[4] to 3.
    m.Fvar[static_cast<std::size_t>(next)] = m.Fvar[static_cast<std::size_t>(fvar)];
    result.newNumber[static_cast<std::size_t>(fvar)] = next++;
  }
  // FvarCount becomes 1 plus the number used; values above it stay in Fvar but no longer count.
  m.FvarCount = next - 1;
  // With nothing moved or dropped, codes and lines are left untouched.
  if (!result.changed()) return result;

  auto target = [&](int fvar) {
    return isHeld(fvar) ? result.newNumber[static_cast<std::size_t>(fvar)] : fvar;
  };
  for (int kind : {kNonH, kHydrogen}) {
    for (int a = 1; a <= atomCounts[static_cast<std::size_t>(kind)]; ++a) {
      auto& codes = m.ParamCode[static_cast<std::size_t>(kind)][static_cast<std::size_t>(a)];
      for (int p = 1; p <= 10; ++p) {
        double& code = codes[static_cast<std::size_t>(p)];
        const int fvar = freeVariableOf(code);
        // Codes that refer to no held variable map to themselves and keep their value.
        if (target(fvar) != fvar) code = movedCode(code, fvar, target(fvar));
      }
    }
  }
  for (std::size_t c = 0; c < commands.size(); ++c) {
    std::vector<FreeVariableReference>& found = references[c];
    // From the right, so that earlier positions on the same line stay valid.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
      return a.line != b.line ? a.line < b.line : a.start > b.start;
    });
    for (const FreeVariableReference& reference : found) {
      const int to = target(reference.fvar);
      if (to == reference.fvar) continue;
      std::string& line = (*commands[c].lines)[reference.line];
      const std::string text = line.substr(reference.start, reference.length);
      // A plain SUMP field becomes the bare new number; a coded one keeps its own spelling apart
      // from the tens.
      line.replace(reference.start, reference.length,
                   reference.coded ? movedCodeText(text, reference.fvar, to) : std::to_string(to));
    }
  }
  return result;
}

}  // namespace ruvo
