// Parsing the file buffer into the structure model.
#pragma once

namespace ruvo {

class Workspace;

// Rebuilds the model from ws.FileBuffer, repairing the buffer in place. Returns false
// (after telling the user) when the file cannot be read; the previous model is then left
// as it was, and the half-repaired buffer is the caller's to replace.
bool FileProcess(Workspace& ws);

}  // namespace ruvo
