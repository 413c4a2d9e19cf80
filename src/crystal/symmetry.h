// Symmetry operators of the conventional cell, the operator set of the chosen space
// group, and the operator texts ("X,Y+1/2,-Z" and " -X+1, Y+1/2, -Z+1/2").
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ruvo {

// One operator, row by row: R11 R12 R13 T1, R21 R22 R23 T2, R31 R32 R33 T3. It maps the
// fractional point (x, y, z) to x' = R11·x + R12·y + R13·z + T1·unit, and likewise y', z';
// the unit belongs to the operator set.
struct SymOp {
  std::array<std::int8_t, 12> m{};
  int rot(int row, int col) const { return m[static_cast<std::size_t>(row * 4 + col)]; }
  int trans(int row) const { return m[static_cast<std::size_t>(row * 4 + 3)]; }
  bool operator==(const SymOp&) const = default;
};

inline constexpr SymOp kIdentityOp{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}};

// Every general position of the conventional cell, centring translations included, as
// the space-group loader leaves it. Operator 1 is the identity. After a file is opened
// the set is the identity alone until a group is chosen.
struct OperatorSet {
  // F-centred cubic groups hold 192 general positions.
  static constexpr int kCapacity = 192;
  std::vector<SymOp> ops{kIdentityOp};
  double unit = 0.5;             // the value of one translation step
  std::string unitText = "1/2";  // how one step is written

  int count() const { return static_cast<int>(ops.size()); }
  // Operator n, counted from 1.
  const SymOp& op(int n) const { return ops[static_cast<std::size_t>(n - 1)]; }
  // The image of a fractional point under operator n followed by a lattice shift.
  std::array<double, 3> apply(int n, const std::array<double, 3>& frac,
                              const std::array<int, 3>& shift = {}) const;
};

// The operator text: a leading blank, then per row the non-zero terms of R1, R2, R3, T
// ("-" for a negative term, "+" before a positive one that does not follow a blank, the
// magnitude and "*" when it is not 1, then X, Y, Z or the unit text), then the row's
// lattice shift with its sign when non-zero; rows joined by ", ". Operator 2 of P21/c
// with shift (1, 0, 0) reads " -X+1, Y+1/2, -Z+1/2"; symmetry codes use the same form.
std::string operatorText(const SymOp& op, const std::string& unitText,
                         const std::array<int, 3>& shift = {});

// An operator with its translation as plain fractions, as read from "x,y+1/2,-z",
// "-X+0.5,Y,Z" or "1/2-x, y, z" (SYMM lines and the group tables).
struct OperatorTerms {
  std::array<std::array<int, 3>, 3> rot{};
  std::array<double, 3> trans{};
};
// Parses three comma-separated expressions in x, y, z (any case, blanks ignored), each a
// sum of signed terms: an axis with an optional integer factor ("2*x" is not a
// crystallographic operator but is accepted), or a number or fraction. nullopt for
// anything else.
std::optional<OperatorTerms> parseOperatorTerms(std::string_view text);

// The operator in steps of `unit`; nullopt when a translation is not a whole number of
// steps or a term does not fit a signed 8-bit integer.
std::optional<SymOp> toSymOp(const OperatorTerms& terms, double unit);

// A comparable form of an operator: its rotation and its translation in 24ths of a cell
// edge reduced into [0, 24). Two operator sets describe the same positions when their
// keys agree as sets.
using OperatorKey = std::array<int, 12>;
OperatorKey operatorKey(const SymOp& op, double unit);
OperatorKey operatorKey(const OperatorTerms& terms);
std::vector<OperatorKey> sortedKeys(const OperatorSet& set);

}  // namespace ruvo
