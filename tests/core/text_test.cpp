#include "common/text.h"

#include <gtest/gtest.h>

namespace ruvo {
namespace {

TEST(Text, TrimRemovesEveryCharacterUpToBlank) {
  EXPECT_EQ(trimText("  \t C1  1 \r"), "C1  1");
  EXPECT_EQ(trimText("\x01\x1f"
                     "A"
                     "\x20"),
            "A");
  EXPECT_EQ(trimText(" \t "), "");
  EXPECT_EQ(trimText("\xe9x\xe9"), "\xe9x\xe9");  // bytes above 127 are text
}

TEST(Text, FieldsAreSeparatedByBlanksOnly) {
  EXPECT_EQ(splitFields("  CELL 0.71073\t 5.1  "),
            (std::vector<std::string>{"CELL", "0.71073\t", "5.1"}));
  EXPECT_TRUE(splitFields("   ").empty());
}

TEST(Text, WordStartsKeepTheBlanksOfEachField) {
  EXPECT_EQ(wordStarts("BIND C1  C2"), (std::vector<std::size_t>{5, 9}));
  EXPECT_EQ(wordStarts("BIND C1  C2", 6), (std::vector<std::size_t>{9}));
  EXPECT_EQ(splitAtWordStarts("C1  0.1 0.2"), (std::vector<std::string>{"C1  ", "0.1 ", "0.2"}));
  EXPECT_EQ(splitAtWordStarts(" x"), (std::vector<std::string>{" ", "x"}));
}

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

TEST(Text, CutIsNotRounding) {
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
    EXPECT_EQ(roundHalfEven(c.value), c.rounded) << c.value;
    EXPECT_EQ(truncToward0(c.value), c.truncated) << c.value;
  }
}

TEST(Text, NumberConversion) {
  EXPECT_EQ(parseNumber(" 10.12345 "), 10.12345);
  EXPECT_EQ(parseNumber("-1.2E-3"), -1.2e-3);
  EXPECT_EQ(parseNumber(".5"), 0.5);
  EXPECT_EQ(parseNumber("5."), 5.0);
  for (const char* bad : {"", "abc", "1.2.3", "0.1x", "E5", "1e", "--1", "1,5"}) {
    EXPECT_FALSE(parseNumber(bad)) << bad;
  }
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
  EXPECT_EQ(splitLines("a\r\nb\n\nc"), (std::vector<std::string>{"a\r", "b", "", "c"}));
  EXPECT_EQ(splitLines("a\n"), (std::vector<std::string>{"a"}));
  EXPECT_TRUE(splitLines("").empty());
}

}  // namespace
}  // namespace ruvo
