#include "exchange/fragment_file.h"

#include "common/text.h"
#include "common/text_file.h"

namespace ruvo {

namespace {

std::string row(const std::string& number, const FragmentAtom& atom) {
  return number + "  " + atom.symbol + "   " + fixedText(atom.x, 10, 5) + "   " +
         fixedText(atom.y, 10, 5) + "   " + fixedText(atom.z, 10, 5);
}

// The text after the `n`-th word (1-based), trimmed.
std::string restAfterWord(const std::string& line, std::size_t n) {
  // Because wordStarts begins at word 2, starts[n - 1] is where word n + 1 starts; a line with no
  // further word gives an empty string.
  const std::vector<std::size_t> starts = wordStarts(line);
  // wordStarts lists the starts of words 2, 3, ... of a line that begins with a word.
  return n - 1 < starts.size() ? trimText(line.substr(starts[n - 1])) : std::string();
}

}  // namespace

FragmentRead parseFragment(const std::vector<std::string>& rawLines, const std::string& name) {
  std::vector<std::string> lines;
  for (const std::string& line : rawLines) lines.push_back(trimText(line));
  std::size_t at = 0;  // index of the line being read
  auto fail = [&](const std::string& why) {
    return FragmentRead{std::nullopt, "The fragment file " + name + " cannot be used: line " +
                                          std::to_string(at + 1) + " " + why};
  };
  if (lines.empty()) return fail("is missing (the file is empty).");
  const std::vector<std::string> head = splitFields(lines[0]);
  // N = -1 stands for a first word that is not a count.
  const long long n = head.empty() ? -1 : parseInteger(head[0]).value_or(-1);
  const std::optional<long long> g = parseInteger(restAfterWord(lines[0], 1));
  if (n < 0 || !g) {
    return fail(
        "should hold two whole numbers: the number of atom lines and 1 (or 0) for an "
        "origin line.");
  }
  Fragment fragment;
  // Any G other than 1, such as 0 or 2, passes the check above and reads no origin line.
  if (g.value_or(0) == 1) {
    ++at;
    const std::vector<std::string> words =
        at < lines.size() ? splitFields(lines[at]) : std::vector<std::string>{};
    if (words.size() < 2) return fail("should be the origin line: a number and an element.");
    // Only the origin's symbol, cut to two characters, is kept; its number and coordinates are not
    // read, so they stay 0.
    fragment.origin = FragmentAtom{cutText(words[1], 2)};
  }
  for (long long k = 0; k < n; ++k) {
    ++at;
    if (at >= lines.size()) {
      return fail("is missing: line 1 announces " + std::to_string(n) + " atom lines.");
    }
    const std::vector<std::string> words = splitFields(lines[at]);
    if (words.size() < 5) return fail("should hold a number, an element and x, y, z.");
    FragmentAtom atom{cutText(words[1], 2)};
    const std::optional<double> x = parseNumber(words[2]), y = parseNumber(words[3]);
    // z is read from all the text after the fourth word, not from word 5 alone.
    const std::optional<double> z = parseNumber(restAfterWord(lines[at], 4));
    if (!x || !y || !z) return fail("holds a coordinate that is not a number.");
    atom.x = *x;
    atom.y = *y;
    atom.z = *z;
    fragment.atoms.push_back(atom);
  }
  return {fragment, ""};
}

FragmentRead readFragmentFile(const std::filesystem::path& path) {
  const std::string name = "\"" + path.filename().string() + "\"";
  TextFileRead file = readTextFile(path);
  if (!file.ok) return {std::nullopt, file.error};
  return parseFragment(file.lines, name);
}

// The origin row carries its coordinates, although parseFragment does not read them back.
std::vector<std::string> fragmentLines(const Fragment& fragment) {
  std::vector<std::string> lines = {std::to_string(fragment.atoms.size()) + "   " +
                                    (fragment.origin ? "1" : "0")};
  if (fragment.origin) lines.push_back(row("0", *fragment.origin));
  for (std::size_t n = 0; n < fragment.atoms.size(); ++n) {
    lines.push_back(row(std::to_string(n + 1), fragment.atoms[n]));
  }
  return lines;
}

}  // namespace ruvo
