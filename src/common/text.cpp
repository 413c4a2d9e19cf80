/*
 * Implements the shared text and number rules: trimming, field splitting, command-word tests,
 * number formatting, strict parsing and line splitting. Each function transforms its argument
 * alone, and the parsers return an empty optional instead of throwing.
 */
#include "common/text.h"

#include <algorithm>
#include <cctype>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ruvo {

namespace {
// Tab, CR, LF, NUL and every other control character count as blank here, so a CR left on a line
// by splitLines is trimmed away.
bool isBlankOrControl(char c) {
  return static_cast<unsigned char>(c) <= 32;
}

std::string_view trimmedView(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && isBlankOrControl(text[begin])) ++begin;
  while (end > begin && isBlankOrControl(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}
}  // namespace

std::string trimText(std::string_view text) {
  return std::string(trimmedView(text));
}

void trimInPlace(std::string& text) {
  const std::string_view kept = trimmedView(text);
  // The kept view points into `text`, so its offset is the count of leading characters to drop;
  // the tail goes first so that offset stays valid.
  const auto begin = static_cast<std::size_t>(kept.data() - text.data());
  text.erase(begin + kept.size());
  text.erase(0, begin);
}

std::string upperText(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::vector<std::string_view> fieldViews(std::string_view line) {
  std::vector<std::string_view> fields;
  fields.reserve(16);  // one allocation for any line of an instruction file
  appendFieldViews(line, fields);
  return fields;
}

// Only the blank separates, so a tab stays inside a field; "  AFIX  43 " gives "AFIX" and "43",
// with no empty fields.
void appendFieldViews(std::string_view line, std::vector<std::string_view>& fields) {
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
}

std::vector<std::string> splitFields(std::string_view line) {
  const std::vector<std::string_view> views = fieldViews(line);
  return {views.begin(), views.end()};
}

std::vector<std::size_t> wordStarts(std::string_view line, std::size_t from) {
  std::vector<std::size_t> starts;
  // Position 0 has no left neighbour and is never a word start, so the scan begins at 1 at the
  // least; " ab cd" gives 1 and 4.
  for (std::size_t i = from < 1 ? 1 : from; i < line.size(); ++i) {
    if (line[i - 1] == ' ' && line[i] != ' ') starts.push_back(i);
  }
  return starts;
}

std::vector<std::string> splitAtWordStarts(std::string_view line) {
  std::vector<std::string> fields;
  if (line.empty()) return fields;
  // Blanks stay with the field before them: "ab  cd ef" splits into "ab  ", "cd " and "ef", which
  // joined give back the line.
  std::size_t begin = 0;
  for (std::size_t start : wordStarts(line)) {
    fields.emplace_back(line.substr(begin, start - begin));
    begin = start;
  }
  fields.emplace_back(line.substr(begin));
  return fields;
}

std::string commandWord(std::string_view line) {
  return upperText(line.substr(0, 4));
}

bool beginsWith(std::string_view line, std::string_view word) {
  if (line.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    // Only the line is upper-cased; a word given with lower-case letters never matches them.
    if (std::toupper(static_cast<unsigned char>(line[i])) != static_cast<unsigned char>(word[i]))
      return false;
  }
  return true;
}

bool continuesOnNextLine(std::string_view line) {
  const std::string_view trimmed = trimmedView(line);
  return !trimmed.empty() && trimmed.back() == '=';
}

std::string cutText(std::string_view text, std::size_t n) {
  return std::string(text.substr(0, n));
}

std::string padOrCut(std::string_view text, std::size_t n) {
  std::string out = cutText(text, n);
  out.resize(n, ' ');
  return out;
}

std::string fixedText(double value, int width, int decimals) {
  if (!std::isfinite(value) || decimals < 0 || decimals > 100) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, value);
    return buffer;
  }
  // to_chars rounds exactly as printf does and needs no format parsing or locale.
  char buffer[512];
  auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) {
    std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, value);
    return buffer;
  }
  std::size_t length = static_cast<std::size_t>(result.ptr - buffer);
  // Pads on the left to `width`; a number already wider is returned whole, e.g. 1234.5 with width
  // 5 and 1 decimal gives "1234.5".
  std::size_t padding = width > 0 && static_cast<std::size_t>(width) > length
                            ? static_cast<std::size_t>(width) - length
                            : 0;
  std::string out(padding, ' ');
  out.append(buffer, length);
  return out;
}

