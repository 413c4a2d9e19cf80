// Inputs that fuzzing found to crash the reader or to change on a save: every file in
// tests/data/fuzz either opens, and then saves and reopens with the same atoms, or is
// refused with a message while the structure open before stays as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "ins_file_fixture.h"
#include "model/ins_save.h"

namespace ruvo {
namespace {

namespace fs = std::filesystem;

const fs::path kFuzzData = fs::path(RUVO_TEST_DATA_DIR) / "fuzz";

std::string contentOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// What the open of a regression input must do: open (empty text), or refuse with a
// message containing the text.
const std::map<std::string, std::string>& expectedOutcomes() {
  static const std::map<std::string, std::string> outcomes = {
      {"aniso_label_eq.res", ""},
      {"fv_cast.res", "3e10 refers to free variable 3000000000, but FVAR holds 1 values"},
      {"open_fvcast.res", "66666666670 refers to free variable 6666666667, but FVAR holds 1"},
      {"open_readpeak_hbo.res", "A peak line needs x, y, z and the peak height (line 8: Q1 2)"},
      {"open_readpeak_segv.res", "A peak line needs x, y, z and the peak height (line 8: Q1"},
      {"peak_short.res", "A peak line needs x, y, z and the peak height (line 8: Q1 1)"},
      {"rt_adopted_peak_lost.res", ""},
      {"rt_adopted_peak_refused.res", ""},
      {"rt_bad_number.res", ""},
      {"rt_continued_hklf.res", ""},
      {"rt_continued_mole.res", ""},
      {"rt_continued_wght.res", ""},
      {"rt_fvar_in_group.res", ""},
      {"rt_no_fvar_kept_mole.res", ""},
      {"rt_no_fvar_mole_after_peak.res", ""},
      {"rt_no_fvar_padding_continues.res", ""},
      {"rt_no_fvar_instruction_among_atoms.res",
       "The ZERR line stands among the atoms; it belongs before them (line 8: ZERR"},
      {"rt_peak_as_atom.res", ""},
      {"rt_peak_as_atom2.res", ""},
      {"rt_q_label_atom.res", ""},
      {"rt_rounded_past_range.res", ""},
      {"rt_strict_kept_lines.res", ""},
  };
  return outcomes;
}

class FuzzRegression : public testing::InsFileFixture {
 protected:
  // A structure that is open before each input is tried, so a refusal can be seen to
  // leave it alone.
  void openPrevious() {
    ASSERT_TRUE(openText("previous.ins", testing::minimalInstructionFile()));
    ws.modified = true;
    takeMessages();
  }

  void expectPreviousKept() {
    EXPECT_EQ(ws.InsFileName, (folder / "previous.ins").string());
    EXPECT_EQ(ws.model.NonHCount, 1);
    EXPECT_EQ(ws.model.NonHLabel[1], "C1");
    EXPECT_EQ(ws.FileBuffer.front(), "TITL sample");
    EXPECT_TRUE(ws.modified);
  }

  static std::vector<std::string> atomLabels(const StructureModel& m) {
    std::vector<std::string> labels;
    for (int j = 1; j <= m.NonHCount; ++j) labels.push_back(m.NonHLabel[j]);
    for (int k = 1; k <= m.HCount; ++k) labels.push_back("H:" + m.HLabel[k]);
    return labels;
  }

