// Fragment files: a rigid group of atoms with offsets in ångström from an anchor, as the
// locating window reads them and "Save Fragment" writes them.
//
//   line 1      N and G: N atom lines follow; G = 1 announces an origin line first
//   origin      number, element symbol (the element the anchor takes), coordinates
//   N lines     number, element symbol, x, y, z offsets along the drawing frame's axes
//
// Fields are separated by blanks; of each symbol only the first two characters count.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ruvo {

struct FragmentAtom {
  std::string symbol;
  double x = 0, y = 0, z = 0;
};

struct Fragment {
  std::optional<FragmentAtom> origin;  // present when G = 1
  std::vector<FragmentAtom> atoms;
};

struct FragmentRead {
  std::optional<Fragment> fragment;
  std::string error;  // names the file and the line when the file cannot be used
};

// Reads the lines of a fragment file; `name` is how messages name the file.
FragmentRead parseFragment(const std::vector<std::string>& lines, const std::string& name);
FragmentRead readFragmentFile(const std::filesystem::path& path);

// The lines of a fragment file: "N   1" (or "N   0"), the origin numbered 0, the atoms
// numbered from 1, each coordinate after three blanks as a real 10:5.
std::vector<std::string> fragmentLines(const Fragment& fragment);

}  // namespace ruvo
