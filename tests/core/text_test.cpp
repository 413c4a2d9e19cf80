/*
 * Checks the text helpers: trimming, blank-separated fields and word starts, command words, fixed
 * and shortest number texts, cutting and padding, rounding, number parsing and line splitting.
 * Number texts are compared against printf-based reference forms on awkward fixed values and on
 * 20000 seeded random values, so the formatter must reproduce them character for character.
 */
#include "common/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace ruvo {
namespace {

// Every byte up to and including the blank (0x20) counts as trimmable at either end, control
// characters included.
TEST(Text, TrimRemovesEveryCharacterUpToBlank) {
  EXPECT_EQ(trimText("  \t C1  1 \r"), "C1  1");
  // The literal is split because a \x escape takes every following hex digit, so "\x1fA" would
  // form one escape.
  EXPECT_EQ(trimText("\x01\x1f"
                     "A"
                     "\x20"),
            "A");
  EXPECT_EQ(trimText(" \t "), "");
  EXPECT_EQ(trimText("\xe9x\xe9"), "\xe9x\xe9");  // bytes above 127 are text
}

// Only the blank separates fields, so a tab stays inside its field.
TEST(Text, FieldsAreSeparatedByBlanksOnly) {
  EXPECT_EQ(splitFields("  CELL 0.71073\t 5.1  "),
            (std::vector<std::string>{"CELL", "0.71073\t", "5.1"}));
  EXPECT_TRUE(splitFields("   ").empty());
}

// The first word gets no start. An optional position starts the search there, so only C2, at 9,
// remains. Each split piece keeps its trailing blanks, and a leading blank forms a piece of its
// own.
TEST(Text, WordStartsKeepTheBlanksOfEachField) {
  EXPECT_EQ(wordStarts("BIND C1  C2"), (std::vector<std::size_t>{5, 9}));
  EXPECT_EQ(wordStarts("BIND C1  C2", 6), (std::vector<std::size_t>{9}));
  EXPECT_EQ(splitAtWordStarts("C1  0.1 0.2"), (std::vector<std::string>{"C1  ", "0.1 ", "0.2"}));
  EXPECT_EQ(splitAtWordStarts(" x"), (std::vector<std::string>{" ", "x"}));
}

// Shorter words are kept whole. beginsWith ignores case and is false when the text is shorter than
// the prefix.
TEST(Text, CommandWordsUseTheFirstFourCharactersUpperCased) {
  EXPECT_EQ(commandWord("titl abc"), "TITL");
  EXPECT_EQ(commandWord("L.S. 10"), "L.S.");
  EXPECT_EQ(commandWord("FVA"), "FVA");
  EXPECT_TRUE(beginsWith("rem spcg 14", "REM SPCG"));
  EXPECT_FALSE(beginsWith("REM", "REM SPCG"));
}

TEST(Text, FixedPointIsRightJustified) {
  struct Case {
    double value;
    int width, decimals;
    const char* text;
  };
  for (const Case& c : {Case{0.25, 12, 6, "    0.250000"}, Case{-11.5, 11, 6, " -11.500000"},
                        Case{123456.5, 8, 2, "123456.50"}, Case{10.0, 9, 5, " 10.00000"}}) {
    EXPECT_EQ(fixedText(c.value, c.width, c.decimals), c.text) << c.value;
  }
}

// Texts have at most 15 significant digits, so 0.1+0.2 gives 0.3. Exponent form with E starts
// below 1e-5 and at 1e15.
TEST(Text, ShortestDecimalText) {
  struct Case {
    double value;
    const char* text;
  };
  for (const Case& c :
       {Case{0, "0"}, Case{1, "1"}, Case{-0.3, "-0.3"}, Case{0.123456789, "0.123456789"},
        Case{0.1 + 0.2, "0.3"}, Case{1.0 / 3.0, "0.333333333333333"}, Case{123.5, "123.5"},
        Case{0.00001, "0.00001"}, Case{0.000001, "1E-6"}, Case{-0.0000015, "-1.5E-6"},
        Case{1e15, "1E15"}, Case{123456789012345.0, "123456789012345"}, Case{2.5e-5, "0.000025"}}) {
    EXPECT_EQ(shortestText(c.value), c.text) << c.value;
  }
}

namespace {
// The printf forms the number texts are defined by: the fast formatting must match them.
std::string printfFixed(double value, int width, int decimals) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, value);
  return buffer;
}

// Formats with %.14e, which gives 15 significant digits, strips the trailing zeros and places the
// point by exponent. Worked: 2.5e-5 gives digits 25 and exponent -5, hence "0." plus 4 zeros plus
// 25, which is 0.000025. Zero, including -0.0, gives "0", and non-finite values give "NAN".
std::string printfShortest(double value) {
  if (value == 0.0 || !std::isfinite(value)) return value == 0.0 ? "0" : "NAN";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.14e", value);
  std::string text = buffer;
  std::size_t ePos = text.find('e');
  int exponent = std::atoi(text.c_str() + ePos + 1);
  std::string mantissa = text.substr(0, ePos);
  bool negative = mantissa[0] == '-';
  if (negative) mantissa.erase(0, 1);
  std::string digits = mantissa.substr(0, 1) + mantissa.substr(2);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out = negative ? "-" : "";
  if (exponent < -5 || exponent >= 15) {
    out.append(digits, 0, 1);
    if (digits.size() > 1) out.append(".").append(digits, 1);
    out.append("E").append(std::to_string(exponent));
  } else if (exponent < 0) {
    out.append("0.").append(static_cast<std::size_t>(-exponent - 1), '0').append(digits);
  } else {
    std::size_t intDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= intDigits) {
      out.append(digits).append(intDigits - digits.size(), '0');
    } else {
      out.append(digits, 0, intDigits).append(".").append(digits, intDigits);
    }
  }
  return out;
}
}  // namespace

