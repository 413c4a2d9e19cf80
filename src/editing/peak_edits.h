// Peaks as a whole: reading them from another result file, clearing them, and the
// "InitGrph" reset of modes and view.
#pragma once

#include <filesystem>

namespace ruvo {

class Workspace;

// Removes peaks first..last (1-based model indices) at once; later peaks move down.
// Bonds are detected again.
void deletePeaks(Workspace& ws, int first, int last);
// "Read (Overlay) Q-Peaks in *.ins/*.res".
void ReadPeaks1Click(Workspace& ws);
void readPeaksFrom(Workspace& ws, const std::filesystem::path& path);
// Drops every peak and the picks (before a coordinate import loads atoms).
void clearpeaksClick(Workspace& ws);
// "InitGrph": every mode but Rotate off, view switches off, copies dropped, view reset.
void InitGBttns1Click(Workspace& ws);

}  // namespace ruvo
