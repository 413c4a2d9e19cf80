#include "model/ins_reader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <span>

#include "app/workspace.h"
#include "common/text.h"
#include "crystal/elements.h"
#include "crystal/geometry.h"
#include "model/atom_section.h"
#include "model/param_codes.h"

namespace ruvo {

namespace {

constexpr const char* kNoLsMessage =
    "Please insert an L.S. or CGLS into your INS file.  Ruvo uses the line as an insertion "
    "point for other commands!  Please insert it, once save the file, and re-open it!";
constexpr const char* kAdoptedPeakMessage =
    "The first heighest peak has been tentatively adopted as one of the heaviest atoms in "
    "your model.  This is at preset the fastest way to start the edition on the results of "
    "TREF in Shelxs!";

// SHELXL instruction words (first four characters). A line that begins with one of them is
// never taken as an atom, however many numbers follow.
const std::set<std::string, std::less<>>& instructionWords() {
  static const std::set<std::string, std::less<>> words = {
      "ABIN", "ACTA", "AFIX", "ANIS", "ANSC", "ANSR", "BASF", "BIND", "BLOC", "BOND", "BUMP",
      "CELL", "CGLS", "CHIV", "CONF", "CONN", "DAMP", "DANG", "DEFS", "DELU", "DFIX", "DISP",
      "EADP", "END",  "EQIV", "ESEL", "EXTI", "EXYZ", "FEND", "FLAT", "FMAP", "FRAG", "FREE",
      "FVAR", "GRID", "HFIX", "HKLF", "HTAB", "ISOR", "LATT", "LAUE", "LIST", "L.S.", "MERG",
      "MOLE", "MORE", "MOVE", "MPLA", "NCSY", "NEUT", "OMIT", "PART", "PLAN", "PRIG", "REM",
      "RESI", "RIGU", "RTAB", "SADI", "SAME", "SFAC", "SHEL", "SIMU", "SIZE", "SPEC", "STIR",
      "SUMP", "SWAT", "SYMM", "TEMP", "TITL", "TWIN", "TWST", "UNIT", "WGHT", "WIGL", "WPDB",
      "XNPD", "ZERR", "TREF", "PATS", "FIND", "MIND", "NTRY", "PSEE", "ESEL", "EGEN", "INIT",
      "HOPE", "ANSC", "BEDE", "LONE", "NOTR", "PHAN", "VECT", "TEXP", "SPIN", "REST"};
  return words;
}

bool isInstruction(std::string_view row) {
  const std::size_t start = std::min(row.find_first_not_of(' '), row.size());
  const std::size_t end = std::min(row.find(' ', start), row.size());
  const std::string_view word = row.substr(start, std::min<std::size_t>(end - start, 4));
  char upper[4] = {};
  for (std::size_t i = 0; i < word.size(); ++i)
    upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[i])));
  const std::string_view key(upper, word.size());
  if (key.substr(0, 3) == "REM" || key.substr(0, 3) == "END") return true;
  return instructionWords().count(key) > 0;
}

bool beginsExactly(const std::string& row, std::string_view prefix) {
  return row.compare(0, prefix.size(), prefix) == 0 && row.size() >= prefix.size();
}

bool beginsWithH(const std::string& row) {
  return !row.empty() && (row[0] == 'H' || row[0] == 'h');
}

// Hafnium, mercury, helium and holmium labels are not hydrogen atoms.
bool hasMetalHSpelling(const std::string& row) {
  static const char* const spellings[] = {"HF", "Hf", "hf", "HG", "Hg", "hg",
                                          "HE", "He", "he", "HO", "Ho", "ho"};
  for (const char* s : spellings) {
    if (beginsExactly(row, s)) return true;
  }
  return false;
}

struct Reader {
  Workspace& ws;
  StructureModel& m;
  std::vector<std::string>& buf;
  // Every row's fields, views into buf, row after row: row r's are
  // fieldArena[fieldStart[r] .. fieldStart[r + 1]). Found for all rows at once, again
  // after the rows change.
  mutable std::vector<std::string_view> fieldArena;
  mutable std::vector<std::size_t> fieldStart;
  mutable bool fieldsKnown = false;
  mutable std::vector<std::string_view> continuedFields;  // fieldsBeforeContinuation(continuedRow)
  mutable int continuedRow = -1;
  std::vector<std::pair<std::string_view, int>> anisoNumbers;  // readAnisoAtom's, reused
  std::vector<int> fileLine;  // the file's line number (1-based) of each buffer row
  InsReadResult result;

