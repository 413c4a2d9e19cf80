// One registry for menu commands, buttons, control changes and batch scripts.
#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace ruvo {

class Workspace;

// Thrown by a handler to stop its command with a message for the user.
class CommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CommandRegistry {
 public:
  using Handler = std::function<void()>;
  using Setter = std::function<void(const std::string& value)>;
  using Dumper = std::function<std::string()>;
  using Verb = std::function<void(const std::vector<std::string>& args)>;

  // A handler by its established name ("SaveIns1Click", "TForm23.Button1Click").
  void add(const std::string& name, Handler handler);
  // A control value: `set NAME VALUE` stores it and fires the control's change handler.
  void addSetter(const std::string& name, Setter setter);
  // A window's printout for `dump NAME`.
  void addDump(const std::string& name, Dumper dumper);
  // A script word with arguments (`pick C12`, `export-png view.png 800 600`).
  void addVerb(const std::string& name, Verb verb);

  const Handler* handler(const std::string& name) const;
  const Setter* setter(const std::string& name) const;
  const Dumper* dumper(const std::string& name) const;
  const Verb* verb(const std::string& name) const;
  bool hasHandler(const std::string& name) const { return handler(name) != nullptr; }

  std::vector<std::string> handlerNames() const;

 private:
  std::map<std::string, Handler> handlers_;
  std::map<std::string, Setter> setters_;
  std::map<std::string, Dumper> dumpers_;
  std::map<std::string, Verb> verbs_;
};

// Runs `action`; a CommandError becomes a message box and the command stops.
// Returns false when the command was stopped that way.
bool runReportingErrors(Workspace& ws, const std::function<void()>& action);

// Registers every handler of every subsystem.
void registerAllCommands(CommandRegistry& registry, Workspace& ws);

}  // namespace ruvo
