/*
 * CommandRegistry keeps four separate name-keyed maps for handlers, control setters, window dumps
 * and script verbs. Registration fills them, and callers look entries up by name, getting a
 * pointer into the map or nullptr when the name is absent, so each caller must test the result
 * before calling it. runReportingErrors wraps one command in a single undo step and turns a
 * CommandError into a user message and a false result.
 */
#include "app/commands.h"

#include "app/workspace.h"

namespace ruvo {

namespace {
template <typename T>
const T* lookup(const std::map<std::string, T>& table, const std::string& name) {
  auto it = table.find(name);
  return it == table.end() ? nullptr : &it->second;
}
}  // namespace

void CommandRegistry::add(const std::string& name, Handler handler) {
  // operator[] followed by assignment replaces an earlier entry of the same name instead of
  // refusing it; the same holds for the three methods below.
  handlers_[name] = std::move(handler);
}
void CommandRegistry::addSetter(const std::string& name, Setter setter) {
  setters_[name] = std::move(setter);
}
void CommandRegistry::addDump(const std::string& name, Dumper dumper) {
  dumpers_[name] = std::move(dumper);
}
void CommandRegistry::addVerb(const std::string& name, Verb verb) {
  verbs_[name] = std::move(verb);
}

const CommandRegistry::Handler* CommandRegistry::handler(const std::string& name) const {
  return lookup(handlers_, name);
}
const CommandRegistry::Setter* CommandRegistry::setter(const std::string& name) const {
  return lookup(setters_, name);
}
const CommandRegistry::Dumper* CommandRegistry::dumper(const std::string& name) const {
  return lookup(dumpers_, name);
}
const CommandRegistry::Verb* CommandRegistry::verb(const std::string& name) const {
  return lookup(verbs_, name);
}

// Names come out in std::map key order, sorted by string comparison, not in registration order.
std::vector<std::string> CommandRegistry::handlerNames() const {
  std::vector<std::string> names;
  for (const auto& entry : handlers_) names.push_back(entry.first);
  return names;
}

bool runReportingErrors(Workspace& ws, const std::function<void()>& action) {
  // Whatever the command changed in the model, even when it stopped half-way, is one step.
  const UndoHistory::Command step(ws);
  // Only CommandError is caught here, so any other exception leaves this function.
  try {
    action();
    return true;
  } catch (const CommandError& error) {
    ws.platform.message(error.what());
    return false;
  }
}

}  // namespace ruvo
