// Least-squares plane a·X + b·Y + Z + d = 0 through orthogonal coordinates, fitted on Z.
#pragma once

#include <array>
#include <optional>
#include <vector>

namespace ruvo {

using OrthPoint = std::array<long double, 3>;

struct PlaneFitCycle {
  long double a = 0, b = 0, d = 0;  // after the cycle's shift
  long double uBefore = 0;          // Σ r² before the shift
};

struct PlaneFit {
  long double a = 1, b = 1, d = 1;
  std::array<long double, 3> esd{};
  bool esdDefined = false;    // only with more than three points
  long double previousU = 0;  // U before the last shift
  long double u = 0;          // U with the final parameters
  long double rms = 0;        // sqrt(Σ (Z − Zcalc)² / n)
  long double rSquared = 0;   // 100 × Σ |Z² − Zcalc²| / Σ Z²
  std::vector<PlaneFitCycle> cycles;
  bool zeroPivot = false;  // the normal equations could not be solved
};

// Runs cycles 0..`lastCycle` of Gauss–Jordan least squares from a = b = d = 1, then one
// pass with the final parameters for U and the inverse normal matrix.
PlaneFit fitPlane(const std::vector<OrthPoint>& points, int lastCycle);

// Distance of a point from the plane; `signedDistance` keeps the side.
long double planeDistance(long double a, long double b, long double d, const OrthPoint& p,
                          bool signedDistance);

// Angle in degrees (0..90) between the normals (a1, b1, 1) and (a2, b2, 1).
double dihedralAngle(double a1, double b1, double a2, double b2);

}  // namespace ruvo
