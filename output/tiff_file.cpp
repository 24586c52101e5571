#include "output/tiff_file.h"

#include <algorithm>
#include <bit>

namespace velmora {

namespace {

enum : std::uint16_t { kAscii = 2, kShort = 3, kLong = 4, kDouble = 12, kLong8 = 16 };
enum : std::uint16_t { kTileOffsets = 324, kTileByteCounts = 325 };

// Appends `value` as `size` little-endian bytes.
void Append(std::vector<unsigned char>& out, std::uint64_t value, std::size_t size) {
  for (std::size_t k = 0; k < size; ++k)
    out.push_back(static_cast<unsigned char>(value >> (8 * k)));
}

template <typename T>
TTiffField NumberField(std::uint16_t tag, std::uint16_t type, std::span<const T> values) {
  TTiffField field{tag, type, values.size(), {}};
  for (const T value : values) {
    if constexpr (std::is_floating_point_v<T>)
      Append(field.bytes, std::bit_cast<std::uint64_t>(value), sizeof(T));
    else
      Append(field.bytes, value, sizeof(T));
  }
  return field;
}

// The widths of the two layouts: classic TIFF and BigTIFF differ only in
// them.
struct TLayout {
  explicit TLayout(bool bigTiff)
      : big(bigTiff), header(big ? 16 : 8), count(big ? 8 : 2), value(big ? 8 : 4) {}
  bool big;
  std::size_t header;  // bytes before the first directory
  std::size_t count;   // bytes of a directory's entry count
  std::size_t value;   // bytes of an entry's count, value or offset
  std::size_t Entry() const { return 4 + 2 * value; }
};

// The bytes a tile takes in the file.
std::uint32_t TileSize(const TTileRef& tile, std::span<const unsigned char> emptyTile) {
  return tile.size != 0 ? tile.size : static_cast<std::uint32_t>(emptyTile.size());
}

// `fields` with the tile arrays for tiles at `offsets`, sorted by tag.
std::vector<TTiffField> Directory(const TTiffImage& image, std::span<const std::uint64_t> offsets,
                                  std::span<const unsigned char> emptyTile, const TLayout& layout) {
  std::vector<TTiffField> fields = image.fields;
  TTiffField places{kTileOffsets, layout.big ? kLong8 : kLong, offsets.size(), {}};
  for (const std::uint64_t offset : offsets) Append(places.bytes, offset, layout.value);
  fields.push_back(std::move(places));
  std::vector<std::uint32_t> sizes;
  for (const TTileRef& tile : image.tiles) sizes.push_back(TileSize(tile, emptyTile));
  fields.push_back(LongField(kTileByteCounts, sizes));
  std::sort(fields.begin(), fields.end(),
            [](const TTiffField& a, const TTiffField& b) { return a.tag < b.tag; });
  return fields;
}

// The bytes of a directory placed at `at`: its entries, the place of the
// next directory (`next`, 0 for none), then the values that do not fit in
// their entries, each starting on a word.
std::vector<unsigned char> DirectoryBytes(const std::vector<TTiffField>& fields, std::uint64_t at,
                                          std::uint64_t next, const TLayout& layout) {
  std::vector<unsigned char> entries;
  std::vector<unsigned char> values;
  const std::uint64_t valuesAt = at + layout.count + fields.size() * layout.Entry() + layout.value;
  Append(entries, fields.size(), layout.count);
  for (const TTiffField& field : fields) {
    Append(entries, field.tag, 2);
    Append(entries, field.type, 2);
    Append(entries, field.count, layout.value);
    if (field.bytes.size() <= layout.value) {
      entries.insert(entries.end(), field.bytes.begin(), field.bytes.end());
      entries.resize(entries.size() + layout.value - field.bytes.size(), 0);
    } else {
      Append(entries, valuesAt + values.size(), layout.value);
      values.insert(values.end(), field.bytes.begin(), field.bytes.end());
      if (values.size() % 2 != 0) values.push_back(0);
    }
  }
  Append(entries, next, layout.value);
  entries.insert(entries.end(), values.begin(), values.end());
  return entries;
}

bool HasEmptyTile(const TTiffImage& image) {
  return std::any_of(image.tiles.begin(), image.tiles.end(),
                     [](const TTileRef& tile) { return tile.size == 0; });
}

// The tiles' places when the data starts at `dataStart`: the last image's
// tiles first; each image's empty tile, once, before its other tiles.
std::vector<std::vector<std::uint64_t>> TilePlaces(std::span<const TTiffImage> images,
                                                   std::span<const unsigned char> emptyTile,
                                                   std::uint64_t dataStart, std::uint64_t& end) {
  std::vector<std::vector<std::uint64_t>> places(images.size());
  end = dataStart;
  for (std::size_t i = images.size(); i-- > 0;) {
    const std::uint64_t empty = end;  // the image's empty tile, when it has one
    if (HasEmptyTile(images[i])) end += emptyTile.size();
    for (const TTileRef& tile : images[i].tiles) {
      places[i].push_back(tile.size == 0 ? empty : end);
      end += tile.size;
    }
  }
  return places;
}

// The header and directories of the file in `layout`; `end` gets the
// file's size.
std::vector<unsigned char> Front(std::span<const TTiffImage> images,
                                 std::span<const unsigned char> emptyTile, const TLayout& layout,
                                 std::uint64_t& end) {
  // The directories' sizes do not depend on the offsets in them: lay them
  // out with the tiles at 0 first, then again with the tiles in place.
  std::uint64_t front = layout.header;
  for (const TTiffImage& image : images) {
    const std::vector<std::uint64_t> zeros(image.tiles.size(), 0);
    front += DirectoryBytes(Directory(image, zeros, emptyTile, layout), 0, 0, layout).size();
  }
  const std::vector<std::vector<std::uint64_t>> places = TilePlaces(images, emptyTile, front, end);

  std::vector<unsigned char> bytes = {'I', 'I'};
  if (layout.big) {
    Append(bytes, 43, 2);
    Append(bytes, 8, 2);  // bytes of an offset
    Append(bytes, 0, 2);
  } else {
    Append(bytes, 42, 2);
  }
  Append(bytes, layout.header, layout.value);  // the first directory
  for (std::size_t i = 0; i < images.size(); ++i) {
    const std::vector<TTiffField> fields = Directory(images[i], places[i], emptyTile, layout);
    const std::uint64_t at = bytes.size();
    const std::uint64_t size = DirectoryBytes(fields, at, 0, layout).size();
    const std::uint64_t next = i + 1 < images.size() ? at + size : 0;
    const std::vector<unsigned char> directory = DirectoryBytes(fields, at, next, layout);
    bytes.insert(bytes.end(), directory.begin(), directory.end());
  }
  return bytes;
}

// Writes bytes to a file in few calls: small pieces gathered, runs of the
// scratch file copied whole.
class TGatheredWrites {
 public:
  TGatheredWrites(THostFile& file, TScratchFile& scratch) : file_(file), scratch_(scratch) {}

