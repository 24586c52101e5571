#include "output/geotiff_fields.h"

#include <algorithm>
#include <iterator>

#include "output/float_predictor.h"
#include "output/tile_deflater.h"
#include "run/lattice.h"

namespace velmora {

namespace {

enum : std::uint16_t {
  kImageWidth = 256,
  kImageLength = 257,
  kBitsPerSample = 258,
  kCompression = 259,
  kPhotometric = 262,
  kSamplesPerPixel = 277,
  kPlanarConfiguration = 284,
  kPredictor = 317,
  kTileWidth = 322,
  kTileLength = 323,
  kSampleFormat = 339,
  kModelPixelScale = 33550,
  kModelTiepoint = 33922,
  kGeoKeyDirectory = 34735,
  kGdalNoData = 42113,
};

// GeoKeyDirectory: version 1.1.0, three keys, each (key, location 0: the
// value itself, count 1, value); the last value is the geographic CRS.
constexpr std::size_t kGeographicTypeValue = 15;
constexpr std::uint16_t kGeoKeys[] = {
    1,    1, 0, 3,          //
    1024, 0, 1, 2,          // GTModelTypeGeoKey: geographic
    1025, 0, 1, 1,          // GTRasterTypeGeoKey: PixelIsArea
    2048, 0, 1, kTokyoCrs,  // GeographicTypeGeoKey
};

TTiffField One(std::uint16_t tag, std::uint16_t value) { return ShortField(tag, {&value, 1}); }

}  // namespace

std::vector<TTiffField> ElevationRasterFields(const TRasterGeometry& geometry) {
  const std::uint32_t size[] = {geometry.width, geometry.height};
  const double scale[] = {kLonStep, kLatStep, 0};
  const double tiepoint[] = {
      0, 0, 0, LatticeLongitude(geometry.westColumn), LatticeLatitude(geometry.northRow), 0};
  constexpr auto kTile = static_cast<std::uint16_t>(kTileSize);
  std::uint16_t geoKeys[std::size(kGeoKeys)];
  std::copy(std::begin(kGeoKeys), std::end(kGeoKeys), geoKeys);
  geoKeys[kGeographicTypeValue] = geometry.geographicCrs;
  return {
      LongField(kImageWidth, {&size[0], 1}),
      LongField(kImageLength, {&size[1], 1}),
      One(kBitsPerSample, 32),
      One(kCompression, kDeflateCompression),
      One(kPhotometric, 1),  // black is zero
      One(kSamplesPerPixel, 1),
      One(kPlanarConfiguration, 1),
      One(kPredictor, kFloatingPointPredictor),
      One(kTileWidth, kTile),
      One(kTileLength, kTile),
      One(kSampleFormat, 3),  // IEEE floating point
      DoubleField(kModelPixelScale, scale),
      DoubleField(kModelTiepoint, tiepoint),
      ShortField(kGeoKeyDirectory, geoKeys),
      AsciiField(kGdalNoData, kNoDataText),
  };
}

}  // namespace velmora
