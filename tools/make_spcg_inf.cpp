// Writes spcg.inf for the groups 66 to 230 from gemmi's space-group table: every setting
// gemmi lists for a number, in gemmi's order, with all general positions of the
// conventional cell (the representatives for each centring vector in turn, translations
// reduced into [0, 1)). Usage: make_spcg_inf > data/spcg.inf
#include <cstdio>
#include <gemmi/symmetry.hpp>
#include <numeric>
#include <string>
#include <vector>

namespace {

// The symbol as the program shows it: no blanks, the origin choice or axes after a colon.
std::string symbolOf(const gemmi::SpaceGroup& sg) {
  std::string symbol;
  for (const char* c = sg.hm; *c; ++c) {
    if (*c != ' ') symbol += *c;
  }
  if (sg.ext) symbol += std::string(":") + sg.ext;
  return symbol;
}

// General positions in stored order: each centring vector, every representative.
std::vector<gemmi::Op> positionsOf(const gemmi::SpaceGroup& sg) {
  const gemmi::GroupOps ops = sg.operations();
  std::vector<gemmi::Op> all;
  for (const gemmi::Op::Tran& centring : ops.cen_ops) {
    for (const gemmi::Op& op : ops.sym_ops) all.push_back(op.add_centering(centring).wrap());
  }
  return all;
}

}  // namespace

int main() {
  std::vector<const gemmi::SpaceGroup*> byNumber[231];
  for (const gemmi::SpaceGroup& sg : gemmi::spacegroup_tables::main) {
    if (sg.number >= 66 && sg.number <= 230) byNumber[sg.number].push_back(&sg);
  }
  std::printf(
      "! spcg.inf: general positions of the space groups 66 to 230 (1 to 65 are built in).\n");
  std::printf("! Each number holds the settings listed below, in this order. In a setting the\n");
  std::printf("! operators are the representatives followed by their sums with each centring\n");
  std::printf(
      "! vector, as R11 R12 R13 T1 R21 R22 R23 T2 R31 R32 R33 T3, T in steps of the unit.\n");
  std::printf("! Generated from the space-group table of the gemmi library.\n");
  for (int number = 66; number <= 230; ++number) {
    std::string line = "! " + std::to_string(number) + ":";
    for (std::size_t s = 0; s < byNumber[number].size(); ++s) {
      line += " " + std::to_string(s + 1) + "=" + symbolOf(*byNumber[number][s]);
    }
    std::printf("%s\n", line.c_str());
  }
  for (int number = 66; number <= 230; ++number) {
    std::printf("#%d\n%zu\n", number, byNumber[number].size());
    for (std::size_t s = 0; s < byNumber[number].size(); ++s) {
      const gemmi::SpaceGroup& sg = *byNumber[number][s];
      const std::vector<gemmi::Op> ops = positionsOf(sg);
      // The coarsest step that writes every translation as a whole number of steps;
      // halves when there is no translation at all.
      int step = 0;
      for (const gemmi::Op& op : ops) {
        for (int t : op.tran) step = std::gcd(step, t);
      }
      if (step == 0) step = gemmi::Op::DEN / 2;
      const int denominator = gemmi::Op::DEN / step;
      std::printf("$%zu\n%s %zu %.17g 1/%d\n", s + 1, symbolOf(sg).c_str(), ops.size(),
                  1.0 / denominator, denominator);
      for (const gemmi::Op& op : ops) {
        std::string row;
        for (int r = 0; r < 3; ++r) {
          for (int c = 0; c < 3; ++c) {
            row += std::to_string(op.rot[r][c] / gemmi::Op::DEN) + " ";
          }
          row += std::to_string(op.tran[r] / step) + (r < 2 ? " " : "");
        }
        std::printf("%s\n", row.c_str());
      }
      std::printf("SEND\n");
    }
    std::printf("END\n");
  }
  return 0;
}
