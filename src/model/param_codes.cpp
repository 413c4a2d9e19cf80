#include "model/param_codes.h"

#include <climits>
#include <cmath>

#include "model/structure_model.h"

namespace ruvo {

int freeVariableOf(double code) {
  double magnitude = std::fabs(code);
  if (magnitude < 20) return 0;
  // No file holds that many free variables; saturating keeps the conversion defined.
  if (!(magnitude / 10 < INT_MAX)) return INT_MAX;
  return static_cast<int>(std::trunc(magnitude / 10));
}

double decodeParam(const StructureModel& model, double raw) {
  double magnitude = std::fabs(raw);
  if (magnitude < 8) return raw;
  // A fixed value carries 10 on the side of its sign: -10.2 stands for -0.2.
  if (magnitude < 20) return raw > 0 ? raw - 10 : raw + 10;
  int m = freeVariableOf(raw);
  double tenth = magnitude / 10;
  double share = (tenth - std::trunc(tenth)) * 10;
  double fvar = m >= 1 && m <= model.FvarCount && m < static_cast<int>(model.Fvar.size())
                    ? model.Fvar[static_cast<std::size_t>(m)]
                    : 0.0;
  return raw > 0 ? share * fvar : share * (1 - fvar);
}

double AssignFvar1Click(StructureModel& model, int kind, int atom, int param, double raw) {
  double magnitude = std::fabs(raw);
  double code = magnitude < 8 ? 0.0 : magnitude < 20 ? 10.0 : raw;
  model.ParamCode[static_cast<std::size_t>(kind)][static_cast<std::size_t>(atom)]
                 [static_cast<std::size_t>(param)] = code;
  return decodeParam(model, raw);
}

double codedNumber(double code, double value) {
  const double magnitude = std::fabs(code);
  if (magnitude < 10) return value;
  // Every code that reads as fixed (11.0 or -10 typed as a code) is written as the value
  // the model holds, fixed: the code itself would reopen as another value.
  if (magnitude < 20) return value < 0 ? value - 10 : value + 10;
  return code;
}

double* parameterField(StructureModel& model, int kind, int index, int p) {
  const auto k = static_cast<std::size_t>(kind);
  const auto i = static_cast<std::size_t>(index);
  switch (p) {
    case kParamX:
      return &model.FracX[k][i];
    case kParamY:
      return &model.FracY[k][i];
    case kParamZ:
      return &model.FracZ[k][i];
    case kParamSof:
      return kind == kNonH ? &model.NonHSof[i] : &model.HSof[i];
    case kParamU11:
      return kind == kNonH ? &model.NonHU11[i] : &model.HUiso[i];
    default:
      break;
  }
  if (kind != kNonH) return nullptr;
  switch (p) {
    case kParamU22:
      return &model.NonHU22[i];
    case kParamU33:
      return &model.NonHU33[i];
    case kParamU23:
      return &model.NonHU23[i];
    case kParamU13:
      return &model.NonHU13[i];
    default:
      return &model.NonHU12[i];
  }
}

const double* parameterField(const StructureModel& model, int kind, int index, int p) {
  return parameterField(const_cast<StructureModel&>(model), kind, index, p);
}

}  // namespace ruvo
