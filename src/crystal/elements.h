// The element table (elems.inf) and the element data of the model.
#pragma once

#include <string>
#include <vector>

#include "crystal/formula.h"  // ElemParamsClick, which callers expect beside the table

namespace ruvo {

class Workspace;
struct StructureModel;
class StringGrid;

// Column headers of the element table.
const std::vector<std::string>& elementTableHeader();

// Reads elems.inf from the start folder. Missing file: message, the program ends, false.
bool LoadElemsInfClick(Workspace& ws);
// Looks up weight, radius and colour of every SFAC element; the peak radius goes to slot 0.
void AssignRadius(Workspace& ws);
// The matching itself, against a table whose row 0 is the header.
void assignRadius(StructureModel& model, const StringGrid& table);

// The first data row whose "Lab 1", "Lab 2" or "Lab 3" is `symbol` (case significant);
// 0 when none is.
int elementTableRow(const StringGrid& table, const std::string& symbol);
// Appends the element of a table row to the model (symbol from "Lab 1", weight, radius,
// colour); returns its number, 0 when elem_max allows no more.
int appendElement(StructureModel& model, const StringGrid& table, int row);

// The "Detailed Definition of Elements" window.
void DefinitionofElements1Click(Workspace& ws);  // menu: shows the window
void elementTableSelect(Workspace& ws, int row, int col);
void elementTableApply(Workspace& ws);
void elementTableAdd(Workspace& ws);
void elementTableSave(Workspace& ws);
void elementTableClose(Workspace& ws);

}  // namespace ruvo
