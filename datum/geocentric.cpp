#include "datum/geocentric.h"

#include <cmath>
#include <numbers>

namespace velmora {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

// First eccentricity squared.
constexpr double Es(const TEllipsoid& e) { return e.f * (2 - e.f); }

// Radius of curvature in the prime vertical at latitude `phi` (radians).
double PrimeVerticalRadius(const TEllipsoid& e, double phi) {
  const double s = std::sin(phi);
  return e.a / std::sqrt(1 - Es(e) * s * s);
}

}  // namespace

TGeocentric GeodeticToGeocentric(const TEllipsoid& ellipsoid, const TGeodetic& point) {
  const double phi = point.lat * kRadiansPerDegree;
  const double lam = point.lon * kRadiansPerDegree;
  const double n = PrimeVerticalRadius(ellipsoid, phi);
  const double cosPhi = std::cos(phi);
  return {(n + point.h) * cosPhi * std::cos(lam), (n + point.h) * cosPhi * std::sin(lam),
          (n * (1 - Es(ellipsoid)) + point.h) * std::sin(phi)};
}

TGeodetic GeocentricToGeodetic(const TEllipsoid& ellipsoid, const TGeocentric& point) {
  const double a = ellipsoid.a;
  const double b = a * (1 - ellipsoid.f);
  const double es = Es(ellipsoid);
  const double secondEs = es / (1 - es);
  // Distance from the polar axis, and the parametric latitude of the point's
  // projection on the ellipsoid as its first estimate.
  const double p = std::hypot(point.x, point.y);
  const double theta = std::atan2(point.z * a, p * b);
  const double c = std::cos(theta);
  const double s = std::sin(theta);
  // Bowring's step from that estimate to the geodetic latitude.
  const double phi = std::atan2(point.z + secondEs * b * s * s * s, p - es * a * c * c * c);
  const double lam = std::atan2(point.y, point.x);
  const double h = p / std::cos(phi) - PrimeVerticalRadius(ellipsoid, phi);
  return {phi / kRadiansPerDegree, lam / kRadiansPerDegree, h};
}

}  // namespace velmora