  int hklfRow = 0;
  int currentPart = 0;
  std::vector<std::string> pending;  // kept lines waiting for the atom that follows them
  std::vector<int> freeHWaiting;     // free H atoms waiting for the next non-H atom
  int firstPeakRow = -1, lastPeakRow = -2;

  Reader(Workspace& w, std::vector<std::string>& lines) : ws(w), m(w.model), buf(lines) {
    for (std::size_t i = 0; i < buf.size(); ++i) fileLine.push_back(static_cast<int>(i) + 1);
  }

  int rows() const { return static_cast<int>(buf.size()); }
  const std::string& row(int r) const { return buf[static_cast<std::size_t>(r)]; }

  // A row's blank-separated fields, split once: the atom rules look at a row several times.
  std::span<const std::string_view> fieldsOf(int r) const {
    if (!fieldsKnown) {
      fieldArena.clear();
      fieldStart.assign(1, 0);
      for (const std::string& line : buf) {
        appendFieldViews(line, fieldArena);
        fieldStart.push_back(fieldArena.size());
      }
      fieldsKnown = true;
    }
    const auto i = static_cast<std::size_t>(r);
    return {fieldArena.data() + fieldStart[i], fieldStart[i + 1] - fieldStart[i]};
  }
  // The integer right after the command word of a row (PART 1 21 gives 1), if any.
  std::optional<long long> integerAfterWord(int r) const {
    const std::span<const std::string_view> f = fieldsOf(r);
    return f.size() < 2 ? std::nullopt : parseInteger(f[1]);
  }
  bool isAfixZero(int r) const { return beginsWith(row(r), "AFIX") && integerAfterWord(r) == 0; }

  // After the buffer's rows change.
  void forgetFields() {
    fieldsKnown = false;
    continuedRow = -1;
  }

  [[noreturn]] void fail(const std::string& what, int r) const {
    std::string where = r >= 0 && r < rows()
                            ? " (line " + std::to_string(fileLine[static_cast<std::size_t>(r)]) +
                                  ": " + excerpt(row(r)) + ")"
                            : "";
    throw InsReadError(what + where);
  }

  [[noreturn]] void overLimit(const std::string& what, const char* key, int limit) const {
    throw InsReadError("The file holds more " + what + " than Ruvo can take (" + key + " = " +
                       std::to_string(limit) + "). Raise " + key + " in array_max.inf in " +
                       ws.StartFolder.string() + " and open the file again.");
  }

  double number(std::string_view text, int r) const {
    std::optional<double> value = parseNumber(text);
    if (!value) fail(notANumberMessage(text), r);
    return *value;
  }

  int firstRowBeginning(const char* word, int from = 1) const {
    for (int r = from; r < rows(); ++r) {
      if (beginsWith(row(r), word)) return r;
    }
    return -1;
  }

  // --- steps 1 to 6 -------------------------------------------------------------------

  // Every header after TITL goes, however many there are: a save writes what is left, so
  // a header kept here would be dropped by the next open and the file would change again.
  void removeResultHeader() {
    while (rows() >= 2) {
      const std::string& name = row(1);
      int lines = 0;
      if (rows() >= 3 && name.size() >= 4 && name.compare(name.size() - 4, 4, ".res") == 0 &&
          beginsExactly(row(2), "created")) {
        lines = 2;
      } else if (isCreationLine(name)) {
        // SHELXL takes it for a comment by its leading blank, which trimming has taken
        // away: written back at column 1 it would be read as an instruction.
        lines = 1;
      }
      if (lines == 0) return;
      buf.erase(buf.begin() + 1, buf.begin() + 1 + lines);
      forgetFields();
      fileLine.erase(fileLine.begin() + 1, fileLine.begin() + 1 + lines);
    }
  }

  void readFreeVariables() {
    for (int r = 0; r < rows(); ++r) {
      if (!beginsWith(row(r), "FVAR")) continue;
      for (const std::string& field : splitFields(row(r).substr(4) + "   ")) {
        if (m.FvarCount + 1 >= static_cast<int>(m.Fvar.size())) {
          overLimit("free variables", "atm_max", ws.limits.atm_max);
        }
        m.Fvar[static_cast<std::size_t>(++m.FvarCount)] = number(field, r);
      }
    }
    m.NoFvarFile = m.FvarCount == 0;
  }

