/*
 * Merges a refinement CIF and a data-reduction file into the rows of a publication CIF template
 * and decides which rows are written. mergeRefinementCif runs its steps in a fixed order on one
 * row list: creation date, formula, two-line items, single-line items, loops, hydrogen bonds, then
 * block names and spelling. Most steps find template rows by their leading data name and give each
 * row they fill a marker telling where its text came from, with OMIT for rows to drop. Messages
 * about missing items are gathered and returned for the user. writtenLines finally keeps every row
 * whose trimmed marker is not OMIT.
 */
#include "cif/cif_merge.h"

#include <array>

#include "common/text.h"

namespace ruvo {

namespace {

using Lines = std::vector<std::string>;

// Items whose value stands on the name's row; each is copied with its value aligned at the column
// singleLineColumn picks, after substituted rewrites it.
constexpr std::array<const char*, 58> kSingleLineNames = {"_chemical_formula_weight",
                                                          "_cell_length_a",
                                                          "_cell_length_b",
                                                          "_cell_length_c",
                                                          "_cell_angle_alpha",
                                                          "_cell_angle_beta",
                                                          "_cell_angle_gamma",
                                                          "_cell_volume",
                                                          "_cell_formula_units_Z",
                                                          "_cell_measurement_temperature",
                                                          "_exptl_crystal_density_meas",
                                                          "_exptl_crystal_density_diffrn",
                                                          "_exptl_crystal_density_method",
                                                          "_exptl_crystal_F_000",
                                                          "_exptl_absorpt_coefficient_mu",
                                                          "_diffrn_ambient_temperature",
                                                          "_diffrn_radiation_wavelength",
                                                          "_diffrn_reflns_number",
                                                          "_diffrn_reflns_av_R_equivalents",
                                                          "_diffrn_reflns_av_sigmaI/netI",
                                                          "_diffrn_reflns_limit_h_min",
                                                          "_diffrn_reflns_limit_h_max",
                                                          "_diffrn_reflns_limit_k_min",
                                                          "_diffrn_reflns_limit_k_max",
                                                          "_diffrn_reflns_limit_l_min",
                                                          "_diffrn_reflns_limit_l_max",
                                                          "_diffrn_reflns_theta_min",
                                                          "_diffrn_reflns_theta_max",
                                                          "_reflns_number_total",
                                                          "_reflns_number_gt",
                                                          "_reflns_threshold_expression",
                                                          "_refine_ls_abs_structure_Flack",
                                                          "_refine_ls_structure_factor_coef",
                                                          "_refine_ls_matrix_type",
                                                          "_refine_ls_weighting_scheme",
                                                          "_atom_sites_solution_primary",
                                                          "_atom_sites_solution_secondary",
                                                          "_atom_sites_solution_hydrogens",
                                                          "_refine_ls_hydrogen_treatment",
                                                          "_refine_ls_extinction_method",
                                                          "_refine_ls_extinction_coef",
                                                          "_refine_ls_number_reflns",
                                                          "_refine_ls_number_parameters",
                                                          "_refine_ls_number_restraints",
                                                          "_refine_ls_R_factor_all",
                                                          "_refine_ls_R_factor_gt",
                                                          "_refine_ls_wR_factor_ref",
                                                          "_refine_ls_wR_factor_gt",
                                                          "_refine_ls_goodness_of_fit_ref",
                                                          "_refine_ls_restrained_S_all",
                                                          "_refine_ls_shift/su_max",
                                                          "_refine_ls_shift/su_mean",
                                                          "_diffrn_measured_fraction_theta_max",
                                                          "_diffrn_reflns_theta_full",
                                                          "_diffrn_measured_fraction_theta_full",
                                                          "_refine_diff_density_max",
                                                          "_refine_diff_density_min",
                                                          "_refine_diff_density_rms"};

// The first data name of each loop taken whole from the refinement CIF; a loop absent there has
// its template block marked omitted.
constexpr std::array<const char*, 7> kLoopNames = {"_atom_type_symbol",
                                                   "_symmetry_equiv_pos_as_xyz",
                                                   "_atom_site_label",
                                                   "_atom_site_aniso_label",
                                                   "_geom_bond_atom_site_label_1",
                                                   "_geom_angle_atom_site_label_1",
                                                   "_geom_torsion_atom_site_label_1"};

// Items of the data-reduction file, each set at the column reductionColumn picks on the template
// row found by its name.
constexpr std::array<const char*, 11> kReductionNames = {
    "_cell_measurement_reflns_used",   "_cell_measurement_theta_min",
    "_cell_measurement_theta_max",     "_exptl_crystal_size_max",
    "_exptl_crystal_size_mid",         "_exptl_crystal_size_min",
    "_exptl_absorpt_correction_T_min", "_exptl_absorpt_correction_T_max",
    "_space_group_IT_number",          "_space_group_crystal_system",
    "_space_group_name_H-M_alt"};

constexpr const char* kHbondName = "_geom_hbond_atom_site_label_D";
constexpr const char* kAbsStructureDetails = "_refine_ls_abs_structure_details";
constexpr const char* kFlack = "_refine_ls_abs_structure_Flack";
constexpr const char* kExtinctionCoef = "_refine_ls_extinction_coef";
constexpr const char* kNotRefined = "not_refined";

// An item whose name stands alone on its row, with the value on the row below.
struct TwoLineItem {
  const char* name;
  const char* comment;  // written below "not_defined" when the item is missing
  std::string message;  // told when the item is missing
};

// Built at each call. When an item is missing from the refinement CIF, its message goes to the
// user and its comment replaces the template's value row.
std::vector<TwoLineItem> twoLineItems() {
  auto missing = [](const std::string& name) {
    return "The field <<" + name + ">> does not exist";
  };
  return {
      {"_refine_ls_weighting_details",
       "# ?????????? Weighting scheme is missing! Something is wrong!!  ??????????????",
       missing("_refine_ls_weighting_details") +
           " in your cif file!  Something is wrong! Please check!"},
      {"_refine_ls_extinction_expression",
       "# ?????????? Remove this item if extinction coeff reached Zero ???????????????",
       missing("_refine_ls_extinction_expression") +
           "! Have you tried refining it by adding the EXTI command" +
           " to the INS file?? However, remind that, if the value reaches zero in the end, " +
           "you should remove the EXTI card from your INS file  manually!" +
           " You should once check if the EXTI refinement works well or not!!"},
      {kAbsStructureDetails,
       "# ?????????? Remove this item if not acentric space group ????????????????????",
       missing(kAbsStructureDetails) + "! Make sure if the space group is indeed centrosymmetric!" +
           " If so, you must remove this item manually to avoid being criticized by the "
           "CheckCIF program!!"}};
}

using Row = std::optional<std::size_t>;

// The first line whose leading name is `name` by rowMatches; later duplicates are never seen.
Row findLine(const Lines& lines, std::string_view name) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (rowMatches(lines[i], name)) return i;
  }
  return std::nullopt;
}

