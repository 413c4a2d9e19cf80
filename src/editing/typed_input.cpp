/*
 * Converts text typed into edit fields to double or int; text that does not convert, or falls
 * outside the allowed range, throws CommandError with the message, so the running command stops.
 */
#include "editing/typed_input.h"

#include <limits>

#include "app/commands.h"
#include "common/text.h"

namespace ruvo {

double numberInput(const std::string& text) {
  std::optional<double> value = parseNumber(text);
  if (!value) throw CommandError(notANumberMessage(text));
  return *value;
}

int integerInput(const std::string& text) {
  std::optional<long long> value = parseInteger(text);
  // A value that parses as long long but lies outside int is refused as not an integer, so
  // "3000000000" fails here.
  if (!value || *value < std::numeric_limits<int>::min() ||
      *value > std::numeric_limits<int>::max()) {
    throw CommandError(notAnIntegerMessage(text));
  }
  return static_cast<int>(*value);
}

int integerInRange(const std::string& text, int low, int high, const std::string& what) {
  const int value = integerInput(text);
  if (value < low || value > high) {
    throw CommandError(what + " must lie between " + std::to_string(low) + " and " +
                       std::to_string(high) + ".");
  }
  return value;
}

}  // namespace ruvo
