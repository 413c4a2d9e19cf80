#include "model/ins_writer.h"

#include <cmath>

#include "common/text.h"
#include "model/atom_section.h"
#include "model/param_codes.h"
#include "model/structure_model.h"

namespace ruvo {

namespace {

std::size_t at(int index) {
  return static_cast<std::size_t>(index);
}

std::string sfacText(int sfac) {
  std::string text = std::to_string(sfac);
  return text.size() < 2 ? std::string(2 - text.size(), ' ') + text : text;
}

std::string coordinate(double value) {
  return fixedText(value, 12, 6);
}
std::string displacement(double value) {
  return fixedText(value, 11, 6);
}

class AtomSectionWriter {
 public:
  AtomSectionWriter(const StructureModel& m, std::vector<std::string>& out) : m_(m), out_(out) {}

  void write() {
    for (int j = 1; j <= m_.NonHCount; ++j) {
      writeFreeHBefore(j);
      writeKept(m_.NonHLinesBefore[at(j)]);
      writeNonH(j);
    }
    writeFreeHBefore(0);
    writeKept(m_.LinesAfterAtoms);
  }

 private:
  // Kept lines go out as read; a PART line among them sets the PART in force.
  void writeKept(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      out_.push_back(line);
      if (commandWord(line) == "PART") {
        std::vector<std::string> fields = splitFields(line);
        if (fields.size() > 1) {
          if (std::optional<long long> n = parseInteger(fields[1])) part_ = heldPartNumber(*n);
        }
      }
    }
  }

  void enterPart(int part) {
    if (part == part_) return;
    out_.push_back("PART " + std::to_string(writtenPartNumber(part)));
    part_ = part;
  }

  double number(int kind, int atom, int param, double value) const {
    return codedNumber(m_.ParamCode[at(kind)][at(atom)][at(param)], value);
  }

  void writeNonH(int j) {
    const std::size_t i = at(j);
    enterPart(m_.NonHPart[i]);
    std::string line = padOrCut(m_.NonHLabel[i], 5) + sfacText(m_.NonHSfac[i]) +
                       coordinate(number(1, j, kParamX, m_.FracX[1][i])) +
                       coordinate(number(1, j, kParamY, m_.FracY[1][i])) +
                       coordinate(number(1, j, kParamZ, m_.FracZ[1][i])) +
                       coordinate(number(1, j, kParamSof, m_.NonHSof[i])) +
                       displacement(number(1, j, kParamU11, m_.NonHU11[i]));
    if (m_.NonHAniso[i] == 1) {
      out_.push_back(line + displacement(number(1, j, kParamU22, m_.NonHU22[i])) + " = ");
      out_.push_back("     " + displacement(number(1, j, kParamU33, m_.NonHU33[i])) +
                     displacement(number(1, j, kParamU23, m_.NonHU23[i])) +
                     displacement(number(1, j, kParamU13, m_.NonHU13[i])) +
                     displacement(number(1, j, kParamU12, m_.NonHU12[i])));
    } else {
      out_.push_back(line);
    }
    const int g = m_.NonHAfixGroup[i];
    if (g > 0) writeGroup(g);
  }

  void writeGroup(int g) {
    const std::string& code = m_.AfixCode[at(g)];
    const std::string& read = m_.AfixLine[at(g)];
    bool asRead = read.size() > 5 && read.compare(5, 3, code) == 0 && code.size() == 3;
    out_.push_back(asRead ? read : "AFIX " + code);
    for (int k = 1; k <= m_.HCount; ++k) {
      if (m_.HAfixGroup[at(k)] != g) continue;
      writeKept(m_.HLinesBefore[at(k)]);
      out_.push_back(hydrogenLine(k));
    }
    out_.push_back("AFIX 0");
  }

  std::string hydrogenLine(int k) const {
    const std::size_t i = at(k);
    return padOrCut(m_.HLabel[i], 5) + sfacText(m_.HSfac[i]) +
           coordinate(number(2, k, kParamX, m_.FracX[2][i])) +
           coordinate(number(2, k, kParamY, m_.FracY[2][i])) +
           coordinate(number(2, k, kParamZ, m_.FracZ[2][i])) +
           coordinate(number(2, k, kParamSof, m_.HSof[i])) +
           displacement(number(2, k, kParamU11, m_.HUiso[i]));
  }

  // Free H atoms stand where they were read, each in its own PART.
  void writeFreeHBefore(int place) {
    for (int k = 1; k <= m_.HCount; ++k) {
      if (m_.HAfixGroup[at(k)] != 0 || m_.HBeforeNonH[at(k)] != place) continue;
      writeKept(m_.HLinesBefore[at(k)]);
      enterPart(m_.HPart[at(k)]);
      out_.push_back(hydrogenLine(k));
    }
  }

  const StructureModel& m_;
  std::vector<std::string>& out_;
  int part_ = 0;
};

}  // namespace

std::string fvarValueText(double value) {
  const std::size_t width = value < 0 ? 8 : 7;
  std::string text = cutText(shortestText(value), width);
  if (text.find('.') == std::string::npos) text += ".";
  text.resize(std::max(text.size(), width), '0');
  return (value < 0 ? "  " : "   ") + text;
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

std::vector<std::string> insFileLines(const StructureModel& m) {
  std::vector<std::string> out;
  for (int r = 0; r < m.CommandCount; ++r) {
    const std::string& line = m.CommandLine[at(r)];
    if (beginsWith(line, "FVAR") || beginsWith(line, "MOLE")) continue;
    out.push_back(line);
  }
  if (!m.NoFvarFile) {
    for (int first = 1; first <= m.FvarCount; first += 7) {
      std::string line = "FVAR    ";
      for (int v = first; v < first + 7 && v <= m.FvarCount; ++v)
        line += fvarValueText(m.Fvar[at(v)]);
      out.push_back(line);
    }
  }
  AtomSectionWriter(m, out).write();
  out.push_back(m.HklfLine);
  out.push_back("END");
  return out;
}

}  // namespace ruvo
