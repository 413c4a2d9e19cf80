// The CIF reader of the coordinate import: tokens come from gemmi's CIF parser, so loops
// whose label is not the first column, data names sharing lines, quoted values and text
// fields are all read as CIF defines them.
#include <gemmi/cif.hpp>

#include "common/text.h"
#include "exchange/coordinate_import.h"

namespace ruvo {

namespace cif = gemmi::cif;

namespace {

constexpr const char* kCellNames[6] = {"_cell_length_a",   "_cell_length_b",
                                       "_cell_length_c",   "_cell_angle_alpha",
                                       "_cell_angle_beta", "_cell_angle_gamma"};

// "?", "." or no value at all.
bool missing(const std::string& raw) {
  return raw.empty() || cif::is_null(raw);
}

// A value without its standard uncertainty: "10.1234(5)" gives "10.1234".
std::string beforeUncertainty(const std::string& raw) {
  std::string value = cif::as_string(raw);
  return trimText(value.substr(0, value.find('(')));
}

double number(const std::string& raw, int line, const std::string& what) {
  std::optional<double> value = parseNumber(beforeUncertainty(raw));
  if (!value) {
    throw ImportError(line, "'" + cif::as_string(raw) + "' is not a number (" + what + ").");
  }
  return *value;
}

// The first block that holds atom sites; the cell and Z are taken from the same block.
cif::Block* atomSiteBlock(cif::Document& doc) {
  for (cif::Block& block : doc.blocks) {
    if (block.find_values("_atom_site_label").item()) return &block;
  }
  return nullptr;
}

double cellItem(const cif::Block& block, const char* name) {
  const cif::Item* item = block.find_pair_item(name);
  if (!item) throw ImportError(0, "The cell item " + std::string(name) + " is missing.");
  if (missing(item->pair[1])) {
    throw ImportError(item->line_number, "The cell item " + std::string(name) + " has no value.");
  }
  return number(item->pair[1], item->line_number, name);
}

int formulaUnits(const cif::Block& block) {
  const cif::Item* item = block.find_pair_item("_cell_formula_units_Z");
  if (!item || missing(item->pair[1])) return 2;
  std::optional<long long> z = parseInteger(beforeUncertainty(item->pair[1]));
  if (!z) {
    throw ImportError(item->line_number, "'" + cif::as_string(item->pair[1]) +
                                             "' is not a whole number (_cell_formula_units_Z).");
  }
  return *z == 0 ? 2 : static_cast<int>(*z);
}

}  // namespace

ImportedCoordinates parseCifCoordinates(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    text += '\n';
  }
  cif::Document doc;
  try {
    // Read as written: a data name without a value (found in real files) is a missing
    // value, not an error; repeated data names are refused.
    gemmi::cif::pegtl::memory_input<> in(text.data(), text.size(), "CIF");
    cif::parse_input(doc, in);
    cif::check_for_duplicates(doc);
  } catch (const std::exception& error) {
    // gemmi reports "CIF:LINE:COLUMN ..." (or "CIF:LINE ..."); keep the line for the message.
    std::string what = error.what();
    int line = 0;
    if (what.rfind("CIF:", 0) == 0) {
      std::size_t end = what.find_first_not_of("0123456789", 4);
      line = static_cast<int>(parseInteger(what.substr(4, end - 4)).value_or(0));
      std::size_t text = what.find(' ');
      what = text == std::string::npos ? what : what.substr(text + 1);
    }
    throw ImportError(line, "The file cannot be read as CIF: " + what);
  }
  cif::Block* block = atomSiteBlock(doc);
  if (!block) throw ImportError(0, "The file has no atom sites (_atom_site_label).");

  ImportedCoordinates result;
  for (int i = 0; i < 6; ++i)
    result.cell[static_cast<std::size_t>(i)] = cellItem(*block, kCellNames[i]);
  result.Z = formulaUnits(*block);

  cif::Table sites =
      block->find("_atom_site_", {"label", "fract_x", "fract_y", "fract_z", "?occupancy"});
  const cif::Item* labelItem = block->find_values("_atom_site_label").item();
  const int loopLine = labelItem ? labelItem->line_number : 0;
  if (!sites.ok()) {
    for (const char* name : {"_atom_site_fract_x", "_atom_site_fract_y", "_atom_site_fract_z"}) {
      if (block->find_values("_atom_site_label").item() != block->find_values(name).item()) {
        throw ImportError(
            loopLine, "The atom sites have no fractional coordinates (" + std::string(name) + ").");
      }
    }
    throw ImportError(loopLine, "The atom sites cannot be read.");
  }
  const bool hasOccupancy = sites.has_column(4);
  for (cif::Table::Row row : sites) {
    ImportedAtom atom;
    atom.label = cif::as_string(row[0]);
    const std::string of = " of the atom " + atom.label;
    atom.x = number(row[1], loopLine, "_atom_site_fract_x" + of);
    atom.y = number(row[2], loopLine, "_atom_site_fract_y" + of);
    atom.z = number(row[3], loopLine, "_atom_site_fract_z" + of);
    if (hasOccupancy && !missing(row[4])) {
      atom.occupancy = number(row[4], loopLine, "_atom_site_occupancy" + of);
    }
    result.atoms.push_back(std::move(atom));
  }
  result.cartesian = false;
  return result;
}

}  // namespace ruvo
