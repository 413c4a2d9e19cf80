// Every SHELXL file of the shared corpus that carries FVAR: read, save, read again. The
// second model must equal the first, and every line among the atoms must still be there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>

#include "common/text.h"
#include "ins_file_fixture.h"
#include "model/ins_save.h"
#include "model/param_codes.h"

namespace ruvo {
namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The SHELXL files of the corpus; with `withFvar` only those that carry FVAR.
std::vector<fs::path> corpusShelxFiles(bool withFvar) {
  std::vector<fs::path> files;
  const fs::path corpus = RUVO_CORPUS_DIR;
  for (const char* folder : {"shelx", "lst", "big"}) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(corpus / folder, ec)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".res" && ext != ".ins") continue;
      bool fvar = false;
      for (const std::string& line : splitLines(contentOf(entry.path()))) {
        fvar = fvar || beginsWith(trimText(line), "FVAR");
      }
      if (fvar || !withFvar) files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<fs::path> corpusFilesWithFvar() {
  return corpusShelxFiles(true);
}

// The file as the user would open it: lines before the TITL line (written there by
// solution programs) are left out, since an open refuses a file that does not begin with it.
std::string fromTitl(const std::string& content, bool& cut) {
  std::vector<std::string> lines = splitLines(content);
  std::size_t first = 0;
  while (first < lines.size() && !beginsWith(trimText(lines[first]), "TITL")) ++first;
  cut = first > 0;
  std::string out;
  for (std::size_t i = first; i < lines.size(); ++i) out += lines[i] + "\n";
  return out;
}

struct Difference {
  std::vector<std::string> items;
  void add(const std::string& what) {
    if (items.size() < 8) items.push_back(what);
  }
};

// Tied parameters are decoded from free variables that FVAR writes cut to 7 characters.
bool close(double a, double b, double code) {
  double tolerance = std::fabs(code) >= 20 ? 1e-4 : 1.5e-6;
  return std::fabs(a - b) <= tolerance;
}

void compareModels(const StructureModel& a, const StructureModel& b, Difference& d) {
  auto commands = [](const StructureModel& m) {
    std::vector<std::string> out;
    for (int r = 1; r < m.CommandCount; ++r) {
      const std::string& line = m.CommandLine[static_cast<std::size_t>(r)];
      if (!beginsWith(line, "FVAR") && !beginsWith(line, "MOLE")) out.push_back(line);
    }
    return out;
  };
  if (commands(a) != commands(b)) d.add("command lines");
  if (a.HklfLine != b.HklfLine) d.add("HKLF line");
  if (a.FvarCount != b.FvarCount) d.add("FvarCount");
  for (int v = 1; v <= std::min(a.FvarCount, b.FvarCount); ++v) {
    if (std::fabs(a.Fvar[v] - b.Fvar[v]) > 1e-4 * std::max(1.0, std::fabs(a.Fvar[v]))) {
      d.add("Fvar " + std::to_string(v));
    }
  }
  if (a.NonHCount != b.NonHCount) d.add("NonHCount");
  if (a.HCount != b.HCount) d.add("HCount");
  if (a.AfixGroupCount != b.AfixGroupCount) d.add("AfixGroupCount");
  if (a.ElementCount != b.ElementCount) d.add("ElementCount");
  if (a.LinesAfterAtoms != b.LinesAfterAtoms) d.add("lines after the atoms");
  for (int g = 1; g <= std::min(a.AfixGroupCount, b.AfixGroupCount); ++g) {
    if (a.AfixCode[g] != b.AfixCode[g]) d.add("AfixCode " + std::to_string(g));
  }
  for (int j = 1; j <= std::min(a.NonHCount, b.NonHCount); ++j) {
    const std::string who = "non-H " + a.NonHLabel[j] + ": ";
    if (a.NonHLabel[j] != b.NonHLabel[j]) d.add(who + "label");
    if (a.NonHSfac[j] != b.NonHSfac[j]) d.add(who + "SFAC");
    if (a.NonHAniso[j] != b.NonHAniso[j]) d.add(who + "aniso");
    if (a.NonHPart[j] != b.NonHPart[j]) d.add(who + "PART");
    if (a.NonHAfixGroup[j] != b.NonHAfixGroup[j]) d.add(who + "group");
    if (a.NonHLinesBefore[j] != b.NonHLinesBefore[j]) d.add(who + "kept lines");
    const double va[] = {a.FracX[1][j], a.FracY[1][j], a.FracZ[1][j], a.NonHSof[j], a.NonHU11[j],
                         a.NonHU22[j],  a.NonHU33[j],  a.NonHU23[j],  a.NonHU13[j], a.NonHU12[j]};
    const double vb[] = {b.FracX[1][j], b.FracY[1][j], b.FracZ[1][j], b.NonHSof[j], b.NonHU11[j],
                         b.NonHU22[j],  b.NonHU33[j],  b.NonHU23[j],  b.NonHU13[j], b.NonHU12[j]};
    for (int p = 1; p <= 10; ++p) {
      const double code = a.ParamCode[1][j][p];
      if (code != b.ParamCode[1][j][p]) d.add(who + "code " + std::to_string(p));
      if (!close(va[p - 1], vb[p - 1], code)) d.add(who + "value " + std::to_string(p));
    }
  }
  for (int k = 1; k <= std::min(a.HCount, b.HCount); ++k) {
    const std::string who = "H " + a.HLabel[k] + ": ";
    if (a.HLabel[k] != b.HLabel[k]) d.add(who + "label");
    if (a.HSfac[k] != b.HSfac[k]) d.add(who + "SFAC");
    if (a.HPart[k] != b.HPart[k]) d.add(who + "PART");
    if (a.HAfixGroup[k] != b.HAfixGroup[k]) d.add(who + "group");
    if (a.HBeforeNonH[k] != b.HBeforeNonH[k]) d.add(who + "place");
    if (a.HLinesBefore[k] != b.HLinesBefore[k]) d.add(who + "kept lines");
    const double va[] = {a.FracX[2][k], a.FracY[2][k], a.FracZ[2][k], a.HSof[k], a.HUiso[k]};
    const double vb[] = {b.FracX[2][k], b.FracY[2][k], b.FracZ[2][k], b.HSof[k], b.HUiso[k]};
    for (int p = 1; p <= 5; ++p) {
      const double code = a.ParamCode[2][k][p];
      if (code != b.ParamCode[2][k][p]) d.add(who + "code " + std::to_string(p));
      if (!close(va[p - 1], vb[p - 1], code)) d.add(who + "value " + std::to_string(p));
    }
  }
}

// The rows between FVAR and HKLF of the file as read that are neither atom lines of the
// model nor AFIX 0 lines must all be in the saved file, in their order.
void checkLinesSurvive(const std::vector<std::string>& buffer, const StructureModel& m,
                       const std::vector<std::string>& saved, Difference& d) {
  std::set<std::string> labels;
  for (int j = 1; j <= m.NonHCount; ++j) labels.insert(m.NonHLabel[j]);
  for (int k = 1; k <= m.HCount; ++k) labels.insert(m.HLabel[k]);
  std::vector<std::string> expected;
  bool continuation = false;
  for (int r = m.FvarRow; r < m.LastAtomRow + 1; ++r) {
    const std::string line = trimText(buffer[static_cast<std::size_t>(r)]);
    const std::vector<std::string> fields = splitFields(line);
    const bool atom = fields.size() >= 5 && labels.count(cutText(fields[0], 5)) &&
                      parseInteger(fields[1]).has_value();
    const bool wasContinuation = continuation;
    continuation = atom && !line.empty() &&
                   line.find('=', line.size() > 6 ? line.size() - 6 : 0) != std::string::npos;
    if (atom || wasContinuation || beginsWith(line, "FVAR")) continue;
    if (commandWord(line) == "AFIX" && fields.size() > 1 && parseInteger(fields[1]) == 0) continue;
    expected.push_back(line);
  }
  std::size_t next = 0;
  for (const std::string& line : saved) {
    if (next < expected.size() && trimText(line) == expected[next]) ++next;
  }
  if (next < expected.size()) d.add("line lost among the atoms: \"" + expected[next] + "\"");
}

class CorpusRoundTrip : public testing::InsFileFixture {
 protected:
  // Opens a corpus file as the user would; files that do not open as they are (lines a
  // solution program wrote before TITL) are opened from their TITL line on. Returns the
  // text opened, empty when the file does not open.
  std::string openCorpusFile(const fs::path& source, bool& cut) {
    const std::string content = contentOf(source);
    const std::string name = source.filename().string();
    cut = false;
    if (openText(name, content)) return content;
    takeMessages();
    const std::string fromTitlOn = fromTitl(content, cut);
    return openText(name, fromTitlOn) ? fromTitlOn : std::string();
  }