Row findRow(const TemplateRows& rows, std::string_view name) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rowMatches(rows[i].text, name)) return i;
  }
  return std::nullopt;
}

// A row of fewer than two characters counts as blank even when it is not empty, such as a lone ';'
// closing a text field.
bool isBlankRow(std::string_view row) {
  return row.size() < 2 || trimText(row).empty();
}

bool isDataName(std::string_view row) {
  const std::string text = trimText(row);
  return !text.empty() && text[0] == '_';
}

// A source row that no loop runs across: a blank row, or the start of another loop, block
// or item once the loop's values have begun (files that leave no blank row between loops).
bool endsSourceLoop(std::string_view row, bool valuesBegun) {
  if (isBlankRow(row)) return true;
  const std::string text = trimText(row);
  if (beginsWith(text, "LOOP_") || beginsWith(text, "DATA_")) return true;
  // The text is not empty here, since blank rows returned above. Data names before any value form
  // the loop's header and do not end it.
  return valuesBegun && text[0] == '_';
}

// The text after the data name on its row, trimmed.
std::string valueAfterName(std::string_view row, std::string_view name) {
  const std::size_t at = row.find(name);
  // When the name is absent, the substring starts at the row's end, so the value is empty.
  return trimText(row.substr(at == std::string_view::npos ? row.size() : at + name.size()));
}