TEST(Text, NumberTextsMatchThePrintfFormsOnAwkwardAndRandomValues) {
  std::vector<double> values = {0.5,
                                1.5,
                                2.5,
                                -0.5,
                                0.125,
                                0.0000125,
                                1e-5,
                                0.99999e-5,
                                1.00001e-5,
                                1e15,
                                999999999999999.4,
                                9.99999999999999e14,
                                1e15 - 0.5,
                                -0.0,
                                1e300,
                                -1e-300,
                                5e-324,
                                1.7976931348623157e308,
                                0.045,
                                1.005,
                                2.675,
                                -10.2,
                                10.06,
                                31.00000001,
                                123456.5,
                                0.1 + 0.2,
                                21.0,
                                -10.0,
                                999999999999999.0,
                                -123456789012345.0};
  // A fixed seed makes the random values repeatable. Powers from -12 to 18 cover both the plain
  // and the exponent forms.
  std::mt19937_64 random(12345);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int> power(-12, 18);
  for (int i = 0; i < 20000; ++i) values.push_back(unit(random) * std::pow(10.0, power(random)));
  for (double value : values) {
    EXPECT_EQ(shortestText(value), printfShortest(value)) << value;
    for (int decimals : {0, 2, 5, 6}) {
      // At width 10, large values overflow the width, so padding and overflow are both compared
      // with printf.
      EXPECT_EQ(fixedText(value, 10, decimals), printfFixed(value, 10, decimals)) << value;
    }
  }
}

TEST(Text, CutIsNotRounding) {
  // 0.123456789 is cut to its first 7 characters, 0.12345, with no rounding of the next digit.
  EXPECT_EQ(cutText(shortestText(0.123456789), 7), "0.12345");
  EXPECT_EQ(cutText("ab", 5), "ab");
  EXPECT_EQ(padOrCut("ab", 4), "ab  ");
  EXPECT_EQ(padOrCut("abcdef", 4), "abcd");
}

TEST(Text, RoundingTiesToEvenAndTruncationTowardZero) {
  struct Case {
    double value;
    long long rounded, truncated;
  };
  for (const Case& c : {Case{0.5, 0, 0}, Case{1.5, 2, 1}, Case{2.5, 2, 2}, Case{-0.5, 0, 0},
                        Case{-1.5, -2, -1}, Case{-2.7, -3, -2}, Case{2.49, 2, 2}}) {
    // Ties go to the even neighbour (2.5 becomes 2, -1.5 becomes -2). Truncation drops the
    // fraction toward zero (-2.7 becomes -2).
    EXPECT_EQ(roundHalfEven(c.value), c.rounded) << c.value;
    EXPECT_EQ(truncToward0(c.value), c.truncated) << c.value;
  }
}

TEST(Text, NumberConversion) {
  // Surrounding blanks and a bare leading or trailing point are accepted. A comma decimal,
  // trailing characters, a lone exponent or a sign without digits is rejected.
  EXPECT_EQ(parseNumber(" 10.12345 "), 10.12345);
  EXPECT_EQ(parseNumber("-1.2E-3"), -1.2e-3);
  EXPECT_EQ(parseNumber(".5"), 0.5);
  EXPECT_EQ(parseNumber("5."), 5.0);
  for (const char* bad : {"", "abc", "1.2.3", "0.1x", "E5", "1e", "--1", "1,5"}) {
    EXPECT_FALSE(parseNumber(bad)) << bad;
  }
  // Decimal points, trailing letters and a lone sign are rejected, as is a 20-digit value.
  EXPECT_EQ(parseInteger("  300"), 300);
  EXPECT_EQ(parseInteger("-7"), -7);
  for (const char* bad : {"", "3.0", "12a", "+", "99999999999999999999"}) {
    EXPECT_FALSE(parseInteger(bad)) << bad;
  }
  EXPECT_EQ(notAnIntegerMessage("12a"), "'12a' is not a valid integer value");
}

TEST(Text, DegreesPerRadian) {
  EXPECT_DOUBLE_EQ(kDegPerRad * 3.14159265358979323846, 180.0);
}

TEST(Text, LinesSplitAtLineFeeds) {
  // A CR directly before an LF stays in the line, and any other CR splits on its own. A final
  // terminator adds no empty line, and empty input gives no lines.
  EXPECT_EQ(splitLines("a\r\nb\n\nc"), (std::vector<std::string>{"a\r", "b", "", "c"}));
  EXPECT_EQ(splitLines("a\n"), (std::vector<std::string>{"a"}));
  EXPECT_EQ(splitLines("a\rb\r\rc\r"), (std::vector<std::string>{"a", "b", "", "c"}));
  EXPECT_EQ(splitLines("a\r\r\n"), (std::vector<std::string>{"a", "\r"}));
  EXPECT_TRUE(splitLines("").empty());
}

}  // namespace
}  // namespace ruvo
