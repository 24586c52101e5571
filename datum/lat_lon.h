// A point given by latitude and longitude on some datum, and the shift that
// moves it to another: the one record every datum kernel takes and gives.
#pragma once

namespace velmora {

struct TLatLon {
  double lat = 0;  // degrees north
  double lon = 0;  // degrees east
};

}  // namespace velmora
