#include "output/geotiff_fields.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "output/float_predictor.h"
#include "output/tile_deflater.h"
#include "run/lattice.h"

namespace velmora {

namespace {

enum : std::uint16_t {
  kNewSubfileType = 254,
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
  kGdalMetadata = 42112,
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

// The number as the shortest text that reads back as it, "." for the point.
std::string NumberText(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return {text, result.ptr};
}

std::string BandItem(const char* name, const std::string& value, const char* role = nullptr) {
  std::string item = std::string("  <Item name=\"") + name + "\" sample=\"0\"";
  if (role != nullptr) item += std::string(" role=\"") + role + "\"";
  return item + ">" + value + "</Item>\n";
}

// The fields every image has: its size, one Float32 sample per pixel,
// tiled, DEFLATE with the floating-point predictor, no data kNoDataText.
std::vector<TTiffField> ImageFields(std::uint32_t width, std::uint32_t height) {
  const std::uint32_t size[] = {width, height};
  constexpr auto kTile = static_cast<std::uint16_t>(kTileSize);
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
      AsciiField(kGdalNoData, kNoDataText),
  };
}

}  // namespace

std::string ElevationMetadata(const TRasterStatistics& statistics) {
  std::string text = "<GDALMetadata>\n";
  text += "  <Item name=\"VERTICAL_DATUM\">Tokyo Bay mean sea level</Item>\n";
  if (statistics.Valid() > 0) {
    text += BandItem("STATISTICS_MAXIMUM", NumberText(statistics.Maximum()));
    text += BandItem("STATISTICS_MEAN", NumberText(statistics.Mean()));
    text += BandItem("STATISTICS_MINIMUM", NumberText(statistics.Minimum()));
    text += BandItem("STATISTICS_STDDEV", NumberText(statistics.StandardDeviation()));
    text += BandItem("STATISTICS_VALID_PERCENT", NumberText(statistics.ValidPercent()));
  }
  text += BandItem("DESCRIPTION", "elevation", "description");
  text += BandItem("UNITTYPE", "metre", "unittype");
  return text + "</GDALMetadata>\n";
}

std::vector<TTiffField> OverviewFields(std::uint32_t width, std::uint32_t height) {
  constexpr std::uint32_t kReducedImage = 1;
  std::vector<TTiffField> fields = ImageFields(width, height);
  fields.push_back(LongField(kNewSubfileType, {&kReducedImage, 1}));
  return fields;
}

std::vector<TTiffField> ElevationRasterFields(const TRasterGeometry& geometry,
                                              const TRasterStatistics& statistics) {
  const double scale[] = {kLonStep, kLatStep, 0};
  const double tiepoint[] = {
      0, 0, 0, LatticeLongitude(geometry.westColumn), LatticeLatitude(geometry.northRow), 0};
  std::uint16_t geoKeys[std::size(kGeoKeys)];
  std::copy(std::begin(kGeoKeys), std::end(kGeoKeys), geoKeys);
  geoKeys[kGeographicTypeValue] = geometry.geographicCrs;
  std::vector<TTiffField> fields = ImageFields(geometry.width, geometry.height);
  fields.push_back(DoubleField(kModelPixelScale, scale));
  fields.push_back(DoubleField(kModelTiepoint, tiepoint));
  fields.push_back(ShortField(kGeoKeyDirectory, geoKeys));
  fields.push_back(AsciiField(kGdalMetadata, ElevationMetadata(statistics)));
  return fields;
}

}  // namespace velmora
