/*
 * Fits Z = −(a·X + b·Y + d) by least squares on the Z residuals, in long double. buildEquations
 * gives U = Σ r² and the normal equations for the current a, b, d, and fitPlane applies the solved
 * shifts cycle by cycle. It then inverts the final normal matrix for the esds. Since Zcalc is
 * linear in a, b and d, the first cycle already reaches the solution and later shifts are
 * rounding-sized.
 */
#include "crystal/plane_fit.h"

#include <cmath>

#include "common/text.h"

namespace ruvo {

namespace {

using Matrix3 = std::array<std::array<long double, 3>, 3>;

struct NormalEquations {
  Matrix3 n{};
  std::array<long double, 3> v{};
  long double u = 0;
};

NormalEquations buildEquations(const std::vector<OrthPoint>& points, long double a, long double b,
                               long double d) {
  NormalEquations eq;
  for (const OrthPoint& p : points) {
    // r = Zcalc − Z and g = ∂Zcalc/∂(a, b, d); N sums g·gᵀ and v sums −g·r, so N·shift = v
    // minimises Σ r².
    const long double zCalc = -(a * p[0] + b * p[1] + d);
    const long double r = zCalc - p[2];
    const std::array<long double, 3> g = {-p[0], -p[1], -1.0L};
    eq.u += r * r;
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) eq.n[i][j] += g[i] * g[j];
      eq.v[i] -= g[i] * r;
    }
  }
  return eq;
}

// A pivot this small against the matrix's scale means the points admit no plane of the
// form a·X + b·Y + Z + d = 0 (the plane contains the Z direction); dividing by it would
// only produce meaningless or infinite numbers.
bool negligiblePivot(long double pivot, long double scale) {
  return pivot == 0 || std::fabs(pivot) <= scale * 1e-12L;
}

long double matrixScale(const Matrix3& m) {
  long double scale = 0;
  for (const auto& row : m)
    for (long double x : row) scale = std::max(scale, std::fabs(x));
  return scale;
}

// Gauss–Jordan elimination with partial pivoting on [m | rhs], rhs with `width` columns.
template <std::size_t W>
bool gaussJordan(Matrix3 m, std::array<std::array<long double, W>, 3>& rhs) {
  // The threshold scales with the largest entry, so the test does not depend on the coordinates'
  // units.
  const long double scale = matrixScale(m);
  for (int col = 0; col < 3; ++col) {
    int best = col;
    for (int row = col + 1; row < 3; ++row)
      if (std::fabs(m[row][col]) > std::fabs(m[best][col])) best = row;
    std::swap(m[col], m[best]);
    std::swap(rhs[col], rhs[best]);
    const long double pivot = m[col][col];
    if (negligiblePivot(pivot, scale)) return false;
    for (int j = 0; j < 3; ++j) m[col][j] /= pivot;
    for (auto& x : rhs[col]) x /= pivot;
    // Clearing above and below each pivot leaves the identity in m, so rhs ends as m⁻¹·rhs; an
    // identity rhs yields the inverse.
    for (int row = 0; row < 3; ++row) {
      if (row == col) continue;
      const long double factor = m[row][col];
      for (int j = 0; j < 3; ++j) m[row][j] -= factor * m[col][j];
      for (std::size_t j = 0; j < W; ++j) rhs[row][j] -= factor * rhs[col][j];
    }
  }
  return true;
}

}  // namespace

PlaneFit fitPlane(const std::vector<OrthPoint>& points, int lastCycle) {
  PlaneFit fit;
  // lastCycle 0 runs one cycle; a negative value runs none, so the final pass uses a = b = d = 1.
  for (int cycle = 0; cycle <= lastCycle; ++cycle) {
    NormalEquations eq = buildEquations(points, fit.a, fit.b, fit.d);
    std::array<std::array<long double, 1>, 3> shift = {{{eq.v[0]}, {eq.v[1]}, {eq.v[2]}}};
    // Fewer than three points, or X, Y projections on one line, make N singular; the fit returns
    // with the cycles so far.
    if (!gaussJordan(eq.n, shift)) {
      fit.zeroPivot = true;
      return fit;
    }
    fit.a += shift[0][0];
    fit.b += shift[1][0];
    fit.d += shift[2][0];
    fit.previousU = eq.u;
    fit.cycles.push_back({fit.a, fit.b, fit.d, eq.u});
  }
  NormalEquations last = buildEquations(points, fit.a, fit.b, fit.d);
  std::array<std::array<long double, 3>, 3> inverse = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  if (!gaussJordan(last.n, inverse)) {
    fit.zeroPivot = true;
    return fit;
  }
  fit.u = last.u;
  const std::size_t n = points.size();
  fit.esdDefined = n > 3;
  if (fit.esdDefined) {
    for (int k = 0; k < 3; ++k)
      fit.esd[k] = std::sqrt(std::fabs(fit.u / static_cast<long double>(n - 3) * inverse[k][k]));
  }
  long double squares = 0, zSquares = 0, zDifferences = 0;
  for (const OrthPoint& p : points) {
    const long double zCalc = -(fit.a * p[0] + fit.b * p[1] + fit.d);
    squares += (p[2] - zCalc) * (p[2] - zCalc);
    zSquares += p[2] * p[2];
    zDifferences += std::fabs(p[2] * p[2] - zCalc * zCalc);
  }
  fit.rms = n > 0 ? std::sqrt(squares / static_cast<long double>(n)) : 0;
  fit.rSquared = zSquares > 0 ? 100 * zDifferences / zSquares : 0;
  return fit;
}

long double planeDistance(long double a, long double b, long double d, const OrthPoint& p,
                          bool signedDistance) {
  // Dividing by the length of the normal (a, b, 1) gives a distance; a = b = 0, d = −2 is Z = 2,
  // and a point at Z = 5 lies 3 away.
  const long double value = (a * p[0] + b * p[1] + p[2] + d) / std::sqrt(a * a + b * b + 1);
  return signedDistance ? value : std::fabs(value);
}

double dihedralAngle(double a1, double b1, double a2, double b2) {
  // fabs folds obtuse angles to 0..90°, and min keeps acos in its domain; (0, 0) and (1, 0) give
  // 1/√2, so 45°.
  const double dot = std::fabs(a1 * a2 + b1 * b2 + 1);
  const double norms = std::sqrt(a1 * a1 + b1 * b1 + 1) * std::sqrt(a2 * a2 + b2 * b2 + 1);
  return std::acos(std::min(1.0, dot / norms)) * kDegPerRad;
}

}  // namespace ruvo
