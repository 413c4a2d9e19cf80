// A start folder with the shipped settings, a data folder for the files a test writes, and
// the import and export commands run through a scripted platform.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/open_file.h"
#include "app/scripted_platform.h"
#include "app/workspace.h"
#include "test_support.h"

namespace ruvo::testing {

class ImportFixture : public ::testing::Test {
 protected:
  ImportFixture() : ws(platform, scratch.path() / "start") {
    std::filesystem::create_directories(ws.StartFolder);
    seedStartFolder(ws.StartFolder);
    folder = scratch.path() / "data";
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(ws.StartFolder);
  }

  std::filesystem::path writeFile(const std::string& name, const std::string& content) {
    return scratch.write("data/" + name, content);
  }

  // Runs an import command with `path` as the open dialog's answer.
  void import(void (*command)(Workspace&), const std::filesystem::path& path) {
    platform.queue("open", path.string());
    command(ws);
  }

  // Opens a small instruction file: the structure the failing imports must leave alone.
  void openInstructionFile() {
    platform.queue("open", writeFile("open.ins", minimalInstructionFile("TITL open")).string());
    Open1Click(ws);
    ASSERT_EQ(ws.model.NonHCount, 1);
    platform.messages.clear();
  }

  ScratchFolder scratch;
  ScriptedPlatform platform;
  Workspace ws;
  StructureModel& m = ws.model;
  std::filesystem::path folder;
};

}  // namespace ruvo::testing
