// What the window tests share: a start folder seeded like a user's, and the main window
// on a workspace whose dialogs are answered by script.
#pragma once

#include <QTemporaryDir>
#include <filesystem>
#include <string>

#include "app/commands.h"
#include "app/scripted_platform.h"
#include "app/workspace.h"
#include "ui/main_window.h"

namespace ruvo::uitest {

// Copies the shipped settings and the example (as `exampleName`) into `dir` and makes it
// the current directory.
inline std::filesystem::path seedStartFolder(const QTemporaryDir& dir,
                                             const std::string& exampleName) {
  const std::filesystem::path start(dir.path().toStdString());
  const std::filesystem::path source(RUVO_SOURCE_DIR);
  std::filesystem::copy(
      source / "data", start,
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  std::filesystem::copy_file(source / "examples" / "tolylpropanamide.res", start / exampleName,
                             std::filesystem::copy_options::overwrite_existing);
  std::filesystem::current_path(start);
  return start;
}

// The main window, shown, with every command registered.
struct Session {
  explicit Session(const std::filesystem::path& start)
      : ws(platform, start), window(registered(), registry) {
    window.show();
  }
  ScriptedPlatform platform;
  Workspace ws;
  CommandRegistry registry;
  MainWindow window;

 private:
  Workspace& registered() {
    registerAllCommands(registry, ws);
    return ws;
  }
};

}  // namespace ruvo::uitest
