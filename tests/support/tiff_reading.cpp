#include "support/tiff_reading.h"

#include <zlib.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace velmora::test {

using namespace tiff_tags;

namespace {

// `size` little-endian bytes at `at`; none past the end of `bytes`.
std::optional<std::uint64_t> Number(const std::string& bytes, std::uint64_t at, std::size_t size) {
  if (at > bytes.size() || bytes.size() - at < size) return std::nullopt;
  std::uint64_t value = 0;
  for (std::size_t k = 0; k < size; ++k)
    value |= std::uint64_t{static_cast<unsigned char>(bytes[at + k])} << (8 * k);
  return value;
}

constexpr std::uint64_t kDouble = 12;

// The bytes of one value of a TIFF type read here; 0 for the others.
std::size_t ValueSize(std::uint64_t type) {
  switch (type) {
    case 3: return 2;   // SHORT
    case 4: return 4;   // LONG
    case 12: return 8;  // DOUBLE
    case 16: return 8;  // LONG8
    default: return 0;
  }
}

}  // namespace

std::uint64_t TTiffDirectory::Value(std::uint16_t tag) const {
  const auto found = fields.find(tag);
  return found == fields.end() || found->second.values.empty() ? 0 : found->second.values[0];
}

namespace {

// The directory at `directory` of a TIFF whose offsets are `word` bytes.
std::optional<TTiffDirectory> ReadDirectoryAt(const std::string& bytes, std::uint64_t directory,
                                              bool big) {
  const std::size_t word = big ? 8 : 4, countSize = big ? 8 : 2;
  const auto count = Number(bytes, directory, countSize);
  if (!count) return std::nullopt;
  TTiffDirectory read;
  read.offset = directory;
  read.bigTiff = big;
  read.end = directory + countSize + *count * (4 + 2 * word) + word;
  for (std::uint64_t k = 0; k < *count; ++k) {
    const std::uint64_t entry = directory + countSize + k * (4 + 2 * word);
    const auto tag = Number(bytes, entry, 2), type = Number(bytes, entry + 2, 2);
    const auto values = Number(bytes, entry + 4, word);
    if (!tag || !type || !values) return std::nullopt;
    TTiffDirectory::TField& field = read.fields[static_cast<std::uint16_t>(*tag)];
    field.count = *values;
    const std::size_t size = ValueSize(*type);
    if (size == 0) continue;
    if (*values > bytes.size()) return std::nullopt;
    const std::uint64_t first = *values * size <= word
                                    ? entry + 4 + word
                                    : Number(bytes, entry + 4 + word, word).value_or(0);
    for (std::uint64_t v = 0; v < *values; ++v) {
      const auto value = Number(bytes, first + v * size, size);
      if (!value) return std::nullopt;
      if (*type == kDouble)
        field.reals.push_back(std::bit_cast<double>(*value));
      else
        field.values.push_back(*value);
    }
  }
  return read;
}

}  // namespace

std::optional<std::vector<TTiffDirectory>> ReadTiffDirectories(const std::string& bytes) {
  if (bytes.substr(0, 2) != "II") return std::nullopt;
  const auto version = Number(bytes, 2, 2);
  if (version != 42u && version != 43u) return std::nullopt;
  const bool big = version == 43u;
  const std::size_t word = big ? 8 : 4;
  std::vector<TTiffDirectory> directories;
  for (auto next = Number(bytes, big ? 8 : 4, word); next != 0u;) {
    if (!next || directories.size() > 64) return std::nullopt;  // a loop is no TIFF of ours
    auto directory = ReadDirectoryAt(bytes, *next, big);
    if (!directory) return std::nullopt;
    next = Number(bytes, directory->end - word, word);
    directories.push_back(std::move(*directory));
  }
  if (directories.empty()) return std::nullopt;
  return directories;
}

std::optional<TTiffDirectory> ReadTiffDirectory(const std::string& bytes) {
  auto directories = ReadTiffDirectories(bytes);
  if (!directories) return std::nullopt;
  return std::move(directories->front());
}