  void readElements() {
    m.SfacRow = firstRowBeginning("SFAC");
    if (m.SfacRow < 0)
      throw InsReadError("The file has no SFAC line: Ruvo needs it to know the elements.");
    std::vector<std::string> symbols = splitFields(row(m.SfacRow));
    symbols.erase(symbols.begin());
    if (symbols.empty()) fail("The SFAC line names no element", m.SfacRow);
    for (const std::string& symbol : symbols) {
      if (parseNumber(symbol) || symbol == "=") {
        fail(
            "SFAC lines with scattering-factor coefficients are not supported: give the "
            "element symbols only (SFAC C H N O)",
            m.SfacRow);
      }
    }
    if (static_cast<int>(symbols.size()) >= static_cast<int>(m.ElemSymbol.size())) {
      overLimit("SFAC elements", "elem_max", ws.limits.elem_max);
    }
    for (const std::string& symbol : symbols) {
      m.ElemSymbol[static_cast<std::size_t>(++m.ElementCount)] = cutText(symbol, 2);
    }

    m.UnitRow = firstRowBeginning("UNIT");
    if (m.UnitRow < 0) throw InsReadError("The file has no UNIT line: Ruvo needs it beside SFAC.");
    std::vector<std::string> counts = splitFields(row(m.UnitRow));
    counts.erase(counts.begin());
    if (counts.size() < symbols.size()) {
      fail("The UNIT line has fewer numbers than the SFAC line has elements", m.UnitRow);
    }
    for (int k = 1; k <= m.ElementCount; ++k) {
      m.ElemUnit[static_cast<std::size_t>(k)] =
          number(cutText(counts[static_cast<std::size_t>(k - 1)], 6), m.UnitRow);
    }
  }

  void lookUpElements() {
    if (!LoadElemsInfClick(ws)) {
      throw InsReadError("The element table elems.inf could not be read.");
    }
    AssignRadius(ws);
    for (int k = 1; k <= m.ElementCount; ++k) {
      const std::size_t i = static_cast<std::size_t>(k);
      if (m.ElemWeight[i] == 0 && m.ElemRadius[i] == 0) {
        fail("The SFAC element \"" + m.ElemSymbol[i] +
                 "\" is not in the element table elems.inf. Add it there (Preferences, "
                 "Definition of Elements) and open the file again",
             m.SfacRow);
      }
    }
  }

  // The spellings under which the element table lists the SFAC elements.
  std::vector<std::string> elementSpellings() const {
    std::vector<std::string> spellings;
    const StringGrid& table = ws.windows.elements.table;
    for (int k = 1; k <= m.ElementCount; ++k) {
      const std::string& symbol = m.ElemSymbol[static_cast<std::size_t>(k)];
      for (int r = 1; r < table.rowCount(); ++r) {
        bool matches = false;
        for (int c = 0; c < 3; ++c) matches = matches || table.cell(r, c) == symbol;
        for (int c = 0; c < 3 && matches; ++c) {
          if (!table.cell(r, c).empty()) spellings.push_back(table.cell(r, c));
        }
      }
      spellings.push_back(symbol);
    }
    return spellings;
  }

  // --- step 7: where the atoms are -----------------------------------------------------

  void findAtomSection() {
    hklfRow = firstRowBeginning("HKLF");
    if (hklfRow < 0) {
      throw InsReadError(
          "The file has no HKLF line: it may be cut short. Ruvo reads the "
          "atoms up to HKLF.");
    }
    if (m.NoFvarFile) {
      m.FvarRow = hklfRow;
      for (int r = kFirstAtomRowWithoutFvar; r < hklfRow; ++r) {
        if (row(r).size() >= 41) {
          m.FvarRow = r;
          break;
        }
      }
      m.FirstAtomRow = m.FvarRow;
      m.LastAtomRow = hklfRow - 1;
      return;
    }
    m.FvarRow = firstRowBeginning("FVAR");
    if (m.FvarRow > hklfRow) fail("The FVAR line stands after HKLF", m.FvarRow);
    const std::vector<std::string> spellings = elementSpellings();
    m.FirstAtomRow = hklfRow;
    for (int r = m.FvarRow + 1; r < hklfRow && m.FirstAtomRow == hklfRow; ++r) {
      if (beginsExactly(row(r), "FV")) continue;
      for (const std::string& spelling : spellings) {
        if (beginsExactly(row(r), spelling)) m.FirstAtomRow = r;
      }
    }
    m.LastAtomRow = hklfRow - 1;
    closeOpenGroup();
  }

