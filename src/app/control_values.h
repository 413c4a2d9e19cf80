// The values scripts give to controls with `set NAME VALUE`: grid cells and blocks,
// check states and spin edits.
#pragma once

#include <string>
#include <vector>

namespace ruvo {

// "ROW COL [ROW2 COL2]" (count 2) or "ROW [ROW2]" (count 1): `count` or 2 × `count`
// integers.
std::vector<int> gridPosition(const std::string& value, std::size_t count);
// "1" or "0".
bool checkState(const std::string& value);
// An integer held within a spin edit's bounds, as the control holds it.
int spinValue(const std::string& value, int low, int high);

}  // namespace ruvo