  void Put(std::span<const unsigned char> bytes) {
    FlushRun();
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    if (pending_.size() >= kGather) FlushPending();
  }
  void Copy(const TTileRef& tile) {
    if (runSize_ != 0 && runAt_ + runSize_ == tile.at) {
      runSize_ += tile.size;
      return;
    }
    FlushRun();
    FlushPending();
    runAt_ = tile.at;
    runSize_ = tile.size;
  }
  void Flush() {
    FlushRun();
    FlushPending();
  }

 private:
  static constexpr std::size_t kGather = std::size_t{1} << 20;
  void FlushPending() {
    if (pending_.empty()) return;
    file_.Write(reinterpret_cast<const char*>(pending_.data()), pending_.size());
    pending_.clear();
  }
  void FlushRun() {
    if (runSize_ == 0) return;
    FlushPending();
    scratch_.CopyTo(file_, runAt_, runSize_);
    runSize_ = 0;
  }

  THostFile& file_;
  TScratchFile& scratch_;
  std::vector<unsigned char> pending_;
  std::uint64_t runAt_ = 0;
  std::uint64_t runSize_ = 0;
};

}  // namespace

TTiffField ShortField(std::uint16_t tag, std::span<const std::uint16_t> values) {
  return NumberField(tag, kShort, values);
}
TTiffField LongField(std::uint16_t tag, std::span<const std::uint32_t> values) {
  return NumberField(tag, kLong, values);
}
TTiffField DoubleField(std::uint16_t tag, std::span<const double> values) {
  return NumberField(tag, kDouble, values);
}
TTiffField AsciiField(std::uint16_t tag, std::string_view text) {
  TTiffField field{tag, kAscii, text.size() + 1, {text.begin(), text.end()}};
  field.bytes.push_back(0);
  return field;
}

bool NeedsBigTiff(std::uint64_t classicBytes) { return classicBytes > 0xFFFF'FFFFull; }

bool WriteCloudOptimizedTiff(THostFile& file, std::span<const TTiffImage> images,
                             std::span<const unsigned char> emptyTile, TScratchFile& tiles,
                             bool forceBig) {
  std::uint64_t end = 0;
  std::vector<unsigned char> front = Front(images, emptyTile, TLayout(false), end);
  const bool big = forceBig || NeedsBigTiff(end);
  if (big) front = Front(images, emptyTile, TLayout(true), end);

  TGatheredWrites out(file, tiles);
  out.Put(front);
  for (std::size_t i = images.size(); i-- > 0;) {
    if (HasEmptyTile(images[i])) out.Put(emptyTile);
    for (const TTileRef& tile : images[i].tiles) {
      if (tile.size != 0) out.Copy(tile);
    }
  }
  out.Flush();
  return big;
}

}  // namespace velmora
