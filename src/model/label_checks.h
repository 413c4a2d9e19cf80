// Checks run after every read and save: duplicate labels and non-positive-definite atoms.
#pragma once

namespace ruvo {

class Workspace;

void DuplicationCheckClick(Workspace& ws);
void NonPosCheckClick(Workspace& ws);

}  // namespace ruvo
