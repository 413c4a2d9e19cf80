/*
 * Turns an anisotropic displacement tensor into drawable geometry. cartesianU builds the Cartesian
 * tensor from the instruction file's six components and the cell edges. symmetricEigen
 * diagonalises it by Jacobi rotations, and projectEllipsoid uses the result for the principal
 * semi-axes and the tensor's x–y block for the on-screen outline. probabilityScale supplies the
 * size factor, in standard deviations, by bisection on the cumulative share of a 3-D normal
 * distribution.
 */
#include "graphics/displacement_ellipsoid.h"

#include <cmath>
#include <numbers>

namespace ruvo {

namespace {

Vec3 cross(const Vec3& p, const Vec3& q) {
  return {p[1] * q[2] - p[2] * q[1], p[2] * q[0] - p[0] * q[2], p[0] * q[1] - p[1] * q[0]};
}
double dot(const Vec3& p, const Vec3& q) {
  return p[0] * q[0] + p[1] * q[1] + p[2] * q[2];
}
double length(const Vec3& p) {
  return std::sqrt(dot(p, p));
}

// Share of a 3-D standard normal distribution inside radius r.
double probabilityWithin(double r) {
  // The chi distribution with three degrees of freedom. It rises monotonically from 0 at r = 0
  // towards 1, which the bisection in probabilityScale depends on.
  return std::erf(r / std::numbers::sqrt2) -
         std::sqrt(2 / std::numbers::pi) * r * std::exp(-r * r / 2);
}

}  // namespace

Eigen3 symmetricEigen(const Sym3& input) {
  Sym3 a = input;
  Sym3 v{};
  for (int i = 0; i < 3; ++i) v[i][i] = 1;
  // At most 50 cyclic sweeps, each rotating away the three off-diagonal pairs in turn. The negated
  // test also ends the loop when the off-diagonal sum is NaN.
  for (int sweep = 0; sweep < 50; ++sweep) {
    const double off = a[0][1] * a[0][1] + a[0][2] * a[0][2] + a[1][2] * a[1][2];
    if (!(off > 1e-30)) break;
    for (int p = 0; p < 2; ++p) {
      for (int q = p + 1; q < 3; ++q) {
        if (a[p][q] == 0) continue;
        // theta and t pick the smaller of the two rotation angles (|t| ≤ 1), which avoids
        // cancellation. Equal diagonal entries give theta = 0 and t = 1, a 45° turn.
        const double theta = (a[q][q] - a[p][p]) / (2 * a[p][q]);
        const double t = (theta >= 0 ? 1 : -1) / (std::abs(theta) + std::sqrt(theta * theta + 1));
        const double c = 1 / std::sqrt(t * t + 1), s = t * c;
        // The rotation is applied to the columns and then the rows (a ← Jᵀ a J). The same column
        // update on v accumulates the rotations, so v's columns end up as the eigenvectors.
        for (int k = 0; k < 3; ++k) {
          const double akp = a[k][p], akq = a[k][q];
          a[k][p] = c * akp - s * akq;
          a[k][q] = s * akp + c * akq;
        }
        for (int k = 0; k < 3; ++k) {
          const double apk = a[p][k], aqk = a[q][k];
          a[p][k] = c * apk - s * aqk;
          a[q][k] = s * apk + c * aqk;
        }
        for (int k = 0; k < 3; ++k) {
          const double vkp = v[k][p], vkq = v[k][q];
          v[k][p] = c * vkp - s * vkq;
          v[k][q] = s * vkp + c * vkq;
        }
      }
    }
  }
  Eigen3 out;
  // A three-element selection sort of diagonal indices gives ascending eigenvalues. Column
  // order[k] of v becomes vectors[k], keeping each vector with its value.
  int order[3] = {0, 1, 2};
  for (int i = 0; i < 3; ++i) {
    for (int j = i + 1; j < 3; ++j) {
      if (a[order[j]][order[j]] < a[order[i]][order[i]]) std::swap(order[i], order[j]);
    }
  }
  for (int k = 0; k < 3; ++k) {
    out.values[k] = a[order[k]][order[k]];
    for (int i = 0; i < 3; ++i) out.vectors[k][i] = v[i][order[k]];
  }
  return out;
}

bool cartesianU(const std::array<double, 6>& u, const Vec3& a, const Vec3& b, const Vec3& c,
                Sym3& out) {
  // The triple product is the cell volume. A flat or NaN volume returns false before out is
  // written.
  const double volume = dot(a, cross(b, c));
  if (!(std::abs(volume) > 1e-12)) return false;
  // Reciprocal lengths |b×c|/V, |c×a|/V and |a×b|/V, the diagonal of N.
  const double n[3] = {length(cross(b, c)) / std::abs(volume),
                       length(cross(c, a)) / std::abs(volume),
                       length(cross(a, b)) / std::abs(volume)};
  // Ucif with the reciprocal lengths folded in: N Ucif N.
  const double cif[3][3] = {{u[0], u[5], u[4]}, {u[5], u[1], u[3]}, {u[4], u[3], u[2]}};
  double scaled[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) scaled[i][j] = n[i] * cif[i][j] * n[j];
  }
  const Vec3* edges[3] = {&a, &b, &c};
  // out[r][s] sums edge_i[r]·scaled[i][j]·edge_j[s]. This is A·(N Ucif N)·Aᵀ with the edges as A's
  // columns, in whatever frame the edges use.
  for (int r = 0; r < 3; ++r) {
    for (int s = 0; s < 3; ++s) {
      double sum = 0;
      for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) sum += (*edges[i])[r] * scaled[i][j] * (*edges[j])[s];
      }
      out[r][s] = sum;
    }
  }
  return true;
}

