// Undo and redo of every change to the structure model and its command lines.
//
// The command runner records after each command: when the model's content differs from
// the last recorded state, that state becomes an undo step. So every command, today's and
// tomorrow's, is undoable without code of its own. The view is not content: turning,
// shifting or zooming the picture and picking atoms make no step, and a restored state is
// carried into the current view.
#pragma once

#include <array>
#include <deque>
#include <string>

#include "model/structure_model.h"

namespace ruvo {

class Workspace;

// One line saying what changed from `before` to `after`, for the status bar:
// "HFIX 43 C34 added above L.S.", "1 peak removed; 1 atom added", "C12 renamed C11".
std::string describeChange(const StructureModel& before, const StructureModel& after);

class UndoHistory {
 public:
  static constexpr std::size_t kSteps = 100;

  // The next record starts a new history on the model as it is then (a file was read).
  void startOver() { startOver_ = true; }
  // After a command: a step when the content changed; notes a save (modified cleared).
  void record(Workspace& ws);
  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  std::size_t undoSteps() const { return undo_.size(); }
  // Restore the state before the last step (after the last undone step), then detect
  // bonds, refresh the free-variable tables and redraw. Nothing to undo does nothing.
  void undo(Workspace& ws);
  void redo(Workspace& ws);

  // Held while a command runs; commands run from inside it record with the outer one.
  class Command {
   public:
    explicit Command(Workspace& ws);
    ~Command();
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

   private:
    Workspace& ws_;
  };

  // One recorded state: the model and the drawing frame its coordinates were in.
  struct State {
    StructureModel model;
    std::array<std::array<double, 3>, 10> frame{};
    long long id = 0;
  };
  // The model's content without the view: equal when only the picture or picks differ.
  static bool sameContent(StructureModel& a, StructureModel& b);
  // Drops the entries beyond the model's counts, so that a step costs what the structure
  // holds, not what the capacity limits allow; `resize` gives them back empty.
  static void compact(StructureModel& m);

 private:
  void restore(Workspace& ws, State& state);
  static bool titleOnlyChanged(StructureModel& now, StructureModel& recorded);

  std::deque<State> undo_, redo_;
  State current_;  // the content after the last recorded command
  bool started_ = false, startOver_ = false;
  long long savedId_ = 0, nextId_ = 1;
  int depth_ = 0;
};

}  // namespace ruvo