  // A riding group left open right before HKLF is closed, so the writer's AFIX 0 has a
  // partner in the buffer as well.
  void closeOpenGroup() {
    const int last = m.LastAtomRow;
    if (last < 1 || !beginsWithH(row(last))) return;
    for (int above = last - 1; above >= std::max(last - 3, 1); --above) {
      if (commandWord(row(above)) == "AFIX") {
        std::optional<long long> n = integerAfterWord(above);
        if (!n || *n <= 0) return;
        buf.insert(buf.begin() + hklfRow, "AFIX  0");
        forgetFields();
        fileLine.insert(fileLine.begin() + hklfRow, fileLine[static_cast<std::size_t>(hklfRow)]);
        ++hklfRow;
        ++m.LastAtomRow;
        return;
      }
      if (!beginsWithH(row(above))) return;
    }
  }

  // --- steps 8 to 11 -------------------------------------------------------------------

  void readCommandLines() {
    if (m.FvarRow > ws.limits.cmd_max) {
      overLimit("command lines", "cmd_max", ws.limits.cmd_max);
    }
    m.SfacRow = m.UnitRow = 0;
    for (int r = 0; r < m.FvarRow; ++r) {
      std::string& line = buf[static_cast<std::size_t>(r)];
      if (r > 0 && continuesOnNextLine(row(r - 1))) {
        line.insert(0, kContinuationIndent);
        forgetFields();
      }
      m.CommandLine[static_cast<std::size_t>(r)] = line;
      const std::string word = commandWord(line);
      if (word == "CELL") m.CellRow = r;
      if (word == "ZERR") m.ZerrRow = r;
      if (word == "SFAC") m.SfacRow = r;
      if (word == "UNIT") m.UnitRow = r;
      if (word == "L.S." || word == "CGLS") m.LsRow = r;
      if (word == "FMAP") m.FmapRow = r;
      if (word == "PLAN") m.PlanRow = r;
      if (word == "EXTI") m.ExtiRow = r;
      if (word == "WGHT") m.WghtRow = r;
      if (beginsWith(line, "REM SPCG")) m.SpcgRow = r;
    }
    m.CommandCount = m.FvarRow;
    m.HklfLine = row(hklfRow);
    // END closes the file even after a dangling "=": it continues nothing.
    for (int r = hklfRow + 1;
         r < rows() && continuesOnNextLine(row(r - 1)) && commandWord(row(r)) != "END"; ++r)
      m.HklfContinuation.push_back(std::string(kContinuationIndent) + row(r));
    if (m.CellRow == 0) throw InsReadError("The file has no CELL line before the atoms.");
    if (m.SfacRow == 0 || m.UnitRow == 0) {
      throw InsReadError("The SFAC and UNIT lines must stand before the atoms.");
    }
  }

  void readSpaceGroupLine() {
    if (m.LsRow == 0) result.notes.push_back(kNoLsMessage);
    if (m.SpcgRow == 0) return;
    const std::string& line = m.CommandLine[static_cast<std::size_t>(m.SpcgRow)];
    std::optional<long long> number = parseInteger(line.size() > 20 ? line.substr(20, 5) : "");
    std::optional<long long> setting = parseInteger(line.size() > 25 ? line.substr(25, 5) : "");
    if (number && setting) {
      result.hasSpcg = true;
      result.spcgNumber = static_cast<int>(*number);
      result.spcgSetting = static_cast<int>(*setting);
    }
  }

  // Only whole lines are swapped: a WGHT line continued ("=" at its end) on the next line,
  // among the commands or after HKLF, would leave or take a continuation that does not
  // belong to the other.
  void takeRefinedWeights() {
    if (m.NoFvarFile || m.WghtRow == 0) return;
    std::string& weights = m.CommandLine[static_cast<std::size_t>(m.WghtRow)];
    if (continuesOnNextLine(weights)) return;
    for (int r = hklfRow + 1; r < rows(); ++r) {
      if (beginsWith(row(r), "WGHT") && !continuesOnNextLine(row(r))) weights = row(r);
    }
  }

  void readCell() {
    auto numbersOf = [&](int r, double* const* targets, const char* what) {
      std::vector<std::string> fields = splitFields(row(r));
      if (fields.size() < 8) fail(std::string("The ") + what + " line needs seven numbers", r);
      for (std::size_t i = 0; i < 7; ++i) *targets[i] = number(fields[i + 1], r);
    };
    double* cell[] = {&m.Wavelength, &m.CellA,    &m.CellB,    &m.CellC,
                      &m.CellAlpha,  &m.CellBeta, &m.CellGamma};
    numbersOf(m.CellRow, cell, "CELL");
    if (m.ZerrRow > 0) {
      double* zerr[] = {&m.CellZ, &m.EsdA, &m.EsdB, &m.EsdC, &m.EsdAlpha, &m.EsdBeta, &m.EsdGamma};
      numbersOf(m.ZerrRow, zerr, "ZERR");
    }
    BuildOrthoMatrix(m);
  }

