/*
 * Exercises the coordinate exporters (Cartesian text, PDB, fractional XYZ, Gaussian input and
 * fragment files), checking their exact lines, proposed file names and refusals. ExportTest builds
 * a three-atom molecule in a 10 Å cell inside a scratch folder and names the open structure
 * mol.res, so proposed names start from mol_1. A save dialog is answered by queueing a path on the
 * scripted platform before the command runs. The round-trip tests import corpus structures, export
 * them, and read the files back both with gemmi and with this program's own importers.
 */
#include "exchange/coordinate_export.h"

#include <gtest/gtest.h>

#include <gemmi/pdb.hpp>

#include "common/text.h"
#include "common/text_file.h"
#include "edit_fixture.h"
#include "exchange/coordinate_import.h"
#include "exchange/gaussian_export.h"
#include "import_fixture.h"
#include "test_support.h"

namespace ruvo {
namespace {

namespace fs = std::filesystem;

// Reads a written file as lines and flags a failed read together with its path, so a missing file
// shows up as its own failure before the line comparison.
std::vector<std::string> fileLines(const fs::path& path) {
  TextFileRead file = readTextFile(path);
  EXPECT_TRUE(file.ok) << path;
  return file.lines;
}

// A hand-placed molecule in a scratch start folder: C1 and CL1 bonded, H1A on C1.
class ExportTest : public ::testing::Test, public testing::EditFixture {
 protected:
  // Start and last folder both point at the scratch folder, so templates, fragments and exported
  // files land there; the instruction file name supplies the mol stem for proposed names.
  ExportTest() {
    ws.StartFolder = scratch.path();
    ws.LastFolder = scratch.path();
    ws.InsFileName = (scratch.path() / "mol.res").string();
    // SFAC numbers follow this order, so CL is element 3, which CL1 uses below.
    elements({"C", "H", "CL"});
    atom("C1", 1, 1, 2, 3);
    atom("CL1", 3, -1.5, 0.25, 0);
    hydrogen("H1A", 1.5, 2.5);
    // There is one non-H bond, C1 to CL1, and one hydrogen bond, H1A to C1; the PDB test turns
    // these into CONECT records.
    ws.crystal.bonds.nonH = {{1, 2}};
    ws.crystal.bonds.hydrogen = {{1, 1}};
  }
  testing::ScratchFolder scratch;
};

TEST_F(ExportTest, CartesianFile) {
  // The queued answer makes the dialog return a.abc, while the test still checks the name the
  // dialog was offered.
  platform.queue("save", (scratch.path() / "a.abc").string());
  SaveCartesian1Click(ws);
  ASSERT_EQ(platform.dialogs.size(), 1u);
  EXPECT_EQ(platform.dialogs[0].proposedName, "mol_1.abc");
  // One line per atom, non-H before H: the label is padded to 8 columns, then x, y and z follow,
  // each 10 wide with five decimals.
  EXPECT_EQ(fileLines(scratch.path() / "a.abc"),
            (std::vector<std::string>{"C1         1.00000   2.00000   3.00000",
                                      "CL1       -1.50000   0.25000   0.00000",
                                      "H1A        1.50000   2.50000   0.00000"}));
  // The proposed name counts past files that exist.
  scratch.write("mol_1.pdb", "");
  // mol_1.pdb now exists, so the next free number, 2, is proposed.
  EXPECT_EQ(defaultExportName(ws, ".pdb"), scratch.path() / "mol_2.pdb");
}

TEST_F(ExportTest, PdbFileColumnsAndConnections) {
  // Serials run over non-H atoms first and then hydrogens, and the element sits right-justified in
  // the name columns, with Cl keeping its lower case. Each atom gets a CONECT line listing the
  // serials it is bonded to.
  EXPECT_EQ(pdbFileLines(m, ws.crystal.bonds),
            (std::vector<std::string>{"HEADER", "REMARK   1 WRITTEN BY Ruvo2025a",
                                      "HETATM    1  C   UNK  0001       1.000   2.000   3.000",
                                      "HETATM    2 Cl   UNK  0001      -1.500   0.250   0.000",
                                      "HETATM    3  H   UNK  0001       1.500   2.500   0.000",
                                      "CONECT    1    2    3", "CONECT    2    1",
                                      "CONECT    3    1", "END"}));
}

TEST_F(ExportTest, PdbSerialsOfTwelveAtomsAndEightHydrogens) {
  // Clears the fixture's atoms and bonds so the counts below are exactly twelve plus eight.
  m.NonHCount = m.NonHTotal = m.HCount = m.HTotal = 0;
  ws.crystal.bonds = {};
  for (int i = 1; i <= 12; ++i) atom("C" + std::to_string(i), 1, i, 0, 0);
  for (int j = 1; j <= 8; ++j) {
    hydrogen("H" + std::to_string(j), j, 1);
    ws.crystal.bonds.hydrogen.push_back({j, j});
  }
  // Entries 0 and 1 are HEADER and REMARK, 2 to 13 the carbons, and 14 to 21 the hydrogens with
  // serials 13 to 20. One CONECT per atom follows from entry 22, so serial 13 is at 22 + 12 = 34,
  // and END is at 42.
  std::vector<std::string> lines = pdbFileLines(m, ws.crystal.bonds);
  EXPECT_EQ(lines[2].substr(6, 5), "    1");
  EXPECT_EQ(lines[13].substr(6, 5), "   12");
  EXPECT_EQ(lines[14].substr(0, 17), "HETATM   13  H   ");
  // H8 was placed at (8,1,0).
  EXPECT_EQ(lines[21], "HETATM   20  H   UNK  0001       8.000   1.000   0.000");
  EXPECT_EQ(lines[22], "CONECT    1   13");
  EXPECT_EQ(lines[34], "CONECT   13    1");
  EXPECT_EQ(lines[41], "CONECT   20    8");
  EXPECT_EQ(lines[42], "END");
}

TEST_F(ExportTest, XyzFileUsesFractionalCoordinatesOfTheModelAtoms) {
  ws.spaceGroup.symbol = "P21/c";
  ws.spaceGroup.number = 14;
  ++m.NonHTotal;  // a generated copy is not written
  // Fractions are the Å positions over the 10 Å edges, so C1 at (1,2,3) gives 0.1, 0.2, 0.3; the
  // first line holds the cell, the symbol and the group number.
  EXPECT_EQ(
      xyzFileLines(m, ws.spaceGroup),
      (std::vector<std::string>{
          " 10.000000 10.000000 10.000000  90.00000  90.00000  90.00000  P21/c  No.14",
          "C1       0.100000    0.200000    0.300000", "CL1      -0.150000    0.025000    0.000000",
          "H1A       0.150000    0.250000    0.000000"}));
  // An empty symbol is written as a prompt to choose, while the number stays.
  ws.spaceGroup.symbol.clear();
  EXPECT_NE(xyzFileLines(m, ws.spaceGroup)[0].find("  Choose!!  No.14"), std::string::npos);
}

TEST_F(ExportTest, GaussianInputSkipsDuplicatesAndFollowsTheWindow) {
  // head1 and tail1 belong to job 1; the head lines open the .com file.
  scratch.write("gaussian/head1.inf", "%chk=a.chk\n#P B3LYP/6-31G(d) SP\n");
  scratch.write("gaussian/tail1.inf", "");
  // C2 lies sqrt(0.004² + 0.003²) = 0.005 Å from C1, so it is left out of the coordinates.
  atom("C2", 1, 1.004, 2.003, 3);  // 0.005 Å from C1: a duplicate
  // Shows the Gaussian window and writes the deduplicated coordinates to gaussian/coordinates.abc.
  SaveGaussianCom1Click(ws);
  GaussianWindow& window = ws.windows.gaussian;
  EXPECT_TRUE(window.visible);
  EXPECT_EQ(fileLines(scratch.path() / "gaussian" / "coordinates.abc"),
            (std::vector<std::string>{"C1         1.00000   2.00000   3.00000",
                                      "CL1       -1.50000   0.25000   0.00000",
                                      "H1A        1.50000   2.50000   0.00000"}));
  window.charge = -1;
  window.multiplicity = 2;
  window.title = "anion";
  platform.queue("save", (scratch.path() / "a.com").string());
  // The file holds the head lines, a blank, the title, a blank, charge and multiplicity, the
  // coordinates and a closing blank; the export also hides the window.
  ExportGaussian1Click(ws);
  EXPECT_FALSE(window.visible);
  EXPECT_EQ(platform.dialogs.back().proposedName, "mol_1.com");
  EXPECT_EQ(fileLines(scratch.path() / "a.com"),
            (std::vector<std::string>{"%chk=a.chk", "#P B3LYP/6-31G(d) SP", "", "anion", "",
                                      "   -1   2", "C1         1.00000   2.00000   3.00000",
                                      "CL1       -1.50000   0.25000   0.00000",
                                      "H1A        1.50000   2.50000   0.00000", ""}));
}

TEST_F(ExportTest, GaussianJobTemplatesAndEdgeCases) {
  // Choosing job 2 before its templates exist only gives a message.
  SpinEdit3Change(ws, 2);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0],
            "head2.inf and tail2.inf do not exist in your Ruvo/gaussian folder");
  scratch.write("gaussian/head2.inf", "#P HF/STO-3G\n");
  scratch.write("gaussian/tail2.inf", "tail text\n");
  SpinEdit3Change(ws, 2);
  // Row 1, column 0 of each grid holds the template's first line.
  EXPECT_EQ(ws.windows.gaussian.head.cell(1, 0), "#P HF/STO-3G");
  EXPECT_EQ(ws.windows.gaussian.tail.cell(1, 0), "tail text");
  // Only hydrogen atoms: no line for a missing non-H atom.
  m.NonHCount = m.NonHTotal = 0;
  EXPECT_EQ(gaussianCoordinateLines(m),
            std::vector<std::string>{"H1A        1.50000   2.50000   0.00000"});
}