// The value lines of an item whose value may stand on the row below its name: the value on
// the name's row, else the next line, or the whole text field (";" ... ";") that opens there.
Lines itemValueLines(const Lines& lines, std::size_t row, std::string_view name) {
  std::string sameRow = valueAfterName(lines[row], name);
  if (!sameRow.empty()) return {sameRow};
  if (row + 1 >= lines.size()) return {};
  if (lines[row + 1].rfind(';', 0) != 0) return {trimText(lines[row + 1])};
  // The field keeps its ';' rows and untrimmed text: rows ';', 'text', ';' give those three lines.
  // The search for the closing ';' starts past the opening row.
  Lines field = {lines[row + 1]};
  for (std::size_t i = row + 2; i < lines.size(); ++i) {
    field.push_back(lines[i]);
    if (lines[i].rfind(';', 0) == 0) return field;
  }
  return {};  // a text field the file never closes: no value
}

// The value column grows with the name: '_cell_volume' (12 characters) aligns at 35,
// '_diffrn_measured_fraction_theta_max' (35 characters) at 40, and a name of 40 or more at 45; the
// formula weight always aligns at 33.
std::size_t singleLineColumn(std::string_view name) {
  if (name == "_chemical_formula_weight") return 33;
  if (name.size() < 34) return 35;
  return name.size() < 40 ? 40 : 45;
}

// Steps of five for the data-reduction items: under 35 characters aligns at 35, under 40 at 40,
// under 45 at 45, else at 50.
std::size_t reductionColumn(std::string_view name) {
  if (name.size() < 35) return 35;
  if (name.size() < 40) return 40;
  return name.size() < 45 ? 45 : 50;
}

// The threshold text is rewritten for every item. A '?' of the density, Flack or extinction items
// becomes a quoted note, and 'mixed' hydrogen treatment becomes 'constr'.
std::string substituted(std::string_view name, std::string value) {
  if (value == ">2sigma(I)") return "I>2\\s(I)";
  if (name == "_exptl_crystal_density_meas" && value == "?") {
    return "'not measured ---> delete this line '";
  }
  if (name == "_exptl_crystal_density_method" && value == "?") {
    return "'not measured or delete if not measured'";
  }
  if ((name == kFlack || name == kExtinctionCoef) && value == "?") return "'not refined'";
  if (name == "_refine_ls_hydrogen_treatment" && value == "mixed") return "constr";
  return value;
}

void setRow(TemplateRows& rows, std::size_t at, const char* marker, std::string text) {
  // Replaces marker and text together, so a filled row never keeps its old marker.
  rows[at] = {marker, std::move(text)};
}

// Row `at` + 1 of the template, appended when the template ends at `at`.
TemplateRow& rowBelow(TemplateRows& rows, std::size_t at) {
  // Appending lets callers assign the row below even at the template's end.
  if (at + 1 >= rows.size()) rows.push_back({});
  return rows[at + 1];
}

void mergeCreationDate(TemplateRows& rows, const std::string& today) {
  const char* name = "_audit_creation_date";
  // A date written with blanks ("13 Dec 2026") is one CIF value only when quoted; no date
  // at all is the unknown value.
  std::string value = trimText(today);
  if (value.empty()) value = "?";
  if (value.find(' ') != std::string::npos) value = "'" + value + "'";
  // Only the first matching row is set, with the value at column 33; a template without the row is
  // left as it is.
  if (Row t = findRow(rows, name)) setRow(rows, *t, kMarkShelx, paddedItem(name, 33, value));
}

