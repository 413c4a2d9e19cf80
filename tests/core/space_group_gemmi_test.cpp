// Our space-group table (built in and the shipped spcg.inf) against gemmi's, and the
// group that the LATT and SYMM lines of every corpus file describe.
#if RUVO_HAVE_GEMMI

#include <gtest/gtest.h>

#include <gemmi/symmetry.hpp>
#include <map>

#include "common/text.h"
#include "common/text_file.h"
#include "crystal/space_groups.h"
#include "ins_file_fixture.h"

namespace ruvo {
namespace {

// Turns each gemmi operation, including every centring translation folded in by all_ops_sorted,
// into an OperatorKey. The key is laid out row by row, with four entries per row: three rotation
// entries, then the translation. For example, row 1, column 2 lands at index 1*4+2 = 6.
std::vector<OperatorKey> gemmiKeys(const gemmi::SpaceGroup& sg) {
  std::vector<OperatorKey> keys;
  for (const gemmi::Op& op : sg.operations().all_ops_sorted()) {
    OperatorKey key{};
    for (std::size_t r = 0; r < 3; ++r) {
      // gemmi stores each rotation entry as a multiple of Op::DEN, so dividing gives the plain
      // matrix entry (-1, 0 or 1). The translation on the next line is copied without division.
      for (std::size_t c = 0; c < 3; ++c) key[r * 4 + c] = op.rot[r][c] / gemmi::Op::DEN;
      key[r * 4 + 3] = op.tran[r];
    }
    keys.push_back(key);
  }
  // Sorting makes the comparison with sortedKeys of our own sets independent of the order in which
  // gemmi lists its operations.
  std::sort(keys.begin(), keys.end());
  return keys;
}

// Collects every entry of gemmi's main table that has this number, in table order. The second test
// matches that order against setting s+1 of spcg.inf. The result is empty for a number gemmi does
// not list.
std::vector<const gemmi::SpaceGroup*> gemmiSettings(int number) {
  std::vector<const gemmi::SpaceGroup*> settings;
  for (const gemmi::SpaceGroup& sg : gemmi::spacegroup_tables::main) {
    if (sg.number == number) settings.push_back(&sg);
  }
  return settings;
}

// Uses EXPECT rather than ASSERT, so a failed read records the failure and still returns the lines
// read, which may be none. Later lookups in them then fail one group at a time.
std::vector<std::string> shippedSpcg() {
  TextFileRead file = readTextFile(std::filesystem::path(RUVO_SOURCE_DIR) / "data/spcg.inf");
  EXPECT_TRUE(file.ok);
  return file.lines;
}

TEST(ShippedSpaceGroups, EveryBuiltInSettingIsASettingOfGemmi) {
  const std::vector<std::string> spcg = shippedSpcg();
  for (int number = 1; number <= kBuiltInGroups; ++number) {
    for (int setting = 1; setting <= builtInSettingCount(number); ++setting) {
      const SpaceGroupSetting group = builtInGroup(number, setting);
      SCOPED_TRACE(group.symbol);
      const std::vector<OperatorKey> keys = sortedKeys(group.operators);
      EXPECT_EQ(keys.size(), group.operators.ops.size());  // no position twice
      EXPECT_EQ(group.operators.op(1), kIdentityOp);
      // C1, F1 and I1 are centred cells of P1, which gemmi does not list.
      if (number == 1 && setting > 1) continue;
      bool found = false;
      // Any gemmi setting of the number counts as a match, because the built-in setting index need
      // not follow gemmi's order.
      for (const gemmi::SpaceGroup* sg : gemmiSettings(number)) found |= gemmiKeys(*sg) == keys;
      EXPECT_TRUE(found);
      // A block for a built-in number in the shipped file must say the same.
      SpcgFileEntry shipped = findSpcgEntry(spcg, number, setting);
      // Only a Found block is compared; a NoInfo or Malformed result for a built-in number is not
      // treated as a failure here.
      if (shipped.status == SpcgFileEntry::Status::Found) {
        EXPECT_EQ(sortedKeys(shipped.group.operators), keys);
      }
    }
  }
}

// Checks each number above the built-in table up to 230. The s-th gemmi setting must be setting
// s+1 in spcg.inf, with the same setting count, the identity first, a count within OperatorSet
// capacity, and the same sorted operators.
TEST(ShippedSpaceGroups, SpcgInfGivesGemmisOperatorsForEveryHigherGroup) {
  const std::vector<std::string> spcg = shippedSpcg();
  int checked = 0;
  for (int number = kBuiltInGroups + 1; number <= 230; ++number) {
    const std::vector<const gemmi::SpaceGroup*> settings = gemmiSettings(number);
    // Stops the test at once, because a number without any gemmi setting leaves nothing to compare
    // for it.
    ASSERT_FALSE(settings.empty());
    for (std::size_t s = 0; s < settings.size(); ++s) {
      SCOPED_TRACE(settings[s]->xhm());
      const SpcgFileEntry entry = findSpcgEntry(spcg, number, static_cast<int>(s) + 1);
      ASSERT_EQ(entry.status, SpcgFileEntry::Status::Found);
      EXPECT_EQ(entry.settings, static_cast<int>(settings.size()));
      EXPECT_EQ(entry.group.operators.op(1), kIdentityOp);
      EXPECT_LE(entry.group.operators.count(), OperatorSet::kCapacity);
      EXPECT_EQ(sortedKeys(entry.group.operators), gemmiKeys(*settings[s]));
      ++checked;
    }
  }
  // 226 is the total number of (number, setting) pairs compared above. Adding or removing a
  // setting in either table changes it.
  EXPECT_EQ(checked, 226);
}

// Every corpus instruction file without a "REM SPCG" line gets the group its LATT and
// SYMM lines describe as the hint: the group its title names where it names one, and
// always the group gemmi finds for the same operators.
class CorpusHint : public testing::InsFileFixture {};

// For each corpus file without a stored choice, the keys from its LATT and SYMM lines are matched
// against our catalogue and against gemmi. The match is also checked against the titled map, the
// offered setting must hold exactly those keys, and opening the file must show the hint.
TEST_F(CorpusHint, TheHintNamesTheGroupOfEveryCorpusFile) {
  // Maps a file name to the group number its title names. The final check requires every entry to
  // be met, so a listed file that is no longer in the corpus makes the test fail.
  const std::map<std::string, int> titled = {{"014EP-4_a_shelxl.res", 81},
                                             {"9.res", 12},
                                             {"CaF_Ag3.res", 225},
                                             {"I-43d.res", 220},
                                             {"P21c_x02.res", 14},
                                             {"exp_353.res", 19},
                                             {"jkd77.res", 14},
                                             {"p21c_a_only_isotropic.res", 14},
                                             {"p21c_final.res", 14},
                                             {"p21c_model_finished.res", 14},
                                             {"p21n_cf3.res", 14},
                                             {"test.res", 12},
                                             {"unclosed_resi.res", 1},
                                             {"2f.ins", 2},
                                             {"input.ins", 12},
                                             {"mo_4984af.ins", 61},
                                             {"p21c_step2.ins", 14},
                                             {"pk2606sup1_5.ins", 14},
                                             {"shelxs.ins", 2},
                                             {"wf5140.ins", 14}};
  const std::vector<std::string> spcg = shippedSpcg();
  // The catalogue is built once from the shipped lines, so findSpaceGroup can match numbers above
  // the built-in table.
  const SpaceGroupCatalogue catalogue(spcg);
  int files = 0, named = 0, opened = 0;
  for (const char* corpus : {"shelx", "big"}) {
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(RUVO_CORPUS_DIR) / corpus)) {
      const std::string name = entry.path().filename().string();
      const std::string ext = entry.path().extension().string();
      if (ext != ".res" && ext != ".ins") continue;
      SCOPED_TRACE(name);
      TextFileRead file = readTextFile(entry.path());
      ASSERT_TRUE(file.ok);
      // Lines are trimmed in place before the "REM SPCG" search and before key extraction, because
      // beginsWith compares from the first character.
      for (std::string& line : file.lines) line = trimText(line);
      bool stored = false;
      for (const std::string& line : file.lines) stored |= beginsWith(line, "REM SPCG");
      // Files that store a choice are skipped and not counted in files.
      if (stored) continue;
      ++files;
      std::optional<std::vector<OperatorKey>> keys = instructionOperatorKeys(file.lines);
      ASSERT_TRUE(keys);
      const SpaceGroupMatch match = findSpaceGroup(*keys, catalogue);

      // gemmi's group for the same positions.
      std::vector<gemmi::Op> ops;
      // Reverses gemmiKeys: each rotation entry is multiplied back by DEN and the translation is
      // copied.
      for (const OperatorKey& key : *keys) {
        gemmi::Op op;
        for (std::size_t r = 0; r < 3; ++r) {
          for (std::size_t c = 0; c < 3; ++c) op.rot[r][c] = key[r * 4 + c] * gemmi::Op::DEN;
          op.tran[r] = key[r * 4 + 3];
        }
        ops.push_back(op);
      }
      const gemmi::SpaceGroup* sg =
          gemmi::find_spacegroup_by_ops(gemmi::split_centering_vectors(ops));
      ASSERT_NE(sg, nullptr);
      EXPECT_EQ(match.number, sg->number);
      auto title = titled.find(name);
      if (title != titled.end()) {
        EXPECT_EQ(match.number, title->second);
        ++named;
      }
      // The offered setting holds exactly the file's positions.
      const OperatorSet offered =
          match.number > kBuiltInGroups
              ? findSpcgEntry(spcg, match.number, match.setting).group.operators
              : builtInGroup(match.number, match.setting).operators;
      EXPECT_EQ(sortedKeys(offered), *keys);

      // Opened (where the reader takes it), the file shows the same hint beside
      // "Choose!!" and nothing is chosen.
      std::filesystem::copy_file(entry.path(), folder / name);
      // A file that open rejects is not counted in opened, and its displayed state is not checked.
      // The lower bound on opened at the end limits how many may be rejected.
      if (open(folder / name)) {
        ++opened;
        EXPECT_EQ(ws.spaceGroup.symbol, "Choose!!");
        EXPECT_EQ(ws.spaceGroup.operators.count(), 1);
        EXPECT_EQ(ws.spaceGroup.hintNumber, match.number);
        EXPECT_EQ(ws.spaceGroup.hintSetting, match.setting);
      }
    }
  }
  // These are lower bounds, so adding corpus files keeps the counts passing. named, by contrast,
  // must equal the size of titled exactly.
  EXPECT_GE(files, 25);
  EXPECT_GE(opened, 15);
  EXPECT_EQ(named, static_cast<int>(titled.size()));
}

}  // namespace
}  // namespace ruvo

#endif
