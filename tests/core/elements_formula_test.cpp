/*
 * Tests the element table read from elems.inf and the chemical formula window. ElementsTest writes
 * its own table into a scratch start folder, then checks how rows are matched to the model's
 * element symbols, how cell edits change radii, colours and bonds, and that the shipped table
 * covers each element with plausible numbers. FormulaTest builds a cubic cell of edge 10 with C, H
 * and O, SFAC and UNIT lines and a five-row table, then checks formula weight, shares and density,
 * and how typed counts and added or deleted elements rewrite UNIT and SFAC.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/commands.h"
#include "common/text.h"
#include "common/text_file.h"
#include "crystal/bonds.h"
#include "crystal/elements.h"
#include "crystal/formula.h"
#include "crystal/geometry.h"
#include "crystal_fixture.h"
#include "test_support.h"

namespace ruvo {
namespace {

using testing::CrystalTest;

class ElementsTest : public CrystalTest {
 protected:
  // The start folder is the scratch folder, so table() writes the elems.inf that LoadElemsInfClick
  // reads.
  ElementsTest() { ws.StartFolder = scratch.path(); }
  void table(const std::string& content) { scratch.write("elems.inf", content); }
  testing::ScratchFolder scratch;
};

TEST_F(ElementsTest, TheTableIsReadAndMatchedBySpelling) {
  table(
      "H\tH\th\t1.008\t0.8\t16777215\n"
      "C\tc\tC\t12.011\t0.77\t0\n"
      "Cl\tCL\tcl\t35.45\t1.02\t2092830\textra\n"
      "Cl\tCL\tcl\t35.5\t0.99\t5\n"
      "N\tN\n");
  ASSERT_TRUE(LoadElemsInfClick(ws));
  const StringGrid& grid = ws.windows.elements.table;
  // Five data rows below the header row make six, and the extra seventh column of row 3 is kept in
  // the grid.
  EXPECT_EQ(grid.row(0), elementTableHeader());
  EXPECT_EQ(grid.rowCount(), 6);
  EXPECT_EQ(grid.cell(3, 6), "extra");            // kept, never used
  EXPECT_DOUBLE_EQ(ws.model.ElemRadius[0], 0.8);  // row 1 gives the peak radius

  element("c", 0);
  element("cl", 0);
  element("Xx", 0.5, 7);  // in no row: keeps what it had
  element("N", 0);        // a row without numbers
  // AssignRadius matches model symbols against the table's spellings: c finds the C row, cl finds
  // both Cl rows, and the later of those rows wins.
  AssignRadius(ws);
  const StructureModel& m = ws.model;
  EXPECT_EQ(m.ElemSymbol[1], "C");
  EXPECT_DOUBLE_EQ(m.ElemWeight[1], 12.011);
  EXPECT_DOUBLE_EQ(m.ElemRadius[1], 0.77);
  EXPECT_EQ(m.ElemSymbol[2], "CL");
  EXPECT_DOUBLE_EQ(m.ElemWeight[2], 35.5);  // the later of two matching rows
  EXPECT_DOUBLE_EQ(m.ElemRadius[2], 0.99);
  EXPECT_EQ(m.ElemColor[2], 5);
  EXPECT_EQ(m.ElemSymbol[3], "Xx");
  EXPECT_DOUBLE_EQ(m.ElemRadius[3], 0.5);
  // A symbol that no row spells keeps its radius and weight, while a matching row without numbers
  // gives radius 0.
  EXPECT_DOUBLE_EQ(m.ElemWeight[3], 7);
  EXPECT_EQ(m.ElemRadius[4], 0);
}

TEST_F(ElementsTest, AMissingTableEndsTheProgram) {
  EXPECT_FALSE(LoadElemsInfClick(ws));
  // Without elems.inf the load fails, shows one message and asks the program to quit.
  EXPECT_EQ(platform.messages, (std::vector<std::string>{"elems.inf file does not exits!"}));
  EXPECT_TRUE(platform.quitRequested);
}

TEST_F(ElementsTest, TheTableWindowEditsAddsAndSaves) {
  table("H\tH\th\t1.008\t0.8\t16777215\nC\tC\tc\t12.011\t0.77\t0\n");
  ASSERT_TRUE(LoadElemsInfClick(ws));
  element("C", 0);
  AssignRadius(ws);
  atom(kNonH, "C1", 1, 0, 0, 0);
  atom(kNonH, "C2", 1, 1.6, 0, 0);
  atom(kPeak, "", 0, 0, 1.6, 0);
  DetectConnection(ws);
  // One peak–atom bond exists before the radii change, so its loss after Apply shows that the
  // bonds were rebuilt.
  ASSERT_EQ(ws.crystal.bonds.peakAtom.size(), 1u);

  // The colour cell asks for a colour and re-matches at once.
  platform.queue("color", "255");
  // Row 2 column 5 is C's colour cell: choosing 255 writes the cell and at once gives element 1
  // colour 255, and a cancelled choice leaves the cell as it was.
  elementTableSelect(ws, 2, 5);
  EXPECT_EQ(ws.windows.elements.table.cell(2, 5), "255");
  EXPECT_EQ(ws.model.ElemColor[1], 255);
  platform.queue("cancel");
  elementTableSelect(ws, 2, 5);
  EXPECT_EQ(ws.windows.elements.table.cell(2, 5), "255");

  // Apply on row 1's radius changes the peak radius and rebuilds the bonds.
  elementTableSelect(ws, 1, 4);
  EXPECT_EQ(ws.windows.elements.editText, "0.8");
  ws.windows.elements.editText = "0.3";
  elementTableApply(ws);
  // Row 1's radius is the one used for peaks, so 0.3 becomes ElemRadius[0].
  EXPECT_DOUBLE_EQ(ws.model.ElemRadius[0], 0.3);
  EXPECT_TRUE(ws.crystal.bonds.peakAtom.empty());
  // Apply on C's radius: 0.7 still bonds the pair at 1.6, 0.72 does not... 0.72 × 2.2 = 1.584.
  elementTableSelect(ws, 2, 4);
  ws.windows.elements.editText = "0.72";
  elementTableApply(ws);
  EXPECT_TRUE(ws.crystal.bonds.nonH.empty());
  ws.windows.elements.editText = "big";
  EXPECT_THROW(elementTableApply(ws), CommandError);
  // Text that is not a number throws, and the cell keeps its last good value.
  EXPECT_EQ(ws.windows.elements.table.cell(2, 4), "0.72");

  elementTableAdd(ws);
  EXPECT_EQ(ws.windows.elements.table.row(3),
            (std::vector<std::string>{"NewElm1", "NewElm2", "NewElm3", "200", "1.2", "0"}));
  elementTableSave(ws);
  // Saving writes the data rows tab-separated, one per line, without the header and with the
  // edited radii and colour.
  EXPECT_EQ(scratch.read("elems.inf"),
            "H\tH\th\t1.008\t0.3\t16777215\nC\tC\tc\t12.011\t0.72\t255\n"
            "NewElm1\tNewElm2\tNewElm3\t200\t1.2\t0\n");
}

// The table we ship: every element from H to Cm and D, three spellings each, sensible
// numbers, and radii that bond what chemists call bonded with the factor 1.1.
TEST_F(ElementsTest, TheShippedTableCoversTheElementsAndBondsSensibly) {
  testing::seedStartFolder(scratch.path());
  ASSERT_TRUE(LoadElemsInfClick(ws));
  const StringGrid& t = ws.windows.elements.table;
  const std::vector<std::string> symbols = {
      "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si",
      "P",  "S",  "Cl", "Ar", "K",  "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni",
      "Cu", "Zn", "Ga", "Ge", "As", "Se", "Br", "Kr", "Rb", "Sr", "Y",  "Zr", "Nb", "Mo",
      "Tc", "Ru", "Rh", "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te", "I",  "Xe", "Cs", "Ba",
      "La", "Ce", "Pr", "Nd", "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb",
      "Lu", "Hf", "Ta", "W",  "Re", "Os", "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po",
      "At", "Rn", "Fr", "Ra", "Ac", "Th", "Pa", "U",  "Np", "Pu", "Am", "Cm", "D"};
  const int background = 3153950;
  // Colours are read with red in the low byte, green next and blue above, weighted by the Rec. 709
  // luminance factors; each element's colour must differ from the background's luminance by more
  // than 50.
  auto luminance = [](int bgr) {
    return 0.2126 * (bgr & 255) + 0.7152 * ((bgr >> 8) & 255) + 0.0722 * ((bgr >> 16) & 255);
  };
  for (const std::string& symbol : symbols) {
    int found = 0;
    for (int r = 1; r < t.rowCount(); ++r) {
      if (t.cell(r, 0) != symbol) continue;
      found = r;
      EXPECT_EQ(t.cell(r, 1), upperText(symbol));
      std::string lower = symbol;
      for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      EXPECT_EQ(t.cell(r, 2), lower);
    }
    ASSERT_GT(found, 0) << symbol;
    const double weight = *parseNumber(t.cell(found, 3));
    const double radius = *parseNumber(t.cell(found, 4));
    const int color = static_cast<int>(*parseInteger(t.cell(found, 5)));
    // symbol refers into symbols, so the pointer difference is its index and z runs from 1 for H
    // to 96 for Cm, while D counts as 1.
    const double z = symbol == "D" ? 1 : static_cast<double>(&symbol - &symbols[0] + 1);
    EXPECT_GE(weight, z) << symbol;
    // The weight must lie between z and 2.7 z, and the radius between 0.2 and 2.7.
    EXPECT_LE(weight, 2.7 * z) << symbol;
    EXPECT_GT(radius, 0.2) << symbol;
    EXPECT_LT(radius, 2.7) << symbol;
    EXPECT_GT(std::fabs(luminance(color) - luminance(background)), 50) << symbol;
  }
  EXPECT_EQ(t.cell(1, 0), "H");
  for (auto [symbol, weight] : {std::pair{"H", "1.008"},
                                {"C", "12.011"},
                                {"N", "14.007"},
                                {"O", "15.999"},
                                {"S", "32.06"},
                                {"Cl", "35.45"}}) {
    for (int r = 1; r < t.rowCount(); ++r) {
      if (t.cell(r, 0) == symbol) {
        EXPECT_EQ(t.cell(r, 3), weight);
      }
    }
  }
  EXPECT_NEAR(ws.model.ElemRadius[0], 0.8, 0.05);

  struct Pair {
    std::string a, b;
    double distance;
    bool bonded;
  };
  const std::vector<Pair> pairs = {
      {"C", "C", 1.54, true},  {"C", "C", 1.20, true},   {"C", "O", 1.43, true},
      {"C", "N", 1.47, true},  {"C", "Cl", 1.77, true},  {"C", "Br", 1.94, true},
      {"C", "I", 2.14, true},  {"C", "S", 1.82, true},   {"P", "O", 1.60, true},
      {"Si", "O", 1.64, true}, {"Cu", "N", 2.02, true},  {"Fe", "O", 2.10, true},
      {"Zn", "O", 2.10, true}, {"Ni", "O", 2.08, true},  {"Na", "O", 2.42, true},
      {"K", "O", 2.85, true},  {"Pt", "Cl", 2.31, true}, {"Gd", "O", 2.45, true},
      {"U", "O", 2.40, true},  {"C", "C", 2.50, false},  {"C", "C", 3.40, false},
      {"O", "O", 2.60, false}, {"N", "O", 2.90, false},  {"Cl", "Cl", 3.30, false},
      {"C", "H", 1.09, true},  {"O", "H", 0.98, true},   {"O", "H", 1.80, false},
      {"N", "H", 2.00, false},
  };
  // Returns the radius of the last row with that symbol, or 0 when no row has it.
  auto radiusOf = [&](const std::string& symbol) {
    double r = 0;
    for (int row = 1; row < t.rowCount(); ++row) {
      if (t.cell(row, 0) == symbol) r = *parseNumber(t.cell(row, 4));
    }
    return r;
  };
  for (const Pair& p : pairs) {
    EXPECT_EQ(withinBond(p.distance, 11, radiusOf(p.a), radiusOf(p.b)), p.bonded)
        << p.a << "-" << p.b << " " << p.distance;
  }
}

class FormulaTest : public CrystalTest {
 protected:
  FormulaTest() {
    StructureModel& m = ws.model;
    m.CellA = m.CellB = m.CellC = 10;
    m.CellAlpha = m.CellBeta = m.CellGamma = 90;
    m.CellZ = 4;
    // A cubic cell of edge 10 with Z 4 gives volume 1000, and the element counts 24, 36 and 4
    // equal those on the UNIT line at row 2.
    BuildOrthoMatrix(m);
    element("C", 0.77, 12.011, 24);
    element("H", 0.8, 1.008, 36);
    element("O", 0.66, 15.999, 4);
    command("TITL formula");
    command("SFAC C H O");
    command("UNIT 24 36 4");
    m.SfacRow = 1;
    m.UnitRow = 2;
    scratch.write("elems.inf",
                  "H\tH\th\t1.008\t0.8\t1\nC\tC\tc\t12.011\t0.77\t2\nO\tO\to\t15.999\t0.66\t3\n"
                  "Cl\tCL\tcl\t35.45\t1.02\t4\nN\tN\tn\t14.007\t0.71\t5\n");
    ws.StartFolder = scratch.path();
    LoadElemsInfClick(ws);
  }
  std::vector<std::string> shares() const {
    std::vector<std::string> out;
    for (int i = 1; i <= ws.model.ElementCount; ++i)
      out.push_back(ws.windows.formula.rows[i].share);
    return out;
  }
  const std::string& line(int row) const {
    return ws.model.CommandLine[static_cast<std::size_t>(row)];
  }
  testing::ScratchFolder scratch;
};

TEST_F(FormulaTest, FormulaWeightSharesCellAndDensity) {
  FormulaCell1Click(ws);
  const ChemicalFormulaWindow& w = ws.windows.formula;
  EXPECT_TRUE(w.visible);
  EXPECT_EQ(w.values, (std::array<std::string, 10>{"97.137", "10", "10", "10", "90", "90", "90",
                                                   "1000", "0.6451", "4"}));
  EXPECT_EQ(w.rows[1].symbol, "C");
  EXPECT_EQ(w.rows[1].count, "24.000");
  EXPECT_EQ(w.rows[1].share, "74.190 %");
  EXPECT_TRUE(w.rows[3].shown);
  // Only rows up to ElementCount are shown, so row 4 is hidden.
  EXPECT_FALSE(w.rows[4].shown);

  // One element only: the cell column alone, with fw and d at 0.
  ws.model.ElementCount = 1;
  ElemParamsClick(ws);
  EXPECT_EQ(w.values[0], "0");
  EXPECT_EQ(w.values[8], "0");
  EXPECT_EQ(w.values[7], "1000");
  // No weights at all: no division by zero.
  ws.model.ElementCount = 3;
  for (int e = 1; e <= 3; ++e) ws.model.ElemWeight[static_cast<std::size_t>(e)] = 0;
  ElemParamsClick(ws);
  EXPECT_EQ(shares(), (std::vector<std::string>{"0 %", "0 %", "0 %"}));
}

TEST_F(FormulaTest, CalculateShowsAndUpdateKeepsTypedCounts) {
  ElemParamsClick(ws);
  ChemicalFormulaWindow& w = ws.windows.formula;
  w.rows[1].count = "12";
  ElemParamsClick(ws, FormulaButton::Calculate);
  EXPECT_NE(w.rows[1].share, "74.190 %");
  // Calculate redraws the shares from the typed count of 12 for C, but leaves ElemUnit and the
  // UNIT line at 24.
  EXPECT_EQ(ws.model.ElemUnit[1], 24);
  EXPECT_EQ(line(2), "UNIT 24 36 4");

  w.rows[1].count = "x1";
  EXPECT_THROW(ElemParamsClick(ws, FormulaButton::Update), CommandError);
  // Update refuses a count that is not a number and changes nothing.
  EXPECT_EQ(ws.model.ElemUnit[1], 24);

  w.rows[1].count = "12";
  w.rows[2].count = "2.5";
  w.rows[3].count = "-2.5";
  ElemParamsClick(ws, FormulaButton::Update);
  EXPECT_EQ(ws.model.ElemUnit[1], 12);
  EXPECT_EQ(line(1), "SFAC C H O");
  // Update writes the typed counts: 12 as is, 2.5 as 2.500 and -2.5 as -2, with two blanks after
  // UNIT, while the SFAC line stays.
  EXPECT_EQ(line(2), "UNIT  12 2.500 -2");
}

TEST_F(FormulaTest, AddAndDeleteElements) {
  StructureModel& m = ws.model;
  ChemicalFormulaWindow& w = ws.windows.formula;
  atom(kNonH, "C1", 1, 0, 0, 0);
  atom(kNonH, "O1", 3, 1.4, 0, 0);
  atom(kHydrogen, "H1", 2, 0, 1, 0);

  w.newElement = "cl";
  ElemParamsClick(ws, FormulaButton::AddElem);
  ASSERT_EQ(m.ElementCount, 4);
  EXPECT_EQ(m.ElemSymbol[4], "CL");
  EXPECT_DOUBLE_EQ(m.ElemWeight[4], 35.45);
  EXPECT_EQ(line(1), "SFAC C H O CL");
  // Adding cl takes the symbol CL and the weight 35.45 from the table, extends SFAC and UNIT with
  // a count of 1, and raises the element choice limit to 4.
  EXPECT_EQ(line(2), "UNIT 24 36 4 1");
  EXPECT_EQ(ws.edit.ElementChoiceMax, 4);
  EXPECT_TRUE(w.rows[4].shown);

  for (const char* text : {"Xy", "Cl2"}) {  // not in the table; too long
    w.newElement = text;
    ElemParamsClick(ws, FormulaButton::AddElem);
    // Xy is in no table row and Cl2 is too long, so neither is added and slot 5 stays empty.
    EXPECT_EQ(m.ElementCount, 4) << text;
  }
  EXPECT_EQ(m.ElemSymbol[5], "");

  // H and O are in use; after deleting CL and then H's own... only unused elements go.
  for (const char* used : {"o", "H", "c"}) {
    w.newElement = used;
    ElemParamsClick(ws, FormulaButton::DelElem);
    // C1, H1 and O1 still use C, H and O, so deleting any of these elements is refused.
    EXPECT_EQ(m.ElementCount, 4) << used;
  }
  // Take C out of use: then deleting it moves H and O (and their atoms) down one place.
  m.NonHSfac[1] = 3;
  w.newElement = "C";
  ElemParamsClick(ws, FormulaButton::DelElem);
  ASSERT_EQ(m.ElementCount, 3);
  EXPECT_EQ((std::vector<std::string>{m.ElemSymbol[1], m.ElemSymbol[2], m.ElemSymbol[3]}),
            (std::vector<std::string>{"H", "O", "CL"}));
  EXPECT_EQ(m.HSfac[1], 1);
  // Deleting C moves H to 1 and O to 2, renumbers the atoms that use them, and drops C's count of
  // 24 from the UNIT line.
  EXPECT_EQ(m.NonHSfac[1], 2);
  EXPECT_EQ(m.NonHSfac[2], 2);
  EXPECT_EQ(line(1), "SFAC H O CL");
  EXPECT_EQ(line(2), "UNIT  36 4 1");
  EXPECT_FALSE(w.rows[4].shown);
}

}  // namespace
}  // namespace ruvo
