// Parsing the file buffer into the structure model.
#pragma once

namespace ruvo {

class Workspace;

// Rebuilds the model from ws.FileBuffer. Returns false (after telling the user) when the
// file cannot be read; the previous model is then left as it was.
bool FileProcess(Workspace& ws);

}  // namespace ruvo
