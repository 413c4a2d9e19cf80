// The publication CIF: the template filled from the CIF that SHELXL wrote (and a
// data-reduction file), written as <name>_ruvo.cif and read back with gemmi's CIF parser.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <gemmi/cif.hpp>
#include <tuple>

#include "app/commands.h"
#include "cif/cif_editor_window.h"
#include "common/text.h"
#include "ins_file_fixture.h"

namespace ruvo {
namespace {

namespace fs = std::filesystem;
namespace cif = gemmi::cif;

// The corpus folder is fixed at build time. Its "lst" subfolder gives the result file that every
// test opens, and its "cif" subfolder gives the real refinement CIFs used by the first test.
const fs::path kCorpus = RUVO_CORPUS_DIR;

// A small refinement CIF in the layout of SHELXL-97: no extinction, no atom types, bonds,
// angles or torsions; a hydrogen-bond table without the publication flag.
const char* kSmallCif = R"(data_shelx
_audit_creation_method            SHELXL-97
_chemical_formula_sum
 'C3 H8 O'
_chemical_formula_weight          60.10
_cell_length_a                    5.4321(2)
_cell_volume                      123.4(1)
_exptl_crystal_density_meas       ?
_diffrn_reflns_theta_min          2.05
_diffrn_reflns_theta_max          27.50
_reflns_threshold_expression      >2sigma(I)
_refine_ls_weighting_details
 'calc w=1/[\s^2^(Fo^2^)+(0.0397P)^2^+1.3092P] where P=(Fo^2^+2Fc^2^)/3'
_refine_ls_abs_structure_details
 'Flack H D (1983), Acta Cryst. A39, 876-881'
_refine_ls_abs_structure_Flack    0.1(2)
_refine_ls_hydrogen_treatment     mixed
_refine_ls_R_factor_gt            0.0327
 
loop_
 _symmetry_equiv_pos_as_xyz
 'x, y, z'
 '-x, y+1/2, -z+1/2'
 
loop_
 _atom_site_label
 _atom_site_type_symbol
 _atom_site_fract_x
 _atom_site_fract_y
 _atom_site_fract_z
 _atom_site_U_iso_or_equiv
 _atom_site_adp_type
 _atom_site_occupancy
O1 O 0.1000(2) 0.2000(2) 0.3000(2) 0.0200(4) Uani 1
C1 C 0.2000(2) 0.3000(2) 0.4000(2) 0.0200(4) Uani 1
 
loop_
 _geom_hbond_atom_site_label_D
 _geom_hbond_atom_site_label_H
 _geom_hbond_atom_site_label_A
 _geom_hbond_distance_DH
 _geom_hbond_distance_HA
 _geom_hbond_distance_DA
 _geom_hbond_angle_DHA
 _geom_hbond_site_symmetry_A
O1 H1 O1 0.84 1.90 2.730(2) 170 2_655
 
)";

// Every test starts with all command handlers registered against the fixture's workspace. Handlers
// are then looked up by name and run the way the menus run them, and messages are collected by the
// fixture for the checks.
class CifGeneration : public testing::InsFileFixture {
 protected:
  CifGeneration() { registerAllCommands(registry, ws); }

