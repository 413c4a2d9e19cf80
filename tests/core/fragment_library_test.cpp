// The shipped rigid groups against the bond lengths and angles they were built from (the
// values of data/groups/README.md).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "common/text.h"
#include "exchange/fragment_file.h"

namespace ruvo {
namespace {

// One expected distance between two atoms of a group. Atom 0 is the origin line and atoms 1..N are
// the atom lines.
struct Bond {
  int a, b;
  double length;
};
// One expected angle a–centre–b, in degrees, with atoms numbered as in Bond.
struct Angle {
  int a, centre, b;
  double degrees;
};
// What one shipped group must satisfy. Only the listed bonds and angles are checked, not every
// pair.
struct Group {
  int atoms;  // atom lines after the origin line
  std::vector<Bond> bonds;
  std::vector<Angle> angles;
};

// The ideal tetrahedral angle, acos(−1/3) in degrees.
constexpr double kTetrahedral = 109.4712206;

// Ring bonds a-b-c-...-a of one length.
std::vector<Bond> ring(const std::vector<int>& atoms, double length) {
  std::vector<Bond> bonds;
  for (std::size_t k = 0; k < atoms.size(); ++k) {
    // The modulo closes the ring. {0, 1, 2, 3, 4, 5} gives six bonds, 0-1 through 4-5 and then
    // 5-0.
    bonds.push_back({atoms[k], atoms[(k + 1) % atoms.size()], length});
  }
  return bonds;
}

// Bonds from one centre to each of `atoms`.
std::vector<Bond> star(int centre, const std::vector<int>& atoms, double length) {
  std::vector<Bond> bonds;
  // Each atom is bonded to the centre with the same length. An empty list gives no bonds.
  for (int atom : atoms) bonds.push_back({centre, atom, length});
  return bonds;
}

// Every angle between the `atoms` at `centre`.
std::vector<Angle> between(int centre, const std::vector<int>& atoms, double degrees) {
  std::vector<Angle> angles;
  for (std::size_t i = 0; i < atoms.size(); ++i) {
    for (std::size_t j = i + 1; j < atoms.size(); ++j) {
      // Only pairs with i < j are taken, so each angle appears once. Four atoms give 6 angles and
      // three give 3.
      angles.push_back({atoms[i], centre, atoms[j], degrees});
    }
  }
  return angles;
}

template <typename T>
std::vector<T> join(std::initializer_list<std::vector<T>> parts) {
  // Concatenates the parts in order and keeps duplicates, so a bond listed twice is checked twice.
  std::vector<T> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Atom 0 is the origin line, atoms 1..N the atom lines in file order.
const std::map<std::string, Group>& library() {
  // The map is built once, on first call. Its keys must match the .frg file stems in data/groups
  // exactly.
  static const std::map<std::string, Group> groups = {
      {"phenyl",
       {10,
        join<Bond>({ring({0, 1, 2, 3, 4, 5}, 1.390),
                    {{1, 6, 0.95}, {2, 7, 0.95}, {3, 8, 0.95}, {4, 9, 0.95}, {5, 10, 0.95}}}),
        {{5, 0, 1, 120},
         {0, 1, 2, 120},
         {1, 2, 3, 120},
         {2, 3, 4, 120},
         {0, 1, 6, 120},
         {2, 3, 8, 120}}}},
      {"CF3", {3, star(0, {1, 2, 3}, 1.330), between(0, {1, 2, 3}, kTetrahedral)}},
      {"CH3", {3, star(0, {1, 2, 3}, 0.98), between(0, {1, 2, 3}, kTetrahedral)}},
      {"tBu",
       {12,
        join<Bond>({star(0, {1, 2, 3}, 1.530), star(1, {4, 5, 6}, 0.98), star(2, {7, 8, 9}, 0.98),
                    star(3, {10, 11, 12}, 0.98)}),
        join<Angle>({between(0, {1, 2, 3}, kTetrahedral), between(1, {0, 4, 5, 6}, kTetrahedral),
                     between(3, {0, 10, 11, 12}, kTetrahedral)})}},
      {"ClO4", {4, star(0, {1, 2, 3, 4}, 1.430), between(0, {1, 2, 3, 4}, kTetrahedral)}},
      {"BF4", {4, star(0, {1, 2, 3, 4}, 1.390), between(0, {1, 2, 3, 4}, kTetrahedral)}},
      {"SO4", {4, star(0, {1, 2, 3, 4}, 1.470), between(0, {1, 2, 3, 4}, kTetrahedral)}},
      {"PF6",
       {6,
        star(0, {1, 2, 3, 4, 5, 6}, 1.590),
        {{1, 0, 2, 180},
         {3, 0, 4, 180},
         {5, 0, 6, 180},
         {1, 0, 3, 90},
         {1, 0, 5, 90},
         {3, 0, 5, 90},
         {2, 0, 6, 90}}}},
      {"NO3", {3, star(0, {1, 2, 3}, 1.250), between(0, {1, 2, 3}, 120)}},
      {"water", {2, star(0, {1, 2}, 0.84), {{1, 0, 2, 104.5}}}},
      {"THF",
       {12,
        join<Bond>({{{0, 1, 1.430}, {1, 2, 1.530}, {2, 3, 1.530}, {3, 4, 1.530}, {4, 0, 1.430}},
                    star(1, {5, 6}, 0.99),
                    star(2, {7, 8}, 0.99),
                    star(3, {9, 10}, 0.99),
                    star(4, {11, 12}, 0.99)}),
        {{4, 0, 1, 110.0},
         {0, 1, 2, 106.5},
         {3, 4, 0, 106.5},
         {1, 2, 3, 101.8},
         {2, 3, 4, 101.8},
         {5, 1, 6, kTetrahedral},
         {7, 2, 8, kTetrahedral},
         {11, 4, 12, kTetrahedral}}}},
      {"toluene",
       {14,
        join<Bond>({{{0, 1, 1.506}},
                    ring({1, 2, 3, 4, 5, 6}, 1.390),
                    {{2, 7, 0.95}, {3, 8, 0.95}, {4, 9, 0.95}, {5, 10, 0.95}, {6, 11, 0.95}},
                    star(0, {12, 13, 14}, 0.98)}),
        join<Angle>({{{0, 1, 2, 120}, {0, 1, 6, 120}, {1, 2, 3, 120}, {1, 2, 7, 120}},
                     between(0, {1, 12, 13, 14}, kTetrahedral)})}},
      {"DCM",
       {4,
        join<Bond>({star(0, {1, 2}, 1.770), star(0, {3, 4}, 0.99)}),
        {{1, 0, 2, 112.0}, {3, 0, 4, kTetrahedral}}}},
      {"CHCl3",
       {4, join<Bond>({star(0, {1, 2, 3}, 1.770), {{0, 4, 1.00}}}),
        join<Angle>({between(0, {1, 2, 3}, 110.9), {{1, 0, 4, 108.0}, {3, 0, 4, 108.0}}})}},
      {"acetone",
       {9,
        join<Bond>({{{0, 1, 1.210}, {0, 2, 1.500}, {0, 3, 1.500}},
                    star(2, {4, 5, 6}, 0.98),
                    star(3, {7, 8, 9}, 0.98)}),
        join<Angle>({{{1, 0, 2, 121.5}, {1, 0, 3, 121.5}, {2, 0, 3, 117.0}},
                     between(2, {0, 4, 5, 6}, kTetrahedral)})}},
      {"acetonitrile",
       {5, join<Bond>({{{0, 1, 1.136}, {0, 2, 1.460}}, star(2, {3, 4, 5}, 0.98)}),
        join<Angle>({{{1, 0, 2, 180}}, between(2, {0, 3, 4, 5}, kTetrahedral)})}},
  };
  return groups;
}

using Vec = std::array<double, 3>;

Vec position(const Fragment& f, int atom) {
  // The origin line has no position in f.atoms and is taken as (0, 0, 0), so bonds and angles at
  // atom 0 are measured from the coordinate origin.
  if (atom == 0) return {0, 0, 0};  // the origin line stands for the anchor
  // Atom k is the (k−1)-th parsed atom line. An index past group.atoms would read out of range,
  // which the size assertion below guards.
  const FragmentAtom& a = f.atoms[static_cast<std::size_t>(atom - 1)];
  return {a.x, a.y, a.z};
}

Vec minus(const Vec& a, const Vec& b) {
  return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

// Euclidean length, in the units the fragment file gives its coordinates in.
double norm(const Vec& v) {
  return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

TEST(FragmentLibrary, EveryGroupHasTheStandardBondLengthsAndAngles) {
  const std::filesystem::path folder = std::filesystem::path(RUVO_SOURCE_DIR) / "data" / "groups";
  std::set<std::string> shipped;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".frg") shipped.insert(entry.path().stem().string());
  }
  std::set<std::string> described;
  for (const auto& [name, group] : library()) described.insert(name);
  // Fails both for a .frg file with no entry here and for an entry with no file.
  EXPECT_EQ(shipped, described);

  for (const auto& [name, group] : library()) {
    SCOPED_TRACE(name);
    const FragmentRead read = readFragmentFile(folder / (name + ".frg"));
    // ASSERT stops this group's checks when the file cannot be read, because the later lines
    // dereference the fragment.
    ASSERT_TRUE(read.fragment) << read.error;
    const Fragment& f = *read.fragment;
    ASSERT_TRUE(f.origin);
    // The counts must match before any atom index from the table is used.
    ASSERT_EQ(static_cast<int>(f.atoms.size()), group.atoms);
    for (const Bond& bond : group.bonds) {
      // The allowed deviation is 5e-4, so a 1.390 bond may measure between 1.3895 and 1.3905.
      EXPECT_NEAR(norm(minus(position(f, bond.a), position(f, bond.b))), bond.length, 5e-4)
          << bond.a << "-" << bond.b;
    }
    for (const Angle& angle : group.angles) {
      const Vec u = minus(position(f, angle.a), position(f, angle.centre));
      const Vec v = minus(position(f, angle.b), position(f, angle.centre));
      // The cosine comes from the dot product over the product of the lengths. A zero-length arm
      // would divide by zero.
      const double cosine = (u[0] * v[0] + u[1] * v[1] + u[2] * v[2]) / (norm(u) * norm(v));
      // The clamp keeps rounding just past ±1 from making acos return NaN, so a 180° angle such as
      // PF6's still compares. The tolerance is 0.06°.
      EXPECT_NEAR(std::acos(std::clamp(cosine, -1.0, 1.0)) * kDegPerRad, angle.degrees, 0.06)
          << angle.a << "-" << angle.centre << "-" << angle.b;
    }
    // No two atoms of a group closer than a bond to hydrogen.
    for (int i = 0; i <= group.atoms; ++i) {
      // The pairs include the origin atom 0, so every atom is also checked against the anchor.
      for (int j = i + 1; j <= group.atoms; ++j) {
        // 0.8 lies below the shortest bond in the table (0.84 O–H), so a bonded pair passes and
        // only coinciding or near-coinciding atoms fail.
        EXPECT_GT(norm(minus(position(f, i), position(f, j))), 0.8) << i << "-" << j;
      }
    }
  }
}

}  // namespace
}  // namespace ruvo
