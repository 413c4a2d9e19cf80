/*
 * Turns the text of a script's `set NAME VALUE` into grid positions, check states and spin values.
 * Malformed text raises CommandError, so a surrounding runReportingErrors shows it as a message
 * and stops the command.
 */
#include "app/control_values.h"

#include <algorithm>

#include "app/commands.h"
#include "common/text.h"
#include "editing/typed_input.h"

namespace ruvo {

std::vector<int> gridPosition(const std::string& value, std::size_t count) {
  std::vector<int> numbers;
  for (const std::string& field : splitFields(value)) numbers.push_back(integerInput(field));
  // With count 2, "3 4" (a cell) and "3 4 5 6" (a block) pass, but "3 4 5" holds three numbers and
  // is refused.
  if (numbers.size() != count && numbers.size() != 2 * count) {
    throw CommandError("'" + value + "' is not a cell or a block of cells");
  }
  return numbers;
}

bool checkState(const std::string& value) {
  const std::string text = trimText(value);
  if (text == "1" || text == "0") return text == "1";
  throw CommandError("'" + value + "' is not a check state: give 1 or 0");
}

int spinValue(const std::string& value, int low, int high) {
  // Out-of-range input is clamped, not refused: "150" with bounds 1..100 gives 100.
  return std::clamp(integerInput(value), low, high);
}

}  // namespace ruvo
