/*
 * Builds a Gaussian input file from the set-up window's state. SaveGaussianCom1Click loads the
 * job-1 head and tail templates, computes the coordinate rows, saves them as coordinates.abc and
 * shows the window. The registered setters then change the title, charge, multiplicity and job
 * number. ExportGaussian1Click joins everything through gaussianFileLines and writes it. Every
 * table keeps row 0 as its header; only the rows after it are replaced or written.
 */
#include "exchange/gaussian_export.h"

#include <system_error>

#include "app/commands.h"
#include "app/workspace.h"
#include "common/text.h"
#include "common/text_file.h"
#include "crystal/geometry.h"
#include "exchange/coordinate_export.h"
#include "graphics/renderer.h"

namespace ruvo {

namespace fs = std::filesystem;

namespace {

fs::path gaussianFolder(const Workspace& ws) {
  return ws.StartFolder / "gaussian";
}

bool fileExists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

// The file's lines, trimmed, as the rows of a one-column table (row 0 is the header).
void loadTable(Workspace& ws, StringGrid& table, const fs::path& path) {
  // A read failure is reported and leaves the table as it was; only a good read replaces the rows
  // after the header.
  TextFileRead file = readTextFile(path);
  if (!file.ok) {
    ws.platform.message(file.error);
    return;
  }
  table.truncate(1);
  for (const std::string& line : file.lines) table.appendRow({trimText(line)});
}

void appendRows(std::vector<std::string>& lines, const StringGrid& table) {
  for (int row = 1; row < table.rowCount(); ++row) lines.push_back(table.cell(row, 0));
}

void hideWindow(Workspace& ws) {
  ws.windows.gaussian.visible = false;
  DrawMolecule(ws);
  DrawMolecule(ws);
}

// Example: "150" with bounds 1 and 100 throws "150 is not between 1 and 100."; the bounds keep the
// cast to int exact.
int integerInRange(const std::string& value, int low, int high) {
  std::optional<long long> n = parseInteger(value);
  if (!n) throw CommandError(notAnIntegerMessage(value));
  if (*n < low || *n > high) {
    throw CommandError(trimText(value) + " is not between " + std::to_string(low) + " and " +
                       std::to_string(high) + ".");
  }
  return static_cast<int>(*n);
}

}  // namespace

std::vector<std::string> gaussianCoordinateLines(const StructureModel& m) {
  std::vector<std::string> lines;
  // Duplicates are sought only within one kind, so a hydrogen at a non-H position is kept.
  for (int kind : {int(kNonH), int(kHydrogen)}) {
    const int total = kind == kNonH ? m.NonHTotal : m.HTotal;
    for (int i = 1; i <= total; ++i) {
      bool duplicate = false;
      // Each atom is compared with every earlier atom of its kind, including ones already dropped:
      // if atom 2 lies 0.005 Å from atom 1 and atom 3 lies 0.005 Å from atom 2, both atom 2 and
      // atom 3 are left out.
      for (int j = 1; j < i && !duplicate; ++j)
        duplicate = AtomDistance(m, kind, j, kind, i) < 0.01;
      if (!duplicate) lines.push_back(cartesianRow(m, kind, i));
    }
  }
  return lines;
}

std::vector<std::string> gaussianFileLines(const GaussianWindow& window) {
  std::vector<std::string> lines;
  appendRows(lines, window.head);
  lines.push_back("");
  lines.push_back(window.title);
  lines.push_back("");
  // std::to_string writes a negative charge with its sign, as in "   -1   2".
  lines.push_back("   " + std::to_string(window.charge) + "   " +
                  std::to_string(window.multiplicity));
  appendRows(lines, window.coordinates);
  lines.push_back("");
  appendRows(lines, window.tail);
  return lines;
}

void SaveGaussianCom1Click(Workspace& ws) {
  if (!holdsAtomsToExport(ws)) return;
  GaussianWindow& window = ws.windows.gaussian;
  const fs::path folder = gaussianFolder(ws);
  // A template file that does not exist keeps whatever rows the table already holds.
  if (fileExists(folder / "head1.inf")) loadTable(ws, window.head, folder / "head1.inf");
  if (fileExists(folder / "tail1.inf")) loadTable(ws, window.tail, folder / "tail1.inf");

  const std::vector<std::string> lines = gaussianCoordinateLines(ws.model);
  std::error_code ec;
  // An error making the folder is not reported here; the write below reports its own failure.
  fs::create_directories(folder, ec);
  std::string error = writeTextFileSafely(folder / "coordinates.abc", lines);
  // A failed write is reported, but the window is still filled and shown.
  if (!error.empty()) ws.platform.message(error);
  window.coordinates.truncate(1);
  for (const std::string& line : lines) window.coordinates.appendRow({line});
  window.visible = true;
}

void ExportGaussian1Click(Workspace& ws) {
  if (auto path = chooseExportFile(ws, ".com", "Save Gaussian Com")) {
    writeExportFile(ws, *path, gaussianFileLines(ws.windows.gaussian));
  }
  // This also runs when the dialog is cancelled.
  hideWindow(ws);
}

void LoadHeadClick(Workspace& ws) {
  if (auto path = ws.platform.openFileDialog({gaussianFolder(ws), "", "*.inf", "Load Head"})) {
    loadTable(ws, ws.windows.gaussian.head, *path);
  }
}

void LoadTailClick(Workspace& ws) {
  if (auto path = ws.platform.openFileDialog({gaussianFolder(ws), "", "*.inf", "Load Tail"})) {
    loadTable(ws, ws.windows.gaussian.tail, *path);
  }
}

void SpinEdit3Change(Workspace& ws, int jobNumber) {
  GaussianWindow& window = ws.windows.gaussian;
  // The job number is stored even when its templates are missing.
  window.jobNumber = jobNumber;
  const std::string n = std::to_string(jobNumber);
  const fs::path head = gaussianFolder(ws) / ("head" + n + ".inf");
  const fs::path tail = gaussianFolder(ws) / ("tail" + n + ".inf");
  // Both templates must exist; otherwise neither table changes.
  if (fileExists(head) && fileExists(tail)) {
    loadTable(ws, window.head, head);
    loadTable(ws, window.tail, tail);
  } else {
    ws.platform.message("head" + n + ".inf and tail" + n +
                        ".inf do not exist in your Ruvo/gaussian folder");
  }
}

void registerGaussianCommands(CommandRegistry& r, Workspace& ws) {
  GaussianWindow& window = ws.windows.gaussian;
  r.add("SaveGaussianCom1Click", [&ws] { SaveGaussianCom1Click(ws); });
  r.add("TForm25.ExportGaussian1Click", [&ws] { ExportGaussian1Click(ws); });
  r.add("TForm25.LoadHeadClick", [&ws] { LoadHeadClick(ws); });
  r.add("TForm25.LoadTailClick", [&ws] { LoadTailClick(ws); });
  r.add("TForm25.CancelClick", [&window] { window.visible = false; });
  r.addSetter("TForm25.Edit1", [&window](const std::string& value) { window.title = value; });
  // integerInRange throws before the assignment, so a bad value leaves the field unchanged.
  r.addSetter("TForm25.SpinEdit1", [&window](const std::string& value) {
    window.charge = integerInRange(value, -100, 100);
  });
  r.addSetter("TForm25.SpinEdit2", [&window](const std::string& value) {
    window.multiplicity = integerInRange(value, 1, 100);
  });
  r.addSetter("TForm25.SpinEdit3", [&ws](const std::string& value) {
    SpinEdit3Change(ws, integerInRange(value, 1, 100));
  });
}

}  // namespace ruvo