  // --- atoms ----------------------------------------------------------------------------

  // Field 2 of an atom line is its SFAC number; instructions are never atoms.
  bool looksLikeAtom(const std::string& line, std::span<const std::string_view> fields) const {
    return fields.size() >= 2 && parseInteger(fields[1]) && !isInstruction(line);
  }

  bool isAnisoAtomRow(int r) const {
    const std::string& line = row(r);
    if (beginsWith(line, "AFIX")) return false;
    const std::size_t tail = line.size() > 6 ? line.size() - 6 : 0;
    if (line.find('=', tail) == std::string::npos) return false;
    return looksLikeAtom(line, fieldsBeforeContinuation(r)) && r + 1 <= m.LastAtomRow;
  }

  // The fields of the first line of an anisotropic atom, up to its last "=" (a label
  // may carry one too: "C= 1" is no atom). The row asked last is kept: the atom rules
  // ask for it again when they read the atom.
  const std::vector<std::string_view>& fieldsBeforeContinuation(int r) const {
    if (continuedRow != r) {
      const std::string_view line = row(r);
      continuedFields.clear();
      appendFieldViews(line.substr(0, line.rfind('=')), continuedFields);
      continuedRow = r;
    }
    return continuedFields;
  }

  bool isIsoAtomRow(int r) const {
    const std::span<const std::string_view> f = fieldsOf(r);
    return f.size() == 7 && looksLikeAtom(row(r), f);
  }

  bool isHydrogenRow(int r) const { return beginsWithH(row(r)) && isIsoAtomRow(r); }

  int sfacOf(std::string_view field, int r) const {
    std::optional<long long> sfac = parseInteger(field);
    if (!sfac || *sfac < 1 || *sfac > m.ElementCount) {
      fail("The SFAC number " + std::string(field) + " of this atom is not one of the " +
               std::to_string(m.ElementCount) + " elements on the SFAC line",
           r);
    }
    return static_cast<int>(*sfac);
  }

  double decode(int kind, int atom, int param, std::string_view text, int r) {
    double raw = number(text, r);
    if (freeVariableOf(raw) > m.FvarCount) {
      fail(excerpt(text) + " refers to free variable " +
               shortestText(std::trunc(std::fabs(raw) / 10)) + ", but FVAR holds " +
               std::to_string(m.FvarCount) + " values",
           r);
    }
    return AssignFvar1Click(m, kind, atom, param, raw);
  }

  static std::string labelOf(std::span<const std::string_view> fields) {
    return cutText(fields[0], 5);
  }

  int newNonH(const std::string& label, int sfac, int r) {
    if (m.NonHTotal + 1 > ws.limits.atm_max || m.NonHTotal + 1 >= ws.limits.exp_max) {
      overLimit("non-H atoms", m.NonHTotal + 1 > ws.limits.atm_max ? "atm_max" : "exp_max",
                m.NonHTotal + 1 > ws.limits.atm_max ? ws.limits.atm_max : ws.limits.exp_max);
    }
    (void)r;
    const int j = ++m.NonHTotal;
    const std::size_t i = static_cast<std::size_t>(j);
    m.NonHLabel[i] = label;
    m.NonHSfac[i] = static_cast<std::uint8_t>(sfac);
    m.NonHPart[i] = static_cast<std::uint8_t>(currentPart);
    m.NonHAfixGroup[i] = 0;
    m.DeleteMark[1][i] = 0;
    m.NonHLinesBefore[i] = std::move(pending);
    pending.clear();
    for (int h : freeHWaiting) m.HBeforeNonH[static_cast<std::size_t>(h)] = j;
    freeHWaiting.clear();
    return j;
  }

  int newH(std::span<const std::string_view> fields, int group, int r) {
    if (m.HTotal + 1 > ws.limits.atm_max || m.HTotal + 1 >= ws.limits.exp_max) {
      overLimit("H atoms", "atm_max", ws.limits.atm_max);
    }
    const int sfac = sfacOf(fields[1], r);
    const int k = ++m.HTotal;
    const std::size_t i = static_cast<std::size_t>(k);
    m.HLabel[i] = labelOf(fields);
    m.HSfac[i] = static_cast<std::uint8_t>(sfac);
    m.FracX[2][i] = decode(2, k, kParamX, fields[2], r);
    m.FracY[2][i] = decode(2, k, kParamY, fields[3], r);
    m.FracZ[2][i] = decode(2, k, kParamZ, fields[4], r);
    m.HSof[i] = decode(2, k, kParamSof, fields[5], r);
    m.HUiso[i] = decode(2, k, kParamU11, fields[6], r);
    for (int p = kParamU22; p <= kParamU12; ++p) m.ParamCode[2][i][static_cast<std::size_t>(p)] = 0;
    m.HAfixGroup[i] = static_cast<std::int32_t>(group);
    m.HPart[i] = static_cast<std::uint8_t>(currentPart);
    m.DeleteMark[2][i] = 0;
    m.HLinesBefore[i] = std::move(pending);
    pending.clear();
    m.HBeforeNonH[i] = 0;
    return k;
  }

