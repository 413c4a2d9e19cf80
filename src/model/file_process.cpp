#include "model/file_process.h"

#include "app/workspace.h"

namespace ruvo {

bool FileProcess(Workspace& ws) {
  // Until the instruction-file reader lands, the model only learns the command count.
  ws.model.CommandCount = 0;
  return true;
}

}  // namespace ruvo
