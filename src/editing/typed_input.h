// Numbers typed by the user into edit fields: a text that does not convert stops the
// command with the conversion message.
#pragma once

#include <string>

namespace ruvo {

double numberInput(const std::string& text);
int integerInput(const std::string& text);
// An integer that must lie within low..high; `what` names it in the message.
int integerInRange(const std::string& text, int low, int high, const std::string& what);

}  // namespace ruvo
