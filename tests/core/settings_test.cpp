/*
 * These tests cover reading two start-folder files, array_max.inf (size limits) and graphics1.inf
 * (drawing settings), and the settings window's save and open commands. readArrayMax creates a
 * missing limits file from its defaults and reads each value from a fixed column; a bad value is
 * reported and leaves the limits it reaches unchanged. GraphicsSettings1Click reads the limits and
 * resizes the model before reading the graphics file, and a missing graphics file asks the
 * platform to quit. readGraphicsSettings either applies the whole file or changes nothing.
 */
#include <gtest/gtest.h>

#include "app/graphics_settings.h"
#include "app/limits.h"
#include "app/scripted_platform.h"
#include "app/settings_commands.h"
#include "app/workspace.h"
#include "test_support.h"
#include "windows/graphics_settings_window.h"

namespace ruvo {
namespace {

using testing::ScratchFolder;

// The exact bytes of a default limits file. Values begin at the 76th character, past the column-71
// rule stated in the note.
constexpr const char* kArrayMaxFile =
    "Maximum number of all atoms including expanded atoms (exp_max):           10000\n"
    "Maximum number of non-H atoms = Maximum number of H atoms (atm_max):      1000\n"
    "Maximum number of elements to be handled (elem_max):                       30\n"
    "Maximum number of symmetry operations (sym_max):                           200\n"
    "Maximum number of bond connections to be handled (con_max):               30000\n"
    "Maximum number of command lines in ins/res files (cmd_max):                500\n"
    "Maximum number of atoms for the locating fragments (frg_max):              300\n"
    "\n"
    "Note!: the value given in the end of each line should start, at least, after 71st letter "
    "of the line. The example starts at 76th character.\n";

TEST(ArrayMax, MissingFileIsCreatedByteForByteWithTheDefaults) {
  ScratchFolder folder;
  ScriptedPlatform platform;
  Limits limits;
  // The 5 is set so that the check below proves the defaults were applied.
  limits.atm_max = 5;
  ASSERT_TRUE(readArrayMax(folder.path(), limits, platform));
  EXPECT_EQ(folder.read("array_max.inf"), kArrayMaxFile);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0],
            "number of maximum numbers of atoms will be set in a newly created file: " +
                folder.path().string() + "/array_max.inf");
  EXPECT_EQ(limits.atm_max, 1000);
  EXPECT_EQ(limits.frg_max, 300);

  // Reading the created file gives the same limits without a message.
  Limits again;
  again.exp_max = 1;
  ASSERT_TRUE(readArrayMax(folder.path(), again, platform));
  EXPECT_EQ(again.exp_max, 10000);
  // Reading the file just created adds no message; the count stays at the one from the creation.
  EXPECT_EQ(platform.messages.size(), 1u);

  // The copy shipped in the default start folder is the same file.
  testing::ScratchFolder shipped;
  testing::seedStartFolder(shipped.path());
  EXPECT_EQ(shipped.read("array_max.inf"), kArrayMaxFile);
}