  void readIsoAtom(int r) {
    const std::span<const std::string_view> f = fieldsOf(r);
    const int sfac = sfacOf(f[1], r);
    const int j = newNonH(labelOf(f), sfac, r);
    const std::size_t i = static_cast<std::size_t>(j);
    ++m.IsoCount;
    m.FracX[1][i] = decode(1, j, kParamX, f[2], r);
    m.FracY[1][i] = decode(1, j, kParamY, f[3], r);
    m.FracZ[1][i] = decode(1, j, kParamZ, f[4], r);
    m.NonHSof[i] = decode(1, j, kParamSof, f[5], r);
    m.NonHU11[i] = decode(1, j, kParamU11, f[6], r);
    m.NonHU22[i] = m.NonHU33[i] = m.NonHU23[i] = m.NonHU13[i] = m.NonHU12[i] = 0;
    for (int p = kParamU22; p <= kParamU12; ++p) m.ParamCode[1][i][static_cast<std::size_t>(p)] = 0;
    m.NonHAniso[i] = 0;
  }

  // The numbers of an anisotropic atom run on over its continuation line, whatever the
  // split (SHELXL writes six on the first line, other programs may write seven).
  void readAnisoAtom(int r) {
    const std::vector<std::string_view>& f = fieldsBeforeContinuation(r);
    const std::span<const std::string_view> more = fieldsOf(r + 1);
    const int sfac = sfacOf(f[1], r);
    std::vector<std::pair<std::string_view, int>>& numbers = anisoNumbers;
    numbers.clear();
    for (std::size_t i = 2; i < f.size(); ++i) numbers.emplace_back(f[i], r);
    for (std::string_view text : more) numbers.emplace_back(text, r + 1);
    if (numbers.size() < 10) {
      fail("An anisotropic atom needs ten numbers over this line and the next, found " +
               std::to_string(numbers.size()),
           r);
    }
    const int j = newNonH(labelOf(f), sfac, r);
    const std::size_t i = static_cast<std::size_t>(j);
    ++m.AnisoCount;
    double* targets[] = {&m.FracX[1][i], &m.FracY[1][i], &m.FracZ[1][i], &m.NonHSof[i],
                         &m.NonHU11[i],  &m.NonHU22[i],  &m.NonHU33[i],  &m.NonHU23[i],
                         &m.NonHU13[i],  &m.NonHU12[i]};
    for (int p = 1; p <= 10; ++p) {
      const auto& [text, line] = numbers[static_cast<std::size_t>(p - 1)];
      *targets[p - 1] = decode(1, j, p, text, line);
    }
    m.NonHAniso[i] = 1;
  }

  // A riding group: an AFIX line with a positive number right after its parent atom,
  // followed by nothing but H atoms (and kept lines) up to the next AFIX or HKLF. A group
  // that holds other atoms (rigid groups such as AFIX 66 or 179) is not a riding group; its
  // AFIX lines are kept as lines. Returns the row after the group, or -1 if none opens.
  int readRidingGroup(int parent, int afixRow) {
    if (afixRow > m.LastAtomRow || !beginsWith(row(afixRow), "AFIX")) return -1;
    std::optional<long long> n = integerAfterWord(afixRow);
    if (!n || *n <= 0) return -1;
    int closing = afixRow + 1;
    while (closing <= m.LastAtomRow && !beginsWith(row(closing), "AFIX")) ++closing;
    for (int r = afixRow + 1; r < closing; ++r) {
      bool atom = isAnisoAtomRow(r) || isIsoAtomRow(r);
      if (atom && !isHydrogenRow(r)) return -1;
    }
    if (m.AfixGroupCount + 1 >= static_cast<int>(m.AfixCode.size())) {
      overLimit("riding groups", "atm_max", ws.limits.atm_max);
    }
    const int g = ++m.AfixGroupCount;
    const std::string& afix = row(afixRow);
    m.NonHAfixGroup[static_cast<std::size_t>(parent)] = static_cast<std::int32_t>(g);
    m.AfixCode[static_cast<std::size_t>(g)] = afix.size() > 5 ? afix.substr(5, 3) : "";
    m.AfixLine[static_cast<std::size_t>(g)] = afix;
    for (int r = afixRow + 1; r < closing; ++r) {
      if (isHydrogenRow(r)) {
        newH(fieldsOf(r), g, r);
      } else {
        keepLine(r);
      }
    }
    if (closing <= m.LastAtomRow && isAfixZero(closing)) return closing + 1;
    return closing;
  }