namespace {

// What is wrong with the tile count of one image; none when all is right.
std::optional<std::string> ImageTileCountFault(const TTiffDirectory& image) {
  const TTiffDirectory* tiff = &image;
  const std::uint64_t tileWidth = tiff->Value(kTileWidth), tileLength = tiff->Value(kTileLength);
  if (tileWidth == 0 || tileLength == 0) return "no tile size";
  const std::uint64_t width = tiff->Value(kImageWidth), height = tiff->Value(kImageLength);
  const std::uint64_t tiles =
      (width + tileWidth - 1) / tileWidth * ((height + tileLength - 1) / tileLength);
  const auto entries = [&](std::uint16_t tag) {
    const auto found = tiff->fields.find(tag);
    return found == tiff->fields.end() ? std::uint64_t{0} : found->second.count;
  };
  if (entries(kTileOffsets) == tiles && entries(kTileByteCounts) == tiles) return std::nullopt;
  return std::to_string(width) + " x " + std::to_string(height) + " pixels make " +
         std::to_string(tiles) + " tiles, but TileOffsets has " +
         std::to_string(entries(kTileOffsets)) + " entries and TileByteCounts " +
         std::to_string(entries(kTileByteCounts));
}

}  // namespace

std::optional<std::string> TileCountFault(const std::string& bytes) {
  const auto directories = ReadTiffDirectories(bytes);
  if (!directories) return "not a little-endian TIFF with its directories in the file";
  for (std::size_t k = 0; k < directories->size(); ++k) {
    if (auto fault = ImageTileCountFault((*directories)[k]))
      return "image " + std::to_string(k) + ": " + *fault;
  }
  return std::nullopt;
}

namespace {

constexpr float kNoData = -9999.0f;

[[noreturn]] void Fail(const std::string& why) { throw std::runtime_error("raster: " + why); }

// Undoes the floating-point predictor on one row of `count` values: the
// byte differences summed, then the byte planes (most significant first)
// put together.
void UnpredictRow(unsigned char* row, std::size_t count, float* out) {
  for (std::size_t k = 1; k < 4 * count; ++k)
    row[k] = static_cast<unsigned char>(row[k] + row[k - 1]);
  for (std::size_t i = 0; i < count; ++i) {
    std::uint32_t bits = 0;
    for (std::size_t plane = 0; plane < 4; ++plane) bits = bits << 8 | row[plane * count + i];
    out[i] = std::bit_cast<float>(bits);
  }
}

// One tile's pixels, row by row.
std::vector<float> DecodeTile(std::string_view packed, std::uint64_t width, std::uint64_t length) {
  std::vector<unsigned char> bytes(width * length * 4);
  uLongf size = static_cast<uLongf>(bytes.size());
  const int result =
      ::uncompress(bytes.data(), &size, reinterpret_cast<const Bytef*>(packed.data()),
                   static_cast<uLong>(packed.size()));
  if (result != Z_OK || size != bytes.size())
    Fail("a tile does not inflate to " + std::to_string(bytes.size()) + " bytes (zlib result " +
         std::to_string(result) + ")");
  std::vector<float> pixels(width * length);
  for (std::size_t row = 0; row < length; ++row)
    UnpredictRow(bytes.data() + row * width * 4, width, pixels.data() + row * width);
  return pixels;
}

}  // namespace

TDecodedRaster DecodeRaster(const std::string& bytes) {
  const std::optional<TTiffDirectory> tiff = ReadTiffDirectory(bytes);
  if (!tiff) Fail("not a little-endian TIFF with its directory in the file");
  if (const std::optional<std::string> fault = TileCountFault(bytes)) Fail(*fault);
  const std::pair<std::uint16_t, std::uint64_t> format[] = {{kBitsPerSample, 32},
                                                            {kSamplesPerPixel, 1},
                                                            {kSampleFormat, 3},
                                                            {kCompression, 8},
                                                            {kPredictor, 3}};
  for (const auto& [tag, value] : format)
    if (tiff->Value(tag) != value)
      Fail("tag " + std::to_string(tag) + " is not " + std::to_string(value));
  const auto& tiepoint = tiff->fields.at(kModelTiepoint).reals;
  if (tiepoint.size() != 6) Fail("no ModelTiepoint");

  TDecodedRaster raster;
  raster.width = static_cast<std::uint32_t>(tiff->Value(kImageWidth));
  raster.height = static_cast<std::uint32_t>(tiff->Value(kImageLength));
  raster.west = tiepoint[3];
  raster.north = tiepoint[4];
  raster.pixels.assign(std::size_t{raster.width} * raster.height, kNoData);
  const std::uint64_t tileWidth = tiff->Value(kTileWidth), tileLength = tiff->Value(kTileLength);
  const std::uint64_t across = (raster.width + tileWidth - 1) / tileWidth;
  const auto& offsets = tiff->fields.at(kTileOffsets).values;
  const auto& counts = tiff->fields.at(kTileByteCounts).values;
  for (std::size_t t = 0; t < offsets.size(); ++t) {
    if (offsets[t] > bytes.size() || bytes.size() - offsets[t] < counts[t])
      Fail("tile " + std::to_string(t) + " lies past the end of the file");
    const std::vector<float> tile =
        DecodeTile(std::string_view(bytes).substr(offsets[t], counts[t]), tileWidth, tileLength);
    for (std::uint64_t r = 0; r < tileLength; ++r)
      for (std::uint64_t c = 0; c < tileWidth; ++c) {
        const std::uint64_t row = t / across * tileLength + r, column = t % across * tileWidth + c;
        const float value = tile[r * tileWidth + c];
        if (row < raster.height && column < raster.width)
          raster.pixels[row * raster.width + column] = value;
        else if (value != kNoData)
          Fail("padding pixel " + std::to_string(row) + "," + std::to_string(column) + " is " +
               std::to_string(value));
      }
  }
  return raster;
}