  // The largest file holds about 1300 non-H atoms: room for it.
  CorpusRoundTrip() {
    std::ifstream in(ws.StartFolder / "array_max.inf", std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines = splitLines(content);
    lines[1] = lines[1].substr(0, 70) + "     4000";
    std::ofstream out(ws.StartFolder / "array_max.inf", std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) out << line << "\n";
  }
};

TEST_F(CorpusRoundTrip, EveryFileWithFvarComesBackAsItWasRead) {
  const std::vector<fs::path> files = corpusFilesWithFvar();
  ASSERT_GE(files.size(), 20u);
  int roundTrips = 0;
  for (const fs::path& source : files) {
    SCOPED_TRACE(source.string());
    bool cut = false;
    const std::string name = source.filename().string();
    ASSERT_FALSE(openCorpusFile(source, cut).empty()) << ::testing::PrintToString(takeMessages());
    takeMessages();
    const std::vector<std::string> bufferRead = ws.FileBuffer;
    StructureModel first = ws.model;

    SaveIns1Click(ws);
    std::vector<std::string> saveMessages = takeMessages();
    const std::vector<std::string> saved = ws.FileBuffer;
    ASSERT_TRUE(open(ws.InsFileName));
    takeMessages();

    Difference d;
    compareModels(first, ws.model, d);
    checkLinesSurvive(bufferRead, first, saved, d);
    for (const std::string& message : saveMessages) {
      if (message.find("duplicated") == std::string::npos) d.add("save message: " + message);
    }
    EXPECT_TRUE(d.items.empty()) << ::testing::PrintToString(d.items);
    if (d.items.empty()) ++roundTrips;
    std::printf("[ round trip ] %-32s %s%4d non-H %4d H %3d groups %2d FVAR %s\n", name.c_str(),
                d.items.empty() ? "same " : "DIFFERS ", first.NonHCount, first.HCount,
                first.AfixGroupCount, first.FvarCount, cut ? "(lines before TITL left out)" : "");
  }
  std::printf("[ round trip ] %d of %zu corpus files with FVAR round-trip\n", roundTrips,
              files.size());
}

// Every corpus SHELXL file that opens, saved by Ruvo, read by an independent reader (the
// shelxfile package of the system's Python): the same atoms and restraints as the file opened.
TEST_F(CorpusRoundTrip, AnIndependentReaderFindsTheSameAtomsAndRestraints) {
  const fs::path pairs = scratch.path() / "independent";
  fs::create_directories(pairs);
  std::string command =
      "/usr/bin/python3 \"" +
      (fs::path(RUVO_CORPUS_DIR).parent_path() / "tools/shelxfile_agrees.py").string() + "\"";
  int opened = 0;
  for (const fs::path& source : corpusShelxFiles(false)) {
    bool cut = false;
    const std::string text = openCorpusFile(source, cut);
    takeMessages();
    if (text.empty()) continue;
    ++opened;
    SaveIns1Click(ws);
    takeMessages();
    const fs::path original = pairs / ("opened_" + source.filename().string());
    const fs::path saved = pairs / ("saved_" + source.filename().string());
    std::ofstream(original, std::ios::binary) << text;
    fs::copy_file(ws.InsFileName, saved);
    command += " \"" + original.string() + "\" \"" + saved.string() + "\"";
  }
  ASSERT_GE(opened, 20);
  std::string output;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char chunk[4096];
  while (std::size_t n = std::fread(chunk, 1, sizeof chunk, pipe)) output.append(chunk, n);
  const int status = pclose(pipe);
  EXPECT_EQ(status, 0) << output;
  std::printf("%s", output.c_str());
}

}  // namespace
}  // namespace ruvo