double probabilityScale(double percent) {
  const double target = percent / 100;
  // Sixty halvings of [0, 10] converge well past double precision. A percent of 100 or more ends
  // at 10, and zero or less ends at 0.
  double low = 0, high = 10;
  for (int i = 0; i < 60; ++i) {
    const double mid = (low + high) / 2;
    (probabilityWithin(mid) < target ? low : high) = mid;
  }
  return (low + high) / 2;
}

ProjectedEllipsoid projectEllipsoid(const Sym3& u, double scale) {
  ProjectedEllipsoid out;
  const double trace = u[0][0] + u[1][1] + u[2][2];
  // Set even when the tensor turns out not positive definite, so a non-positive-definite atom can
  // still be drawn as a circle. A non-finite trace gives 0.
  out.isotropicRadius = std::isfinite(trace) ? std::sqrt(std::abs(trace) / 3) * scale : 0;
  const Eigen3 e = symmetricEigen(u);
  // The smallest eigenvalue must be positive and the largest finite. Otherwise positiveDefinite
  // stays false and axes, major, minor and angle stay zero.
  if (!(e.values[0] > 0) || !std::isfinite(e.values[2])) return out;
  out.positiveDefinite = true;
  for (int k = 0; k < 3; ++k) {
    const double r = std::sqrt(e.values[k]) * scale;
    for (int i = 0; i < 3; ++i) out.axes[k][i] = e.vectors[k][i] * r;
  }
  // The outline of the projection is the ellipse of the x–y block of U.
  const double xx = u[0][0], yy = u[1][1], xy = u[0][1];
  // The 2×2 block's eigenvalues are mean ± half. For example, xx = 0.04, yy = 0.01, xy = 0 gives
  // mean 0.025 and half 0.015, so major = 0.2·scale, minor = 0.1·scale and angle = 0.
  const double mean = (xx + yy) / 2, half = std::hypot((xx - yy) / 2, xy);
  out.major = std::sqrt(mean + half) * scale;
  // Clamped so that rounding cannot produce the square root of a small negative number.
  out.minor = std::sqrt(std::max(mean - half, 0.0)) * scale;
  out.angle = 0.5 * std::atan2(2 * xy, xx - yy);
  return out;
}

}  // namespace ruvo
