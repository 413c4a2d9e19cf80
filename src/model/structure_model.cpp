#include "model/structure_model.h"

namespace ruvo {

namespace {
template <typename T>
void sizePerKind(StructureModel::PerKind<T>& arrays, int size) {
  for (auto& array : arrays) array.resize(static_cast<std::size_t>(size));
}
}  // namespace

void StructureModel::resize(const Limits& limits) {
  const auto atoms = static_cast<std::size_t>(limits.atm_max) + 1;
  const auto expanded = static_cast<std::size_t>(limits.exp_max);
  const auto elements = static_cast<std::size_t>(limits.elem_max);

  sizePerKind(FracX, limits.atm_max + 1);
  sizePerKind(FracY, limits.atm_max + 1);
  sizePerKind(FracZ, limits.atm_max + 1);
  sizePerKind(CartX, limits.exp_max + 1);
  sizePerKind(CartY, limits.exp_max + 1);
  sizePerKind(CartZ, limits.exp_max + 1);
  sizePerKind(DeleteMark, limits.atm_max + 1);
  sizePerKind(SelectMark, limits.exp_max + 1);
  sizePerKind(Added, limits.atm_max + 1);
  for (auto& codes : ParamCode) codes.resize(atoms, std::array<double, 11>{});

  NonHLabel.resize(expanded);
  NonHSfac.resize(expanded);
  NonHAniso.resize(atoms);
  NonHPart.resize(atoms);
  NonHAfixGroup.resize(atoms);
  for (auto* array : {&NonHSof, &NonHU11, &NonHU22, &NonHU33, &NonHU23, &NonHU13, &NonHU12}) {
    array->resize(atoms);
  }
  HLabel.resize(expanded);
  HSfac.resize(expanded);
  HPart.resize(atoms);
  HAfixGroup.resize(atoms);
  HSof.resize(atoms);
  HUiso.resize(atoms);
  PeakHeight.resize(atoms);
  AfixCode.resize(atoms);
  AfixLine.resize(atoms);
  NonHLinesBefore.resize(atoms);
  HLinesBefore.resize(atoms);
  HBeforeNonH.resize(atoms);
  Fvar.resize(atoms);

  ElemSymbol.resize(elements);
  ElemUnit.resize(elements);
  ElemWeight.resize(elements);
  ElemRadius.resize(elements + 1);
  ElemColor.resize(elements);

  CommandLine.resize(static_cast<std::size_t>(limits.cmd_max) + 1);
  for (auto& list : PickList) list.resize(atoms);
}

void StructureModel::clearCounts() {
  NonHCount = HCount = PeakCount = 0;
  NonHTotal = HTotal = PeakTotal = 0;
  AnisoCount = IsoCount = AfixGroupCount = ElementCount = FvarCount = CommandCount = 0;
  NoFvarFile = false;
  CellRow = ZerrRow = SfacRow = UnitRow = LsRow = FmapRow = 0;
  PlanRow = ExtiRow = WghtRow = SpcgRow = 0;
  FvarRow = FirstAtomRow = LastAtomRow = FirstPeakRow = LastPeakRow = 0;
  HklfLine.clear();
  HklfContinuation.clear();
  LinesAfterAtoms.clear();
  PickCount = 0;
}

}  // namespace ruvo