std::string shortestText(double value) {
  // Negative zero also compares equal to 0.0 and gives "0"; NaN and both infinities give "NAN".
  if (value == 0.0 || !std::isfinite(value)) return value == 0.0 ? "0" : "NAN";
  // Whole numbers (most refinement codes) need no rounding and no decimal point.
  if (std::abs(value) < 1e15 && value == std::trunc(value))
    return std::to_string(static_cast<long long>(value));
  // Round to 15 significant digits first, then decide the form on the rounded value.
  char buffer[64];
  // Fourteen decimals in scientific form hold 15 significant digits: 123.5 gives digits "1235" and
  // exponent 2, while 999999999999999.9 rounds up to exponent 15 and comes out "1E15".
  char* end =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14).ptr;
  std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  std::size_t ePos = text.find('e');
  int exponent = 0;
  std::string_view exponentText = text.substr(ePos + 1);
  if (!exponentText.empty() && exponentText.front() == '+') exponentText.remove_prefix(1);
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
  std::string_view mantissa = text.substr(0, ePos);
  bool negative = mantissa[0] == '-';
  if (negative) mantissa.remove_prefix(1);
  char digitBuffer[20];
  std::size_t digitCount = 0;
  for (char c : mantissa) {
    if (c != '.') digitBuffer[digitCount++] = c;
  }
  while (digitCount > 1 && digitBuffer[digitCount - 1] == '0') --digitCount;
  std::string_view digits(digitBuffer, digitCount);

  std::string out;
  out.reserve(24);
  if (negative) out.push_back('-');
  if (exponent < -5 || exponent >= 15) {
    out.append(digits.substr(0, 1));
    if (digits.size() > 1) out.append(".").append(digits.substr(1));
    char exponentBuffer[8];
    char* exponentEnd = std::to_chars(exponentBuffer, exponentBuffer + 8, exponent).ptr;
    out.append("E").append(exponentBuffer, exponentEnd);
  } else if (exponent < 0) {
    // Exponents -1 to -5 give leading zeros after the point: 0.00125 has digits "125" and exponent
    // -3, giving "0.00125".
    out.append("0.").append(static_cast<std::size_t>(-exponent - 1), '0').append(digits);
  } else {
    // The first exponent+1 digits form the integer part, padded with zeros when the digits run
    // out: 1499.9999999999998 rounds to digits "15", exponent 3, giving "1500".
    std::size_t intDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= intDigits) {
      out.append(digits).append(intDigits - digits.size(), '0');
    } else {
      out.append(digits.substr(0, intDigits)).append(".").append(digits.substr(intDigits));
    }
  }
  return out;
}

// Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
long long roundHalfEven(double value) {
  // nearbyint follows the current rounding mode, which is round-to-nearest-even by default.
  return static_cast<long long>(std::nearbyint(value));
}

long long truncToward0(double value) {
  return static_cast<long long>(std::trunc(value));
}

namespace {
// Only the blank is stripped here, unlike trimText, so a tab around a number makes it invalid.
std::string_view stripBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
}  // namespace

// Checked by hand before conversion: "1." and ".5" are numbers, while ".", "e5", "1e" and "0x10"
// are not.
std::optional<double> parseNumber(std::string_view text) {
  std::string_view t = stripBlanks(text);
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t mantissaDigits = 0;
  while (i < t.size() && isDigit(t[i])) ++i, ++mantissaDigits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && isDigit(t[i])) ++i, ++mantissaDigits;
  }
  if (mantissaDigits == 0) return std::nullopt;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < t.size() && isDigit(t[i])) ++i, ++expDigits;
    if (expDigits == 0) return std::nullopt;
  }
  if (i != t.size()) return std::nullopt;
  // A number beyond the range of a double (1E999) is no number Ruvo can use; one below
  // it (1E-999) is taken as the nearest double, as strtod gives it.
  if (t.front() == '+') t.remove_prefix(1);
  double value = 0;
  // from_chars takes no leading '+' and fails on a value out of range; only then does strtod
  // decide, and an infinite result is refused.
  if (std::from_chars(t.data(), t.data() + t.size(), value).ec == std::errc()) return value;
  value = std::strtod(std::string(t).c_str(), nullptr);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<long long> parseInteger(std::string_view text) {
  std::string_view t = stripBlanks(text);
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  // At most 18 digits keep the value below 10^18, so the from_chars below cannot overflow; a sign
  // alone or an empty text is refused.
  if (i == t.size() || t.size() - i > 18) return std::nullopt;
  for (std::size_t k = i; k < t.size(); ++k) {
    if (!isDigit(t[k])) return std::nullopt;
  }
  if (t.front() == '+') t.remove_prefix(1);
  long long value = 0;
  std::from_chars(t.data(), t.data() + t.size(), value);
  return value;
}

std::string excerpt(std::string_view text, std::size_t n) {
  return text.size() <= n ? std::string(text) : std::string(text.substr(0, n)) + "...";
}

std::string notAnIntegerMessage(std::string_view text) {
  return "'" + excerpt(text) + "' is not a valid integer value";
}

std::string notANumberMessage(std::string_view text) {
  return "'" + excerpt(text) + "' is not a valid floating point value";
}

std::vector<std::string> splitLines(std::string_view content) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  // "a\r\nb\rc" gives "a\r", "b" and "c"; a final "\n" adds no empty line, since the loop stops
  // once begin reaches the end.
  while (begin < content.size()) {
    std::size_t end = std::min(content.find('\n', begin), content.size());
    // A CR that no LF follows ends a line too (files from old Macs); a CR before LF stays
    // with the line, for the readers that trim it.
    if (const void* cr = std::memchr(content.data() + begin, '\r', end - begin)) {
      const auto at = static_cast<std::size_t>(static_cast<const char*>(cr) - content.data());
      // Only the first CR in the line is looked at; one closing the whole content also ends the
      // line, so "a\r" gives "a".
      if (at + 1 != end || end == content.size()) end = at;
    }
    lines.emplace_back(content.substr(begin, end - begin));
    begin = end + 1;
  }
  return lines;
}

}  // namespace ruvo
