/*
 * Starts the program in one of two modes. With "--batch SCRIPT" it runs the script with no visible
 * window, on a scripted platform and with the UI commands registered as well. Otherwise it opens
 * the main window and, when given a file, opens it at once.
 */
#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/batch.h"
#include "app/commands.h"
#include "app/open_file.h"
#include "app/scripted_platform.h"
#include "app/workspace.h"
#include "ui/main_window.h"
#include "ui/qt_platform.h"
#include "ui/ui_commands.h"

namespace {

int usage() {
  std::cerr << "usage: ruvo [FILE]\n       ruvo --batch SCRIPT\n";
  return 2;
}

int runBatchMode(int argc, char** argv, const std::string& scriptPath) {
  // Offscreen is set only when no platform was chosen, and it must happen before QApplication is
  // created.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  std::ifstream script(scriptPath);
  if (!script) {
    std::cerr << "error: cannot read the script " << scriptPath << "\n";
    return 2;
  }
  // The start folder is read once and given to both the workspace and the batch runner.
  const std::filesystem::path startFolder = std::filesystem::current_path();
  ruvo::ScriptedPlatform platform;
  platform.printToFile = ruvo::printLinesToPdf;
  ruvo::Workspace ws(platform, startFolder);
  ruvo::CommandRegistry registry;
  ruvo::registerAllCommands(registry, ws);
  // Batch mode also registers the UI commands, so a script can drive them.
  ruvo::registerUiCommands(registry, ws);
  return ruvo::runBatch(ws, registry, platform, script, std::cout, std::cerr, startFolder);
}

}  // namespace

int main(int argc, char** argv) {
  std::string file;
  // "--batch" ends argument scanning wherever it appears; a second file argument gives usage and
  // exit code 2, while "--help" prints usage and returns 0.
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--batch") {
      if (i + 1 >= argc) return usage();
      return runBatchMode(argc, argv, argv[i + 1]);
    }
    if (arg == "--help" || arg == "-h") return usage(), 0;
    if (!file.empty()) return usage();
    file = arg;
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName("Ruvo");
  ruvo::QtPlatform platform;
  ruvo::Workspace ws(platform, std::filesystem::current_path());
  ruvo::CommandRegistry registry;
  ruvo::registerAllCommands(registry, ws);
  ruvo::MainWindow window(ws, registry);
  // The platform's dialogs get the main window as parent once that window exists.
  platform.setParent(&window);
  window.show();
  if (!file.empty()) {
    // Errors from opening the file are reported instead of ending the program, and the window is
    // refreshed afterwards.
    ruvo::runReportingErrors(ws, [&] { ruvo::openFile(ws, file); });
    window.refresh();
  }
  return app.exec();
}