  // A line among the atoms that is written back as it stands. FVAR lines are not: their
  // values are in Fvar, which the save writes in its own FVAR lines.
  void keepLine(int r) {
    if (beginsWith(row(r), "FVAR")) return;
    if (beginsWith(row(r), "PART")) {
      std::optional<long long> part = integerAfterWord(r);
      if (!part) {
        const std::span<const std::string_view> f = fieldsOf(r);
        fail(notAnIntegerMessage(f.size() > 1 ? f[1] : ""), r);
      }
      currentPart = heldPartNumber(*part);
    }
    pending.push_back(row(r));
  }

  void readAtomsWithFvar() {
    // A PART line may stand between FVAR and the first atom.
    for (int r = m.FvarRow + 1; r < m.FirstAtomRow; ++r) keepLine(r);
    int r = m.FirstAtomRow;
    while (r <= m.LastAtomRow) {
      if (isAnisoAtomRow(r)) {
        readAnisoAtom(r);
        int next = readRidingGroup(m.NonHTotal, r + 2);
        r = next > 0 ? next : r + 2;
      } else if (isIsoAtomRow(r) && !beginsWithH(row(r))) {
        readIsoAtom(r);
        int next = readRidingGroup(m.NonHTotal, r + 1);
        r = next > 0 ? next : r + 1;
      } else if (isHydrogenRow(r) && !hasMetalHSpelling(row(r)) &&
                 m.ElemSymbol[static_cast<std::size_t>(sfacOf(fieldsOf(r)[1], r))] == "H") {
        freeHWaiting.push_back(newH(fieldsOf(r), 0, r));
        ++r;
      } else {
        keepLine(r);
        ++r;
      }
    }
    m.LinesAfterAtoms = std::move(pending);
    pending.clear();
  }

  // Without FVAR the atoms start at the first long line, so a dropped peak there moves the
  // start on the next open and the lines after it become commands. The commands that say
  // what the cell holds are read strictly there, and SHELXL wants them before the atoms.
  void refuseCellContentsLine(int r) const {
    const std::string word = commandWord(row(r));
    if (word == "CELL" || word == "ZERR" || word == "SFAC" || word == "UNIT") {
      fail("The " + word + " line stands among the atoms; it belongs before them", r);
    }
  }

  // Only rows before HKLF: the save writes the atoms there, and a row after it may stand
  // before the first row where the next open looks for atoms.
  void readAtomsWithoutFvar() {
    for (int r = m.FirstAtomRow; r < hklfRow; ++r) {
      const std::string& line = row(r);
      const std::span<const std::string_view> f = fieldsOf(r);
      bool taken = false;
      if (line.size() > 40 && !isInstruction(line)) {
        if (line[0] != 'Q' && f.size() == 7 && parseInteger(f[1])) {
          readIsoAtom(r);
          taken = true;
        } else if (line[0] == 'Q' && f.size() == 8) {
          readPeak(r);
          taken = true;
        }
      }
      if (!taken) {
        refuseCellContentsLine(r);
        pending.push_back(line);
      }
    }
    m.LinesAfterAtoms = std::move(pending);
    pending.clear();
    if (m.NonHTotal == 0 && m.PeakTotal > 0) adoptFirstPeak();
  }

