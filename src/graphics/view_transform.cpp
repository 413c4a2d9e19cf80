#include "graphics/view_transform.h"

#include "app/program_title.h"
#include "app/workspace.h"

namespace ruvo {

void InitGraphics(Workspace& ws) { showProgramTitle(ws); }

void DetectMaxMin(Workspace&) {}

}  // namespace ruvo