  // Opens the file, saves it and reopens the save: the atoms must be the same and a
  // second save must write the same text (apart from the TITL marker).
  void expectFaithfulRoundTrip(const std::string& name) {
    const std::vector<std::string> labels = atomLabels(ws.model);
    SaveIns1Click(ws);
    for (const std::string& message : takeMessages()) {
      EXPECT_NE(message.find("duplicated"), std::string::npos) << name << ": " << message;
    }
    const std::vector<std::string> saved = ws.FileBuffer;
    ASSERT_TRUE(open(ws.InsFileName)) << name << ": " << ::testing::PrintToString(takeMessages());
    takeMessages();
    EXPECT_EQ(atomLabels(ws.model), labels) << name;
    SaveIns1Click(ws);
    takeMessages();
    ASSERT_EQ(ws.FileBuffer.size(), saved.size()) << name;
    for (std::size_t i = 1; i < saved.size(); ++i) EXPECT_EQ(ws.FileBuffer[i], saved[i]) << name;
  }
};

TEST_F(FuzzRegression, EveryInputOpensFaithfullyOrIsRefusedWithAMessage) {
  std::vector<fs::path> inputs;
  for (const auto& entry : fs::directory_iterator(kFuzzData)) {
    if (entry.path().extension() == ".res" || entry.path().extension() == ".ins")
      inputs.push_back(entry.path());
  }
  std::sort(inputs.begin(), inputs.end());
  ASSERT_GE(inputs.size(), expectedOutcomes().size());
  for (const fs::path& input : inputs) {
    const std::string name = input.filename().string();
    SCOPED_TRACE(name);
    openPrevious();
    const std::string content = contentOf(input);
    const bool opened = open(write(name, content));
    std::vector<std::string> messages = takeMessages();
    auto expected = expectedOutcomes().find(name);
    if (expected != expectedOutcomes().end()) {
      EXPECT_EQ(opened, expected->second.empty()) << ::testing::PrintToString(messages);
      if (!opened) {
        ASSERT_FALSE(messages.empty());
        EXPECT_NE(messages.back().find(expected->second), std::string::npos) << messages.back();
      }
    }
    if (opened) {
      expectFaithfulRoundTrip(name);
    } else {
      EXPECT_FALSE(messages.empty()) << "refused without a word";
      expectPreviousKept();
      EXPECT_EQ(read(name), content) << "the refused file was changed";
    }
  }
}

// A solution file whose first peak becomes an atom: the adopted atom must be written
// where the next open finds it, and a peak that no atom could stand at is refused.
TEST_F(FuzzRegression, AnAdoptedPeakSavesAndReopensAsAnAtom) {
  const std::string head =
      "TITL solution\nCELL 0.71073 5 5 5 90 90 90\nZERR 4 0 0 0 0 0 0\nLATT 1\nSFAC C\n"
      "UNIT 1\nL.S. 1\n";
  ASSERT_TRUE(
      openText("adopt.res", head + "Q1   1   0.100000   0.200000   0.300000   11.00000   0.05   "
                                   "1.0\nQ2   1   0.500000   0.200000   0.300000   11.00000   0.05"
                                   "   0.5\nHKLF 4\nEND\n"));
  takeMessages();
  ASSERT_EQ(ws.model.NonHCount, 1);
  EXPECT_EQ(ws.model.PeakCount, 1);
  expectFaithfulRoundTrip("adopt.res");
  EXPECT_EQ(ws.model.NonHCount, 1);
  EXPECT_DOUBLE_EQ(ws.model.FracY[1][1], 0.2);

  openPrevious();
  EXPECT_FALSE(openText("far.res", head + "REM\nQ1   1   0.100000   47.000000   0.300000   "
                                          "11.00000   0.05   1.0\nHKLF 4\nEND\n"));
  std::vector<std::string> messages = takeMessages();
  ASSERT_FALSE(messages.empty());
  EXPECT_NE(messages.back().find("A peak's coordinates are fractional, 47.000000 is not"),
            std::string::npos)
      << messages.back();
  expectPreviousKept();
}

// Capacities beyond what the model's index types and memory can hold are refused when
// the settings are read, before any array is sized.
TEST_F(FuzzRegression, OversizedCapacitiesAreRefused) {
  for (const auto& entry : fs::directory_iterator(kFuzzData / "settings")) {
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    openPrevious();
    const std::string original = scratch.read("start/array_max.inf");
    scratch.write("start/array_max.inf", contentOf(entry.path()));
    EXPECT_FALSE(openText("other.ins", testing::minimalInstructionFile()));
    std::vector<std::string> messages = takeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("is more than Ruvo can hold"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("array_max.inf, line"), std::string::npos) << messages[0];
    EXPECT_EQ(ws.model.NonHU11.size(), 1001u);
    expectPreviousKept();
    scratch.write("start/array_max.inf", original);
  }
}

}  // namespace
}  // namespace ruvo