void mergeFormula(TemplateRows& rows, const Lines& source) {
  std::optional<std::string> sum;
  if (Row s = findLine(source, "_chemical_formula_sum")) {
    Lines value = itemValueLines(source, *s, "_chemical_formula_sum");
    if (!value.empty()) sum = trimText(value.front());
  }
  // The sum is written into all three formula rows only when the refinement CIF gives one and the
  // template holds an iupac row. Otherwise each of the three rows present gets the check marker
  // and a placeholder.
  const bool fill = sum && findRow(rows, "_chemical_formula_iupac");
  for (const char* name :
       {"_chemical_formula_sum", "_chemical_formula_moiety", "_chemical_formula_iupac"}) {
    Row t = findRow(rows, name);
    if (!t) continue;
    if (fill) {
      setRow(rows, *t, kMarkShelx, paddedItem(name, 33, *sum));
    } else {
      setRow(rows, *t, kMarkCheck, paddedItem(name, 33, "Check_it_out"));
    }
  }
}

void mergeTwoLineItems(TemplateRows& rows, const RefinementCif& cif, Lines& messages) {
  for (const TwoLineItem& item : twoLineItems()) {
    const std::string name = item.name;
    Row s = findLine(cif.lines, name);
    Row t = findRow(rows, name);
    // A missing item marks its template row omitted with 'not_defined' and overwrites the row
    // below with the item's comment. Its message is given even when the template lacks the row.
    if (!s) {
      if (t) {
        setRow(rows, *t, kMarkOmit, paddedItem(name, 34, "not_defined"));
        rowBelow(rows, *t) = {kMarkOmit, item.comment};
      }
      messages.push_back(item.message);
      continue;
    }
    Lines value = itemValueLines(cif.lines, *s, name);
    // A one-line value is indented by one blank. Text-field lines stay as they are, since a CIF
    // text field's ';' must open its line.
    if (value.size() == 1) value.front() = " " + value.front();
    if (name == kAbsStructureDetails) {
      // The second field of the Flack line is the count: a line whose second field is 1234 gives
      // the quoted value 'Flack (1983), 1234 Friedel pairs'. Without that field, a ### placeholder
      // is written for the user to fill.
      std::vector<std::string> fields = splitFields(cif.flackLine.value_or(""));
      if (fields.size() >= 2) {
        value = {" 'Flack (1983), " + fields[1] + " Friedel pairs" + "'"};
        messages.push_back(
            "The number of Friedel pairs will be automatically read from \"Flack.rvo\" "
            "generated by HKLTally.exe!");
      } else {
        value = {" 'Flack (1983), ### Friedel pairs'"};
        messages.push_back(
            "Count the number of observed Friedel pairs using ** HKLTally.exe ** !  And edit "
            "the ### value writteln above the Flack parameter in your CIF later.");
      }
    }
    // The messages stay even when the template has no row to fill or the value is empty, as with
    // an unclosed text field.
    if (!t || value.empty()) continue;
    // The name's row then holds the name alone. The first value line overwrites the row below, and
    // each further line is inserted after it, so a three-line field fills rows t+1 to t+3 and
    // pushes later rows down.
    setRow(rows, *t, kMarkShelx, name);
    rowBelow(rows, *t) = {kMarkShelx, value.front()};
    for (std::size_t i = 1; i < value.size(); ++i) {
      rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(*t + 1 + i), {kMarkShelx, value[i]});
    }
  }
}

