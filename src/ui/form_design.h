// How a side window looks on screen: what each of its model's fields and tables is called,
// how they are arranged and which registered setter or handler each input runs. The model
// keeps its control names for scripts; only what a form lists here is shown, so nothing
// internal reaches the screen.
#pragma once

#include <QPoint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ruvo {

class SideWindow;

struct FormItem {
  enum class Kind {
    Value,   // a field's text, read only, after its caption
    Note,    // a field's text across the whole width (explanations, legends)
    Line,    // a one-line input
    Spin,    // a whole-number input with bounds
    Check,   // a check box; the field holds "1" or "0"
    Button,  // runs a handler; consecutive buttons share one row
    Table,   // one of the model's tables
    Text,    // the model's free text, read only; `source` may name the current line's field
    Break,   // ends the current row of captioned items
  };
  Kind kind = Kind::Value;
  std::string source;   // the model's field or table name
  std::string caption;  // caption, button text, or a title above a table
  // Inputs: the setter the new value goes to. Buttons: the handler. Tables and texts: the
  // setter a chosen cell or line goes to (see `choice`).
  std::string control;
  int low = 0, high = 0;  // Spin bounds
  // Tables: column titles for a table whose first row is data, not titles.
  std::vector<std::string> columns;
  // Tables: what a chosen cell hands to `control`: "%r" the table row (titles row 0),
  // "%c" the column, "%i" the data row from 0. Texts: "%i" the line from 0.
  std::string choice = "%r";
  std::string doubleClick;  // Tables and texts: the handler a double-click runs
  // Tables: the setter an edited cell of `editColumn` goes to as "<row> <text>".
  int editColumn = -1;
  std::string editSetter;
  std::string tip;  // a tool tip
  // Tables: the share of the window's spare height the table takes.
  int stretch = 1;
  // Enabled only while the model's "Enabled" field lists this word (when it has one), or
  // while the model's field of this name holds "1".
  std::string enabledBy;
  // Tables: the field holding the chosen data row from 0, shown selected and in view.
  std::string current;
  // Tables of file lines: a fixed-width font and whole rows chosen.
  bool fileLines = false;
  // Tables: placed beside the table before it instead of below.
  bool beside = false;
};

struct FormDesign {
  int pairs = 1;  // caption-and-input pairs per row
  int width = 0;  // the least width the window is shown with, within the main window
  std::vector<FormItem> items;
  // A point on the drawing surface where the window's top centre goes, when the window
  // opens at the place of a click.
  std::function<std::optional<QPoint>(const SideWindow&)> anchor;
};

// The form of a window by its numbered name, or nullptr for a window without one.
const FormDesign* formDesign(const std::string& formName);

}  // namespace ruvo
