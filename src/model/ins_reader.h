// Reading a SHELXL instruction or result file from the file buffer into the model.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace ruvo {

// In a file without FVAR the atoms begin at the first line from this row on (0-based, the
// title being row 0) that is 41 characters or longer.
inline constexpr int kFirstAtomRowWithoutFvar = 6;

class Workspace;

// A file the reader refuses; the text names the problem (and the line) for the user.
class InsReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the reader found beside the model, applied to the workspace only when the whole
// read succeeded.
struct InsReadResult {
  std::vector<std::string> notes;  // messages to show once the file is taken
  bool hasSpcg = false;            // a "REM SPCG" line was found
  int spcgNumber = 1;              // its space-group number (characters 21-25)
  int spcgSetting = 1;             // its setting (characters 26-30)
};

// "name.res created by SHELXL-...": the line SHELXL writes into a result file as a comment,
// ahead of TITL (SHELXL-2014) or right after it (SHELXL-2016).
bool isCreationLine(const std::string& line);

// Parses `buffer` (trimmed lines) into ws.model, which the caller has emptied and sized,
// and repairs the buffer in place (a riding group closed before HKLF, continuation lines
// indented). Loads the element table on the way. Throws InsReadError when the file is
// refused; ws.model and the buffer are then half-done and must be discarded.
InsReadResult readInstructionFile(Workspace& ws, std::vector<std::string>& buffer);

}  // namespace ruvo
