// Text and number helpers shared by every file format the program reads or writes.
// One home for each rule: the formats depend on these characters being exactly right.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ruvo {

// Degrees per radian, used for every angle conversion.
inline constexpr double kDegPerRad = 57.295779513082320877;

// Removes every leading and trailing character whose code is 32 or less.
std::string trimText(std::string_view text);
// The same, in place: no new string.
void trimInPlace(std::string& text);

// Upper-cases ASCII letters.
std::string upperText(std::string_view text);

// The maximal runs of non-blank characters; only the blank (32) separates.
std::vector<std::string> splitFields(std::string_view line);
// The same fields as views into `line`, for readers that only look at them.
std::vector<std::string_view> fieldViews(std::string_view line);
// The same fields, appended to `fields`.
void appendFieldViews(std::string_view line, std::vector<std::string_view>& fields);

// Positions (0-based) of the word starts at or after `from`: a non-blank character
// whose left neighbour is a blank.
std::vector<std::size_t> wordStarts(std::string_view line, std::size_t from = 1);

// Splits at word starts: the first field runs from the start of the line to the first
// word start, every later field from its word start to the next one (blanks included).
std::vector<std::string> splitAtWordStarts(std::string_view line);

// The first four characters, upper-cased: the way command words are recognised.
std::string commandWord(std::string_view line);

// True when the first characters of `line`, upper-cased, equal `word` (given upper-case).
bool beginsWith(std::string_view line, std::string_view word);

// True when a line ends (trimmed) in "=": an instruction that runs on over the next line.
bool continuesOnNextLine(std::string_view line);
// What stands in front of a continuation line as Ruvo keeps and writes it: SHELXL takes
// the line after one ending in "=" as its continuation only when it begins with a blank.
inline constexpr std::string_view kContinuationIndent = "     ";

// The first n characters (the whole text when shorter): "cut, not rounded".
std::string cutText(std::string_view text, std::size_t n);

// Pads with blanks on the right or cuts to exactly n characters.
std::string padOrCut(std::string_view text, std::size_t n);

// Fixed-point text with `decimals` decimals, right-justified in `width` characters
// (wider when the number needs it).
std::string fixedText(double value, int width, int decimals);

// Shortest decimal text of a value: up to 15 significant digits, no trailing zeros,
// exponent form ("1E-6", "1.5E20") below 1E-5 or from 1E15 in magnitude.
std::string shortestText(double value);

// Nearest integer, ties to even.
long long roundHalfEven(double value);

// Integer part, toward zero.
long long truncToward0(double value);

// A decimal number with optional sign, point and exponent; blanks around it are allowed.
std::optional<double> parseNumber(std::string_view text);

// Decimal digits with optional sign; blanks around it are allowed.
std::optional<long long> parseInteger(std::string_view text);

// The conversion message a user sees for text that is not an integer or a number.
// A text as a message quotes it: cut to n characters, with "..." when it was longer.
std::string excerpt(std::string_view text, std::size_t n = 80);

std::string notAnIntegerMessage(std::string_view text);
std::string notANumberMessage(std::string_view text);

// Splits file content into lines at "\n" and at a "\r" that no "\n" follows; a "\r"
// before "\n" stays on the line (trimming removes it). A final line without line end is
// kept; an empty content has no lines.
std::vector<std::string> splitLines(std::string_view content);

}  // namespace ruvo
