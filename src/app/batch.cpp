/*
 * Runs a text script of commands against a workspace one line at a time and stops at the first
 * failure. Each line loses its comment and outer blanks, and runLine then dispatches it. Dialog
 * answers are queued on the scripted platform for later commands, and set, menu and dump have
 * their own forms. Any other first word is looked up first as a verb, then as a plain handler.
 * Messages that commands show are echoed to the output, each on one line.
 */
#include "app/batch.h"

#include <istream>
#include <ostream>

#include "app/commands.h"
#include "app/menus.h"
#include "app/scripted_platform.h"
#include "app/workspace.h"
#include "common/text.h"

namespace ruvo {

namespace {

// Removes a comment: "#" at the start or after a blank.
std::string stripComment(const std::string& line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    // A "#" counts only at the start or after a blank: "a#b" stays whole, while "menu File # note"
    // becomes "menu File ".
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
      return line.substr(0, i);
    }
  }
  return line;
}

// The rest of the line after the first `count` fields, trimmed.
std::string restAfterFields(const std::string& line, int count) {
  std::size_t i = 0;
  // Each round skips spaces, then one field; tabs do not separate here. With a count of 2, "answer
  // open data/a.ins" leaves "data/a.ins".
  for (int n = 0; n < count; ++n) {
    while (i < line.size() && line[i] == ' ') ++i;
    while (i < line.size() && line[i] != ' ') ++i;
  }
  return trimText(line.substr(i));
}

std::string oneLine(std::string text) {
  for (char& c : text) {
    // Newlines become blanks so a message of several lines stays on one output line.
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

class StepFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

void runHandler(Workspace& ws, const CommandRegistry::Handler& handler) {
  // A command that reported an error becomes a failed step, so the batch stops there.
  if (!runReportingErrors(ws, handler)) throw StepFailed("the command stopped");
}

void runLine(Workspace& ws, CommandRegistry& registry, ScriptedPlatform& platform,
             const std::string& line, std::ostream& out, const std::filesystem::path& base) {
  std::vector<std::string> words = splitFields(line);
  // runBatch passes only non-empty trimmed lines, so there is a first word.
  const std::string& word = words[0];
  if (word == "answer") {
    if (words.size() < 2) throw StepFailed("answer needs a dialog kind");
    std::string value = restAfterFields(line, 2);
    if ((words[1] == "open" || words[1] == "save" || words[1] == "print") && !value.empty()) {
      // Paths for file dialogs are resolved against the script's base folder and made absolute;
      // other dialog kinds keep their text as it is.
      value = std::filesystem::absolute(base / value).lexically_normal().string();
    }
    platform.queue(words[1], value);
  } else if (word == "set") {
    if (words.size() < 2) throw StepFailed("set needs a control name");
    const CommandRegistry::Setter* setter = registry.setter(words[1]);
    if (!setter) throw StepFailed("unknown control '" + words[1] + "'");
    std::string value = restAfterFields(line, 2);
    runHandler(ws, [&] { (*setter)(value); });
  } else if (word == "menu") {
    std::string path = restAfterFields(line, 1);
    const MenuEntry* entry = findMenuEntry(path);
    // A menu path must name an entry whose handler is registered; both kinds of miss give the same
    // error.
    const CommandRegistry::Handler* handler = entry ? registry.handler(entry->handler) : nullptr;
    if (!handler) throw StepFailed("unknown menu command '" + path + "'");
    runHandler(ws, *handler);
  } else if (word == "dump") {
    if (words.size() < 2) throw StepFailed("dump needs a window name");
    // A registered dump takes precedence over a side window of the same name.
    if (const CommandRegistry::Dumper* dumper = registry.dumper(words[1])) {
      out << (*dumper)();
    } else if (const SideWindow* window = ws.windows.find(words[1])) {
      out << window->dump();
    } else {
      throw StepFailed("nothing to dump under the name '" + words[1] + "'");
    }
  } else if (const CommandRegistry::Verb* verb = registry.verb(word)) {
    std::vector<std::string> args(words.begin() + 1, words.end());
    runHandler(ws, [&] { (*verb)(args); });
  } else if (const CommandRegistry::Handler* handler = registry.handler(word)) {
    // Plain handlers refuse extra words rather than ignore them.
    if (words.size() > 1) throw StepFailed(word + " takes no arguments");
    runHandler(ws, *handler);
  } else {
    throw StepFailed("unknown command '" + word + "'");
  }
}

}  // namespace

int runBatch(Workspace& ws, CommandRegistry& registry, ScriptedPlatform& platform,
             std::istream& script, std::ostream& out, std::ostream& err,
             const std::filesystem::path& baseFolder) {
  // Scripts never answer the unsaved-changes question: their edits are discarded.
  ws.neverAskToSave = true;
  platform.onMessage = [&out](const std::string& text) {
    out << "message: " << oneLine(text) << '\n';
  };
  std::string raw;
  int lineNumber = 0;
  while (std::getline(script, raw)) {
    ++lineNumber;
    std::string line = trimText(stripComment(raw));
    if (line.empty()) continue;
    try {
      runLine(ws, registry, platform, line, out, baseFolder);
    } catch (const std::exception& error) {
      // The output is flushed before the error is written, so earlier output comes first when both
      // streams go to one place; status 2 marks a failed script.
      out.flush();
      err << "error: line " << lineNumber << ": " << error.what() << '\n';
      return 2;
    }
    // A command that asked to quit ends the run with its status, and the rest of the script is
    // skipped.
    if (platform.quitRequested) return platform.quitStatus;
  }
  return 0;
}

}  // namespace ruvo
