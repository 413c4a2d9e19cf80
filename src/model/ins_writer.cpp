#include "model/ins_writer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "common/text.h"
#include "model/atom_section.h"
#include "model/ins_reader.h"
#include "model/param_codes.h"
#include "model/structure_model.h"

namespace ruvo {

namespace {

std::size_t at(int index) {
  return static_cast<std::size_t>(index);
}

constexpr int kCoordinateWidth = 12, kDisplacementWidth = 11;

// A parameter that no number can carry (see unwritableParameterMessage) is written as its
// coded number all the same; a save refuses such a model before it writes.
std::string parameter(double code, double value, int width) {
  std::optional<std::string> text = parameterText(code, value, width);
  return text ? *text : fixedText(codedNumber(code, value), width, 6);
}

// The residue a RESI line opens: class and number, upper-cased ("CCF3 1"); empty for
// residue 0, which ends every residue.
std::string residueOf(const std::string& resiLine) {
  std::string residueClass, number;
  const std::vector<std::string> fields = splitFields(upperText(resiLine));
  for (std::size_t f = 1; f < fields.size(); ++f) {
    if (number.empty() && parseInteger(fields[f])) {
      number = std::to_string(*parseInteger(fields[f]));
    } else if (residueClass.empty() && std::isalpha(static_cast<unsigned char>(fields[f][0]))) {
      residueClass = fields[f];
    }
  }
  if (number.empty() || number == "0") return {};
  return residueClass + " " + number;
}

// Follows lines in file order and tells which to leave out: one that begins with one of
// `words`, and the lines it runs on over ("=" at its end).
class LeftOutLines {
 public:
  explicit LeftOutLines(std::initializer_list<std::string_view> words) : words_(words) {}

  bool leaves(const std::string& line) {
    if (!continuing_) {
      leaving_ = std::any_of(words_.begin(), words_.end(),
                             [&](std::string_view word) { return beginsWith(line, word); });
    }
    continuing_ = continuesOnNextLine(line);
    return leaving_;
  }

 private:
  std::vector<std::string_view> words_;
  bool continuing_ = false;
  bool leaving_ = false;
};

// Walks the atom section in the order it is written. With `out` it writes the lines; with
// `residues` it notes the residue every atom stands in.
class AtomSectionWriter {
 public:
  AtomSectionWriter(const StructureModel& m, std::vector<std::string>* out,
                    AtomResidues* residues = nullptr)
      : m_(m), out_(out), residues_(residues) {
    if (residues_) {
      residues_->nonH.assign(at(m.NonHCount) + 1, {});
      residues_->h.assign(at(m.HCount) + 1, {});
    }
    // Where each H atom goes, found once: the writer's cost grows with the atoms.
    freeHBefore_.resize(at(m.NonHCount) + 1);
    for (int k = 1; k <= m.HCount; ++k) {
      const int group = m.HAfixGroup[at(k)];
      const int place = m.HBeforeNonH[at(k)];
      if (group > 0) {
        if (at(group) >= groupMembers_.size()) groupMembers_.resize(at(group) + 1);
        groupMembers_[at(group)].push_back(k);
      } else if (group == 0 && !m.Added[kHydrogen][at(k)] && place >= 0 && place <= m.NonHCount) {
        freeHBefore_[at(place)].push_back(k);
      }
    }
  }

  void write() {
    for (int j = 1; j <= m_.NonHCount; ++j) {
      if (m_.Added[kNonH][at(j)]) continue;
      writeFreeHBefore(j);
      writeKept(m_.NonHLinesBefore[at(j)]);
      writeNonH(j);
    }
    writeFreeHBefore(0);
    writeKept(m_.LinesAfterAtoms);
    writeAdded();
  }

 private:
  void emit(std::string line) {
    if (out_) out_->push_back(std::move(line));
  }

  // Kept lines go out as read; PART and RESI lines among them set the PART and the residue
  // in force. In a file without FVAR the atoms start at the first long line, so the next
  // open may read kept lines as commands: MOLE lines (with their continuations) are left
  // out here as they are among the commands.
  void writeKept(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      if (leftOut_.leaves(line)) continue;
      emit(line);
      const std::string word = commandWord(line);
      if (word == "PART") {
        std::vector<std::string> fields = splitFields(line);
        if (fields.size() > 1) {
          if (std::optional<long long> n = parseInteger(fields[1])) part_ = heldPartNumber(*n);
        }
      } else if (word == "RESI") {
        residue_ = residueOf(line);
      }
    }
  }