  // Opens a corpus result file as work/x.res, with `cif` beside it as x.cif.
  void openWith(const fs::path& cifFile) {
    // The same result file is copied in every test, so only the CIF beside it varies. Naming it
    // x.res makes the inputs and outputs x.cif and x_ruvo.cif. copy_file throws if the target
    // already exists, so the folder must not already hold x.res.
    fs::copy_file(kCorpus / "lst" / "p21c_sf051a.res", folder / "x.res");
    // An empty path copies no CIF. This serves tests that write their own x.cif before opening and
    // tests that need none at all.
    if (!cifFile.empty()) fs::copy_file(cifFile, folder / "x.cif");
    ASSERT_TRUE(open(folder / "x.res"));
    // Messages produced by opening are dropped, so later checks see only what the command under
    // test reported.
    takeMessages();
  }
  void run(const std::string& handler) {
    // Checking the name first makes a misspelt handler fail the test with that name shown.
    ASSERT_TRUE(registry.hasHandler(handler)) << handler;
    runReportingErrors(ws, *registry.handler(handler));
  }
  std::vector<std::string> outputLines() {
    // A failed read is recorded as a test failure, but whatever lines came back are still
    // returned, so the caller's own checks also report what is missing.
    TextFileRead read = readTextFile(folder / "x_ruvo.cif");
    EXPECT_TRUE(read.ok) << read.error;
    return read.lines;
  }
  static bool holds(const std::vector<std::string>& lines, const std::string& line) {
    // Only whole-line equality counts, so spacing and column alignment are checked exactly; a line
    // that merely contains the text does not match.
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  static std::string allText(const std::vector<std::string>& messages) {
    // Joining all messages with newlines lets a test search for a phrase with find, whichever
    // message carried it.
    std::string text;
    for (const std::string& m : messages) text += m + "\n";
    return text;
  }

  CommandRegistry registry;
};

TEST_F(CifGeneration, RealRefinementCifsGiveAReadablePublicationCif) {
  // Each of the seven real refinement CIFs goes through the one-click generation in its own fresh
  // folder.
  for (const char* name : {"DK_NTD51a-final.cif", "p31c.cif", "test.cif", "breit_tb13_85.cif",
                           "2242624.cif", "4060308.cif", "2013551.cif"}) {
    SCOPED_TRACE(name);
    // Recreating the folder keeps x.res, x.cif and x_ruvo.cif of the previous case from leaking
    // into this one, and lets copy_file in openWith succeed again.
    fs::remove_all(folder);
    fs::create_directories(folder);
    openWith(kCorpus / "cif" / name);
    run("GenerateCIFAuto1Click");
    const std::vector<std::string> messages = takeMessages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(),
              "A new cif file written into a file: " + (folder / "x_ruvo.cif").string());

    cif::Document written;
    ASSERT_NO_THROW(written = cif::read_file((folder / "x_ruvo.cif").string()));
    // The output holds a global block and a block named after the result file's stem "x"; the
    // filled data are looked up in the latter.
    cif::Block* block = written.find_block("x");
    ASSERT_NE(block, nullptr);
    EXPECT_NE(written.find_block("global"), nullptr);
    EXPECT_GT(block->find_loop("_atom_site_label").length(), 0);
    // The same colour is expected for all seven sources, so this value does not depend on the
    // refinement CIF.
    EXPECT_EQ(cif::as_string(*block->find_value("_exptl_crystal_colour")), "colourless");
    EXPECT_NE(block->find_value("_computing_structure_refinement"), nullptr);
    // breit_tb13_85.cif gives _cell_volume no value: the parser refuses the source, while
    // the written CIF keeps the template's placeholder for it.
    cif::Document source;
    // A source that gemmi cannot parse skips only the value comparison; the written file has
    // already been checked as readable above.
    try {
      source = cif::read_file((kCorpus / "cif" / name).string());
    } catch (const std::runtime_error&) {
      continue;
    }
    // The last block of the source is taken as the refinement data, so a source with several
    // blocks is compared with its final one.
    cif::Block& refinement = source.blocks.back();
    for (const char* tag : {"_cell_length_a", "_cell_volume", "_refine_ls_R_factor_gt",
                            "_refine_ls_wR_factor_ref", "_diffrn_reflns_number"}) {
      const std::string* expected = refinement.find_value(tag);
      // A tag absent from the source is not required in the output. A tag present there must come
      // across with its text unchanged, standard uncertainty in parentheses included.
      if (!expected) continue;
      const std::string* got = block->find_value(tag);
      ASSERT_NE(got, nullptr) << tag;
      EXPECT_EQ(*got, *expected) << tag;
    }
    // The output's atom loop has exactly as many rows as the source's atom loop.
    EXPECT_EQ(block->find_loop("_atom_site_label").length(),
              refinement.find_loop("_atom_site_label").length());
  }
}

TEST_F(CifGeneration, SmallCifFillsItemsLoopsAndMarksWhatIsMissing) {
  write("x.cif", kSmallCif);
  // The Friedel-pair count in this file turns the Flack reference into the line " 'Flack (1983),
  // 1234 Friedel pairs'" checked below.
  write("Flack.rvo", "Friedel 1234 pairs\n");
  // The two *.cif_od files disagree on the crystal size. The output takes 0.25 from b.cif_od, and
  // the warning about more than one such file is expected.
  write("a.cif_od", "_exptl_crystal_size_max 0.30\n_space_group_IT_number 14\n");
  write("b.cif_od",
        "_exptl_crystal_size_max 0.25\n_cell_measurement_reflns_used 4321\n"
        "_space_group_name_H-M_alt 'P 21/c'\n");
  // x.cif was already written into the folder, so nothing is copied beside the result.
  openWith({});
  run("GenerateCIFAuto1Click");
  const std::string messages = allText(takeMessages());
  // Each expected text is matched as a substring of the joined messages, so these prefixes stand
  // for longer messages.
  for (const char* expected :
       {"Using the file template.cif in the Ruvo folder!",
        "<<_refine_ls_extinction_expression>> does not exist! Have you tried",
        "automatically read from \"Flack.rvo\" generated by HKLTally.exe!",
        "<<_atom_type_symbol>> is not foudn", "<<_atom_site_aniso_label>> is not foudn",
        "<<_geom_torsion_atom_site_label_1>> is not foudn",
        "More than one *.cif_od file exists!"}) {
    EXPECT_NE(messages.find(expected), std::string::npos) << expected << "\n" << messages;
  }
  // The small CIF has an atom_site loop and a hydrogen-bond table, so no message may complain
  // about either.
  EXPECT_EQ(messages.find("<<_atom_site_label>>"), std::string::npos);
  EXPECT_EQ(messages.find("H-bonding field"), std::string::npos);

  const std::vector<std::string> out = outputLines();
  // Name, the column after which its value starts, value.
  const std::tuple<const char*, std::size_t, const char*> items[] = {
      {"_audit_creation_date", 33, "2026/12/13"},
      {"_chemical_formula_sum", 33, "'C3 H8 O'"},
      {"_chemical_formula_moiety", 33, "'C3 H8 O'"},
      {"_chemical_formula_weight", 33, "60.10"},
      {"_cell_length_a", 35, "5.4321(2)"},
      {"_exptl_crystal_density_meas", 35, "'not measured ---> delete this line '"},
      {"_reflns_threshold_expression", 35, "I>2\\s(I)"},
      {"_refine_ls_hydrogen_treatment", 35, "constr"},
      {"_refine_ls_abs_structure_Flack", 35, "0.1(2)"},
      {"_cell_measurement_theta_min", 40, "2.05"},
      {"_cell_measurement_theta_max", 40, "27.50"},
      {"_exptl_crystal_size_max", 35, "0.25"},  // the last of the two *.cif_od files
      {"_cell_measurement_reflns_used", 35, "4321"},
      {"_space_group_name_H-M_alt", 35, "'P 21/c'"},
      {"_space_group_name_Hall", 35, "Revision_Needed!"}};
  for (const auto& [name, column, value] : items) {
    // The name is padded with blanks up to its column. For example, "_cell_length_a" is 14
    // characters and its column is 35, so 21 blanks come before "5.4321(2)".
    const std::string line = name + std::string(column - std::strlen(name), ' ') + value;
    EXPECT_TRUE(holds(out, line)) << line;
  }
  for (const char* line :
       {"data_global", "data_x", "_refine_ls_weighting_details",
        " 'calc w=1/[\\s^2^(Fo^2^)+(0.0397P)^2^+1.3092P] where P=(Fo^2^+2Fc^2^)/3'",
        " 'Flack (1983), 1234 Friedel pairs'",
        "    O1  H1  O1  0.84  1.90   2.730(2)  170      2_655  yes"}) {
    EXPECT_TRUE(holds(out, line)) << line;
  }
  // Items the refinement did not give are not written; their template rows are kept, marked.
  for (const char* gone : {"_refine_ls_extinction_coef", "_refine_ls_extinction_expression",
                           "_atom_type_symbol", "_atom_site_aniso_label", "_geom_bond_distance"}) {
    // The check is a substring search, so these names must not appear even inside a longer line.
    for (const std::string& line : out) EXPECT_EQ(line.find(gone), std::string::npos) << line;
  }
  const TemplateRows& rows = ws.windows.cifEditor.templateList;
  // rowOf returns the first template row whose text starts with the given name. When none does, it
  // returns a row marked "missing", so a failed comparison prints a readable value.
  auto rowOf = [&](const std::string& start) {
    for (const TemplateRow& row : rows) {
      if (row.text.rfind(start, 0) == 0) return row;
    }
    return TemplateRow{"missing", start};
  };
  // A row the refinement gave no value for keeps its template text and is marked OMIT. Filled rows
  // carry a marker of where their value came from, and the invented Hall symbol is marked
  // "Check!".
  EXPECT_EQ(rowOf("_refine_ls_extinction_coef"),
            (TemplateRow{"OMIT", "_refine_ls_extinction_coef         not_refined"}));
  EXPECT_EQ(rowOf("_space_group_name_Hall").marker, "Check!");
  EXPECT_EQ(rowOf("_exptl_crystal_size_max").marker, "Rigaku");
  EXPECT_EQ(rowOf("_cell_length_a").marker, "SHELX");
  // The atom rows of the refinement stand in place of the three example rows; the comment
  // after them stays.
  const auto first = std::find(out.begin(), out.end(), " _atom_site_label");
  ASSERT_NE(first, out.end());
  EXPECT_EQ(*(first + 8), "O1 O 0.1000(2) 0.2000(2) 0.3000(2) 0.0200(4) Uani 1");
  EXPECT_EQ(*(first + 9), "C1 C 0.2000(2) 0.3000(2) 0.4000(2) 0.0200(4) Uani 1");
  EXPECT_EQ(*(first + 10), "# The example rows above are replaced by the atoms of the refinement.");
  EXPECT_EQ(*(first - 1), "loop_");

  cif::Document doc;
  ASSERT_NO_THROW(doc = cif::read_file((folder / "x_ruvo.cif").string()));
  // Reading the file back with gemmi shows that the added flag column forms a proper loop with one
  // row.
  EXPECT_EQ(doc.find_block("x")->find_loop("_geom_hbond_publ_flag").length(), 1);
}

TEST_F(CifGeneration, MissingInputsAreToldAndNothingHalfIsWritten) {
  // Before any instruction file is opened, the command answers with this one message only.
  run("GenerateCIFAuto1Click");  // nothing opened
  EXPECT_EQ(takeMessages(),
            std::vector<std::string>{"Please once read your shelxl.ins file before working on your "
                                     "cif file!!"});
  openWith({});
  // Even with no refinement CIF and no *.cif_od, both absences are reported and a parseable
  // x_ruvo.cif is still written from the template alone.
  run("GenerateCIFAuto1Click");  // no refinement CIF, no *.cif_od: the template alone
  std::string messages = allText(takeMessages());
  EXPECT_NE(messages.find("The CIF file generated by Shelxl-97 does not exit!! It must have a "
                          "name of \"" +
                          (folder / "x.cif").string() + "\"! Please check!!"),
            std::string::npos);
  EXPECT_NE(messages.find("The corresponding *.cif_od does not exist!"), std::string::npos);
  EXPECT_NO_THROW(cif::read_file((folder / "x_ruvo.cif").string()));

  // A truncated CIF (no data block) is refused; a template without a data block too, and
  // then nothing is written over the earlier result.
  write("x.cif", "_cell_length_a 5.0\n_cell_le");
  // The path climbs out of the work folder into the start folder, the same place ws.StartFolder
  // names when the template is removed below.
  write("../start/template.cif", "# a template that lost its data block\n_cell_length_a ?\n");
  // Clearing the editor drops the template loaded by the earlier run, so this run has to read the
  // broken template.
  ws.windows.cifEditor.clear();
  // The earlier output is kept so that the refused run can be shown to leave it unchanged.
  const std::string before = read("x_ruvo.cif");
  run("GenerateCIFAuto1Click");
  messages = allText(takeMessages());
  EXPECT_NE(messages.find("has no data block"), std::string::npos) << messages;
  EXPECT_NE(messages.find("it is not a CIF written by SHELXL, or it was cut short"),
            std::string::npos);
  EXPECT_NE(messages.find("No template is loaded: nothing was written"), std::string::npos);
  EXPECT_EQ(read("x_ruvo.cif"), before);

  // With no template.cif at all, the command asks for that exact file name.
  fs::remove(ws.StartFolder / "template.cif");
  run("GenerateCIFAuto1Click");
  EXPECT_NE(allText(takeMessages()).find("The name of file must be \"template.cif\"!"),
            std::string::npos);
}

TEST_F(CifGeneration, EditorWindowTogglesMarkersEditsLinesAndSavesThroughItsDialog) {
  write("x.cif", kSmallCif);
  openWith({});
  run("EditCIF2Click");
  CifEditorWindow& window = ws.windows.cifEditor;
  EXPECT_TRUE(window.visible);
  // The import runs before any template is selected, and it leaves the source list empty.
  run("TForm10.ImportShelxl97CIF1Click");  // disabled until a template is loaded
  EXPECT_TRUE(window.sourceList.empty());

  // Each queued answer serves the next dialog of that kind. The recorded dialogs show the proposed
  // folder and name: first the start folder with template.cif, then the work folder with x.cif.
  platform.queue("open", (ws.StartFolder / "template.cif").string());
  run("TForm10.SelectFile1Click");
  platform.queue("open", (folder / "x.cif").string());
  run("TForm10.ImportShelxl97CIF1Click");
  ASSERT_GE(platform.dialogs.size(), 2u);
  EXPECT_EQ(platform.dialogs[0].folder, ws.StartFolder);
  EXPECT_EQ(platform.dialogs[0].proposedName, "template.cif");
  EXPECT_EQ(platform.dialogs[1].folder, folder);
  EXPECT_EQ(platform.dialogs[1].proposedName, "x.cif");
  EXPECT_EQ(window.sourceList.front(), "data_shelx");
  takeMessages();

  int coef = -1;
  // Finds the index of the last row starting with the extinction tag. The index stays at -1 if
  // there is none, and the assertion below stops the test in that case.
  for (std::size_t i = 0; i < window.templateList.size(); ++i) {
    if (window.templateList[i].text.rfind("_refine_ls_extinction_coef", 0) == 0)
      coef = static_cast<int>(i);
  }
  ASSERT_GE(coef, 0);
  (*registry.setter("TForm10.StringGrid1"))(std::to_string(coef));
  run("TForm10.StringGrid1DblClick");  // OMIT -> RUVO: written again
  EXPECT_EQ(window.templateList[static_cast<std::size_t>(coef)].marker, "RUVO");
  run("TForm10.EditLine1Click");
  EXPECT_TRUE(ws.windows.cifLineEditor.visible);
  EXPECT_EQ(ws.windows.cifLineEditor.editText, "_refine_ls_extinction_coef         not_refined");
  (*registry.setter("TForm36.Edit1"))("  _refine_ls_extinction_coef " + std::string(57, '0') +
                                      "  ");
  run("TForm36.UpdateClick");
  EXPECT_EQ(takeMessages(),
            std::vector<std::string>{"The line you updated had more than 80 characters! Please "
                                     "revise it!!"});
  EXPECT_EQ(window.templateList[static_cast<std::size_t>(coef)].text,
            "_refine_ls_extinction_coef " + std::string(53, '0'));

  // The save proposes x_ruvo.cif, but the queued answer redirects it to chosen.cif. The saved text
  // carries the edited line.
  platform.queue("save", (folder / "chosen.cif").string());
  run("TForm10.SaveFile1Click");
  EXPECT_EQ(platform.dialogs.back().proposedName, "x_ruvo.cif");
  const std::string saved = read("chosen.cif");
  EXPECT_NE(saved.find("_refine_ls_extinction_coef 000"), std::string::npos);

  // Once the lists are cleared, the save has nothing to write, and no dialog answer is left
  // pending.
  ClearGrids1Click(ws);  // a new file clears the lists and disables the save again
  EXPECT_TRUE(window.templateList.empty());
  run("TForm10.SaveFile1Click");
  EXPECT_EQ(platform.pendingAnswers(), 0u);
}

}  // namespace
}  // namespace ruvo