namespace {

using TPlace = std::pair<std::int64_t, std::int64_t>;  // lattice column, row

// The lattice, stated here apart from the code under test.
constexpr double kColumnsPerDegree = 1600, kRowsPerDegree = 2400;

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

double TextNumber(std::string_view text) {
  text = Trimmed(text);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    Fail("x,y,z field \"" + std::string(text) + "\" is not a number");
  return value;
}

// The elevation texts of the x,y,z cells, by lattice place.
std::map<TPlace, std::vector<std::string_view>> CellsByPlace(std::string_view xyz) {
  std::map<TPlace, std::vector<std::string_view>> cells;
  for (std::size_t at = 0; at < xyz.size();) {
    const std::size_t end = xyz.find("\r\n", at);
    if (end == std::string_view::npos) Fail("an x,y,z line without CR LF");
    const std::string_view line = xyz.substr(at, end - at);
    at = end + 2;
    const std::size_t comma1 = line.find(','), comma2 = line.find(',', comma1 + 1);
    if (comma2 == std::string_view::npos) Fail("an x,y,z line without two commas");
    const TPlace place{
        std::llround(std::floor(TextNumber(line.substr(0, comma1)) * kColumnsPerDegree)),
        std::llround(
            std::floor(TextNumber(line.substr(comma1 + 1, comma2 - comma1 - 1)) * kRowsPerDegree))};
    cells[place].push_back(Trimmed(line.substr(comma2 + 1)));
  }
  return cells;
}

// Whether `pixel` holds the elevation `text`.
bool Agrees(float pixel, std::string_view text, bool exact) {
  const double h = TextNumber(text);
  if (exact) return pixel == static_cast<float>(h);
  const std::size_t point = text.find('.');
  const int decimals =
      point == std::string_view::npos ? 0 : static_cast<int>(text.size() - point - 1);
  const double halfUnit = 0.5 * std::pow(10.0, -decimals);
  return std::fabs(static_cast<double>(pixel) - h) <=
         halfUnit * (1 + 1e-9) + (std::fabs(h) + 1) * 0x1p-23;
}

}  // namespace

std::string ZlibVersion() { return ::zlibVersion(); }

std::optional<std::string> RasterCellsFault(const TDecodedRaster& raster, const std::string& xyz,
                                            bool exact) {
  std::map<TPlace, std::vector<std::string_view>> cells = CellsByPlace(xyz);
  const std::int64_t west = std::llround(raster.west * kColumnsPerDegree);
  const std::int64_t north = std::llround(raster.north * kRowsPerDegree);
  std::string faults;
  std::size_t count = 0;
  const auto fault = [&](const std::string& what) {
    if (++count <= 5) faults += what + "; ";
  };
  for (std::uint32_t row = 0; row < raster.height; ++row)
    for (std::uint32_t column = 0; column < raster.width; ++column) {
      const float pixel = raster.pixels[std::size_t{row} * raster.width + column];
      const TPlace place{west + column, north - 1 - row};
      const auto found = cells.find(place);
      const std::string where = "pixel " + std::to_string(row) + "," + std::to_string(column) +
                                " (" + std::to_string(pixel) + ")";
      if (found == cells.end()) {
        if (pixel != kNoData) fault(where + ": no cell lies there");
        continue;
      }
      bool agrees = false;
      for (const std::string_view text : found->second)
        agrees = agrees || Agrees(pixel, text, exact);
      if (!agrees) fault(where + ": the x,y,z text gives " + std::string(found->second.back()));
      cells.erase(found);
    }
  for (const auto& [place, texts] : cells)
    fault("the cell at lattice " + std::to_string(place.first) + "," +
          std::to_string(place.second) + " lies outside the raster");
  if (count == 0) return std::nullopt;
  return std::to_string(count) + " differences: " + faults;
}

}  // namespace velmora::test