TEST_F(ExportTest, FragmentFile) {
  // Rebuilds the molecule so that C1, the second atom, sits at the origin.
  m.NonHCount = m.NonHTotal = m.HCount = m.HTotal = 0;
  atom("N1", 1, 1, 0, 0);
  atom("C1", 1, 0, 0, 0);
  atom("CL1", 3, -1, 0, 0);
  atom("C2", 1, 0, 1, 0);
  atom("C3", 1, 0, 0, 1);
  for (int j = 1; j <= 4; ++j) hydrogen("H" + std::to_string(j), j, -1);
  ws.CartesianImport = true;
  platform.queue("save", (scratch.path() / "frag.txt").string());
  // A Cartesian import, no generated copies and a non-H atom at the origin (here C1) let the save
  // go ahead; the dialog opens in the fragments subfolder.
  SaveFragment1Click(ws);
  EXPECT_EQ(platform.dialogs.back().folder, scratch.path() / "fragments");
  std::vector<std::string> lines = fileLines(scratch.path() / "frag.txt");
  ASSERT_EQ(lines.size(), 10u);
  // Nine atom lines follow the header, whose first number, 8, is the number of the last line. The
  // origin atom is written first as number 0, and the rest keep model order.
  EXPECT_EQ(lines[0], "8   1");
  EXPECT_EQ(lines[1], "0  C      0.00000      0.00000      0.00000");
  // N1 is written as C because its SFAC number 1 is carbon: the element comes from SFAC, not from
  // the label.
  EXPECT_EQ(lines[2], "1  C      1.00000      0.00000      0.00000");
  EXPECT_EQ(lines[3], "2  CL     -1.00000      0.00000      0.00000");
  // H4 at (4,-1,0) is the ninth atom, number 8.
  EXPECT_EQ(lines[9], "8  H      4.00000     -1.00000      0.00000");
}

