#include "support/tiff_reading.h"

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

// The bytes of one value of a whole-number TIFF type; 0 for the others.
std::size_t WholeNumberSize(std::uint64_t type) {
  switch (type) {
    case 3: return 2;   // SHORT
    case 4: return 4;   // LONG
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
    const std::size_t size = WholeNumberSize(*type);
    if (size == 0) continue;
    const std::uint64_t first = *values * size <= word
                                    ? entry + 4 + word
                                    : Number(bytes, entry + 4 + word, word).value_or(0);
    for (std::uint64_t v = 0; v < *values; ++v) {
      const auto value = Number(bytes, first + v * size, size);
      if (!value) return std::nullopt;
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

}  // namespace velmora::test
