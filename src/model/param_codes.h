// How SHELXL codes a refinable atom parameter in one number: the value itself (refined
// freely), the value plus 10 (fixed), or 10*m + p (tied to free variable m).
#pragma once

namespace ruvo {

struct StructureModel;

// Decodes the raw number `raw` of parameter `param` (1..10: x, y, z, sof, U11 or Uiso, U22,
// U33, U23, U13, U12) of atom `atom` of kind `kind` (1 non-H, 2 H): stores its code in
// ParamCode and returns the value.
//   |raw| < 8        code 0,   value raw
//   8 <= |raw| < 20  code 10,  value raw - 10 (raw > 0) or raw + 10 (raw < 0)
//   |raw| >= 20      code raw, value p * Fvar[m] (raw > 0) or p * (1 - Fvar[m]) (raw < 0),
//                    where m = int(|raw| / 10) and p = 10 * frac(|raw| / 10)
// A free variable that is not held counts as 0.
double AssignFvar1Click(StructureModel& model, int kind, int atom, int param, double raw);

// The value a coded number stands for, without storing anything (the rule above).
double decodeParam(const StructureModel& model, double raw);

// The free variable a code refers to (m above); 0 for free and fixed codes.
int freeVariableOf(double code);

// The number written for a parameter with code `code` and value `value`: the value when
// |code| < 10 (refined freely), the value with 10 added on the side of its sign when
// 10 <= |code| < 20 (fixed: -0.2 gives -10.2), otherwise the code itself (tied).
double codedNumber(double code, double value);

// The model field that holds parameter p (kParamX .. kParamU12) of atom `index` of kind
// `kind` (1 non-H, 2 H); nullptr where the atom has none (U22 .. U12 of an H atom).
double* parameterField(StructureModel& model, int kind, int index, int p);
const double* parameterField(const StructureModel& model, int kind, int index, int p);

}  // namespace ruvo