TEST_F(ExportTest, FragmentRefusals) {
  struct Case {
    std::function<void()> setUp;
    std::string message;
  };
  // Each case starts from a Cartesian import with two model atoms and breaks one condition.
  // Neither C1 nor CL1 sits at the origin, so the case that changes nothing hits that check.
  const std::vector<Case> cases = {
      {[&] { ws.CartesianImport = false; },
       "Currently, this option is only applicable for jobs initiated by importing cartesian "
       "coordinates!!"},
      {[&] { ++m.NonHTotal; }, "Currently, expanded atoms are not to be saved with this mode!"},
      {[] {},
       "Currently, the atom at the origin should be non-hydrogen atom in the molecule!! Please "
       "check it out and retry!"},
      {[&] { m.NonHTotal = m.NonHCount = 0; },
       "Import Cartesian Coordinatesa and Make Alignment of the Fragment First!"},
  };
  for (const Case& c : cases) {
    ws.CartesianImport = true;
    m.NonHTotal = m.NonHCount = 2;
    c.setUp();
    platform.messages.clear();
    SaveFragment1Click(ws);
    EXPECT_EQ(platform.messages, std::vector<std::string>{c.message});
  }
  // No refusal opens a save dialog.
  EXPECT_TRUE(platform.dialogs.empty());
}

TEST(ExportWithoutAtoms, EveryExportTellsTheUser) {
  testing::EditFixture f;
  // Each export on an empty model stops with the same message before any dialog.
  for (auto command : {SaveCartesian1Click, SavePDB1Click, ExportXYZClick, SaveGaussianCom1Click}) {
    f.platform.messages.clear();
    command(f.ws);
    EXPECT_EQ(
        f.platform.messages,
        std::vector<std::string>{"There are no atoms to save: open or import a structure first."});
  }
  EXPECT_TRUE(f.platform.dialogs.empty());
}

