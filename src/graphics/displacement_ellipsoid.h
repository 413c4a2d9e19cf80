// Displacement ellipsoids from the full anisotropic tensor, projected onto the screen
// plane of the drawing frame.
#pragma once

#include <array>

namespace ruvo {

using Vec3 = std::array<double, 3>;

// A symmetric 3×3 matrix: m[i][j] == m[j][i].
using Sym3 = std::array<std::array<double, 3>, 3>;

struct Eigen3 {
  Vec3 values{};                  // ascending
  std::array<Vec3, 3> vectors{};  // vectors[k] is the unit eigenvector of values[k]
};

// Eigenvalues and eigenvectors by Jacobi rotations.
Eigen3 symmetricEigen(const Sym3& m);

// The Cartesian tensor U = A N Ucif N Aᵀ, where A holds the cell edges a, b, c as
// columns (in whatever Cartesian frame they are given) and N the reciprocal lengths.
// `u` is U11, U22, U33, U23, U13, U12 as the instruction file gives them. False when
// the three edges span no volume.
bool cartesianU(const std::array<double, 6>& u, const Vec3& a, const Vec3& b, const Vec3& c,
                Sym3& out);

// The radius, in standard deviations, of the sphere that holds `percent` of a
// three-dimensional normal distribution (1.5382 for 50 %).
double probabilityScale(double percent);

// The outline of an ellipsoid projected onto the x–y plane (y up), in Å.
struct ProjectedEllipsoid {
  bool positiveDefinite = false;
  double major = 0, minor = 0;  // semi-axes
  double angle = 0;             // of the major axis from +x towards +y, radians
  std::array<Vec3, 3> axes{};   // the three principal semi-axes (x, y, z) in Å
  double isotropicRadius = 0;   // sqrt(|trace| / 3) × scale, for the marked circle
};

ProjectedEllipsoid projectEllipsoid(const Sym3& u, double scale);

}  // namespace ruvo
