// The grid scan against the plain all-pairs scan on every SHELXL file of the corpus, as
// opened and again with the model repeated over neighbouring cells (held copies, some
// lying exactly on their originals).
#include <gtest/gtest.h>

#include <fstream>

#include "bond_reference.h"
#include "common/text.h"
#include "crystal/bonds.h"
#include "ins_file_fixture.h"

namespace ruvo {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> corpusShelxFiles() {
  std::vector<fs::path> files;
  for (const char* folder : {"shelx", "lst", "big"}) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::path(RUVO_CORPUS_DIR) / folder, ec)) {
      const std::string ext = entry.path().extension().string();
      if (ext == ".res" || ext == ".ins") files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The file from its TITL line on, as a user would open it.
std::string fromTitl(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string out;
  bool started = false;
  for (const std::string& line : splitLines(content)) {
    started = started || beginsWith(trimText(line), "TITL");
    if (started) out += line + "\n";
  }
  return out;
}

// Appends copies of every held atom shifted by whole cells (the zero shift included, so
// each original has a copy on top of it), as far as the arrays allow.
void repeatOverCells(StructureModel& m, int exp_max) {
  const int shifts[][3] = {{0, 0, 0}, {1, 0, 0}, {-1, 1, 1}};
  for (int kind = kNonH; kind <= kPeak; ++kind) {
    const std::size_t k = static_cast<std::size_t>(kind);
    int& total = kind == kNonH ? m.NonHTotal : kind == kHydrogen ? m.HTotal : m.PeakTotal;
    const int own = total;
    for (const auto& s : shifts) {
      for (int i = 1; i <= own && total + 1 < exp_max; ++i) {
        const std::size_t from = static_cast<std::size_t>(i);
        const std::size_t to = static_cast<std::size_t>(++total);
        double shift[3];
        for (std::size_t axis = 0; axis < 3; ++axis) {
          shift[axis] = s[0] * m.OrthMatrix[0][axis] + s[1] * m.OrthMatrix[1][axis] +
                        s[2] * m.OrthMatrix[2][axis];
        }
        m.CartX[k][to] = m.CartX[k][from] + shift[0];
        m.CartY[k][to] = m.CartY[k][from] + shift[1];
        m.CartZ[k][to] = m.CartZ[k][from] + shift[2];
        if (kind == kNonH) m.NonHSfac[to] = m.NonHSfac[from];
        if (kind == kHydrogen) m.HSfac[to] = m.HSfac[from];
      }
    }
  }
}

class BondsCorpusTest : public testing::InsFileFixture {};

TEST_F(BondsCorpusTest, GridScanEqualsAllPairsOnEveryStructure) {
  const std::vector<fs::path> files = corpusShelxFiles();
  ASSERT_FALSE(files.empty());
  int withBonds = 0;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    if (!openText(file.filename().string(), fromTitl(file)) || ws.model.NonHTotal == 0) continue;
    ++withBonds;
    for (bool repeated : {false, true}) {
      if (repeated) repeatOverCells(ws.model, ws.limits.exp_max);
      for (int value : {11, 20}) {
        BondScanSettings settings{value, value, true, true, ws.limits.con_max};
        BondLists grid, plain;
        EXPECT_EQ(detectBonds(ws.model, settings, grid),
                  testing::detectBondsAllPairs(ws.model, settings, plain));
        ASSERT_TRUE(grid == plain) << "value " << value << (repeated ? " over cells" : "");
        if (!repeated && value == 11) {
          EXPECT_EQ(grid.nonH, ws.crystal.bonds.nonH);  // what the open itself built
        }
      }
    }
  }
  EXPECT_GE(withBonds, 20);
}

}  // namespace
}  // namespace ruvo