  // Atoms the user added belong to no residue: they go after everything read among the
  // atoms, so that no kept line changes the residue it stands in.
  void writeAdded() {
    bool any = false;
    for (int j = 1; j <= m_.NonHCount && !any; ++j) any = m_.Added[kNonH][at(j)] != 0;
    for (int k = 1; k <= m_.HCount && !any; ++k) any = m_.Added[kHydrogen][at(k)] != 0;
    if (!any) return;
    if (!residue_.empty()) writeKept({"RESI 0"});
    for (int j = 1; j <= m_.NonHCount; ++j) {
      if (m_.Added[kNonH][at(j)]) writeNonH(j);
    }
    for (int k = 1; k <= m_.HCount; ++k) {
      if (m_.Added[kHydrogen][at(k)] && m_.HAfixGroup[at(k)] == 0) writeFreeH(k);
    }
  }

  void enterPart(int part) {
    if (part == part_) return;
    emit("PART " + std::to_string(writtenPartNumber(part)));
    part_ = part;
  }

  std::string number(int kind, int atom, int param, double value, int width) const {
    return parameter(m_.ParamCode[at(kind)][at(atom)][at(param)], value, width);
  }
  std::string coordinate(int kind, int atom, int param, double value) const {
    return number(kind, atom, param, value, kCoordinateWidth);
  }
  std::string displacement(int kind, int atom, int param, double value) const {
    return number(kind, atom, param, value, kDisplacementWidth);
  }

  void writeNonH(int j) {
    const std::size_t i = at(j);
    enterPart(m_.NonHPart[i]);
    if (residues_) residues_->nonH[i] = residue_;
    if (out_) {
      std::string line =
          atomLineHead(m_.NonHLabel[i], m_.NonHSfac[i]) +
          coordinate(1, j, kParamX, m_.FracX[1][i]) + coordinate(1, j, kParamY, m_.FracY[1][i]) +
          coordinate(1, j, kParamZ, m_.FracZ[1][i]) + coordinate(1, j, kParamSof, m_.NonHSof[i]) +
          displacement(1, j, kParamU11, m_.NonHU11[i]);
      if (m_.NonHAniso[i] == 1) {
        emit(line + displacement(1, j, kParamU22, m_.NonHU22[i]) + " = ");
        emit("     " + displacement(1, j, kParamU33, m_.NonHU33[i]) +
             displacement(1, j, kParamU23, m_.NonHU23[i]) +
             displacement(1, j, kParamU13, m_.NonHU13[i]) +
             displacement(1, j, kParamU12, m_.NonHU12[i]));
      } else {
        emit(line);
      }
    }
    const int g = m_.NonHAfixGroup[i];
    if (g > 0) writeGroup(g);
  }

  void writeGroup(int g) {
    const std::string& code = m_.AfixCode[at(g)];
    const std::string& read = m_.AfixLine[at(g)];
    bool asRead = read.size() > 5 && read.compare(5, 3, code) == 0 && code.size() == 3;
    emit(asRead ? read : "AFIX " + code);
    if (at(g) < groupMembers_.size()) {
      for (int k : groupMembers_[at(g)]) {
        writeKept(m_.HLinesBefore[at(k)]);
        writeH(k);
      }
    }
    emit("AFIX 0");
  }

  void writeH(int k) {
    const std::size_t i = at(k);
    if (residues_) residues_->h[i] = residue_;
    if (!out_) return;
    emit(atomLineHead(m_.HLabel[i], m_.HSfac[i]) + coordinate(2, k, kParamX, m_.FracX[2][i]) +
         coordinate(2, k, kParamY, m_.FracY[2][i]) + coordinate(2, k, kParamZ, m_.FracZ[2][i]) +
         coordinate(2, k, kParamSof, m_.HSof[i]) + displacement(2, k, kParamU11, m_.HUiso[i]));
  }

  void writeFreeH(int k) {
    writeKept(m_.HLinesBefore[at(k)]);
    enterPart(m_.HPart[at(k)]);
    writeH(k);
  }

