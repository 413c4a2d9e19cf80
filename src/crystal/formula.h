// The "Chemical Formula" window: formula weight, composition, cell, volume and density,
// and the SFAC and UNIT lines edited from it.
#pragma once

#include <string>

namespace ruvo {

class Workspace;
struct StructureModel;

enum class FormulaButton { None, AddElem, DelElem, Calculate, Update };

// Rewrites the SFAC and UNIT lines from the element list; `unitWord` is "UNIT" or "UNIT ".
void rewriteSfacUnit(StructureModel& model, const std::string& unitWord);
// Runs one of the window's actions (None: just refresh) and refills the window.
void ElemParamsClick(Workspace& ws, FormulaButton button = FormulaButton::None);
// "Formula/Cell": refreshes and shows the window.
void FormulaCell1Click(Workspace& ws);

}  // namespace ruvo
