/*
 * Writes the three texsan files, texsan.ins, atoms.dat and atoms.pks, into the folder of the open
 * instruction file. Savetexsaninsatomspks1Click reads the matching .lst listing when it exists.
 * texsanUncertainties turns that listing's atom table into per-atom values. The three line
 * builders then format the model's non-H atoms, H atoms and peaks. Model arrays are read from
 * index 1, and FracX, FracY and FracZ hold non-H atoms at [1], H atoms at [2] and peaks at [3].
 */
#include "exchange/texsan_export.h"

#include <cmath>
#include <system_error>

#include "app/commands.h"
#include "app/open_file.h"
#include "app/workspace.h"
#include "common/text.h"
#include "common/text_file.h"
#include "exchange/coordinate_export.h"

namespace ruvo {

namespace fs = std::filesystem;

namespace {

// atoms.dat writes B as 8π² times U for non-H atoms; H atoms use 3π² instead.
constexpr double kEightPiSquared = 78.956835208714868955;
constexpr double kThreePiSquared = 29.608813203268075858;
// The B of a riding H atom: 3π² times a Uiso of 0.05.
constexpr double kRidingHB = 1.4804406601634037;

constexpr const char* kAtomTableHeader = " ATOM           x         y         z          sof";
constexpr const char* kFinalCalculation = " Final Structure Factor Calculation";
constexpr const char* kAnisoSuffix = " 1111111110     ______   0.000  0                      INF";
constexpr const char* kIsoSuffix = " 1111000000     ______   0.000  0                      INF";
constexpr const char* kHydrogenElementLine =
    "   0.320000   *B0Y*0i3 0000000000     ______   0.000  0                      INF";

struct TexsanElement {
  const char* symbol;
  double radius;
  const char* code;
};

// texsan's drawing data per element, in the order the labels are matched against.
constexpr TexsanElement kTexsanElements[] = {
    {"B", 0.82, "*H0Y*0i0"},  {"F", 0.72, "*B0Y*0i0"},  {"O", 0.73, "*A0**0i0"},
    {"N", 0.75, "*C0Y*0i0"},  {"C", 0.77, "*F0**0i0"},  {"P", 1.06, "*H1Y*0i0"},
    {"S", 1.02, "*E1Y*0i0"},  {"K", 2.03, "*C1Y*1i0"},  {"V", 1.22, "*D1Y*0i0"},
    {"I", 1.33, "*E0Y*0i0"},  {"Y", 1.62, "*G0Y*0i0"},  {"W", 1.30, "*E0Y*0i0"},
    {"PO", 1.50, "*E0Y*0i0"}, {"BI", 1.46, "*H0Y*0i0"}, {"PB", 1.47, "*D0Y*0i0"},
    {"TL", 1.48, "*C0Y*0i0"}, {"HG", 1.49, "*E0Y*0i0"}, {"AU", 1.34, "*E0Y*0i0"},
    {"PT", 1.30, "*E0**0i0"}, {"IR", 1.27, "*E0Y*0i0"}, {"OS", 1.26, "*E0Y*0i0"},
    {"RE", 1.28, "*E0Y*0i0"}, {"TA", 1.34, "*E0Y*0i0"}, {"HF", 1.44, "*E0Y*0i0"},
    {"LU", 1.56, "*C0Y*0i0"}, {"YB", 1.56, "*C0Y*0i0"}, {"TM", 1.56, "*C0Y*0i0"},
    {"ER", 1.57, "*C0Y*0i0"}, {"HO", 1.58, "*C0Y*0i0"}, {"DY", 1.59, "*C0Y*0i0"},
    {"TB", 1.59, "*C0Y*0i0"}, {"GD", 1.61, "*C0Y*0i0"}, {"EU", 1.85, "*C0Y*0i0"},
    {"SM", 1.62, "*C0Y*0i0"}, {"PM", 1.63, "*C0Y*0i0"}, {"ND", 1.64, "*C0Y*0i0"},
    {"PR", 1.65, "*C0Y*0i0"}, {"CE", 1.65, "*C0Y*0i0"}, {"LA", 1.69, "*C0Y*0i0"},
    {"BA", 1.98, "*H0Y*1i0"}, {"CS", 2.35, "*C0Y*1i0"}, {"TE", 1.36, "*E0Y*0i0"},
    {"SB", 1.40, "*H0Y*0i0"}, {"SN", 1.41, "*D0Y*0i0"}, {"IN", 1.44, "*C0Y*0i0"},
    {"CD", 1.48, "*G0Y*0i0"}, {"AG", 1.34, "*G0Y*0i0"}, {"PD", 1.28, "*G0Y*0i0"},
    {"RH", 1.25, "*G0Y*0i0"}, {"RU", 1.25, "*G0Y*0i0"}, {"TC", 1.27, "*G0Y*0i0"},
    {"MO", 1.30, "*G0Y*0i0"}, {"NB", 1.34, "*G0Y*0i0"}, {"ZR", 1.45, "*G4Y*0i0"},
    {"SR", 1.91, "*H0Y*1i0"}, {"RB", 2.16, "*C0Y*1i0"}, {"BR", 1.14, "*D0Y*0i0"},
    {"SE", 1.16, "*E0Y*0i0"}, {"AS", 1.20, "*H0Y*0i0"}, {"GE", 1.22, "*D0Y*0i0"},
    {"GA", 1.26, "*C0Y*0i0"}, {"ZN", 1.25, "*D1**0i0"}, {"CU", 1.17, "*D0**0i0"},
    {"NI", 1.15, "*D0**0i0"}, {"CO", 1.16, "*D0Y*0i0"}, {"FE", 1.17, "*D0**0i0"},
    {"MN", 1.17, "*D0Y*0i0"}, {"CR", 1.18, "*D0**0i0"}, {"TI", 1.32, "*D1Y*0i0"},
    {"SC", 1.44, "*D1Y*0i0"}, {"CA", 1.74, "*H1Y*1i0"}, {"CL", 0.99, "*G1Y*0i0"},
    {"SI", 1.11, "*D0Y*0i0"}, {"AL", 1.18, "*C0Y*0i0"}, {"MG", 1.36, "*B0Y*1i0"},
    {"NA", 1.54, "*H0Y*1i0"}, {"BE", 0.90, "*E0Y*0i0"}, {"LI", 1.23, "*G0Y*0i0"},
};

// Converts the model's int indices for vector access.
std::size_t at(int index) {
  return static_cast<std::size_t>(index);
}

// The radius goes in an 8-wide field with six decimals, then the drawing code, each after three
// blanks.
std::string entryText(const TexsanElement& element) {
  return "   " + fixedText(element.radius, 8, 6) + "   " + element.code;
}

std::string r10(double value) {
  return fixedText(value, 10, 5);
}

std::string r11(double value) {
  return fixedText(value, 11, 6);
}

// Gives count zero fields of width 11; zeros11(5) fills the five U columns after an isotropic B.
std::string zeros11(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += r11(0);
  return text;
}

// A title line of atoms.dat: 77 characters and "TTL".
std::string titleLine(const std::string& text) {
  // Every title line is 80 characters: longer text is cut at 77.
  return padOrCut(text, 77) + "TTL";
}

// Throws CommandError, which stops the command before any file is written, because the listing is
// read first.
double listingNumber(const std::string& text) {
  std::optional<double> value = parseNumber(text);
  if (!value) throw CommandError(notANumberMessage(text));
  return *value;
}

// The element line's entry: by the label, else by the atom's element symbol, else a plain
// sphere of the element's radius.
std::string elementEntryOf(const StructureModel& m, int i) {
  // The label is tried first, so an atom labelled "CL1" gets the CL entry whatever its scattering
  // factor's element is.
  if (std::optional<std::string> entry = texsanElementEntry(m.NonHLabel[at(i)])) return *entry;
  const std::string symbol = upperText(trimText(m.ElemSymbol[m.NonHSfac[at(i)]]));
  for (const TexsanElement& element : kTexsanElements) {
    if (symbol == element.symbol) return entryText(element);
  }
  // A symbol not in the table falls back to the model's radius for the element and a fixed drawing
  // code.
  return "   " + fixedText(m.ElemRadius[m.NonHSfac[at(i)]], 8, 6) + "   *C0Y*0i0";
}

// The listing's uncertainty row for one atom, split at its word starts.
void readUncertaintyRow(const std::string& atomRow, const std::string& row,
                        TexsanUncertainties& s) {
  const std::vector<std::size_t> starts = wordStarts(row, 1);
  std::vector<std::string> fields;
  for (std::size_t j = 0; j < starts.size(); ++j) {
    const std::size_t end = j + 1 < starts.size() ? starts[j + 1] : row.size();
    fields.push_back(trimText(row.substr(starts[j], end - starts[j])));
  }
  const std::size_t n = fields.size();
  // Any other field count leaves the atom's values as texsanUncertainties set them.
  if (n != 11 && n != 5 && n != 1) return;
  // Ueq is taken from the last 11 characters of the atom's own row.
  s.Ueq = listingNumber(atomRow.size() > 11 ? atomRow.substr(atomRow.size() - 11) : atomRow);
  if (n == 1) {
    // A single field is an isotropic atom: the text before it, if any, becomes s.sof, and the
    // field is both u11 and ueq.
    const std::string before = trimText(row.substr(0, starts[0]));
    s.sof = before.empty() ? 0 : listingNumber(before);
    s.u11 = s.ueq = listingNumber(fields[0]);
    return;
  }
  double* targets[] = {&s.x,   &s.y,   &s.z,   &s.sof, &s.u11, &s.u22,
                       &s.u33, &s.u23, &s.u13, &s.u12, &s.ueq};
  // Eleven fields fill x through ueq in order; five fill x, y, z, sof and u11, and ueq then copies
  // u11.
  for (std::size_t j = 0; j < n; ++j) *targets[j] = listingNumber(fields[j]);
  if (n == 5) s.ueq = s.u11;
}

}  // namespace

std::optional<std::string> texsanElementEntry(const std::string& label) {
  const std::string upper = upperText(trimText(label));
  std::optional<std::string> entry;
  for (const TexsanElement& element : kTexsanElements) {
    const std::string symbol = element.symbol;
    // Every prefix match overwrites the last, so the table order decides: "BR1" matches "B" and
    // then "BR", and gets the BR entry; a label matching none gives nullopt.
    if (upper.compare(0, symbol.size(), symbol) == 0 && upper.size() >= symbol.size()) {
      entry = entryText(element);
    }
  }
  return entry;
}

std::vector<TexsanUncertainties> texsanUncertainties(const StructureModel& m,
                                                     const std::vector<std::string>& listing) {
  // Sized NonHCount + 1 so that atom i sits at index i; index 0 keeps its default values.
  std::vector<TexsanUncertainties> sigmas(at(m.NonHCount) + 1);
  for (int i = 1; i <= m.NonHCount; ++i) {
    const std::size_t n = at(i);
    // Before the listing is read, Ueq comes from the model: an anisotropic atom with U11 = U22 =
    // U33 = 0.04 gives sqrt(3·0.0016/3) = 0.04, and any other atom gives U11 itself.
    sigmas[n].Ueq = m.NonHAniso[n] == 1
                        ? std::sqrt((m.NonHU11[n] * m.NonHU11[n] + m.NonHU22[n] * m.NonHU22[n] +
                                     m.NonHU33[n] * m.NonHU33[n]) /
                                    3)
                        : m.NonHU11[n];
  }
  int a = -1, b = -1;
  // The last header line and the last final-calculation line win; without both, in that order, the
  // model values are returned unchanged.
  for (std::size_t r = 0; r < listing.size(); ++r) {
    if (listing[r].compare(0, 50, kAtomTableHeader) == 0) a = static_cast<int>(r);
    if (listing[r].compare(0, 35, kFinalCalculation) == 0) b = static_cast<int>(r);
  }
  if (a < 0 || b <= a) return sigmas;
  // The atom table as a table of its own, row 0 its header line.
  std::vector<std::string> table;
  for (int r = a; r <= b; ++r) {
    std::string line = listing[at(r)];
    while (!line.empty() && static_cast<unsigned char>(line.back()) <= 32) line.pop_back();
    table.push_back(line);
  }
  // Only rows 1 to last are searched, so the following row r + 1 always lies inside the table:
  // with the header at 10 and the final line at 20, the table has 11 rows and last is 8.
  const int last = b - a - 2;
  for (int i = 1; i <= m.NonHCount; ++i) {
    std::string lookup = trimText(m.NonHLabel[at(i)]);
    const int part = m.NonHPart[at(i)];
    // Parts 1 to 26 add "_A" to "_Z" once upper-cased, so "C1" in part 2 is looked up as "C1_B".
    if (part >= 1 && part <= 26) lookup += std::string("_") + static_cast<char>('a' + part - 1);
    lookup = upperText(lookup);
    for (int r = 1; r <= last; ++r) {
      // The row's first lookup.size() + 2 characters, trimmed and upper-cased, must equal the
      // lookup; the first matching row wins.
      if (upperText(trimText(cutText(table[at(r)], lookup.size() + 2))) == lookup) {
        readUncertaintyRow(table[at(r)], table[at(r + 1)], sigmas[at(i)]);
        break;
      }
    }
  }
  return sigmas;
}

std::vector<std::string> texsanInsLines(const StructureModel& m) {
  const auto command = [&](int row) { return m.CommandLine[at(row)]; };
  // The title line is cut to 50 characters, followed by the cell rows, every LATT row and then
  // every SYMM row in file order.
  std::vector<std::string> lines = {cutText(command(0), 50)};
  // Rows the file does not have (0) are left out.
  const auto rowIfAny = [&](int row) {
    if (row > 0) lines.push_back(command(row));
  };
  rowIfAny(m.CellRow);
  rowIfAny(m.ZerrRow);
  for (const char* word : {"LATT", "SYMM"}) {
    for (int r = 0; r < m.CommandCount; ++r) {
      if (commandWord(command(r)) == word) lines.push_back(command(r));
    }
  }
  rowIfAny(m.SfacRow);
  rowIfAny(m.UnitRow);
  rowIfAny(m.LsRow);
  // Without an EXTI row, a zero EXTI is written; WGHT is always written with fixed values.
  lines.push_back(m.ExtiRow >= 1 ? command(m.ExtiRow) : "EXTI    0.000000");
  lines.push_back("WGHT    0.100000    0.000000");
  rowIfAny(m.FmapRow);
  rowIfAny(m.PlanRow);
  lines.push_back("FVAR" + fixedText(m.Fvar[1], 10, 6));
  lines.push_back("");
  for (int i = 1; i <= m.NonHCount; ++i) {
    const std::size_t n = at(i);
    // SHELXL reads a sof of 10 plus the value as fixed, so an occupancy of 1.0 is written as
    // 11.00000.
    std::string line = padOrCut(m.NonHLabel[n], 5) + fixedText(m.NonHSfac[n], 4, 0) +
                       r10(m.FracX[1][n]) + r10(m.FracY[1][n]) + r10(m.FracZ[1][n]) +
                       r10(m.NonHSof[n] + 10) + r10(m.NonHU11[n]);
    if (m.NonHAniso[n] == 1) {
      // An anisotropic atom continues after " = " on a second line holding U33, U23, U13 and U12.
      lines.push_back(line + r10(m.NonHU22[n]) + " = ");
      lines.push_back("     " + r10(m.NonHU33[n]) + r10(m.NonHU23[n]) + r10(m.NonHU13[n]) +
                      r10(m.NonHU12[n]));
    } else {
      lines.push_back(line);
    }
  }
  for (int j = 1; j <= m.HCount; ++j) {
    const std::size_t n = at(j);
    // An H atom with a negative Uiso is written with 0.05.
    lines.push_back(padOrCut(m.HLabel[n], 5) + fixedText(m.HSfac[n], 4, 0) + r10(m.FracX[2][n]) +
                    r10(m.FracY[2][n]) + r10(m.FracZ[2][n]) + r10(m.HSof[n] + 10) +
                    r10(m.HUiso[n] < 0 ? 0.05 : m.HUiso[n]));
  }
  if (!m.HklfLine.empty()) lines.push_back(m.HklfLine);
  lines.push_back("END");
  return lines;
}

std::vector<std::string> texsanAtomsDatLines(const StructureModel& m,
                                             const std::vector<TexsanUncertainties>& sigmas,
                                             const std::string& now) {
  const std::string& title = m.CommandLine[0];
  std::vector<std::string> lines = {
      titleLine(cutText(title, 40)),
      titleLine(title.size() < 42 ? "          Generated by Ruvo" : title.substr(40)),
      titleLine("Created by Ruvo/SHELXL-97 on " + now),
      r11(m.Fvar[1]) + zeros11(4) + fixedText(0, 11, 4) + "  100000   SCX"};
  // Twenty-two blanks fill each ATM and AER line up to its tag.
  const std::string atm(22, ' ');
  for (int i = 1; i <= m.NonHCount; ++i) {
    const std::size_t n = at(i);
    const TexsanUncertainties& s = sigmas[n];
    const std::string label = padOrCut(m.NonHLabel[n], 8);
    const bool aniso = m.NonHAniso[n] == 1;
    lines.push_back(label + "   " + r11(m.FracX[1][n]) + r11(m.FracY[1][n]) + r11(m.FracZ[1][n]) +
                    r11(m.NonHSof[n]) + atm + "ATM");
    lines.push_back(std::string(11, ' ') + r11(s.x) + r11(s.y) + r11(s.z) + r11(s.sof) + atm +
                    "AER");
    // Example: a Ueq of 0.05 gives B = 8π²·0.05 ≈ 3.9478.
    const double b = kEightPiSquared * s.Ueq, sb = kEightPiSquared * s.ueq;
    if (aniso) {
      // The UIJ line orders U12, U13 and U23 the opposite way to texsan.ins, which writes U23, U13
      // and U12.
      lines.push_back(r11(m.NonHU11[n]) + r11(m.NonHU22[n]) + r11(m.NonHU33[n]) +
                      r11(m.NonHU12[n]) + r11(m.NonHU13[n]) + r11(m.NonHU23[n]) +
                      fixedText(b, 8, 4) + "   UIJ");
      lines.push_back(r11(s.u11) + r11(s.u22) + r11(s.u33) + r11(s.u12) + r11(s.u13) + r11(s.u23) +
                      fixedText(sb, 8, 4) + "   UER");
    } else {
      // An isotropic atom writes B as the first of six U fields and again as the B field.
      lines.push_back(r11(b) + zeros11(5) + fixedText(b, 8, 4) + "   UIJ");
      lines.push_back(r11(sb) + zeros11(5) + fixedText(sb, 8, 4) + "   UER");
    }
    lines.push_back(elementEntryOf(m, i) + (aniso ? kAnisoSuffix : kIsoSuffix));
  }
  for (int j = 1; j <= m.HCount; ++j) {
    const std::size_t n = at(j);
    // A negative Uiso gives the fixed riding B of 1.4804; otherwise B is 3π²·Uiso, so a Uiso of
    // 0.02 gives 0.5922.
    const double b = m.HUiso[n] < 0 ? kRidingHB : kThreePiSquared * m.HUiso[n];
    lines.push_back(padOrCut(m.HLabel[n], 8) + "   " + r11(m.FracX[2][n]) + r11(m.FracY[2][n]) +
                    r11(m.FracZ[2][n]) + r11(m.HSof[n]) + atm + "ATM");
    // H atoms carry zero uncertainties and a fixed element line.
    lines.push_back(std::string(11, ' ') + zeros11(4) + atm + "AER");
    lines.push_back(r11(b) + zeros11(5) + fixedText(b, 8, 4) + "   UIJ");
    lines.push_back(zeros11(6) + fixedText(0, 8, 4) + "   UER");
    lines.push_back(kHydrogenElementLine);
  }
  return lines;
}

std::vector<std::string> texsanAtomsPksLines(const StructureModel& m) {
  std::vector<std::string> lines = {titleLine("Fourier peaks")};
  for (int p = 1; p <= m.PeakCount; ++p) {
    const std::size_t n = at(p);
    // Each peak gets occupancy 1.0000 and its height after the coordinates.
    lines.push_back(r10(m.FracX[3][n]) + r10(m.FracY[3][n]) + r10(m.FracZ[3][n]) + "  1.0000" +
                    r10(m.PeakHeight[n]) + "    1      111               PKS");
  }
  return lines;
}

void Savetexsaninsatomspks1Click(Workspace& ws) {
  const StructureModel& m = ws.model;
  if (ws.InsFileName.size() < 4 || m.CommandCount == 0) {
    ws.platform.message("There is no instruction file open to save for texsan.");
    return;
  }
  // Dropping the last three characters keeps the dot, so "run.ins" becomes "run." and the listing
  // read is "run.lst".
  const std::string stem = ws.InsFileName.substr(0, ws.InsFileName.size() - 3);
  const fs::path listingPath = stem + "lst";
  std::vector<std::string> listing;
  std::error_code ec;
  // A missing listing is reported and the files are still written with the model's own values; a
  // listing that cannot be read stops the command.
  if (!fs::exists(listingPath, ec)) {
    ws.platform.message(stem +
                        "lst does not exists! Errors of the parameters will not be included in "
                        "the atoms.dat!!");
  } else {
    TextFileRead file = readTextFile(listingPath);
    if (!file.ok) throw CommandError(file.error);
    listing = std::move(file.lines);
  }
  // Everything is computed before the first file is written: a bad listing leaves none.
  const std::vector<TexsanUncertainties> sigmas = texsanUncertainties(m, listing);
  const fs::path folder = folderOf(ws.InsFileName);
  // Writing stops at the first failure; files already written stay.
  if (!writeExportFile(ws, folder / "texsan.ins", texsanInsLines(m)) ||
      !writeExportFile(ws, folder / "atoms.dat",
                       texsanAtomsDatLines(m, sigmas, ws.platform.nowText())) ||
      !writeExportFile(ws, folder / "atoms.pks", texsanAtomsPksLines(m))) {
    return;
  }
  ws.platform.message("Three Files Created! Without Any Errer");
}

void registerTexsanCommands(CommandRegistry& r, Workspace& ws) {
  r.add("Savetexsaninsatomspks1Click", [&ws] { Savetexsaninsatomspks1Click(ws); });
}

}  // namespace ruvo