  // Free H atoms stand where they were read, each in its own PART.
  void writeFreeHBefore(int place) {
    for (int k : freeHBefore_[at(place)]) writeFreeH(k);
  }

  const StructureModel& m_;
  std::vector<std::string>* out_;
  AtomResidues* residues_;
  std::vector<std::vector<int>> freeHBefore_;   // free H atoms by the non-H atom they precede
  std::vector<std::vector<int>> groupMembers_;  // H atoms by riding group
  int part_ = 0;
  std::string residue_;
  LeftOutLines leftOut_{m_.NoFvarFile ? std::initializer_list<std::string_view>{"MOLE"}
                                      : std::initializer_list<std::string_view>{}};
};

// SHELXL takes the line after one that ends with "=" as its continuation only when it
// begins with a blank. Lines among the atoms are kept trimmed, so the indent is given back
// here, whatever brought the line (kept among the atoms, renamed, typed in an editor), as
// the open gives it to continued command lines: a line that moves between the two places
// from one open to the next is written the same. The title is never continued.
void indentContinuations(std::vector<std::string>& lines) {
  // The closing END is never a continuation, whatever stands before it.
  const std::size_t end = !lines.empty() && lines.back() == "END" ? lines.size() - 1 : lines.size();
  for (std::size_t i = 2; i < end; ++i) {
    const std::string& line = lines[i];
    if (!continuesOnNextLine(lines[i - 1])) continue;
    // A blank continuation gets the indent as well: the open gives it one.
    if (line.empty() || (line[0] != ' ' && line[0] != '\t')) {
      lines[i].insert(0, kContinuationIndent);
    }
  }
}

}  // namespace

std::string fvarValueText(double value) {
  const std::size_t width = value < 0 ? 8 : 7;
  const std::string shortest = shortestText(value);
  // Very small and very large values keep their exponent whole; the mantissa is cut to the
  // room left, so the text still reads back as the value.
  const std::size_t e = shortest.find('E');
  const std::string exponent = e == std::string::npos ? "" : shortest.substr(e);
  const std::size_t room = width - std::min(exponent.size(), width - 2);
  std::string text = cutText(shortest.substr(0, e), room);
  if (text.find('.') == std::string::npos) text += ".";
  text.resize(std::max(text.size(), room), '0');
  return (value < 0 ? "  " : "   ") + text + exponent;
}

namespace {

// The number a parameter is written as, and the bound its written text must stay below
// (the reader's ranges: below 8 free, below 20 fixed, from 20 on tied).
struct CodedParameter {
  double number;
  double below;
  CodedParameter(double code, double value) : number(codedNumber(code, value)) {
    const double magnitude = std::fabs(code);
    below = magnitude < 10 ? 8 : magnitude < 20 ? 20 : HUGE_VAL;
  }
  // Six decimals move the number by half a millionth at most: well inside the bound, its
  // text cannot reach it. Only numbers near the bound need their text read back.
  bool clearlyFits() const { return std::isfinite(number) && std::fabs(number) < below - 1e-5; }
};

}  // namespace

std::optional<std::string> parameterText(double code, double value, int width) {
  const CodedParameter p(code, value);
  // Six decimals may round up onto the next range (7.9999999 to 8.000000): one step
  // of the last decimal toward zero keeps the number where it belongs.
  for (double step : {0.0, 1e-6}) {
    std::string text = fixedText(p.number < 0 ? p.number + step : p.number - step, width, 6);
    if (!p.clearlyFits()) {
      std::optional<double> read = parseNumber(text);
      if (!read || !(std::fabs(*read) < p.below)) continue;
    }
    // A wide code would run into the number before it.
    if (text[0] != ' ') text.insert(0, " ");
    return text;
  }
  return std::nullopt;
}

