// A workspace with a seeded start folder and a working folder, for reading and saving
// instruction files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/open_file.h"
#include "app/scripted_platform.h"
#include "app/workspace.h"
#include "common/text_file.h"
#include "test_support.h"

namespace ruvo::testing {

class InsFileFixture : public ::testing::Test {
 protected:
  InsFileFixture() : ws(platform, scratch.path() / "start") {
    std::filesystem::create_directories(ws.StartFolder);
    seedStartFolder(ws.StartFolder);
    folder = scratch.path() / "work";
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(ws.StartFolder);
  }

  std::filesystem::path write(const std::string& name, const std::string& content) {
    return scratch.write("work/" + name, content);
  }
  std::string read(const std::string& name) { return scratch.read("work/" + name); }
  bool exists(const std::string& name) { return std::filesystem::exists(folder / name); }

  // Opens a file as the user would; true when the model took it.
  bool open(const std::filesystem::path& path) {
    std::size_t before = platform.messages.size();
    openFile(ws, path);
    (void)before;
    return ws.InsFileName == std::filesystem::absolute(path).string();
  }
  bool openText(const std::string& name, const std::string& content) {
    return open(write(name, content));
  }
  // Opens a corpus file from its TITL line on (some begin with a blank line).
  void openCorpus(const std::string& name) {
    std::ifstream in(std::filesystem::path(RUVO_CORPUS_DIR) / "shelx" / name, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(openText(name, content.substr(content.find("TITL"))));
  }
  // The messages shown since the last call.
  std::vector<std::string> takeMessages() {
    std::vector<std::string> out = std::move(platform.messages);
    platform.messages.clear();
    return out;
  }

  ScratchFolder scratch;
  ScriptedPlatform platform;
  Workspace ws;
  std::filesystem::path folder;
};

}  // namespace ruvo::testing
