// Geodetic latitude, longitude and height on an ellipsoid, and the
// earth-centred cartesian coordinates of the same point: the conversion both
// ways. Pure functions, no state, no I/O.
//
// The way back is Bowring's one-step formula (1976), the one PROJ's "cart"
// step uses, so that a datum shift built on it agrees with PROJ's pipeline to
// the last few bits; within 10 km of the surface it is exact to far below a
// micrometre.
#pragma once

namespace velmora {

// An ellipsoid of revolution.
struct TEllipsoid {
  double a = 0;  // semi-major axis, metres
  double f = 0;  // flattening
};

// Bessel 1841, the Tokyo datum's ellipsoid (EPSG:7004).
inline constexpr TEllipsoid kBessel1841{6377397.155, 1 / 299.1528128};
// GRS 1980, the ellipsoid of JGD2000 and JGD2011 (EPSG:7019).
inline constexpr TEllipsoid kGrs80{6378137.0, 1 / 298.257222101};

struct TGeodetic {
  double lat = 0;  // degrees north
  double lon = 0;  // degrees east
  double h = 0;    // metres above the ellipsoid
};

// Earth-centred, earth-fixed: z towards the north pole, x towards longitude
// 0 on the equator, y towards longitude 90° east. Metres.
struct TGeocentric {
  double x = 0;
  double y = 0;
  double z = 0;
};

TGeocentric GeodeticToGeocentric(const TEllipsoid& ellipsoid, const TGeodetic& point);

// For points away from the poles (|lat| < 89.9999°), which is all of Japan.
TGeodetic GeocentricToGeodetic(const TEllipsoid& ellipsoid, const TGeocentric& point);

}  // namespace velmora
