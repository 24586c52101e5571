// The points of tests/data/tokyo_jgd_epsg15483.txt: cell centres across Japan
// on the Tokyo datum, where PROJ's pipeline for EPSG:15483 puts them on
// JGD2011, and where PROJ's inverse carries that point back.
#pragma once

#include <vector>

#include "datum/lat_lon.h"

namespace velmora::test {

struct TProjPoint {
  TLatLon tokyo;
  TLatLon jgd;
  TLatLon tokyoAgain;  // PROJ's inverse of `jgd`
};

// Read with the C library's strtod under the "C" locale's rules.
std::vector<TProjPoint> ProjTable();

}  // namespace velmora::test