void mergeSingleLineItems(TemplateRows& rows, const Lines& source) {
  for (const char* name : kSingleLineNames) {
    std::string value;
    if (Row s = findLine(source, name)) value = substituted(name, valueAfterName(source[*s], name));
    Row t = findRow(rows, name);
    // An absent Flack or extinction item becomes 'not_refined', which marks its row omitted. A '?'
    // there was already turned into the quoted 'not refined', so that row is written.
    if (value.empty() &&
        (std::string_view(name) == kFlack || name == std::string_view(kExtinctionCoef))) {
      value = kNotRefined;
    }
    if (value.empty()) continue;  // not in the refinement CIF: the template's row stays
    if (t) {
      setRow(rows, *t, value == kNotRefined ? kMarkOmit : kMarkShelx,
             paddedItem(name, singleLineColumn(name), value));
    }
    const std::string_view n = name;
    // The theta range also fills the cell-measurement theta rows at column 40, whether or not the
    // template holds the diffraction row: '_diffrn_reflns_theta_max' carries its last three
    // letters into '_cell_measurement_theta_max'.
    if (n == "_diffrn_reflns_theta_min" || n == "_diffrn_reflns_theta_max") {
      const std::string cellName = "_cell_measurement_theta_" + std::string(n.substr(n.size() - 3));
      if (Row c = findRow(rows, cellName)) {
        setRow(rows, *c, kMarkShelx, paddedItem(cellName, 40, value));
      }
    }
  }
}

// The template rows of a loop: from the row of its first data name up to a comment or a
// blank row (exclusive); `closed` tells whether such a row ends it before the template does.
std::size_t templateLoopEnd(const TemplateRows& rows, std::size_t first, bool& closed) {
  for (std::size_t i = first + 1; i < rows.size(); ++i) {
    // Only a '#' in the first column counts as a comment.
    if (isBlankRow(rows[i].text) || rows[i].text.rfind('#', 0) == 0) {
      closed = true;
      return i;
    }
  }
  closed = false;
  return rows.size();
}

void mergeLoops(TemplateRows& rows, const Lines& source, Lines& messages) {
  for (const char* name : kLoopNames) {
    Row s = findLine(source, name);
    Row t = findRow(rows, name);
    // A loop missing from the refinement CIF is kept out of the written file: its rows, from one
    // above the name's row to the loop's end, are marked omitted. The check on *t keeps a name on
    // row 0 from going below zero.
    if (!s) {
      messages.push_back(std::string("The field corresponding to <<") + name +
                         ">> is not foudn in your CIF from Shelxl!" +
                         " The field pre-implemented in template.cif will be automatically "
                         "deleted! If you want to add these data, " +
                         "you should add the corresponding COMAND to your INS file (e.g., BOND "
                         "$H, CONF, BIND, etc.)!!");
      if (!t) continue;
      bool closed = false;
      const std::size_t end = templateLoopEnd(rows, *t, closed);
      for (std::size_t i = *t > 0 ? *t - 1 : 0; i < end; ++i) rows[i].marker = kMarkOmit;
      // A loop that never closes marks every row to the template's end, and the template's format
      // is reported.
      if (!closed) {
        messages.push_back(
            "The template.cif in your Ruvo program folder has a wrong format! Check the "
            "originally supplied file format!!");
      }
      continue;
    }
    if (!t) continue;
    // The loop's names before this one belong to it too (a loop need not open with it).
    std::size_t first = *s;
    while (first > 0 && isDataName(source[first - 1])) --first;
    std::size_t end = *s + 1;
    bool valuesBegun = false;
    // The header names after the match are kept. Once a value row is seen, the next data name ends
    // the block, as does a blank row or a new loop or block.
    while (end < source.size() && !endsSourceLoop(source[end], valuesBegun)) {
      valuesBegun = valuesBegun || !isDataName(source[end]);
      ++end;
    }
    bool closed = false;
    const std::size_t templateEnd = templateLoopEnd(rows, *t, closed);
    TemplateRows block;
    for (std::size_t i = first; i < end; ++i) block.push_back({kMarkShelx, source[i]});
    // The template's rows from the name to its loop end are replaced by the source block, every
    // row marked as from the refinement CIF. The row above the name stays, and later rows shift by
    // the difference in length; later loops find their rows again by name.
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(*t),
               rows.begin() + static_cast<std::ptrdiff_t>(templateEnd));
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(*t), block.begin(), block.end());
  }
}

