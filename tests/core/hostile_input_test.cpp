// Files of hostile size or make-up, generated here: each opens, or is refused with a short
// message while the structure open before stays.
#include <gtest/gtest.h>

#include "ins_file_fixture.h"
#include "model/ins_save.h"

namespace ruvo {
namespace {

namespace fs = std::filesystem;

// The minimal instruction file with `insert` put in front of its FVAR line.
std::string withCommandLines(const std::string& insert) {
  std::string text = testing::minimalInstructionFile();
  // Inserting before the first FVAR places the new lines among the command lines.
  return text.insert(text.find("FVAR"), insert);
}

std::string withAtomLine(const std::string& atom) {
  std::string text = testing::minimalInstructionFile();
  // The atom line goes just before HKLF, after the file's own atom C1.
  return text.insert(text.find("HKLF"), atom + "\n");
}

std::string repeated(const std::string& line, std::size_t times) {
  std::string text;
  // Reserving once keeps a million appends from reallocating.
  text.reserve(line.size() * times);
  for (std::size_t i = 0; i < times; ++i) text += line;
  return text;
}

struct Case {
  const char* what;
  std::string content;
  const char* refusal;  // part of the message; nullptr when the file opens
};

class HostileInput : public testing::InsFileFixture {};

TEST_F(HostileInput, EachFileOpensOrIsRefusedWithAShortMessage) {
  std::string lfFile = testing::minimalInstructionFile();
  std::string crFile = lfFile;
  // Every LF becomes a lone CR, so the file has no LF line ends at all.
  for (char& c : crFile) c = c == '\n' ? '\r' : c;
  const std::string manyDigits(10000, '7');
  const std::vector<Case> cases = {
      {"a 10 MB command line", withCommandLines("REM " + std::string(10000000, 'x') + "\n"),
       nullptr},
      {"a 10 MB field among the atoms",
       withAtomLine("C2 1 0.5 0.5 0.5 11 0." + manyDigits + std::string(10000000, '1')), nullptr},
      {"a million command lines", withCommandLines(repeated("REM\n", 1000000)),
       "more command lines than Ruvo can take"},
      {"a million lines after the atoms", lfFile + repeated("REM after\n", 1000000), nullptr},
      {"a number of 10^4 digits", withAtomLine("C2 1 0." + manyDigits + " 0.5 0.5 11 0.05"),
       nullptr},
      {"an integer of 10^4 digits", withAtomLine("C2 1 " + manyDigits + " 0.5 0.5 11 0.05"),
       "is not a valid floating point value"},
      {"NUL bytes", withCommandLines(std::string("REM a\0b\n", 8)), "is not a text file"},
      {"CR line ends", crFile, nullptr},
      {"a UTF-8 label",
       withAtomLine("C\xc3\xa9"
                    "2 1 0.5 0.5 0.5 11 0.05"),
       nullptr},
      {"a Latin-1 label",
       withAtomLine("C\xe9"
                    "2 1 0.5 0.5 0.5 11 0.05"),
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the same opened file, so a refusal can be checked against a known
    // structure.
    ASSERT_TRUE(openText("previous.ins", lfFile));
    takeMessages();
    const bool opened = openText("hostile.ins", c.content);
    const std::vector<std::string> messages = takeMessages();
    // Every message stays under 600 characters, however large the input.
    for (const std::string& message : messages) EXPECT_LT(message.size(), 600u) << message;
    if (c.refusal) {
      EXPECT_FALSE(opened);
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_NE(messages[0].find(c.refusal), std::string::npos) << messages[0];
      // A refused file leaves the previous file name and its structure in place.
      EXPECT_EQ(ws.InsFileName, (folder / "previous.ins").string());
      EXPECT_EQ(ws.model.NonHLabel[1], "C1");
      continue;
    }
    EXPECT_TRUE(opened) << ::testing::PrintToString(messages);
    // An accepted file keeps C1 first; saving and reopening must give back the same first two
    // labels, including the UTF-8 and Latin-1 ones.
    EXPECT_EQ(ws.model.NonHLabel[1], "C1");
    const std::vector<std::string> labels = {ws.model.NonHLabel[1], ws.model.NonHLabel[2]};
    SaveIns1Click(ws);
    ASSERT_TRUE(open(ws.InsFileName));
    EXPECT_EQ(ws.model.NonHLabel[1], labels[0]);
    EXPECT_EQ(ws.model.NonHLabel[2], labels[1]);
  }
}

// A file beyond the size Ruvo reads is refused before it is read (the test file is sparse).
TEST_F(HostileInput, AnOversizedFileIsRefusedUnread) {
  ASSERT_TRUE(openText("previous.ins", testing::minimalInstructionFile()));
  takeMessages();
  const fs::path huge = write("huge.ins", "TITL huge\n");
  // Growing the file to one byte past kLargestTextFile leaves the size check as the only thing
  // that can refuse it.
  fs::resize_file(huge, kLargestTextFile + 1);
  EXPECT_FALSE(open(huge));
  const std::vector<std::string> messages = takeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("is larger than the 64 MB that Ruvo reads from a text file"),
            std::string::npos)
      << messages[0];
  EXPECT_EQ(ws.InsFileName, (folder / "previous.ins").string());
}

}  // namespace
}  // namespace ruvo
