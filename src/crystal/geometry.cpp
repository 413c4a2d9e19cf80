/*
 * Converts between fractional and Cartesian coordinates of the StructureModel and derives
 * distances and angles from the Cartesian arrays. orthogonalise, FracToCart and fracToCartesian
 * read OrthMatrix, so they reflect the cell as of the last BuildOrthoMatrix. The reverse
 * direction, CartToFrac, uses only differences of drawing-frame points, so any shift of the frame
 * cancels. UnitCellClick fills the shared cell reference points (centroid and eight corners) that
 * CartToFrac's frame copies, and seeds the packing range from the origin corner.
 */
#include "crystal/geometry.h"

#include <algorithm>
#include <cmath>

#include "app/workspace.h"
#include "common/text.h"
#include "crystal/crystal_state.h"

namespace ruvo {

namespace {

// Row `component` of the orthogonalisation times (x, y, z); the matrix holds the cell
// edges as its columns, so the row reads one coordinate of each edge.
double orthogonalise(const StructureModel& model, int component, double x, double y, double z) {
  // Row k of OrthMatrix is the Cartesian vector of edge k, so component c sums column c weighted
  // by the fractions; (1, 0, 0) returns edge a, (a, 0, 0).
  if (component < 1 || component > 3) return 0;
  const auto& m = model.OrthMatrix;
  const std::size_t c = static_cast<std::size_t>(component - 1);
  return m[0][c] * x + m[1][c] * y + m[2][c] * z;
}

double det3(const std::array<double, 3>& a, const std::array<double, 3>& b,
            const std::array<double, 3>& c) {
  // The triple product a · (b × c), zero when the three vectors are coplanar.
  return a[0] * (b[1] * c[2] - b[2] * c[1]) - b[0] * (a[1] * c[2] - a[2] * c[1]) +
         c[0] * (a[1] * b[2] - a[2] * b[1]);
}

std::int8_t toInt8(int value) {
  // Clamping before the cast makes an out-of-range origin saturate at −128 or 127 instead of
  // wrapping.
  return static_cast<std::int8_t>(std::clamp(value, -128, 127));
}

}  // namespace

void BuildOrthoMatrix(StructureModel& model) {
  // Cell angles are in degrees; dividing by kDegPerRad gives radians.
  const double alpha = model.CellAlpha / kDegPerRad;
  const double beta = model.CellBeta / kDegPerRad;
  const double gamma = model.CellGamma / kDegPerRad;
  const double c = model.CellC;
  const double sinGamma = std::sin(gamma);
  const double cx = c * std::cos(beta);
  // A cell with gamma 0 or 180 has no b-c plane; keep the matrix finite.
  const double cy =
      sinGamma == 0 ? 0 : c * (std::cos(alpha) - std::cos(beta) * std::cos(gamma)) / sinGamma;
  // Angles that cannot close a cell would take the root of a negative number.
  const double cz = std::sqrt(std::max(0.0, c * c - cx * cx - cy * cy));
  // a lies on X and b in the XY plane at gamma; c takes X from beta, Y from alpha and the rest of
  // its length on Z. E.g. 5, 6, 7 with all angles 90° give diag(5, 6, 7), up to cosine rounding.
  model.OrthMatrix = {{{model.CellA, 0, 0},
                       {model.CellB * std::cos(gamma), model.CellB * sinGamma, 0},
                       {cx, cy, cz}}};
}

double FracToCart(const StructureModel& model, int kind, int component, int index) {
  const std::size_t k = static_cast<std::size_t>(kind);
  const std::size_t i = static_cast<std::size_t>(index);
  return orthogonalise(model, component, model.FracX[k][i], model.FracY[k][i], model.FracZ[k][i]);
}

std::array<double, 3> fracToCartesian(const StructureModel& model,
                                      const std::array<double, 3>& frac) {
  return {orthogonalise(model, 1, frac[0], frac[1], frac[2]),
          orthogonalise(model, 2, frac[0], frac[1], frac[2]),
          orthogonalise(model, 3, frac[0], frac[1], frac[2])};
}

double FracToCart(const StructureModel& model, const CellReferencePoints& points, int component,
                  int point) {
  const auto& p = points.frac[static_cast<std::size_t>(point)];
  return orthogonalise(model, component, p[0], p[1], p[2]);
}

double CartToFrac(const FramePoints& frame, int component, double x, double y, double z) {
  if (component < 1 || component > 3) return 0;
  // This is Cramer's rule on v = f1·a + f2·b + f3·c. The edges are corners 2, 4 and 5 minus corner
  // 1, which UnitCellClick places at +a, +b and +c, so v equal to edge a returns 1, 0, 0.
  std::array<double, 3> a{}, b{}, c{};
  for (std::size_t axis = 0; axis < 3; ++axis) {
    a[axis] = frame[2][axis] - frame[1][axis];
    b[axis] = frame[4][axis] - frame[1][axis];
    c[axis] = frame[5][axis] - frame[1][axis];
  }
  const double denominator = det3(a, b, c);
  if (denominator == 0) return 0;
  const std::array<double, 3> v{x, y, z};
  if (component == 1) return det3(v, b, c) / denominator;
  if (component == 2) return det3(a, v, c) / denominator;
  return det3(a, b, v) / denominator;
}

void fracFromFrame(StructureModel& model, const FramePoints& frame, int kind, int index) {
  const auto k = static_cast<std::size_t>(kind), i = static_cast<std::size_t>(index);
  // Subtracting slot 9 makes the vector relative to the crystallographic origin before solving for
  // fractions.
  const double x = model.CartX[k][i] - frame[9][0], y = model.CartY[k][i] - frame[9][1],
               z = model.CartZ[k][i] - frame[9][2];
  model.FracX[k][i] = CartToFrac(frame, 1, x, y, z);
  model.FracY[k][i] = CartToFrac(frame, 2, x, y, z);
  model.FracZ[k][i] = CartToFrac(frame, 3, x, y, z);
}

double AtomDistance(const StructureModel& model, int kindA, int indexA, int kindB, int indexB) {
  const std::size_t ka = static_cast<std::size_t>(kindA), kb = static_cast<std::size_t>(kindB);
  const std::size_t ia = static_cast<std::size_t>(indexA), ib = static_cast<std::size_t>(indexB);
  const double dx = model.CartX[ka][ia] - model.CartX[kb][ib];
  const double dy = model.CartY[ka][ia] - model.CartY[kb][ib];
  const double dz = model.CartZ[ka][ia] - model.CartZ[kb][ib];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double BondAngle(const StructureModel& model, int kindA, int indexA, int kindB, int indexB,
                 int kindC, int indexC) {
  // Law of cosines with p = AB, q = BC and r = AC gives t = cos B; p = q = 1 and r = √2 give t = 0
  // and 90°.
  const double p = AtomDistance(model, kindA, indexA, kindB, indexB);
  const double q = AtomDistance(model, kindB, indexB, kindC, indexC);
  const double r = AtomDistance(model, kindA, indexA, kindC, indexC);
  if (p == 0 || q == 0) return 0;  // a partner on the centre has no direction
  // Rounding can push a straight or folded angle's cosine just past ±1.
  const double t = std::clamp((p * p + q * q - r * r) / (2 * p * q), -1.0, 1.0);
  // atan2 of sine and cosine yields 0..180°; r = 0 (A on C) gives t = 1 and 0°.
  return std::atan2(std::sqrt((1 + t) * (1 - t)), t) * kDegPerRad;
}

int cellOriginOf(double coordinate) {
  // A non-finite centroid falls back to origin 0; clamping to ±1000 keeps the int conversion
  // defined.
  if (!std::isfinite(coordinate)) return 0;
  const double clamped = std::clamp(coordinate, -1000.0, 1000.0);
  // Negatives step down one before truncation, so any negative value lands in the cell below: -1.0
  // becomes -2.0, giving -2.
  return static_cast<int>(truncToward0(clamped >= 0 ? clamped : clamped - 1));
}

void UnitCellClick(Workspace& ws) {
  const StructureModel& model = ws.model;
  CellReferencePoints& points = ws.crystal.cellPoints;
  // Reset first, so a model without atoms leaves slot 0 at the origin.
  points.frac = {};
  // The centroid of the non-H atoms; a model without them (a solution holding only
  // peaks, or H atoms) is centred on what it does hold, an empty one on the origin.
  std::array<double, 3> sum{};
  int count = 0;
  auto add = [&](int kind, int n) {
    const std::size_t k = static_cast<std::size_t>(kind);
    for (int i = 1; i <= n; ++i) {
      const std::size_t j = static_cast<std::size_t>(i);
      sum[0] += model.FracX[k][j];
      sum[1] += model.FracY[k][j];
      sum[2] += model.FracZ[k][j];
      ++count;
    }
  };
  if (model.isSized()) {
    add(kNonH, model.NonHCount);
    if (count == 0) {
      add(kHydrogen, model.HCount);
      add(kPeak, model.PeakCount);
    }
  }
  if (count > 0) {
    for (std::size_t axis = 0; axis < 3; ++axis) points.frac[0][axis] = sum[axis] / count;
  }

  // E.g. centroid (0.4, -0.2, 1.3) gives origin (0, -1, 1).
  const int u = cellOriginOf(points.frac[0][0]);
  const int v = cellOriginOf(points.frac[0][1]);
  const int w = cellOriginOf(points.frac[0][2]);
  points.u = toInt8(u);
  points.v = toInt8(v);
  points.w = toInt8(w);
  // Corners use the stored int8 values, so a clamped origin and its corners agree.
  const double du = points.u, dv = points.v, dw = points.w;
  // Slots 1-4 are origin, +a, +a+b and +b; slots 5-8 add +c to each.
  points.frac[1] = {du, dv, dw};
  points.frac[2] = {du + 1, dv, dw};
  points.frac[3] = {du + 1, dv + 1, dw};
  points.frac[4] = {du, dv + 1, dw};
  points.frac[5] = {du, dv, dw + 1};
  points.frac[6] = {du + 1, dv, dw + 1};
  points.frac[7] = {du + 1, dv + 1, dw + 1};
  points.frac[8] = {du, dv + 1, dw + 1};

  PackingRange& range = ws.crystal.packingRange;
  const std::array<int, 3> origin{points.u, points.v, points.w};
  // Each axis gets origin − 0.1 and origin + 1.1 as text and in tenths: origin 0 gives -0.1/1.1
  // and steps -1/11, origin -1 gives -1.1/0.1 and -11/1.
  for (std::size_t axis = 0; axis < 3; ++axis) {
    const double low = origin[axis];
    range.bounds[2 * axis] = shortestText(low - 0.1);
    range.bounds[2 * axis + 1] = shortestText(low + 1 + 0.1);
    range.tenthSteps[2 * axis] = 10 * origin[axis] - 1;
    range.tenthSteps[2 * axis + 1] = 10 * (origin[axis] + 1) + 1;
  }
}

}  // namespace ruvo
