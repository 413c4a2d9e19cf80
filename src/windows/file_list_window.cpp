/*
 * Rebuilds the one-column file grid from names on every grids call.
 */
#include "windows/file_list_window.h"

namespace ruvo {

std::vector<std::pair<std::string, const StringGrid*>> FileListWindow::grids() const {
  list_ = StringGrid({kHeader});
  for (const std::string& name : names) list_.appendRow({name});
  return {{"Files", &list_}};
}

}  // namespace ruvo
