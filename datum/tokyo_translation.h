// The three-parameter transformation from the Tokyo datum to JGD2000 (EPSG:15483),
// taken to JGD2011 as it stands (JGD2000 → JGD2011 as identity), and its
// inverse. It is the operation PROJ runs for EPSG:15483:
//
//   +proj=pipeline
//     +step +proj=axisswap +order=2,1
//     +step +proj=unitconvert +xy_in=deg +xy_out=rad
//     +step +proj=push +v_3
//     +step +proj=cart +ellps=bessel
//     +step +proj=helmert +x=-146.414 +y=507.337 +z=680.507
//     +step +inv +proj=cart +ellps=GRS80
//     +step +proj=pop +v_3
//     +step +proj=unitconvert +xy_in=rad +xy_out=deg
//     +step +proj=axisswap +order=2,1
//
// A point on the ellipsoid of the one datum (height 0) becomes geocentric,
// moves by the translation and becomes geodetic on the other ellipsoid; the
// height that comes out is dropped. The inverse is the same pipeline run
// backwards, again from height 0, as PROJ runs it: the two are inverse to
// each other to within about 1e-10°, not exactly. Pure functions.
#pragma once

#include "datum/geocentric.h"
#include "datum/lat_lon.h"

namespace velmora {

// The translation from Bessel 1841 to GRS 1980 geocentric coordinates, metres.
inline constexpr TGeocentric kTokyoToJgdTranslation{-146.414, 507.337, 680.507};

TLatLon TokyoToJgdByTranslation(const TLatLon& tokyo);
TLatLon JgdToTokyoByTranslation(const TLatLon& jgd);

}  // namespace velmora
