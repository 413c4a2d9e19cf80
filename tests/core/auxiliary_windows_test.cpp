// The text editor, the working coordinates list and the windows with fixed texts.
#include <gtest/gtest.h>

#include "app/menus.h"
#include "common/text.h"
#include "edit_fixture.h"
#include "test_support.h"
#include "windows/info_windows.h"
#include "windows/text_editor_window.h"
#include "windows/working_coordinates_window.h"

namespace ruvo {
namespace {

// editor refers to the workspace's own editor window, so every check reads the state that the menu
// commands left there.
class AuxiliaryWindowsTest : public ::testing::Test, public testing::EditFixture {
 protected:
  testing::ScratchFolder folder;
  TextEditorWindow& editor = ws.windows.textEditor;
};

TEST_F(AuxiliaryWindowsTest, EditorLoadsKeepsAndSavesLinesAsTheyStand) {
  // The file mixes CRLF and LF endings and has a leading tab and an empty line, so the expected
  // lines show that only the line breaks are removed.
  const auto listing = folder.write("run.lst", "  R1 = 0.05\r\n\tindented\n\nlast");
  platform.queue("open", listing.string());
  Editor1Click(ws);
  EXPECT_TRUE(editor.visible);
  EXPECT_EQ(editor.path, listing.string());
  EXPECT_EQ(editor.caption, "Editor :  " + listing.string());
  EXPECT_EQ(editor.lines, (std::vector<std::string>{"  R1 = 0.05", "\tindented", "", "last"}));
  // The open dialog started in the folder that is now held as LastFolder, and that folder is not
  // empty.
  EXPECT_EQ(platform.dialogs.back().folder, ws.LastFolder);
  EXPECT_FALSE(ws.LastFolder.empty());

  // A name that does not exist keeps the lines and shows the name; saving creates it.
  const auto fresh = folder.path() / "new.txt";
  platform.queue("open", fresh.string());
  editor.Open1Click(ws);
  EXPECT_EQ(editor.path, fresh.string());
  EXPECT_EQ(editor.lines.size(), 4u);
  // Three lines result here, "one", "  two" and an empty last one. Each is written with a line
  // break, which is why the saved file ends "\n\n".
  editor.setText("one\n  two\n");
  editor.SaveandQuit1Click(ws);
  EXPECT_FALSE(editor.visible);
  EXPECT_EQ(folder.read("new.txt"), "one\n  two\n\n");

  // A folder that cannot be written: a message, the window stays open.
  editor.visible = true;
  // The subfolder "missing" does not exist, so the save fails and gives exactly one message.
  editor.path = (folder.path() / "missing" / "x.txt").string();
  editor.SaveandQuit1Click(ws);
  EXPECT_TRUE(editor.visible);
  EXPECT_EQ(platform.messages.size(), 1u);

  // Cancelling the dialog changes nothing.
  platform.queue("cancel");
  Editor1Click(ws);
  EXPECT_EQ(editor.path, (folder.path() / "missing" / "x.txt").string());
}

TEST_F(AuxiliaryWindowsTest, EditorPrintsEveryLineAfterBothDialogs) {
  editor.setText("a\nb");
  // The replies are queued in the order the dialogs open: the print dialog first, then the font
  // dialog, which sets size 8.
  platform.queue("print", (folder.path() / "page.pdf").string());
  platform.queue("font", "8");
  editor.Print1Click(ws);
  ASSERT_EQ(platform.printed.size(), 1u);
  EXPECT_EQ(platform.printed[0], (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(platform.printedFonts[0].size, 8);
  EXPECT_EQ(platform.printedFonts[0].family, editor.font.family);
  // A cancelled print or font dialog prints nothing.
  platform.queue("cancel");
  editor.Print1Click(ws);
  platform.queue("print", "x.pdf");
  platform.queue("cancel");
  editor.Print1Click(ws);
  EXPECT_EQ(platform.printed.size(), 1u);
  editor.PrinterSettings1Click(ws);
  EXPECT_EQ(platform.printerSetups, 1);
}

TEST_F(AuxiliaryWindowsTest, WorkingCoordinatesComeFromTheDrawingFrame) {
  // In this fixture the fractional values are the Cartesian ones divided by 10, as the expected
  // rows show: 8, 5, 0 becomes 0.8, 0.5, 0.
  atom("C1", 1, 1.23456789012, -5, 0);
  hydrogen("H1", 2, 3);
  // A generated copy is listed after the model atoms with its own position.
  m.NonHTotal = 2;
  m.NonHLabel[2] = "C1*1";
  m.CartX[kNonH][2] = 8;
  m.CartY[kNonH][2] = 5;
  m.CartZ[kNonH][2] = 0;
  ListOfXYZ1Click(ws);
  const WorkingCoordinatesWindow& list = ws.windows.workingCoordinates;
  EXPECT_TRUE(list.visible);
  // Four rows: the header plus C1, its copy and H1.
  ASSERT_EQ(list.table.rowCount(), 4);
  EXPECT_EQ(list.table.row(1), (std::vector<std::string>{"C1", "0.1234567890", "-0.5", "0"}));
  EXPECT_EQ(list.table.row(2), (std::vector<std::string>{"C1*1", "0.8", "0.5", "0"}));
  EXPECT_EQ(list.table.row(3), (std::vector<std::string>{"H1", "0.2", "0.3", "0"}));
}

TEST_F(AuxiliaryWindowsTest, HelpTextsListEveryShortcutAndTheRealMenuNames) {
  GraphicTreatment1Click(ws);
  ShelxlRefinement1Click(ws);
  ShelxlORTEPInformation1Click(ws);
  // Both help texts must mention every menu shortcut, with the text checked as one string joined
  // by line breaks.
  for (const InfoWindow* window : {&ws.windows.graphicTreatment, &ws.windows.refinementHelp}) {
    EXPECT_TRUE(window->visible);
    EXPECT_EQ(window->preferredHeight, ws.surfaceHeight);
    std::string text;
    for (const std::string& line : window->text) text += line + "\n";
    for (const MenuEntry& entry : menuEntries()) {
      if (!entry.shortcut.empty()) {
        EXPECT_NE(text.find(entry.shortcut), std::string::npos) << entry.shortcut;
      }
    }
  }
  // Every quoted "Menu > Caption" in the refinement text is a real menu command.
  std::string text;
  for (const std::string& line : refinementText()) text += line + " ";
  // Each match of ` > "` marks a reference. The menu name is the word before it, taken from the
  // last space onward with any "(" removed. The caption runs from 4 characters on, past ` > "`, up
  // to the next quote.
  for (std::size_t at = text.find(" > \""); at != std::string::npos;
       at = text.find(" > \"", at + 1)) {
    const std::size_t menuStart = text.rfind(' ', at - 1) + 1;
    const std::size_t end = text.find('"', at + 4);
    std::string menu = text.substr(menuStart, at - menuStart);
    if (menu.starts_with("(")) menu.erase(0, 1);
    const std::string caption = text.substr(at + 4, end - at - 4);
    bool found = false;
    for (const MenuEntry& entry : menuEntries()) {
      // A menu given by its last part matches a submenu path ending in "/" plus that name, as well
      // as the exact name.
      const bool inMenu = entry.menu == menu ||
                          (entry.menu.size() > menu.size() && entry.menu.ends_with("/" + menu));
      found = found || (inMenu && entry.caption == caption);
    }
    EXPECT_TRUE(found) << menu << " > " << caption;
  }
  // One of the three commands above also shows the web resources window, placed centred.
  EXPECT_TRUE(ws.windows.webResources.visible);
  EXPECT_EQ(ws.windows.webResources.placement, SideWindow::Placement::Centred);
}

}  // namespace
}  // namespace ruvo