// A hydrogen-bond row in the table's columns, ending with the publication flag "yes" (a
// newer SHELXL writes the flag itself as the ninth value).
std::string hbondRow(const std::string& sourceRow) {
  // Field 0 starts at column 4 and field i at kColumns[i-1], or one blank past the text when the
  // text already reaches that column. A row of eight or fewer fields gets 'yes' appended, so an
  // eight-field row ends with 'yes' at column 55.
  static constexpr std::array<std::size_t, 8> kColumns = {8, 12, 16, 22, 29, 39, 48, 55};
  std::vector<std::string> f = splitFields(sourceRow);
  if (f.size() <= 8) f.push_back("yes");
  std::string out = "    " + f[0];
  for (std::size_t i = 1; i < f.size(); ++i) {
    const std::size_t column = i <= kColumns.size() ? kColumns[i - 1] : 0;
    if (out.size() < column) {
      out.append(column - out.size(), ' ');
    } else {
      out += ' ';
    }
    out += f[i];
  }
  return out;
}

void mergeHydrogenBonds(TemplateRows& rows, const Lines& source, Lines& messages) {
  Lines sourceRows;
  if (Row s = findLine(source, kHbondName)) {
    // The header rows after the name are skipped. Value rows then run until a blank row, a new
    // loop or block, or a data name.
    std::size_t i = *s + 1;
    while (i < source.size() && beginsWith(trimText(source[i]), "_GEOM")) ++i;
    for (; i < source.size() && !endsSourceLoop(source[i], true); ++i) {
      sourceRows.push_back(source[i]);
    }
  }
  Row t = findRow(rows, kHbondName);
  if (!t) return;  // the template holds no hydrogen-bond table to fill or remove
  std::optional<std::size_t> first;
  // The table body starts below the first '#   -   -' rule after the name.
  for (std::size_t i = *t + 1; i < rows.size() && !first; ++i) {
    if (rows[i].text.rfind("#   -   -", 0) == 0) first = i + 1;
  }
  // Rows are rebuilt only when the refinement CIF has hydrogen-bond values and the template has
  // the rule; otherwise the table is dropped below.
  if (!sourceRows.empty() && first) {
    std::size_t end = *first;
    // The old body ends at a row shorter than five characters, a blank row or a comment.
    while (end < rows.size() && rows[end].text.size() >= 5 && !trimText(rows[end].text).empty() &&
           rows[end].text[0] != '#') {
      ++end;
    }
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(*first),
               rows.begin() + static_cast<std::ptrdiff_t>(end));
    TemplateRows rebuilt;
    for (const std::string& row : sourceRows) rebuilt.push_back({kMarkShelx, hbondRow(row)});
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(*first), rebuilt.begin(), rebuilt.end());
    return;
  }
  messages.push_back(std::string("The field related to <<") + kHbondName +
                     ">> does not exit! The H-bonding field pre-implemented in template.cif has "
                     "been deleted." +
                     "In order to include a H-bond table in a Shelxl format, you should define "
                     "all the H-bond assignements " +
                     "in your INS file at the final refinement stage by adding all the "
                     "individual HTAB cards.");
  // Every row from one above the name down to the first blank row after it is marked omitted; that
  // blank row keeps its marker.
  for (std::size_t i = *t > 0 ? *t - 1 : 0; i < rows.size(); ++i) {
    if (i > *t && trimText(rows[i].text).empty()) break;
    rows[i].marker = kMarkOmit;
  }
}

void renameBlocks(TemplateRows& rows, const std::string& blockName) {
  for (TemplateRow& row : rows) {
    const std::string text = trimText(row.text);
    // Every 'data_' row except 'data_global' is renamed to the refinement CIF's block name.
    if (text.rfind("data_", 0) == 0 && text.rfind("data_global", 0) != 0) {
      row.text = "data_" + blockName;
    }
  }
}