  void adoptFirstPeak() {
    int heaviest = 1;
    for (int k = 2; k <= m.ElementCount; ++k) {
      if (m.ElemWeight[static_cast<std::size_t>(k)] >
          m.ElemWeight[static_cast<std::size_t>(heaviest)]) {
        heaviest = k;
      }
    }
    m.NonHTotal = 1;
    m.IsoCount = 1;
    m.NonHLabel[1] = m.ElemSymbol[static_cast<std::size_t>(heaviest)] + "1";
    m.NonHSfac[1] = static_cast<std::uint8_t>(heaviest);
    m.FracX[1][1] = m.FracX[3][1];
    m.FracY[1][1] = m.FracY[3][1];
    m.FracZ[1][1] = m.FracZ[3][1];
    m.NonHSof[1] = 1.0;
    m.NonHU11[1] = 0.05;
    m.NonHU22[1] = m.NonHU33[1] = m.NonHU23[1] = m.NonHU13[1] = m.NonHU12[1] = 0;
    m.ParamCode[1][1] = {};
    m.ParamCode[1][1][kParamSof] = 10;
    m.NonHAniso[1] = 0;
    m.NonHPart[1] = 0;
    m.NonHAfixGroup[1] = 0;
    m.DeleteMark[1][1] = 0;
    for (int p = 1; p < m.PeakTotal; ++p) {
      const std::size_t a = static_cast<std::size_t>(p), b = a + 1;
      m.FracX[3][a] = m.FracX[3][b];
      m.FracY[3][a] = m.FracY[3][b];
      m.FracZ[3][a] = m.FracZ[3][b];
      m.PeakHeight[a] = m.PeakHeight[b];
    }
    --m.PeakTotal;
    result.notes.push_back(kAdoptedPeakMessage);
  }

  // A peak line: label, SFAC number, x, y, z, ..., height.
  bool isPeakRow(int r) const {
    return !row(r).empty() && row(r)[0] == 'Q' && fieldsOf(r).size() >= 5;
  }

  // Peaks stand where no atom can be: their coordinates are fractional, never coded.
  double peakCoordinate(std::string_view text, int r) const {
    double value = number(text, r);
    if (std::fabs(value) >= 8)
      fail("A peak's coordinates are fractional, " + excerpt(text) + " is not", r);
    return value;
  }

  void readPeak(int r) {
    const std::span<const std::string_view> f = fieldsOf(r);
    if (!isPeakRow(r)) fail("A peak line needs x, y, z and the peak height", r);
    if (m.PeakTotal + 1 > ws.limits.atm_max) overLimit("peaks", "atm_max", ws.limits.atm_max);
    const std::size_t i = static_cast<std::size_t>(++m.PeakTotal);
    m.FracX[3][i] = peakCoordinate(f[2], r);
    m.FracY[3][i] = peakCoordinate(f[3], r);
    m.FracZ[3][i] = peakCoordinate(f[4], r);
    m.PeakHeight[i] = number(f.back(), r);
    m.DeleteMark[3][i] = 0;
  }

  // The peak list begins at the last row after HKLF that begins with "Q1 " and ends before
  // the first row that is not a peak line (programs append remarks after the peaks). Peaks
  // of a refinement stand after HKLF; a "Q1 " row among the commands or atoms is a kept
  // line or an atom, which the save writes back.
  void findPeaks() {
    for (int r = hklfRow + 1; r < rows(); ++r) {
      if (beginsExactly(row(r), "Q1 ")) firstPeakRow = r;
    }
    if (firstPeakRow < 0) return;
    lastPeakRow = firstPeakRow;
    while (lastPeakRow + 1 < rows() && isPeakRow(lastPeakRow + 1)) ++lastPeakRow;
    m.FirstPeakRow = firstPeakRow;
    m.LastPeakRow = lastPeakRow;
  }

  void readPeaks() {
    for (int r = firstPeakRow; r >= 0 && r <= lastPeakRow; ++r) readPeak(r);
  }

  InsReadResult run() {
    removeResultHeader();
    readFreeVariables();
    readElements();
    lookUpElements();
    findAtomSection();
    readCommandLines();
    readSpaceGroupLine();
    takeRefinedWeights();
    readCell();
    if (m.NoFvarFile) {
      readAtomsWithoutFvar();
    } else {
      findPeaks();
      readAtomsWithFvar();
      if (m.NonHTotal + m.HTotal == 0) {
        throw InsReadError(
            "The file has FVAR but no atom lines follow it before HKLF, so "
            "there is nothing to refine.");
      }
      readPeaks();
    }
    m.NonHCount = m.NonHTotal;
    m.HCount = m.HTotal;
    m.PeakCount = m.PeakTotal;
    return std::move(result);
  }
};

}  // namespace

bool isCreationLine(const std::string& line) {
  const std::vector<std::string> fields = splitFields(upperText(line));
  return fields.size() >= 4 && fields[0].size() > 4 &&
         fields[0].compare(fields[0].size() - 4, 4, ".RES") == 0 && fields[1] == "CREATED" &&
         fields[2] == "BY" && beginsWith(fields[3], "SHELXL");
}

InsReadResult readInstructionFile(Workspace& ws, std::vector<std::string>& buffer) {
  Reader reader(ws, buffer);
  return reader.run();
}

}  // namespace ruvo
