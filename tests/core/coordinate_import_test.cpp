/*
 * Tests the coordinate importers for CIF, fractional XYZ, Cartesian ABC/XYZ, PDB and FDAT, along
 * with the rule that takes an element symbol from a label. Each import runs the menu command
 * through the fixture's import helper, and the results are read from the model: cell, counts,
 * labels, fractions, elements and parameters. A failing file must leave the structure opened
 * before it untouched, and its message must name the file and, where known, the line. Corpus files
 * are imported in bulk, and CIFs are cross-checked against gemmi's reading of the same file.
 */
#include "exchange/coordinate_import.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <gemmi/cif.hpp>

#include "common/text.h"
#include "common/text_file.h"
#include "import_fixture.h"

namespace ruvo {
namespace {

namespace fs = std::filesystem;
using testing::ImportFixture;

TEST(ElementOfLabel, FollowsTheLabelRules) {
  // The symbol is the leading letters up to a digit or parenthesis, kept in the label's case, so
  // CA1 gives CA; an empty label gives an empty symbol.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"C1", "C"}, {"Cl1", "Cl"}, {"H1A", "H"}, {"N(1)", "N"}, {"CA1", "CA"}, {"O", "O"}, {"", ""}};
  for (const auto& [label, symbol] : cases) EXPECT_EQ(elementSymbolOfLabel(label), symbol) << label;
}

using CifImportTest = ImportFixture;

// Label not the first column, data names sharing a line, no occupancy column, a quoted
// value and an anisotropic loop right after the atom sites.
constexpr const char* kSmallCif = R"(data_small
_cell_length_a 10.1234(5)
_cell_length_b 11
_cell_length_c 12.5
_cell_angle_alpha 90 _cell_angle_beta 101.5(2) _cell_angle_gamma 90
_cell_formula_units_Z 0
loop_
_atom_site_type_symbol _atom_site_label
_atom_site_fract_x _atom_site_fract_y _atom_site_fract_z
C C1 0.1(1) 0.2 0.3
C 'C2' 0.2 0.2 0.3
Cl Cl1 0.3 0.2 0.3
H H1A 0.1 0.3 0.3
N N(1) 0.5 0.5 0.5
H H1B 0.1 0.35 0.3
loop_
_atom_site_aniso_label
_atom_site_aniso_U_11
C1 0.01
)";

TEST_F(CifImportTest, ReadsCellAndAtomSitesOfAnyLoopLayout) {
  fs::path cif = writeFile("small.cif", kSmallCif);
  import(CIF1Click, cif);
  ASSERT_TRUE(platform.messages.empty()) << platform.messages[0];
  // The uncertainty in parentheses is dropped: 10.1234(5) reads as 10.1234.
  EXPECT_DOUBLE_EQ(m.CellA, 10.1234);
  EXPECT_DOUBLE_EQ(m.CellBeta, 101.5);
  // A Z of 0 in the file is not kept; the model ends up with 2.
  EXPECT_EQ(m.CellZ, 2);
  // C1, C2, Cl1 and N(1) are non-H atoms and H1A and H1B are hydrogens, each kept in file order
  // within its kind.
  ASSERT_EQ(m.NonHCount, 4);
  ASSERT_EQ(m.HCount, 2);
  EXPECT_EQ(m.NonHTotal, 4);
  EXPECT_EQ(m.IsoCount, 4);
  EXPECT_EQ(m.NonHLabel[2], "C2");
  EXPECT_EQ(m.NonHLabel[4], "N(1)");
  EXPECT_EQ(m.HLabel[2], "H1B");
  // Index 1 is the non-H array and index 2 the hydrogen array.
  EXPECT_DOUBLE_EQ(m.FracX[1][1], 0.1);
  EXPECT_DOUBLE_EQ(m.FracY[2][2], 0.35);
  EXPECT_DOUBLE_EQ(m.NonHSof[1], 1.0);
  // Every non-H atom counts as isotropic with 0.05, and C1's 0.01 from the anisotropic loop is not
  // taken.
  EXPECT_DOUBLE_EQ(m.NonHU11[1], 0.05);
  EXPECT_DOUBLE_EQ(m.HUiso[1], 0.05);
  // Occupancy is stored with parameter code 10, while x has code 0.
  EXPECT_EQ(m.ParamCode[1][1][kParamSof], 10);
  EXPECT_EQ(m.ParamCode[1][1][kParamX], 0);
  // Elements in order of first appearance, counted per atom.
  ASSERT_EQ(m.ElementCount, 4);
  const std::vector<std::string> symbols = {"C", "CL", "H", "N"};
  // Units count atoms per element: two C, one Cl, two H and one N.
  const std::vector<double> units = {2, 1, 2, 1};
  for (std::size_t e = 1; e <= 4; ++e) {
    EXPECT_EQ(m.ElemSymbol[e], symbols[e - 1]);
    EXPECT_EQ(m.ElemUnit[e], units[e - 1]);
  }
  // Cl1, the third non-H atom, points at element 2, CL.
  EXPECT_EQ(m.NonHSfac[3], 2);
  EXPECT_GT(m.ElemRadius[2], 0.9);  // chlorine's radius from the element table
  // The import takes over the file name and its lines, moves the working directory to the file's
  // folder and builds bonds.
  EXPECT_EQ(ws.InsFileName, cif.string());
  EXPECT_FALSE(ws.CartesianImport);
  EXPECT_EQ(ws.FileBuffer[0], "data_small");
  EXPECT_EQ(fs::current_path(), folder);
  EXPECT_FALSE(ws.crystal.bonds.nonH.empty() && ws.crystal.bonds.hydrogen.empty());
}

TEST_F(CifImportTest, OccupancyIsReadAndUnknownValuesCountAsFull) {
  import(CIF1Click, writeFile("occ.cif", R"(data_o
_cell_length_a 5 _cell_length_b 5 _cell_length_c 5
_cell_angle_alpha 90 _cell_angle_beta 90 _cell_angle_gamma 90
_cell_formula_units_Z 4
loop_
_atom_site_label _atom_site_fract_x _atom_site_fract_y _atom_site_fract_z _atom_site_occupancy
O1 0 0 0 0.5(1)
O2 0.5 0.5 0.5 ?
)"));
  ASSERT_EQ(m.NonHCount, 2);
  // 0.5(1) drops its uncertainty, and '?' gives full occupancy.
  EXPECT_DOUBLE_EQ(m.NonHSof[1], 0.5);
  EXPECT_DOUBLE_EQ(m.NonHSof[2], 1.0);
  EXPECT_EQ(m.CellZ, 4);
}

TEST_F(CifImportTest, BadFilesLeaveTheOpenStructureAlone) {
  // Opens a one-atom structure (C1 in a 10 Å cell) that each bad import must leave as it was.
  openInstructionFile();
  const std::string insName = ws.InsFileName;
  const std::vector<std::string> buffer = ws.FileBuffer;
  const std::string cell = "_cell_length_a 5 _cell_length_b 5 _cell_length_c 5\n";
  const std::string angles = "_cell_angle_alpha 90 _cell_angle_beta 90 _cell_angle_gamma 90\n";
  const std::string sites =
      "loop_\n_atom_site_label _atom_site_fract_x _atom_site_fract_y _atom_site_fract_z\n";
  struct Case {
    std::string content, message;
  };
  // Each case has one fault: a missing cell edge, a non-numeric coordinate, a data name given
  // twice (so the parser rejects the file), only Cartesian coordinates, no atom loop, a zero
  // angle, or a label with no element.
  const std::vector<Case> cases = {
      {"data_a\n_cell_length_a 5 _cell_length_c 5\n" + angles + sites + "C1 0 0 0\n",
       "The cell item _cell_length_b is missing."},
      {"data_a\n" + cell + angles + sites + "C1 0 x 0\n",
       ", line 4: 'x' is not a number (_atom_site_fract_y of the atom C1)."},
      {"data_a\n" + cell + angles + "_cell_length_a 7\n" + sites + "C1 0 0 0\n",
       "The file cannot be read as CIF"},
      {"data_a\n" + cell + angles + "loop_\n_atom_site_label _atom_site_Cartn_x\nC1 0\n",
       "The atom sites have no fractional coordinates (_atom_site_fract_x)."},
      {"data_a\n" + cell + angles, "The file has no atom sites (_atom_site_label)."},
      {"data_a\n" + cell + "_cell_angle_alpha 0 _cell_angle_beta 90 _cell_angle_gamma 90\n" +
           sites + "C1 0 0 0\n",
       "is not a cell"},
      {"data_a\n" + cell + angles + sites + "Xx1 0 0 0\n",
       "no atom of the file could be matched with an element"},
  };
  for (const Case& c : cases) {
    platform.messages.clear();
    fs::path bad = writeFile("bad.cif", c.content);
    import(CIF1Click, bad);
    ASSERT_EQ(platform.messages.size(), 1u) << c.content;
    // Every message names the file and then the specific reason.
    EXPECT_NE(platform.messages[0].find(bad.string()), std::string::npos) << platform.messages[0];
    EXPECT_NE(platform.messages[0].find(c.message), std::string::npos) << platform.messages[0];
    EXPECT_EQ(ws.InsFileName, insName);
    EXPECT_EQ(ws.FileBuffer, buffer);
    EXPECT_EQ(m.NonHCount, 1);
    EXPECT_EQ(m.NonHLabel[1], "C1");
    EXPECT_DOUBLE_EQ(m.CellA, 10);
  }
}

TEST_F(CifImportTest, LabelsWithoutElementAreLeftOutAndNamed) {
  import(CIF1Click, writeFile("q.cif", R"(data_q
_cell_length_a 5 _cell_length_b 5 _cell_length_c 5
_cell_angle_alpha 90 _cell_angle_beta 90 _cell_angle_gamma 90
loop_
_atom_site_label _atom_site_fract_x _atom_site_fract_y _atom_site_fract_z
C1 0 0 0
Q1 0.5 0.5 0.5
)"));
  // Q1 matches no element, so only C1 is kept and the message lists Q1 as left out.
  EXPECT_EQ(m.NonHCount, 1);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_NE(platform.messages[0].find("left out"), std::string::npos);
  EXPECT_NE(platform.messages[0].find("Q1"), std::string::npos);
}

// Every corpus CIF imports; the cell and the atom sites agree with gemmi's own reading.
TEST_F(CifImportTest, CorpusFilesAgreeWithGemmi) {
  // Each file runs under its own trace, so a failure names the file.
  for (const auto& entry : fs::directory_iterator(fs::path(RUVO_CORPUS_DIR) / "cif")) {
    SCOPED_TRACE(entry.path().filename().string());
    platform.messages.clear();
    import(CIF1Click, entry.path());
    gemmi::cif::Document doc;
    gemmi::cif::pegtl::file_input<> in(entry.path().string());
    gemmi::cif::parse_input(doc, in);  // tolerates data names without a value
    const gemmi::cif::Block* block = nullptr;
    for (gemmi::cif::Block& b : doc.blocks) {
      // The first block that has an atom-site label loop is used.
      if (!block && b.find_values("_atom_site_label").item()) block = &b;
    }
    ASSERT_NE(block, nullptr);
    // Drops the uncertainty in parentheses before converting, as the importer does.
    auto number = [](const std::string& raw) {
      return std::stod(gemmi::cif::as_string(raw).substr(0, raw.find('(')));
    };
    EXPECT_DOUBLE_EQ(m.CellA, number(*block->find_value("_cell_length_a")));
    EXPECT_DOUBLE_EQ(m.CellGamma, number(*block->find_value("_cell_angle_gamma")));
    gemmi::cif::Table sites = const_cast<gemmi::cif::Block*>(block)->find(
        "_atom_site_", {"label", "fract_x", "fract_y", "fract_z"});
    int left = 0;
    // A left-out message starts with the number of dropped sites, which stoi reads, so kept plus
    // dropped must equal gemmi's site count.
    if (!platform.messages.empty()) left = std::stoi(platform.messages.back());
    EXPECT_EQ(m.NonHCount + m.HCount + left, static_cast<int>(sites.length()));
    // The n-th non-H atom is the n-th site whose label is not a hydrogen's.
    int nonH = 0;
    for (gemmi::cif::Table::Row row : sites) {
      const std::string label = gemmi::cif::as_string(row[0]);
      if (upperText(elementSymbolOfLabel(label)) == "H") continue;
      // The walk stops after the last non-H atom, or at the first model label that differs from
      // the file label cut to 8 characters; until then z must match exactly.
      if (++nonH > m.NonHCount) break;
      if (m.NonHLabel[static_cast<std::size_t>(nonH)] != cutText(label, 8)) break;
      EXPECT_DOUBLE_EQ(m.FracZ[1][static_cast<std::size_t>(nonH)], number(row[3])) << label;
    }
    EXPECT_GT(m.NonHCount, 0);
  }
}

using OtherImportTest = ImportFixture;

TEST_F(OtherImportTest, FractionalXyzFile) {
  import(XYZFree1Click, writeFile("a.xyz", "10 11 12 90 100 90\nC1 0.1 0.2 0.3\n\n"));
  ASSERT_TRUE(platform.messages.empty()) << platform.messages[0];
  ASSERT_EQ(m.NonHCount, 1);
  // The first line gives a, b, c and the three angles, each later line a label and fractions; a
  // trailing blank line is accepted.
  EXPECT_DOUBLE_EQ(m.CellBeta, 100);
  EXPECT_DOUBLE_EQ(m.CellC, 12);
  // The file gives no Z, and the model holds 4.
  EXPECT_EQ(m.CellZ, 4);
  EXPECT_DOUBLE_EQ(m.FracZ[1][1], 0.3);
  EXPECT_EQ(m.ElemSymbol[1], "C");
}

TEST_F(OtherImportTest, CartesianFileHoldsAngstromInAUnitCube) {
  import(ABCFree1Click, writeFile("a.abc", "O1 1.5 0.0 0.0\nH1\t2.0\t0.5\t0\n"));
  ASSERT_TRUE(platform.messages.empty()) << platform.messages[0];
  ASSERT_EQ(m.NonHCount, 1);
  ASSERT_EQ(m.HCount, 1);
  // The ABC import uses a 1 Å cube with right angles, so fractions equal Å and the
  // orthogonalisation matrix is the identity; fields may be split by tabs.
  EXPECT_DOUBLE_EQ(m.CellA, 1);
  EXPECT_DOUBLE_EQ(m.CellGamma, 90);
  EXPECT_DOUBLE_EQ(m.FracX[1][1], 1.5);
  EXPECT_NEAR(m.OrthMatrix[0][0], 1, 1e-12);
  EXPECT_NEAR(m.OrthMatrix[1][1], 1, 1e-12);
  EXPECT_TRUE(ws.CartesianImport);
}

TEST_F(OtherImportTest, PdbReadsFixedColumnsOfAtomRecordsUpToTer) {
  const std::string pdb =
      "HEADER    TEST\n"
      "CRYST1   10.000   10.000   10.000  90.00  90.00  90.00 P 1           1\n"
      "HETATM    1  C1          1       1.000   2.000   3.000\n"
      "ATOM      2  CA  ALA A   1     -10.123-200.456 300.789  1.00  0.00           C\n"
      "HETATM    3 CL1  UNK A   1       0.000   0.000   1.750  1.00  0.00          CL\n"
      "TER\n"
      "HETATM    4  O   HOH A   1       5.000   5.000   5.000\n";
  import(PDB1Click, writeFile("a.pdb", pdb));
  ASSERT_TRUE(platform.messages.empty()) << platform.messages[0];
  // TER ends the reading, so the water after it is not counted.
  ASSERT_EQ(m.NonHCount, 3);
  EXPECT_EQ(m.NonHLabel[1], "C1");
  // Although CRYST1 gives 10 Å, the fractions hold the Å values: x 1.000 reads as 1.
  EXPECT_DOUBLE_EQ(m.FracX[1][1], 1);
  EXPECT_DOUBLE_EQ(m.FracZ[1][1], 3);
  // The element columns decide: CA is an alpha carbon here, not calcium.
  EXPECT_EQ(m.NonHLabel[2], "CA");
  EXPECT_EQ(m.ElemSymbol[m.NonHSfac[2]], "C");
  // Fields are read by column, so -10.123-200.456 splits into x and y without a space between
  // them.
  EXPECT_DOUBLE_EQ(m.FracY[1][2], -200.456);
  EXPECT_EQ(m.ElemSymbol[m.NonHSfac[3]], "CL");
  EXPECT_TRUE(ws.CartesianImport);
}

TEST_F(OtherImportTest, BadLinesAreNamedAndNothingChanges) {
  openInstructionFile();
  struct Case {
    void (*command)(Workspace&);
    std::string name, content, message;
  };
  // The message must start with the path and the line number. c.xyz is a standard XYZ whose count
  // line the fractional reader rejects; the Cartesian reader rejects e.xyz, which announces 4
  // atoms and holds one.
  const std::vector<Case> cases = {
      {XYZFree1Click, "b.xyz", "10 11 12 90 100 90\nC1 0.1 zz 0.3\n", ", line 2: "},
      {XYZFree1Click, "c.xyz", "3\ncomment\nC 0 0 0\n", ", line 1: The first line must hold"},
      {ABCFree1Click, "d.abc", "C1 0 0 0\nC2 0 0\n", ", line 2: An atom line needs"},
      {ABCFree1Click, "e.xyz", "4\ncomment\nC 0 0 0\n", ", line 1: The file announces 4"},
      {PDB1Click, "f.pdb", "ATOM      1  C1  UNK     1       1.000   2.000\n", ", line 1: "},
      {PDB1Click, "g.pdb", "ATOM      1  C1  UNK     1       1.000   2.0x0   3.000\n",
       ", line 1: "},
  };
  for (const Case& c : cases) {
    platform.messages.clear();
    fs::path bad = writeFile(c.name, c.content);
    import(c.command, bad);
    ASSERT_EQ(platform.messages.size(), 1u) << c.name;
    EXPECT_EQ(platform.messages[0].rfind(bad.string() + c.message, 0), 0u) << platform.messages[0];
    // The structure opened before stays: one atom, the old file lines and the old name.
    EXPECT_EQ(m.NonHCount, 1);
    EXPECT_EQ(ws.FileBuffer[0], "TITL open");
    EXPECT_NE(ws.InsFileName.find("open.ins"), std::string::npos);
  }
}

TEST_F(OtherImportTest, CorpusCoordinateFiles) {
  struct Case {
    void (*command)(Workspace&);
    std::string file;
    int atoms;
  };
  // The Cartesian reader also takes the corpus .xyz files that start with a count line; totals are
  // non-H plus H.
  const std::vector<Case> cases = {
      {PDB1Click, "00T_ideal_het.pdb", 22},
      {PDB1Click, "1orc.pdb", 500},
      {PDB1Click, "HEM.pdb", 75},
      {PDB1Click, "grade-PFA.pdb", 57},
      {ABCFree1Click, "mohrs_salt_IAM.xyz", 20},
      {ABCFree1Click, "test3d.xyz", 25},
      {ABCFree1Click, "test_crambin.xyz", 642},
      {ABCFree1Click, "test_molecule.xyz", 5},
  };
  for (const Case& c : cases) {
    platform.messages.clear();
    import(c.command, fs::path(RUVO_CORPUS_DIR) / "other" / c.file);
    EXPECT_TRUE(platform.messages.empty()) << c.file << ": " << platform.messages[0];
    EXPECT_EQ(m.NonHCount + m.HCount, c.atoms) << c.file;
  }
}

TEST_F(OtherImportTest, FdatCellAtomBlocksAndSpaceGroup) {
  // The second line holds fixed-width integer fields with implied decimals (9512 becomes 95.12°
  // and 12000 becomes 120°), then the space-group number 14 and its symbol.
  const std::string line2 =
      "123456 98765 15000  9000  9512 12000" + std::string(24, ' ') + " 14P21/c";
  // Atoms come up to three per line, each a label and three five-digit fractions: 12345 reads as
  // 0.12345.
  const std::string atoms =
      "C1       12345 23456 34567 C2       45678 56789 67890 O1       11111 22222 33333\n"
      "N1       50000 50000 50000\n";
  import(FDAT1Click,
         writeFile("a.fdat", "#FDAT header\n" + line2 + "\nSTART\n" + atoms + "END\nC9 1 1 1\n"));
  // Only lines between START and END are read, so C9 after END is not imported.
  ASSERT_TRUE(platform.messages.empty()) << platform.messages[0];
  EXPECT_DOUBLE_EQ(m.CellA, 12.3456);
  EXPECT_DOUBLE_EQ(m.CellB, 9.8765);
  EXPECT_DOUBLE_EQ(m.CellC, 15);
  EXPECT_DOUBLE_EQ(m.CellAlpha, 90);
  EXPECT_DOUBLE_EQ(m.CellBeta, 95.12);
  EXPECT_DOUBLE_EQ(m.CellGamma, 120);
  ASSERT_EQ(m.NonHCount, 4);
  EXPECT_EQ(m.NonHLabel[3], "O1");
  EXPECT_DOUBLE_EQ(m.FracX[1][1], 0.12345);
  EXPECT_DOUBLE_EQ(m.FracZ[1][3], 0.33333);
  EXPECT_EQ(m.NonHLabel[4], "N1");
  // FDAT holds fractions, so it does not count as a Cartesian import.
  EXPECT_FALSE(ws.CartesianImport);
}

}  // namespace
}  // namespace ruvo