std::string unwritableParameterMessage(const StructureModel& m) {
  static const char* const names[] = {"",    "x",   "y",   "z",   "sof", "U11",
                                      "U22", "U33", "U23", "U13", "U12"};
  for (int kind : {kNonH, kHydrogen}) {
    const int count = kind == kNonH ? m.NonHCount : m.HCount;
    for (int atom = 1; atom <= count; ++atom) {
      const bool aniso = kind == kNonH && m.NonHAniso[at(atom)] == 1;
      for (int p = kParamX; p <= (aniso ? kParamU12 : kParamU11); ++p) {
        const double code = m.ParamCode[at(kind)][at(atom)][at(p)];
        const double value = *parameterField(m, kind, atom, p);
        if (CodedParameter(code, value).clearlyFits() || parameterText(code, value, 0)) continue;
        const std::string& label = kind == kNonH ? m.NonHLabel[at(atom)] : m.HLabel[at(atom)];
        return "The " + std::string(names[p]) + " of " + label + " is " + shortestText(value) +
               (std::fabs(code) >= 10 ? ", fixed" : ", refined freely") +
               ", which an instruction file cannot hold: there a number of 8 or more stands "
               "for a fixed parameter (its value plus 10, so below 10) or one tied to a free "
               "variable. Nothing was saved: change the value or how it is refined (Params, "
               "Fixing/FVAR) and save again.";
      }
    }
  }
  return {};
}

std::vector<std::string> writtenCommandLines(const StructureModel& m,
                                             std::initializer_list<std::string_view> leftOut) {
  std::vector<std::string> lines;
  LeftOutLines leaving(leftOut);
  for (int r = 0; r < m.CommandCount; ++r) {
    const std::string& line = m.CommandLine[at(r)];
    if (!leaving.leaves(line)) lines.push_back(line);
  }
  return lines;
}

std::string atomLineHead(const std::string& label, int sfac) {
  std::string head = padOrCut(label, kWrittenLabelWidth);
  const std::string number = std::to_string(sfac);
  // A five-character label and a two-digit SFAC number would run into one field.
  if (number.size() >= 2 && head.back() != ' ') head += ' ';
  return head + (number.size() < 2 ? " " : "") + number;
}

std::string overlongLabelMessage(const std::vector<std::string>& newLabels) {
  for (const std::string& label : newLabels) {
    const std::string name = trimText(label);
    if (name.size() <= kWrittenLabelWidth) continue;
    return "The new label " + name + " is longer than " + std::to_string(kWrittenLabelWidth) +
           " characters, which is all an instruction file keeps of a label.  Nothing has been "
           "renamed: choose a shorter element text, start number or first label.";
  }
  return {};
}

std::string threeDigits(int number) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%03d", number);
  return digits;
}

std::string markedTitle(const std::string& titl, const std::string& date, int number) {
  return padOrCut(titl, 49) + "   " + padOrCut(date, 19) + " " + threeDigits(number) + " RUVO";
}

int markerNumber(const std::string& titl) {
  if (titl.size() < 8 || titl.compare(titl.size() - 4, 4, "RUVO") != 0) return -1;
  std::optional<long long> n = parseInteger(titl.substr(titl.size() - 8, 3));
  return n && *n >= 0 ? static_cast<int>(*n) : -1;
}

AtomResidues atomResidues(const StructureModel& model) {
  AtomResidues residues;
  AtomSectionWriter(model, nullptr, &residues).write();
  return residues;
}

std::vector<std::string> insFileLines(const StructureModel& m) {
  std::vector<std::string> out = writtenCommandLines(m, {"FVAR", "MOLE"});
  if (!m.NoFvarFile) {
    for (int first = 1; first <= m.FvarCount; first += 7) {
      std::string line = "FVAR    ";
      for (int v = first; v < first + 7 && v <= m.FvarCount; ++v)
        line += fvarValueText(m.Fvar[at(v)]);
      out.push_back(line);
    }
  } else if (m.NonHCount + m.HCount > 0 || !m.LinesAfterAtoms.empty()) {
    // Left-out lines (MOLE, a dropped result header) may have moved the atom section above
    // the row where a file without FVAR is read from: blank lines, which SHELXL passes
    // over, keep it there.
    out.resize(std::max(out.size(), static_cast<std::size_t>(kFirstAtomRowWithoutFvar)));
  }
  AtomSectionWriter(m, &out).write();
  out.push_back(m.HklfLine);
  out.insert(out.end(), m.HklfContinuation.begin(), m.HklfContinuation.end());
  out.push_back("END");
  indentContinuations(out);
  return out;
}

}  // namespace ruvo
