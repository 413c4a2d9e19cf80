/*
 * Answers every dialog from a first-in, first-out queue of typed answers and records messages,
 * file dialogs and printed lines for tests and batch mode. Each dialog method calls take with its
 * own kind. A queued "cancel" or an empty queue cancels the dialog. A kind that does not match
 * throws ScriptError, so a script that has fallen out of step stops at once. printLines takes a
 * print answer only when one is next, so printing with nothing queued still counts as done.
 */
#include "app/scripted_platform.h"

#include "common/text.h"

namespace ruvo {

std::optional<std::string> ScriptedPlatform::take(const std::string& kind) {
  if (answers_.empty()) return std::nullopt;
  Answer answer = answers_.front();
  answers_.pop_front();
  if (answer.kind == "cancel") return std::nullopt;
  // The answer has already been popped when this throws, so the queue has moved past it.
  if (answer.kind != kind) {
    throw ScriptError("a " + kind + " dialog opened but the next answer is for a " + answer.kind +
                      " dialog");
  }
  return answer.value;
}

void ScriptedPlatform::message(const std::string& text) {
  messages.push_back(text);
  if (onMessage) onMessage(text);
}

std::string ScriptedPlatform::ask(const std::string& text,
                                  const std::vector<std::string>& buttons) {
  messages.push_back(text);
  if (onMessage) onMessage(text);
  std::optional<std::string> choice = take("choice");
  // With no answer the last button counts as chosen, as for a cancelled question: buttons {"Yes",
  // "No"} give "No". No buttons give an empty string.
  if (!choice) return buttons.empty() ? std::string() : buttons.back();
  for (const std::string& button : buttons) {
    // Case is ignored: a queued "yes" picks the button "Yes", and the button's own spelling is
    // returned.
    if (upperText(button) == upperText(*choice)) return button;
  }
  throw ScriptError("'" + *choice + "' is not one of the offered answers");
}

std::optional<std::string> ScriptedPlatform::askText(const std::string&, const std::string&) {
  return take("text");
}

std::optional<std::filesystem::path> ScriptedPlatform::openFileDialog(
    const FileDialogRequest& request) {
  dialogs.push_back(request);
  std::optional<std::string> path = take("open");
  if (!path) return std::nullopt;
  return std::filesystem::path(*path);
}

std::optional<std::filesystem::path> ScriptedPlatform::saveFileDialog(
    const FileDialogRequest& request) {
  dialogs.push_back(request);
  std::optional<std::string> path = take("save");
  if (!path) return std::nullopt;
  return std::filesystem::path(*path);
}

std::optional<int> ScriptedPlatform::colorDialog(int) {
  std::optional<std::string> text = take("color");
  if (!text) return std::nullopt;
  std::optional<long long> value = parseInteger(*text);
  if (!value) throw ScriptError(notAnIntegerMessage(*text));
  return static_cast<int>(*value);
}

std::optional<FontChoice> ScriptedPlatform::fontDialog(const FontChoice& initial) {
  std::optional<std::string> text = take("font");
  if (!text) return std::nullopt;
  // Only the size comes from the answer; family, colour and weight stay as proposed.
  FontChoice choice = initial;
  std::optional<long long> size = parseInteger(*text);
  if (!size) throw ScriptError(notAnIntegerMessage(*text));
  choice.size = static_cast<int>(*size);
  return choice;
}

void ScriptedPlatform::printLines(const std::string& title, const std::vector<std::string>& lines,
                                  const FontChoice& font, bool askFont) {
  std::optional<std::string> file;
  // Peeking first leaves an answer meant for a later dialog, such as the font dialog, in the
  // queue.
  if (!answers_.empty() &&
      (answers_.front().kind == "print" || answers_.front().kind == "cancel")) {
    file = take("print");
    if (!file) return;
  }
  FontChoice chosen = font;
  if (askFont) {
    std::optional<FontChoice> answer = fontDialog(font);
    if (!answer) return;
    chosen = *answer;
  }
  printed.push_back(lines);
  printedFonts.push_back(chosen);
  if (file && printToFile) printToFile(*file, title, lines, chosen);
}

}  // namespace ruvo
