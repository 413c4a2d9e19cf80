/*
 * Reads operator texts such as "x,y+1/2,-z" into integer rotation rows and fractional
 * translations, and turns them into compact 8-bit operators whose translations count steps of the
 * set's unit. parseOperatorTerms removes blanks, lowercases the text, splits it at its two commas
 * and hands each part to parseExpression; toSymOp then divides the translations by the unit. apply
 * and operatorText read the same row-major layout of twelve entries. operatorKey and sortedKeys
 * bring translations back to 24ths of an edge, so operator sets written with different units, or
 * with translations that differ by whole cells, compare equal.
 */
#include "crystal/symmetry.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "common/text.h"

namespace ruvo {

namespace {

// Rounds a fraction of a cell edge to the nearest 24th, then reduces it into [0, 24). The second
// "+ 24) % 24" is needed because C++ % keeps the dividend's sign. For example, -0.5 gives -12,
// then -12 + 24 = 12; 1.25 gives 30, which reduces to 6.
int reduced24(double fraction) {
  const long long steps = std::llround(fraction * 24);
  return static_cast<int>(((steps % 24) + 24) % 24);
}

// Reads an unsigned decimal number ("3", "0.25", ".5") at `pos`; nullopt without digits.
std::optional<double> readNumber(const std::string& s, std::size_t& pos) {
  // Digits and dots are collected greedily, and parseNumber alone decides whether the run is a
  // number.
  const std::size_t start = pos;
  while (pos < s.size() && (std::isdigit(static_cast<unsigned char>(s[pos])) || s[pos] == '.'))
    ++pos;
  if (pos == start) return std::nullopt;
  return parseNumber(s.substr(start, pos - start));
}

int axisOf(char c) {
  // Only lowercase axes match, because parseOperatorTerms lowercases the text before it gets here.
  return c == 'x' ? 0 : c == 'y' ? 1 : c == 'z' ? 2 : -1;
}

// One expression of an operator: a sum of axis terms and numbers.
bool parseExpression(const std::string& s, std::array<int, 3>& rot, double& trans) {
  // The terms are added into rot and trans, so the caller must pass zeroed arrays; OperatorTerms
  // value-initialises them.
  if (s.empty()) return false;
  std::size_t pos = 0;
  bool first = true;
  while (pos < s.size()) {
    double sign = 1;
    if (s[pos] == '+' || s[pos] == '-') {
      sign = s[pos] == '-' ? -1 : 1;
      ++pos;
    } else if (!first) {
      return false;
    }
    first = false;
    // A trailing sign such as "x+" is rejected.
    if (pos >= s.size()) return false;
    if (axisOf(s[pos]) >= 0) {
      rot[static_cast<std::size_t>(axisOf(s[pos++]))] += static_cast<int>(sign);
      continue;
    }
    std::optional<double> value = readNumber(s, pos);
    if (!value) return false;
    // "1/2" becomes 0.5 here; a zero or missing denominator rejects the whole text.
    if (pos < s.size() && s[pos] == '/') {
      ++pos;
      std::optional<double> denominator = readNumber(s, pos);
      if (!denominator || *denominator == 0) return false;
      *value /= *denominator;
    }
    if (pos < s.size() && s[pos] == '*') ++pos;
    if (pos < s.size() && axisOf(s[pos]) >= 0) {
      // An axis factor must be whole and at most 127 so that it later fits an int8; "1/2x" fails
      // here.
      if (*value != std::floor(*value) || *value > 127) return false;
      rot[static_cast<std::size_t>(axisOf(s[pos++]))] += static_cast<int>(sign * *value);
    } else {
      // A number followed by "*" must have an axis after it, so "2*1/2" and a trailing "2*" fail.
      // In "1/2-x", 0.5 goes to trans and then 1 is taken from rot[0].
      if (pos > 0 && s[pos - 1] == '*') return false;
      trans += sign * *value;
    }
  }
  return true;
}

}  // namespace

std::array<double, 3> OperatorSet::apply(int n, const std::array<double, 3>& frac,
                                         const std::array<int, 3>& shift) const {
  const SymOp& o = op(n);
  std::array<double, 3> image{};
  for (int row = 0; row < 3; ++row) {
    // The result is R·frac + T·unit + shift. For operator -x, y+1/2, -z+1/2 with frac (0.1, 0.2,
    // 0.3) and shift (1, 0, 0), the image is (0.9, 0.7, 0.2).
    image[static_cast<std::size_t>(row)] = o.rot(row, 0) * frac[0] + o.rot(row, 1) * frac[1] +
                                           o.rot(row, 2) * frac[2] + o.trans(row) * unit +
                                           shift[static_cast<std::size_t>(row)];
  }
  return image;
}

std::string operatorText(const SymOp& op, const std::string& unitText,
                         const std::array<int, 3>& shift) {
  static const char* const names[3] = {"X", "Y", "Z"};
  const std::string unitName = trimText(unitText);
  // Because the text starts with a blank, the first term gets no "+"; the ", " between rows ends
  // in a blank too, so each row's first term also gets none.
  std::string text = " ";
  for (int row = 0; row < 3; ++row) {
    if (row > 0) text += ", ";
    for (int col = 0; col < 4; ++col) {
      const int value = op.m[static_cast<std::size_t>(row * 4 + col)];
      if (value == 0) continue;
      if (value < 0) {
        text += '-';
      } else if (text.back() != ' ') {
        text += '+';
      }
      // The translation column prints its magnitude as well, so 3 steps with unit text "1/2" read
      // "+3*1/2".
      if (std::abs(value) != 1) text += std::to_string(std::abs(value)) + "*";
      text += col < 3 ? names[col] : unitName;
    }
    const int n = shift[static_cast<std::size_t>(row)];
    if (n != 0) text += (n > 0 ? "+" : "-") + std::to_string(std::abs(n));
  }
  return text;
}

std::optional<OperatorTerms> parseOperatorTerms(std::string_view text) {
  std::string s;
  for (char c : text) {
    if (c != ' ' && c != '\t') s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  OperatorTerms terms;
  std::size_t start = 0;
  for (std::size_t row = 0; row < 3; ++row) {
    const std::size_t comma = s.find(',', start);
    // Rows 0 and 1 need a comma and row 2 must have none, so the text holds exactly three
    // expressions; "x,y" and "x,y,z,w" both fail.
    if ((row < 2) != (comma != std::string::npos)) return std::nullopt;
    const std::string part = s.substr(start, row < 2 ? comma - start : std::string::npos);
    if (!parseExpression(part, terms.rot[row], terms.trans[row])) return std::nullopt;
    start = comma + 1;
  }
  return terms;
}

std::optional<SymOp> toSymOp(const OperatorTerms& terms, double unit) {
  SymOp op;
  for (std::size_t row = 0; row < 3; ++row) {
    for (std::size_t col = 0; col < 3; ++col) {
      const int r = terms.rot[row][col];
      // Parsed factors are at most 127, but sums such as "x+x+…" can leave that range and are
      // refused here.
      if (r < -128 || r > 127) return std::nullopt;
      op.m[row * 4 + col] = static_cast<std::int8_t>(r);
    }
    const double steps = terms.trans[row] / unit;
    const double whole = std::round(steps);
    // The translation must be within 1e-6 of a whole number of steps. With unit 0.5, a translation
    // of 0.5 is 1 step, while 0.25 gives 0.5 steps and returns nullopt.
    if (std::fabs(steps - whole) > 1e-6 || whole < -128 || whole > 127) return std::nullopt;
    op.m[row * 4 + 3] = static_cast<std::int8_t>(whole);
  }
  return op;
}

OperatorKey operatorKey(const SymOp& op, double unit) {
  OperatorKey key{};
  for (std::size_t i = 0; i < 12; ++i) {
    // Each translation step is multiplied back by the unit before reducing. With unit 0.5, steps 1
    // and -1 both give key 12.
    key[i] = i % 4 == 3 ? reduced24(op.m[i] * unit) : op.m[i];
  }
  return key;
}

OperatorKey operatorKey(const OperatorTerms& terms) {
  OperatorKey key{};
  for (std::size_t row = 0; row < 3; ++row) {
    for (std::size_t col = 0; col < 3; ++col) key[row * 4 + col] = terms.rot[row][col];
    // The translation here is already a fraction, so "x,y+1/2,z" gives the same key as a SymOp
    // with 1 step of unit 0.5.
    key[row * 4 + 3] = reduced24(terms.trans[row]);
  }
  return key;
}

std::vector<OperatorKey> sortedKeys(const OperatorSet& set) {
  std::vector<OperatorKey> keys;
  for (const SymOp& op : set.ops) keys.push_back(operatorKey(op, set.unit));
  // Sorting lets two sets be compared with == whatever their order; duplicates are kept.
  std::sort(keys.begin(), keys.end());
  return keys;
}

}  // namespace ruvo
