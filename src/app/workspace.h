// All state of one program run, from start-up to exit. Passed explicitly; no globals.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/graphics_settings.h"
#include "app/limits.h"
#include "app/platform.h"
#include "app/undo_history.h"
#include "common/file_system.h"
#include "crystal/crystal_state.h"
#include "editing/edit_state.h"
#include "graphics/view_state.h"
#include "model/space_group_choice.h"
#include "model/structure_model.h"
#include "windows/string_grid.h"
#include "windows/window_set.h"

namespace ruvo {

// The state of a menu entry or button whose caption, check mark or enabled state changes.
struct ControlState {
  std::string caption;
  bool enabled = true;
  bool checked = false;
};

class Workspace {
 public:
  Workspace(Platform& platform, std::filesystem::path startFolder);
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  Platform& platform;
  // Every file Ruvo writes goes through it (tests put in one whose steps fail).
  FileSystem* fileSystem = &localFileSystem();

  // Files and folders.
  std::string InsFileName;
  std::filesystem::path StartFolder;
  std::filesystem::path LastFolder;
  std::string RunFolderMemory = "000";
  std::string GraphicsSettingsName = "graphics1.inf";

  // The lines of the open file, trimmed, 0-based.
  std::vector<std::string> FileBuffer;

  Limits limits;
  GraphicsSettings graphics;
  StructureModel model;
  // The model the last open replaced: the next open reads into its memory.
  StructureModel spareModel;

  // Run-time flags.
  bool FileOpenedFlag = false;
  bool CartesianImport = false;
  bool mouseEnabled = false;  // the drawing ignores the mouse until a file is open

  // Main window.
  std::string caption;
  bool fileBufferShown = false;
  bool workingGridsShown = false;
  bool editPanelShown = true;
  int surfaceWidth = 800;  // the drawing surface in pixels
  int surfaceHeight = 600;
  // Scratch tables of renumbering and the selection memory (two columns each).
  StringGrid WorkGrid;
  StringGrid WorkGrid2;
  // The command lines split into fields, one row per line (shown with the working grids).
  StringGrid CommandTable;
  // Menu entries and buttons whose state changes, by handler or button name.
  std::map<std::string, ControlState> controls;
  // Number of redraws requested since start (the drawing arrives with the renderer).
  int redrawCount = 0;

  WindowSet windows;

  // The view transform, view controls, display options and the drawing surface.
  ViewState view;

  // Cell reference points, packing range defaults, bond lists and bond thresholds.
  CrystalState crystal;

  // Interactive editing: edit modes, picks beyond the model's PickList, edit panel inputs.
  EditState edit;
  // The space group of the open file ("REM SPCG" line or the user's choice).
  SpaceGroupChoice spaceGroup;
  // Set by every edit of the model or of the command lines; cleared by a save or a fresh
  // read. While set, Exit, closing the window, Open and ReOpen ask before discarding.
  bool modified = false;
  // Batch scripts never answer that question: their edits are discarded.
  bool neverAskToSave = false;
  // Undo and redo of the model's changes, recorded by the command runner.
  UndoHistory history;
  // What the last command did, one line for the status bar; empty when it said nothing.
  std::string status;

  // True once any atom of the model is held.
  bool holdsAtoms() const { return model.NonHTotal > 0 || model.HTotal > 0; }
};

}  // namespace ruvo
