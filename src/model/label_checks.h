// Checks run after every read and save: duplicate labels and non-positive-definite atoms.
#pragma once

namespace ruvo {

class Workspace;

// Lists every pair of equal labels (ignoring case; non-H atoms and H atoms apart) in
// WorkGrid and tells the user how many pairs there are.
void DuplicationCheckClick(Workspace& ws);

// Lists the anisotropic atoms whose displacement tensor is not positive definite in
// WorkGrid and warns the user.
void NonPosCheckClick(Workspace& ws);

// True when U = ((u11 u12 u13) (u12 u22 u23) (u13 u23 u33)) is not positive definite by
// its leading minors: u11, the 2x2 minor and the determinant must all be above zero.
bool isNonPositiveDefinite(double u11, double u22, double u33, double u23, double u13, double u12);

}  // namespace ruvo