// Exports of real structures read back by this program and by gemmi.
using ExportRoundTrip = testing::ImportFixture;

TEST_F(ExportRoundTrip, PdbOfACorpusStructure) {
  import(CIF1Click, fs::path(RUVO_CORPUS_DIR) / "cif" / "4060308.cif");
  ASSERT_GT(m.NonHCount, 10);
  const fs::path pdb = folder / "out.pdb";
  platform.queue("save", pdb.string());
  // The save is answered with out.pdb in the fixture folder.
  SavePDB1Click(ws);
  // The model is copied right after the save, so the import below cannot change what is compared.
  const StructureModel before = m;

  gemmi::Structure read = gemmi::read_pdb_file(pdb.string());
  ASSERT_EQ(read.models.size(), 1u);
  std::vector<const gemmi::Atom*> atoms;
  for (const gemmi::Chain& chain : read.models[0].chains) {
    for (const gemmi::Residue& residue : chain.residues) {
      for (const gemmi::Atom& atom : residue.atoms) atoms.push_back(&atom);
    }
  }
  // gemmi sees every atom, generated copies included, with non-H atoms before hydrogens; that
  // order maps file atom i back to a kind and an index.
  ASSERT_EQ(static_cast<int>(atoms.size()), before.NonHTotal + before.HTotal);
  for (int i = 1; i <= before.NonHTotal + before.HTotal; ++i) {
    const bool h = i > before.NonHTotal;
    const std::size_t k = h ? 2 : 1, n = static_cast<std::size_t>(h ? i - before.NonHTotal : i);
    const gemmi::Atom& atom = *atoms[static_cast<std::size_t>(i - 1)];
    // PDB keeps three decimals, so 0.0005 is half of the last digit.
    EXPECT_NEAR(atom.pos.x, before.CartX[k][n], 0.0005);
    EXPECT_NEAR(atom.pos.z, before.CartZ[k][n], 0.0005);
    const std::string symbol = h ? "H" : before.ElemSymbol[before.NonHSfac[n]];
    // gemmi's element name is upper-cased to match the SFAC symbol; hydrogens are checked by kind.
    EXPECT_EQ(upperText(atom.element.name()), symbol) << i;
  }

  platform.messages.clear();
  import(PDB1Click, pdb);
  EXPECT_TRUE(platform.messages.empty());
  // The PDB import makes every written atom a model atom, so its count equals the old total.
  ASSERT_EQ(m.NonHCount, before.NonHTotal);
  ASSERT_EQ(m.HCount, before.HTotal);
  for (int i = 1; i <= m.NonHCount; ++i) {
    const std::size_t n = static_cast<std::size_t>(i);
    EXPECT_EQ(m.ElemSymbol[m.NonHSfac[n]], before.ElemSymbol[before.NonHSfac[n]]);
    // The PDB importer holds Å in a 1 Å cube, so its fraction equals the old Cartesian y.
    EXPECT_NEAR(m.FracY[1][n], before.CartY[1][n], 0.0005);
  }
}

TEST_F(ExportRoundTrip, XyzThroughXyzCoordinates) {
  import(CIF1Click, fs::path(RUVO_CORPUS_DIR) / "cif" / "1000002.cif");
  ASSERT_GT(m.NonHCount, 0);
  const StructureModel before = m;
  platform.queue("save", (folder / "out.xyz").string());
  ExportXYZClick(ws);
  platform.messages.clear();
  import(XYZFree1Click, folder / "out.xyz");
  EXPECT_TRUE(platform.messages.empty()) << platform.messages[0];
  // The XYZ header carries the cell, so b and beta come back as written.
  EXPECT_NEAR(m.CellB, before.CellB, 1e-6);
  EXPECT_NEAR(m.CellBeta, before.CellBeta, 1e-5);
  ASSERT_EQ(m.NonHCount, before.NonHCount);
  ASSERT_EQ(m.HCount, before.HCount);
  for (int i = 1; i <= m.NonHCount; ++i) {
    const std::size_t n = static_cast<std::size_t>(i);
    EXPECT_EQ(m.NonHLabel[n], before.NonHLabel[n]);
    // XYZ keeps six decimals, so 5e-7 is half of the last digit.
    EXPECT_NEAR(m.FracX[1][n], before.FracX[1][n], 5e-7);
    EXPECT_NEAR(m.FracZ[1][n], before.FracZ[1][n], 5e-7);
  }
}

}  // namespace
}  // namespace ruvo
