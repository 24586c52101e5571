#include "datum/tokyo_translation.h"

namespace velmora {

namespace {

TLatLon Translate(const TLatLon& from, const TEllipsoid& fromEllipsoid, double sign,
                  const TEllipsoid& toEllipsoid) {
  const TGeocentric p = GeodeticToGeocentric(fromEllipsoid, {from.lat, from.lon, 0});
  const TGeocentric& t = kTokyoToJgdTranslation;
  const TGeodetic to =
      GeocentricToGeodetic(toEllipsoid, {p.x + sign * t.x, p.y + sign * t.y, p.z + sign * t.z});
  return {to.lat, to.lon};
}

}  // namespace

TLatLon TokyoToJgdByTranslation(const TLatLon& tokyo) {
  return Translate(tokyo, kBessel1841, 1, kGrs80);
}

TLatLon JgdToTokyoByTranslation(const TLatLon& jgd) {
  return Translate(jgd, kGrs80, -1, kBessel1841);
}

}  // namespace velmora