void fixSpelling(TemplateRows& rows) {
  for (TemplateRow& row : rows) {
    if (row.text.size() <= 20) continue;
    const std::size_t at = row.text.find("symetry");
    // Only the first 'symetry' in a row counts, and only when the row is longer than 20 characters
    // and the word starts before column 14. When the word is not found, find returns npos, which
    // fails the test. '_symetry_cell_setting' becomes '_symmetry_cell_setting'.
    if (at < 14) row.text.replace(at, 7, "symmetry");
  }
}

}  // namespace

bool rowMatches(std::string_view row, std::string_view name) {
  // Compares the first name.size()+2 characters, trimmed, with the name. A longer name beginning
  // with this one therefore never matches, and a value must stand two or more columns past the
  // name: '_cell_volume' matches '_cell_volume  1234.5'.
  return trimText(row.substr(0, name.size() + 2)) == name;
}

std::string paddedItem(std::string_view name, std::size_t column, std::string_view value) {
  std::string text(name);
  // No blank is added once the name reaches the column, so callers pick a column past its end:
  // ('_cell_volume', 35, '1234.5') puts the value at 0-based column 35.
  if (text.size() < column) text.append(column - text.size(), ' ');
  return text + std::string(value);
}

TemplateRows templateRowsFrom(const std::vector<std::string>& lines) {
  TemplateRows rows;
  rows.reserve(lines.size());
  // Every row starts with an empty marker, so it is written unless a merge marks it omitted.
  for (const std::string& line : lines) rows.push_back({"", trimText(line)});
  return rows;
}

bool hasDataBlock(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (trimText(line).rfind("data_", 0) == 0) return true;
  }
  return false;
}

std::vector<std::string> mergeRefinementCif(TemplateRows& rows, const RefinementCif& cif) {
  Lines messages;
  // Each step looks up its rows again by name, so rows that one step inserts or erases do not
  // misplace the next.
  mergeCreationDate(rows, cif.today);
  mergeFormula(rows, cif.lines);
  mergeTwoLineItems(rows, cif, messages);
  mergeSingleLineItems(rows, cif.lines);
  mergeLoops(rows, cif.lines, messages);
  mergeHydrogenBonds(rows, cif.lines, messages);
  renameBlocks(rows, cif.blockName);
  fixSpelling(rows);
  return messages;
}

void mergeDataReduction(TemplateRows& rows, const std::vector<std::string>& source) {
  for (const char* name : kReductionNames) {
    const std::string_view n = name;
    for (const std::string& line : source) {
      // The source line must start with the name at its first character. Only the first such line
      // counts, and an empty value leaves the template row as it is.
      if (line.compare(0, n.size(), n) != 0) continue;
      // The value starts one character past the name, so '_cell_measurement_reflns_used 5123'
      // gives '5123'; a line holding only the name gives an empty value.
      const std::string value =
          trimText(std::string_view(line).substr(std::min(line.size(), n.size() + 1)));
      Row t = findRow(rows, n);
      if (t && !value.empty())
        setRow(rows, *t, kMarkRigaku, paddedItem(n, reductionColumn(n), value));
      break;
    }
  }
  const std::string hall = "_space_group_name_Hall";
  // The Hall symbol is never taken from the file: a template row for it always gets the check
  // marker and a revision note.
  if (Row t = findRow(rows, hall)) {
    setRow(rows, *t, kMarkCheck, paddedItem(hall, reductionColumn(hall), "Revision_Needed!"));
  }
}

std::vector<std::string> writtenLines(const TemplateRows& rows) {
  std::vector<std::string> lines;
  for (const TemplateRow& row : rows) {
    // The marker is trimmed first, so OMIT with blanks around it still drops its row.
    if (trimText(row.marker) != kMarkOmit) lines.push_back(row.text);
  }
  return lines;
}

}  // namespace ruvo
