#include "model/label_checks.h"

#include "app/workspace.h"

namespace ruvo {

void DuplicationCheckClick(Workspace&) {}

void NonPosCheckClick(Workspace&) {}

}  // namespace ruvo
