// Opening files: the open dialog, re-open, the last saved copy and the file list.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ruvo {

class Workspace;

// The lines of a text file, trimmed; nullopt (after telling the user) for a file that
// cannot be read, is not text or has no lines.
std::optional<std::vector<std::string>> readTrimmedLines(Workspace& ws,
                                                         const std::filesystem::path& path);
// Reads a text file into the file buffer; false leaves the buffer as it was.
bool ReadFileToBuffer(Workspace& ws, const std::filesystem::path& path);

// The folder part of a path: up to the last separator, which stays only for the root.
std::filesystem::path folderOf(const std::filesystem::path& file);

// Open steps 2 and 3: the start folder, then the last folder from this run or dirinf,
// made the current directory.
void prepareLastFolder(Workspace& ws);
// Makes the folder of `file` the last folder and the current directory, and keeps it in
// dirinf for the next run.
void rememberFolderOf(Workspace& ws, const std::filesystem::path& file);

void Open1Click(Workspace& ws);
// Open without the dialog: the same steps, for a file named at start-up.
void openFile(Workspace& ws, const std::filesystem::path& path);
void ReOpenthePreviousins1Click(Workspace& ws);
void OpentheBackupthelastedition1Click(Workspace& ws);

// The file list window.
void RefleshFile(Workspace& ws);
std::vector<std::string> listInstructionFiles(const std::filesystem::path& folder,
                                              const std::string& insFileName);
void fileListSelect(Workspace& ws, int row);
void fileListDoubleClick(Workspace& ws, int row);
void fileListClose(Workspace& ws);

// The parse-and-draw spine every open runs. Returns false when the file was refused.
bool runSpine(Workspace& ws);
void ClearGrids1Click(Workspace& ws);

void ShowtheFileBuffer1Click(Workspace& ws);
void ShowtheWorkingGrids1Click(Workspace& ws);
void ShowHideClick(Workspace& ws);
void FormResize(Workspace& ws, int width, int height);
void Exit1Click(Workspace& ws);

}  // namespace ruvo
