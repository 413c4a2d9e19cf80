/*
 * fill loads the reflection table from the listing, and selectRow copies a row's h, k, l and
 * resolution into the fields. AddOMIT then inserts "OMIT h k l" and marks the row "Used", and
 * exitClick hides the window and redraws.
 */
#include "listing/omit_window.h"

#include "app/workspace.h"
#include "editing/command_insertion.h"
#include "graphics/renderer.h"
#include "listing/listing_sections.h"

namespace ruvo {

void OmitWindow::fill(const std::vector<std::string>& listing) {
  // Each fill starts from an empty grid and row 0.
  table = StringGrid();
  currentRow = 0;
  const ReflectionTable reflections = disagreeableReflections(listing);
  firstReflection = reflections.firstReflection;
  for (const std::string& row : reflections.rows) table.appendRow({row, ""});
}

void OmitWindow::selectRow(int row) {
  if (row < 0 || row >= table.rowCount()) return;
  currentRow = row;
  const std::string& text = table.cell(row, 0);
  // Fields count from word 1, because word 0 is whatever precedes the first cut.
  h = wordAt(text, 1);
  k = wordAt(text, 2);
  l = wordAt(text, 3);
  resolution = wordAt(text, 8, true);
}

void OmitWindow::AddOMIT(Workspace& ws) {
  // Rows above firstReflection (the marker and the headings) never add an OMIT.
  if (currentRow < firstReflection || currentRow >= table.rowCount()) return;
  insertCommandLines(ws.model, {"OMIT " + h + " " + k + " " + l});
  ws.modified = true;
  table.setCell(currentRow, 1, "Used");
}

void OmitWindow::exitClick(Workspace& ws) {
  visible = false;
  DrawMolecule(ws);
  DrawMolecule(ws);
}

void OMITHKLusinglst1Click(Workspace& ws) {
  std::optional<std::vector<std::string>> listing = readListing(ws);
  if (!listing) return;
  OmitWindow& window = ws.windows.omit;
  window.fill(*listing);
  window.visible = true;
}

}  // namespace ruvo