TEST(ArrayMax, AFullDiskLeavesNoFileAndTheDefaultsHold) {
  // A file system whose writes always fail with "disk full".
  struct FullDisk : FileSystem {
    std::error_code writeFile(const std::filesystem::path&, std::string_view) override {
      return std::make_error_code(std::errc::no_space_on_device);
    }
  } disk;
  ScratchFolder folder;
  ScriptedPlatform platform;
  Limits limits;
  limits.atm_max = 5;
  ASSERT_TRUE(readArrayMax(folder.path(), limits, platform, disk));
  EXPECT_EQ(limits.atm_max, 1000);
  // One message announces the new file and a second reports the write error; no partial file is
  // left behind.
  ASSERT_EQ(platform.messages.size(), 2u);
  EXPECT_NE(platform.messages[1].find("No space left on device"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(ArrayMax, TheNumberIsTakenFromCharacter71) {
  struct Case {
    std::string line;
    bool ok;
    int expMax;
  };
  const std::string text70(70, 'x');
  for (const Case& c : {Case{text70 + "12345", true, 12345},             // digits at 71
                        Case{text70 + "   77", true, 77},                // leading blanks
                        Case{std::string(68, 'x') + "10000", true, 0},   // starts at 69: "000"
                        Case{text70.substr(0, 65) + " 2000", false, 0},  // nothing after 70
                        Case{text70 + "12a", false, 0}}) {
    ScratchFolder folder;
    folder.write("array_max.inf", c.line + "\n");
    ScriptedPlatform platform;
    Limits limits;
    limits.exp_max = 42;
    EXPECT_EQ(readArrayMax(folder.path(), limits, platform), c.ok) << c.line;
    EXPECT_EQ(limits.exp_max, c.ok ? c.expMax : 42) << c.line;
    // A one-line file sets only exp_max; atm_max keeps the 1000 a fresh Limits already holds.
    EXPECT_EQ(limits.atm_max, 1000) << "lines that are missing keep their values";
    if (!c.ok) {
      ASSERT_EQ(platform.messages.size(), 1u);
      EXPECT_NE(platform.messages[0].find("is not a valid integer value"), std::string::npos);
    }
  }
}

TEST(ArrayMax, ChangedLimitsResizeTheModelAtTheNextRead) {
  ScratchFolder folder;
  testing::seedStartFolder(folder.path());
  std::string text = kArrayMaxFile;
  // The first "1000\n" is the atm_max line: "10000\n" has a fifth '0', not a line break, before
  // its end.
  text.replace(text.find("1000\n"), 5, "2000\n");
  folder.write("array_max.inf", text);
  ScriptedPlatform platform;
  Workspace ws(platform, folder.path());
  ASSERT_TRUE(GraphicsSettings1Click(ws));
  EXPECT_EQ(ws.limits.atm_max, 2000);
  // Each array gets one slot more than its limit (1-based indexing): atm_max 2000 gives 2001 and
  // exp_max 10000 gives 10001.
  EXPECT_EQ(ws.model.NonHU11.size(), 2001u);
  EXPECT_EQ(ws.model.CartX[kPeak].size(), 10001u);
  // elem_max 30 gives 31 element slots.
  EXPECT_EQ(ws.model.ElemRadius.size(), 31u);

  // A bad value stops the command; the arrays keep their sizes.
  text.replace(text.find("2000\n"), 5, "2x00\n");
  folder.write("array_max.inf", text);
  EXPECT_FALSE(GraphicsSettings1Click(ws));
  EXPECT_EQ(ws.model.NonHU11.size(), 2001u);
  // The message quotes the bad text, the file and the line number.
  EXPECT_EQ(platform.messages.back(),
            "'2x00' is not a valid integer value (array_max.inf, line 2)");
}

TEST(GraphicsSettingsFile, ShippedDefaultsAreReadInTableOrder) {
  ScratchFolder folder;
  testing::seedStartFolder(folder.path());
  ScriptedPlatform platform;
  GraphicsSettings settings;
  ASSERT_EQ(readGraphicsSettings(folder.path(), "graphics1.inf", settings, platform),
            SettingsReadResult::Ok);
  EXPECT_EQ(settings.nonHBondWidth, 2);
  EXPECT_EQ(settings.nonHBallSize, 20);
  EXPECT_EQ(settings.stereoSeparation, 280);
  EXPECT_EQ(settings.stereoAngle, 5);
  EXPECT_EQ(settings.mouseSpeed, 24);
  // The first colour's text is stored as its decimal value.
  EXPECT_EQ(settings.colorTexts[0], std::to_string(settings.backgroundColor()));
  EXPECT_EQ(GraphicsSettings::captions()[20], "Mouse Speed");
  std::string written;
  for (const std::string& line : settings.fileLines()) written += line + "\n";
  // Writing the settings back reproduces the shipped file byte for byte.
  EXPECT_EQ(written, folder.read("graphics1.inf"));
}

// The pacing switch is a line of its own after the 21 values; a file without it paces.
TEST(GraphicsSettingsFile, PacingLineIsOptional) {
  ScratchFolder folder;
  testing::seedStartFolder(folder.path());
  std::string text = folder.read("graphics1.inf");
  // The shipped file ends with the mouse speed 24 followed by pacing switch 1; each case replaces
  // these last six characters.
  ASSERT_EQ(text.substr(text.size() - 6), "\n24\n1\n");
  ScriptedPlatform platform;
  struct Case {
    std::string ending;
    SettingsReadResult result;
    bool paced;
  } cases[] = {{"\n24\n", SettingsReadResult::Ok, true},
               {"\n24\n0\n", SettingsReadResult::Ok, false},
               {"\n24\n1\n", SettingsReadResult::Ok, true},
               {"\n24\nslow\n", SettingsReadResult::BadValue, true}};
  for (const Case& c : cases) {
    folder.write("graphics1.inf", text.substr(0, text.size() - 6) + c.ending);
    GraphicsSettings settings;
    // Starting from the opposite value shows that the read itself set the switch.
    settings.paceRedraws = !c.paced;
    EXPECT_EQ(readGraphicsSettings(folder.path(), "graphics1.inf", settings, platform), c.result);
    if (c.result == SettingsReadResult::Ok) {
      EXPECT_EQ(settings.paceRedraws, c.paced) << c.ending;
    }
  }
}

TEST(GraphicsSettingsFile, MissingFileEndsTheProgramAfterItsMessage) {
  ScratchFolder folder;
  ScriptedPlatform platform;
  Workspace ws(platform, folder.path());
  EXPECT_FALSE(GraphicsSettings1Click(ws));
  EXPECT_EQ(platform.messages, std::vector<std::string>{"graphics1.inf does not exits!"});
  // Quitting is requested, and the model is not sized, because the command stops before that.
  EXPECT_TRUE(platform.quitRequested);
  EXPECT_FALSE(ws.model.isSized());
}

TEST(GraphicsSettingsFile, BadValueStopsWithoutChangingAnything) {
  ScratchFolder folder;
  testing::seedStartFolder(folder.path());
  std::string text = folder.read("graphics1.inf");
  text.replace(text.find("\n280\n"), 5, "\nwide\n");
  folder.write("graphics1.inf", text);
  ScriptedPlatform platform;
  GraphicsSettings settings;
  settings.stereoSeparation = 111;
  EXPECT_EQ(readGraphicsSettings(folder.path(), "graphics1.inf", settings, platform),
            SettingsReadResult::BadValue);
  // The earlier values in the file were valid but are not applied either; the settings stay as
  // they were.
  EXPECT_EQ(settings.stereoSeparation, 111);
  EXPECT_EQ(platform.messages.back(),
            "'wide' is not a valid integer value (graphics1.inf, line 19)");
  EXPECT_FALSE(platform.quitRequested);
}

}  // namespace
}  // namespace ruvo

namespace ruvo {
namespace {

TEST(SettingsWindow, SaveLandsInTheStartFolderAndOpenReadsTheChosenFile) {
  testing::ScratchFolder folder;
  const std::filesystem::path start = folder.path() / "start";
  std::filesystem::create_directories(start);
  std::filesystem::create_directories(folder.path() / "elsewhere");
  testing::seedStartFolder(start);
  ScriptedPlatform platform;
  Workspace ws(platform, start);
  // The last folder differs from the start folder so that the checks can tell where the file is
  // written.
  ws.LastFolder = folder.path() / "elsewhere";
  ASSERT_TRUE(GraphicsSettings1Click(ws));

  ws.graphics.stereoSeparation = 300;
  ws.graphics.paceRedraws = false;
  // The dialog answer names a file in the other folder.
  platform.queue("save", (folder.path() / "elsewhere" / "wide.inf").string());
  SaveSettingsClick(ws);
  EXPECT_EQ(ws.GraphicsSettingsName, "wide.inf");
  // Only the file name is used: the file is written in the start folder, and the current directory
  // is left at the last folder.
  EXPECT_TRUE(std::filesystem::exists(start / "wide.inf"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "elsewhere" / "wide.inf"));
  EXPECT_EQ(std::filesystem::current_path(), folder.path() / "elsewhere");
  EXPECT_EQ(platform.dialogs.back().folder, start);
  // The dialog opens in the start folder, proposing the default file name.
  EXPECT_EQ(platform.dialogs.back().proposedName, "graphics1.inf");

  ws.graphics.stereoSeparation = 100;
  platform.queue("open", (start / "graphics1.inf").string());
  OpenSettingsClick(ws);
  EXPECT_EQ(ws.graphics.stereoSeparation, 280);
  // Opening graphics1.inf restores both the stereo separation and the pacing switch.
  EXPECT_TRUE(ws.graphics.paceRedraws);
  platform.queue("open", (start / "wide.inf").string());
  OpenSettingsClick(ws);
  EXPECT_EQ(ws.graphics.stereoSeparation, 300);
  EXPECT_FALSE(ws.graphics.paceRedraws);
  const auto fields = ws.windows.graphicsSettings.fields();
  // The window shows the loaded values; its last field is the name of the current settings file.
  EXPECT_EQ(fields[18], (std::pair<std::string, std::string>{"Stereo Separation", "300"}));
  EXPECT_EQ(fields.back().second, "wide.inf");

  // A new run starts again with graphics1.inf.
  Workspace next(platform, start);
  // The name chosen in the previous workspace does not carry over to a new one.
  EXPECT_EQ(next.GraphicsSettingsName, "graphics1.inf");
}

}  // namespace
}  // namespace ruvo
