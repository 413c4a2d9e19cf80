// The form of every side window that has a model of its own. A new window gets its form
// here: its captions and column titles, and the setters and handlers it already registers.
#include <map>

#include "app/graphics_settings.h"
#include "editing/command_insertion.h"
#include "ui/form_design.h"
#include "windows/distance_windows.h"
#include "windows/edit_parameters_window.h"
#include "windows/global_edit_window.h"
#include "windows/graphics_settings_window.h"

namespace ruvo {

namespace {

using Kind = FormItem::Kind;

// Fields not set here keep the FormItem defaults: choice "%r", stretch 1, editColumn -1, not
// beside, not file lines.
FormItem item(Kind kind, std::string source, std::string caption = "", std::string control = "") {
  FormItem made;
  made.kind = kind;
  made.source = std::move(source);
  made.caption = std::move(caption);
  made.control = std::move(control);
  return made;
}
FormItem value(std::string source, std::string caption) {
  return item(Kind::Value, std::move(source), std::move(caption));
}
FormItem note(std::string source) {
  return item(Kind::Note, std::move(source));
}
FormItem line(std::string source, std::string caption, std::string setter) {
  return item(Kind::Line, std::move(source), std::move(caption), std::move(setter));
}
FormItem spin(std::string source, std::string caption, std::string setter, int low, int high) {
  FormItem made = item(Kind::Spin, std::move(source), std::move(caption), std::move(setter));
  made.low = low;
  made.high = high;
  return made;
}
FormItem check(std::string source, std::string caption, std::string setter) {
  return item(Kind::Check, std::move(source), std::move(caption), std::move(setter));
}
// Buttons have no source field; the handler goes into control.
FormItem button(std::string caption, std::string handler) {
  return item(Kind::Button, "", std::move(caption), std::move(handler));
}
FormItem table(std::string source) {
  return item(Kind::Table, std::move(source));
}
// A break carries only its kind; its empty source is never read as a field.
FormItem rowBreak() {
  return item(Kind::Break, "");
}
// Width stays 0 and anchor stays empty; callers set them afterwards where needed.
FormDesign form(int pairs, std::vector<FormItem> items) {
  FormDesign made;
  made.pairs = pairs;
  made.items = std::move(items);
  return made;
}
// These helpers take the item by value and return the changed copy, so they nest around a builder,
// as in enabledBy(line(...), "CellCode").
FormItem enabledBy(FormItem item, std::string word) {
  item.enabledBy = std::move(word);
  return item;
}
FormItem tip(FormItem item, std::string text) {
  item.tip = std::move(text);
  return item;
}
// Overwrites control, so for a table the setter given here receives the chosen cell in the format
// of `choice`.
FormItem chosenBy(FormItem item, std::string setter, std::string choice,
                  std::string doubleClick = "") {
  item.control = std::move(setter);
  item.choice = std::move(choice);
  item.doubleClick = std::move(doubleClick);
  return item;
}

// A chosen file hands its data row from 0 to TForm13.Select. The Text item with an empty source
// shows the model's free text below the list.
FormDesign fileList() {
  return form(1, {chosenBy(table("Files"), "TForm13.Select", "%i", "TForm13.DblClick"),
                  item(Kind::Text, "")});
}

FormDesign hfixCoding() {
  return form(1, {spin("m", "m (first digit)", "TForm4.SpinEdit1", 1, 16), note("DescriptionM"),
                  spin("n", "n (last digit)", "TForm4.SpinEdit2", 1, 9), note("DescriptionN"),
                  value("Code", "Code"), button("Adopt and Quit", "TForm4.Button1Click")});
}

// ruvo:: is needed because the local variable named form hides the function from its own
// initializer onward. After the four atom fields and a break, each of the ten parameters is paired
// with its code field; p = 4 puts "sof" on Edit4 beside "Fix/FVAR" on Edit14.
FormDesign editParameters() {
  FormDesign form = ruvo::form(2, {});
  form.items = {spin("SpinEdit1", "nonH or H", "TForm24.SpinEdit1", 1, 2),
                spin("SpinEdit2", "Number", "TForm24.SpinEdit2", 1, 30000)};
  const std::pair<int, const char*> atom[] = {
      {21, "Label"}, {22, "SFAC"}, {23, "PART"}, {24, "AFIX"}};
  for (const auto& [e, caption] : atom) {
    const std::string name = "Edit" + std::to_string(e);
    form.items.push_back(line(name, caption, "TForm24." + name));
  }
  form.items.push_back(rowBreak());
  const char* parameters[] = {"X", "Y", "Z", "sof", "U11", "U22", "U33", "U23", "U13", "U12"};
  for (int p = 1; p <= 10; ++p) {
    const std::string valueName = "Edit" + std::to_string(p);
    const std::string codeName = "Edit" + std::to_string(p + 10);
    form.items.push_back(line(valueName, parameters[p - 1], "TForm24." + valueName));
    form.items.push_back(line(codeName, "Fix/FVAR", "TForm24." + codeName));
  }
  form.items.push_back(button("Update", "TForm24.Update1Click"));
  form.items.push_back(button("Quit", "TForm24.Quit1Click"));
  // The window opens with its top centre at the left/top point held by the window itself.
  form.anchor = [](const SideWindow& window) -> std::optional<QPoint> {
    const auto& edit = static_cast<const EditParametersWindow&>(window);
    return QPoint(edit.left, edit.top);
  };
  return form;
}

FormDesign parameterSetting() {
  FormDesign form = ruvo::form(2, {});
  form.items = {spin("SpinEdit1", "Parameter", "TForm30.SpinEdit1", 1, 10),
                value("Edit1", "Name"),
                line("Edit2", "Definition", "TForm30.Edit2"),
                value("Edit3", "FVAR number"),
                line("Edit4", "Value", "TForm30.Edit4"),
                rowBreak(),
                check("CheckBox1", "Add New FVAR", "TForm30.CheckBox1"),
                check("CheckBox2", "Use PreDefined", "TForm30.CheckBox2"),
                check("CheckBox3", "Fixed Value", "TForm30.CheckBox3"),
                check("CheckBox4", "Unfixed Value", "TForm30.CheckBox4"),
                chosenBy(table("StringGrid1"), "TForm30.StringGrid1", "%r"),
                button("Update", "TForm30.UpdateClick"),
                button("Cancel", "TForm30.CancelClick")};
  return form;
}

// Three caption-and-input pairs per row. Choosing a cell of StringGrid1 sends "row column"; for
// example, row 2, column 3 sends "2 3". Most inputs here are gated by a word equal to their own
// field name, so they are enabled only while the model's "Enabled" field lists it.
FormDesign freeVariables() {
  FormDesign form = ruvo::form(3, {});
  form.items = {
      note("Legend"),
      chosenBy(table("StringGrid1"), "TForm23.StringGrid1", "%r %c", "TForm23.StringGrid1DblClick"),
      value("CellLabel", "Atom"),
      value("CellParameter", "Parameter"),
      enabledBy(line("CellCode", "Code", "TForm23.CellCode"), "CellCode"),
      enabledBy(button("Apply This Value to the Selected Cell", "TForm23.Button1Click"), "Button1"),
      chosenBy(table("StringGrid2"), "TForm23.StringGrid2", "%r", "TForm23.StringGrid2DblClick"),
      enabledBy(line("FvarEditor", "Free variable", "TForm23.FvarEditor"), "FvarEditor"),
      rowBreak(),
      enabledBy(button("Apply This to the Selected", "TForm23.Button2Click"), "Button2"),
      enabledBy(button("Add This as a New FVAR", "TForm23.AddNewFVAR1Click"), "AddNewFVAR1"),
      check("CheckBox1", "Apply this by double clicking", "TForm23.CheckBox1"),
      enabledBy(line("ValueBox", "ValueBox", "TForm23.ValueBox"), "ValueBox"),
      rowBreak(),
      enabledBy(button("Multi-Apply (Left Cells with ValueBox)", "TForm23.Button3Click"),
                "Button3"),
      enabledBy(button("Multi-Apply (Right Cells with ValueBox)", "TForm23.Button4Click"),
                "Button4")};
  return form;
}

// Colours come first, as buttons, with a break after every third (k = 2, 5, ...) and after the
// last colour. k = 0 runs "TForm18.Edit1Click". The remaining values become spins whose field and
// caption are the same text; n restarts at 1, so the first one uses SpinEdit1.
FormDesign graphicsSettings() {
  FormDesign form = ruvo::form(2, {});
  const auto& captions = GraphicsSettings::captions();
  for (int k = 0; k < GraphicsSettings::kValueCount; ++k) {
    const std::string& caption = captions[static_cast<std::size_t>(k)];
    if (k < GraphicsSettings::kColorCount) {
      // Each colour is a button that opens the colour dialog.
      form.items.push_back(
          button(caption + "...", "TForm18.Edit" + std::to_string(k + 1) + "Click"));
      if (k % 3 == 2 || k + 1 == GraphicsSettings::kColorCount) form.items.push_back(rowBreak());
    } else {
      const int n = k - GraphicsSettings::kColorCount + 1;
      form.items.push_back(
          spin(caption, caption, "TForm18.SpinEdit" + std::to_string(n), -1000, 1000));
    }
  }
  form.items.push_back(check(GraphicsSettingsWindow::kPaceCaption,
                             GraphicsSettingsWindow::kPaceCaption, "TForm18.PaceRedraws"));
  form.items.push_back(value("Settings File", "Settings File"));
  return form;
}

FormDesign formula() {
  FormDesign form = ruvo::form(2, {});
  // The model names alpha and beta like a and b; "#2" takes the second field of a name.
  form.items = {value("fw", "Formula weight"),
                value("Z=", "Z"),
                value("a=", "a"),
                value("a=#2", "alpha"),
                value("b=", "b"),
                value("b=#2", "beta"),
                value("c=", "c"),
                value("g=", "gamma"),
                value("V=", "V"),
                value("d=", "Density"),
                rowBreak()};
  // Only column 1 is editable; an edit there reaches TForm3.Count as "<row> <text>". The table has
  // no choice setter.
  FormItem elements = table("Elements");
  elements.control = "";
  elements.editColumn = 1;
  elements.editSetter = "TForm3.Count";
  form.items.push_back(elements);
  form.items.push_back(line("NewElement", "Element", "TForm3.NewElement"));
  form.items.push_back(rowBreak());
  const std::pair<const char*, const char*> buttons[] = {{"Add Elem", "TForm3.AddElemClick"},
                                                         {"Del Elem", "TForm3.DelElemClick"},
                                                         {"Calculate", "TForm3.CalculateClick"},
                                                         {"Update", "TForm3.UpdateClick"}};
  for (const auto& [caption, handler] : buttons) form.items.push_back(button(caption, handler));
  return form;
}

// A chosen cell goes to TForm17.Select as "row column".
FormDesign elementTable() {
  return form(
      1, {chosenBy(table("StringGrid1"), "TForm17.Select", "%r %c"),
          line("Edit1", "Chosen cell", "TForm17.Edit1"), button("Apply", "TForm17.ApplyClick"),
          button("Add", "TForm17.AddClick"), button("Save Settings", "TForm17.SaveSettingsClick")});
}

// Supplying column titles makes the grid's first row data rather than a title row.
FormDesign distances() {
  FormItem bonds = table("StringGrid1");
  bonds.columns = {"No.", "Atom 1", "Atom 2", "Distance", "Radius Sum"};
  return form(1, {bonds});
}

// The window's top centre goes to the anchorX/anchorY point stored on the window.
FormDesign distancesAngles() {
  FormDesign form = ruvo::form(1, {table("StringGrid1")});
  form.anchor = [](const SideWindow& window) -> std::optional<QPoint> {
    const auto& angles = static_cast<const DistancesAnglesWindow&>(window);
    return QPoint(angles.anchorX, angles.anchorY);
  };
  return form;
}

// The text shows the file's lines with the line held in "CurrentLine" as current. Clicking a line
// sends its index from 0 to TForm6.Select, while the spin edits the same field by number.
FormDesign insEditor() {
  FormDesign form = ruvo::form(2, {});
  FormItem lines = item(Kind::Text, "CurrentLine", "", "TForm6.Select");
  lines.choice = "%i";
  form.items = {line("FileName", "File name", "TForm6.FileName"),
                rowBreak(),
                lines,
                spin("CurrentLine", "Line", "TForm6.SpinEdit1", 0, 99999),
                line("Edit", "Text", "TForm6.Edit1"),
                rowBreak()};
  // Every handler here and in the command row below gets the "TForm6." prefix added in its loop.
  const std::pair<const char*, const char*> buttons[] = {{"Apply", "ApplyClick"},
                                                         {"Add", "AddClick"},
                                                         {"Delete", "DeleteClick"},
                                                         {"Move Up", "MoveUpwardClick"},
                                                         {"Move Down", "MoveDwonwardClick"}};
  for (const auto& [caption, handler] : buttons) {
    form.items.push_back(button(caption, std::string("TForm6.") + handler));
  }
  form.items.push_back(rowBreak());
  const std::pair<const char*, const char*> commands[] = {
      {"All Aniso", "AllAnisoClick"}, {"SPEC", "SPECClick"}, {"TEMP (dC)", "TEMPClick"},
      {"ACTA", "ACTAClick"},          {"BOND", "BONDClick"}, {"BOND $H", "BONDHClick"},
      {"CONF", "CONFClick"}};
  for (const auto& [caption, handler] : commands) {
    form.items.push_back(button(caption, std::string("TForm6.") + handler));
  }
  return form;
}

// A double-click on a peak runs the same handler as the "Delete This" button.
FormDesign peaks() {
  return form(1,
              {chosenBy(table("Peaks"), "TForm9.Select", "%r", "TForm9.DeleteThisClick"),
               value("Current", "Current peak"), button("Delete This", "TForm9.DeleteThisClick")});
}

FormDesign planes() {
  FormDesign design = form(2, {});
  design.items = {spin("Plane Number", "Plane Number", "TForm37.PlaneNumber", 1, 100),
                  value("Total Number", "Total Number"),
                  button("Add Plane", "TForm37.AddPlaneClick"),
                  button("Decrease Plane", "TForm37.DecreasePlaneClick"),
                  rowBreak(),
                  spin("refinement cycles", "refinement cycles", "TForm37.Cycles", 1, 100),
                  button("Calculate Using Selected Atoms", "TForm37.DefinePlaneClick"),
                  rowBreak(),
                  value("U_Value", "U value"),
                  value("Previous_U_Value", "Previous U value"),
                  value("RMS", "RMS"),
                  value("Square-R-Factor (%)", "Square-R-Factor (%)"),
                  table("Atoms"),
                  table("Results"),
                  table("Dihedrals")};
  return design;
}

// "Apply on MultiCells" is gated by CheckBox1, so it is enabled while that check box's field holds
// "1" (or while "Enabled" lists the word).
FormDesign parameterTable() {
  return form(2, {table("StringGrid1"), line("ValueBox", "Value", "TForm2.ValueBox"),
                  check("CheckBox1", "by Double Clicking or by Multi", "TForm2.CheckBox1"),
                  button("Apply", "TForm2.Button1Click"),
                  enabledBy(button("Apply on MultiCells", "TForm2.Button2Click"), "CheckBox1"),
                  button("Sort_nonH_Labels", "TForm2.SortLabelsClick"),
                  button("Sort_H_Labels", "TForm2.SortHLabelsClick")});
}

FormDesign textOnly() {
  return form(1, {item(Kind::Text, "")});
}

FormDesign textEditor() {
  return form(1, {line("Edit1", "File", "TForm11.Edit1"), item(Kind::Text, "")});
}

// Three pairs per row. Tail is placed beside Head, and each Load button's tool tip names the table
// it fills.
FormDesign gaussian() {
  FormItem head = table("Head"), tail = table("Tail");
  tail.beside = true;
  return form(
      3, {head, tail, tip(button("Load from File", "TForm25.LoadHeadClick"), "Head"),
          tip(button("Load from File", "TForm25.LoadTailClick"), "Tail"),
          line("Title Section", "Title Section", "TForm25.Edit1"), rowBreak(),
          spin("Charge", "Charge", "TForm25.SpinEdit1", -100, 100),
          spin("Multiplicity", "Multiplicity", "TForm25.SpinEdit2", 1, 100), table("Coordinates"),
          spin("Registered Job Number", "Registered Job Number", "TForm25.SpinEdit3", 1, 100),
          button("Save", "TForm25.ExportGaussian1Click"), button("Cancel", "TForm25.CancelClick")});
}

// With two pairs per row, each bound sits beside its spin; b = 3 puts "Low y" (Edit3) beside
// SpinEdit3.
FormDesign packingRange() {
  FormDesign design = form(2, {});
  const char* bounds[] = {"Low x", "High x", "Low y", "High y", "Low z", "High z"};
  for (int b = 1; b <= 6; ++b) {
    const std::string n = std::to_string(b);
    design.items.push_back(line("Edit" + n, bounds[b - 1], "TForm14.Edit" + n));
    design.items.push_back(spin("SpinEdit" + n, "tenths", "TForm14.SpinEdit" + n, -100, 100));
  }
  return design;
}

FormDesign overallShift() {
  FormDesign design = form(1, {});
  const char* axes[] = {"Shift in X", "Shift in Y", "Shift in Z"};
  for (int a = 1; a <= 3; ++a) {
    const std::string name = "SpinEdit" + std::to_string(a);
    design.items.push_back(spin(name, axes[a - 1], "TForm26." + name, -5, 5));
  }
  design.items.push_back(button("OK", "TForm26.OK1Click"));
  design.items.push_back(button("Cancel", "TForm26.Cancel1Click"));
  return design;
}

// One check box per operation from kDelete to kOperationCount − 1. Each is named "CheckBox"
// followed by the operation's number and captioned from operationCaptions at that index. The value
// inputs after them are each gated by their own field name.
FormDesign globalEdit() {
  FormItem atoms = table("StringGrid1"), selected = table("StringGrid2");
  atoms.caption = "List of Atoms";
  selected.caption = "Selcted Atoms";
  selected.beside = true;
  FormDesign design = form(2, {atoms, selected, button("Multi-Selection", "TForm27.Button2Click"),
                               button("Multi-Removal", "TForm27.Button1Click")});
  const auto& captions = GlobalEditWindow::operationCaptions();
  for (int op = GlobalEditWindow::kDelete; op < GlobalEditWindow::kOperationCount; ++op) {
    const std::string name = "CheckBox" + std::to_string(op);
    design.items.push_back(check(name, captions[static_cast<std::size_t>(op)], "TForm27." + name));
  }
  design.items.insert(
      design.items.end(),
      {rowBreak(), enabledBy(line("Edit1", "Occupancy", "TForm27.Edit1"), "Edit1"),
       enabledBy(line("Edit2", "Uiso", "TForm27.Edit2"), "Edit2"), rowBreak(),
       enabledBy(line("Edit3", "Coded number", "TForm27.Edit3"), "Edit3"),
       enabledBy(spin("SpinEdit3", "Parameter", "TForm27.SpinEdit3", 1, 10), "SpinEdit3"),
       value("Edit4", "Parameter name"), button("Apply", "TForm27.Button4Click")});
  return design;
}

// Five pairs per row. The list helper builds setter names from the first six characters of a name:
// "Grvty1" gives "TForm28.Grvty1List", but "List of atoms" would give "TForm28.List oList". That
// is why the atom list's setter and double-click handler are overwritten below. Its stretch of 4
// gives it four shares of spare height to each other list's one.
FormDesign locating() {
  FormDesign design = form(5, {});
  auto vectors = [](FormItem item) { return enabledBy(std::move(item), "Vectors"); };
  auto list = [&](const std::string& name, const std::string& caption) {
    FormItem grid = chosenBy(table(name), "TForm28." + name.substr(0, 6) + "List", "%i",
                             "TForm28." + name.substr(0, 6) + "ListDblClick");
    grid.columns = {caption, "Kind", "No."};  // the list's name heads its label column
    return vectors(grid);
  };
  FormItem atoms = list("List of atoms", "List of atoms");
  atoms.control = "TForm28.AtomList";
  atoms.doubleClick = "TForm28.AtomListDblClick";
  atoms.stretch = 4;
  design.items = {
      note("Rigid"), check("Read_A_File", "Read_A_File", "TForm28.Read_A_File"), note("Vectors"),
      check("Locate with Vectors", "Locate with Vectors", "TForm28.LocateWithVectors"), rowBreak()};
  // These three check boxes, like the lists, are enabled only while "Vectors" is in effect.
  for (const char* g : {"Grvty0", "Grvty1", "Grvty2"}) {
    design.items.push_back(vectors(check(g, g, std::string("TForm28.") + g)));
  }
  design.items.insert(
      design.items.end(),
      {rowBreak(), vectors(spin("Element", "Element", "TForm28.Element", 1, 99)),
       value("Symbol", ""),
       vectors(line("Vector_Length (A) =", "Vector_Length (A) =", "TForm28.VectorLength")),
       note("Help"), atoms, list("Grvty0", "Grvty0 (Origin)"), list("Grvty1", "Grvty1 (Mid(1))"),
       list("Grvty2", "Grvty2 (Mid(2))"), vectors(button("Apply", "TForm28.ApplyClick")),
       note("Hs")});
  const char* options[] = {"Locate 1H (sp2)", "Locate 1H (sp3)", "Locate 2Hs (sp2)",
                           "Locate 2Hs (sp3)", "Locate 3Hs (sp3)"};
  // The five hydrogen options run TForm28.HOption1 to HOption5, in the order of `options`.
  for (int k = 0; k < 5; ++k) {
    design.items.push_back(
        check(options[k], options[k], "TForm28.HOption" + std::to_string(k + 1)));
  }
  design.items.insert(design.items.end(), {rowBreak(), line("X-H (A) =", "X-H (A) =", "TForm28.XH"),
                                           button("Apply", "TForm28.ApplyHClick"),
                                           button("Cancel", "TForm28.CancelClick")});
  return design;
}

// Tables of file lines: whole rows chosen, `current` the field of the chosen row.
FormItem fileLines(FormItem table, std::string current = "") {
  table.fileLines = true;
  table.current = std::move(current);
  return table;
}

// Lines are chosen as whole rows by data index from 0, with "Current row" shown selected. After
// the edit buttons, one button per kQuickInstructions entry runs its handler with the "TForm5."
// prefix.
FormDesign commandEditor() {
  FormDesign form = ruvo::form(1, {});
  form.items = {
      fileLines(chosenBy(table("StringGrid1"), "TForm5.StringGrid1", "%i"), "Current row"),
      line("Command line", "Command line", "TForm5.Edit1"),
      button("Apply", "TForm5.ApplyClick"),
      button("Delete", "TForm5.DeleteClick"),
      button("MoveUpward", "TForm5.MoveUpwardClick"),
      button("MoveDwonward", "TForm5.MoveDwonwardClick"),
      rowBreak()};
  for (const QuickInstruction& quick : kQuickInstructions) {
    form.items.push_back(button(quick.caption, std::string("TForm5.") + quick.handler));
  }
  return form;
}

// Four pairs per row. Only h carries the "HKL" caption, so k and l follow it uncaptioned; rows
// reach TForm7.StringGrid1 with titles as row 0.
FormDesign omitReflections() {
  FormItem reflections = fileLines(chosenBy(table("StringGrid1"), "TForm7.StringGrid1", "%r"));
  reflections.columns = {"Listing lines", "Used"};
  return form(
      4, {reflections, line("h", "HKL", "TForm7.Edit1"), line("k", "", "TForm7.Edit2"),
          line("l", "", "TForm7.Edit3"), line("Resolution(A)", "Resolution(A)", "TForm7.Edit4"),
          button("Add This for OMIT", "TForm7.AddOMIT")});
}

// The x, y and z values after each name field are read-only and are shown on the same row as the
// name they belong to.
FormDesign splitAtoms() {
  FormDesign form = ruvo::form(4, {});
  form.items = {fileLines(chosenBy(table("StringGrid1"), "TForm8.StringGrid1", "%r")),
                line("Split ", "Split ", "TForm8.Edit1"),
                rowBreak(),
                line("into", "into", "TForm8.Edit2"),
                value("x1", "x"),
                value("y1", "y"),
                value("z1", "z"),
                line("and", "and", "TForm8.Edit3"),
                value("x2", "x"),
                value("y2", "y"),
                value("z2", "z"),
                button("Add these atoms to the List of  Coordinates", "TForm8.AddSplitAtoms")};
  return form;
}

FormDesign cifEditor() {
  // The template on the left, the file read last beside it; a double-click toggles OMIT.
  FormItem right = fileLines(table("StringGrid2"));
  right.beside = true;
  // Only the left table is choosable; its chosen data row from 0 goes to TForm10.StringGrid1, and
  // "Selected row" keeps that row selected and in view.
  FormDesign design = form(1, {fileLines(chosenBy(table("StringGrid1"), "TForm10.StringGrid1", "%i",
                                                  "TForm10.StringGrid1DblClick"),
                                         "Selected row"),
                               right});
  design.width = 1 << 16;  // as wide as the main window
  return design;
}

// The note has an empty source.
FormDesign cifLineEditor() {
  FormDesign design =
      form(1, {note(""), line("Line", "Line", "TForm36.Edit1"),
               button("Update", "TForm36.UpdateClick"), button("Cancel", "TForm36.CancelClick")});
  design.width = 760;  // room for a line of 80 characters
  return design;
}

// Built on the first call and kept for the program's lifetime. Names not listed, such as
// "TForm21", make formDesign return nullptr.
const std::map<std::string, FormDesign>& designs() {
  static const std::map<std::string, FormDesign> all = {
      {"TForm2", parameterTable()},
      {"TForm3", formula()},
      {"TForm4", hfixCoding()},
      {"TForm5", commandEditor()},
      {"TForm6", insEditor()},
      {"TForm7", omitReflections()},
      {"TForm8", splitAtoms()},
      {"TForm9", peaks()},
      {"TForm10", cifEditor()},
      {"TForm11", textEditor()},
      {"TForm12", distances()},
      {"TForm13", fileList()},
      {"TForm14", packingRange()},
      {"TForm15",
       form(1, {spin("Overall Size Factor", "Overall Size Factor", "TForm15.SpinEdit1", 1, 100)})},
      {"TForm16", distancesAngles()},
      {"TForm17", elementTable()},
      {"TForm18", graphicsSettings()},
      {"TForm19", form(1, {value("Version", "Version"), note("Updated"), item(Kind::Text, "")})},
      {"TForm20", textOnly()},
      {"TForm23", freeVariables()},
      {"TForm24", editParameters()},
      {"TForm25", gaussian()},
      {"TForm26", overallShift()},
      {"TForm27", globalEdit()},
      {"TForm28", locating()},
      {"TForm29", form(1, {table("StringGrid1")})},
      {"TForm30", parameterSetting()},
      {"TForm32", textOnly()},
      {"TForm33", textOnly()},
      {"TForm34",
       form(1, {value("Center", "Center"), value("Connection to", "Connection to"),
                line("Connecting Distance (A) =", "Connecting Distance (A) =", "TForm34.Edit1"),
                button("Apply", "TForm34.ApplyClick"), button("Cancel", "TForm34.CancelClick")})},
      {"TForm35", textOnly()},
      {"TForm36", cifLineEditor()},
      {"TForm37", planes()},
  };
  return all;
}

}  // namespace

// The returned pointer stays valid for the whole run, because the map is never changed after it is
// built.
const FormDesign* formDesign(const std::string& formName) {
  auto found = designs().find(formName);
  return found == designs().end() ? nullptr : &found->second;
}

}  // namespace ruvo
