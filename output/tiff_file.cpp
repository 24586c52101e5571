#include "output/tiff_file.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <stdexcept>
#include <string>

namespace velmora {

namespace {

enum : std::uint16_t { kAscii = 2, kShort = 3, kLong = 4, kDouble = 12, kLong8 = 16 };
enum : std::uint16_t { kTileOffsets = 324, kTileByteCounts = 325 };

// Whether `value` fits `size` bytes.
bool Fits(std::uint64_t value, std::size_t size) { return size >= 8 || value >> (8 * size) == 0; }

// Throws std::length_error unless `value` fits `size` bytes.
void CheckFits(std::uint64_t value, std::size_t size, const char* what) {
  if (!Fits(value, size))
    throw std::length_error(std::string("TIFF writer: ") + what + " does not fit " +
                            std::to_string(size) + " bytes");
}

// Appends `value` as `size` little-endian bytes; never cuts it.
void Append(std::vector<unsigned char>& out, std::uint64_t value, std::size_t size) {
  CheckFits(value, size, "a number");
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

}  // namespace

std::uint64_t WorstTiffBytes(std::uint64_t tileCount, std::uint64_t worstTileBytes) {
  constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();
  constexpr std::uint64_t kFixed = 16 + kDirectoryAllowance;
  const std::uint64_t perTile = worstTileBytes > kMost - 17 ? kMost : worstTileBytes + 1 + 16;
  if (tileCount != 0 && perTile > (kMost - kFixed) / tileCount) return kMost;
  return kFixed + tileCount * perTile;
}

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

TTiledTiffWriter::TTiledTiffWriter(THostFile& file, std::uint64_t tileCount,
                                   std::uint64_t worstTileBytes)
    : file_(file), big_(NeedsBigTiff(tileCount, worstTileBytes)) {
  std::vector<unsigned char> header = {'I', 'I'};
  if (big_) {
    Append(header, 43, 2);
    Append(header, 8, 2);  // bytes of an offset
    Append(header, 0, 2);
    Append(header, 0, 8);  // the directory's place, given by Finish
  } else {
    Append(header, 42, 2);
    Append(header, 0, 4);
  }
  Put(header);
}

void TTiledTiffWriter::Put(std::span<const unsigned char> bytes) {
  file_.Write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  end_ += bytes.size();
}

void TTiledTiffWriter::AddTile(std::span<const unsigned char> bytes) {
  CheckFits(end_, big_ ? 8 : 4, "a tile's offset");
  CheckFits(bytes.size(), 4, "a tile's byte count");
  offsets_.push_back(end_);
  byteCounts_.push_back(static_cast<std::uint32_t>(bytes.size()));
  Put(bytes);
}

void TTiledTiffWriter::Finish(std::vector<TTiffField> fields) {
  TTiffField offsets{kTileOffsets, big_ ? kLong8 : kLong, offsets_.size(), {}};
  for (const std::uint64_t offset : offsets_) Append(offsets.bytes, offset, big_ ? 8 : 4);
  fields.push_back(std::move(offsets));
  fields.push_back(LongField(kTileByteCounts, byteCounts_));
  std::sort(fields.begin(), fields.end(),
            [](const TTiffField& a, const TTiffField& b) { return a.tag < b.tag; });

  if (end_ % 2 != 0) Put(std::vector<unsigned char>{0});  // a directory starts on a word
  const std::uint64_t directory = end_;
  const std::size_t countSize = big_ ? 8 : 2;
  const std::size_t valueSize = big_ ? 8 : 4;
  const std::size_t entrySize = 4 + 2 * valueSize;
  std::uint64_t extra = directory + countSize + fields.size() * entrySize + valueSize;

  std::vector<unsigned char> entries;
  std::vector<unsigned char> values;
  Append(entries, fields.size(), countSize);
  for (const TTiffField& field : fields) {
    Append(entries, field.tag, 2);
    Append(entries, field.type, 2);
    Append(entries, field.count, valueSize);
    if (field.bytes.size() <= valueSize) {
      std::vector<unsigned char> inline_ = field.bytes;
      inline_.resize(valueSize, 0);
      entries.insert(entries.end(), inline_.begin(), inline_.end());
    } else {
      Append(entries, extra + values.size(), valueSize);
      values.insert(values.end(), field.bytes.begin(), field.bytes.end());
      if (values.size() % 2 != 0) values.push_back(0);
    }
  }
  Append(entries, 0, valueSize);  // no next directory
  Put(entries);
  Put(values);

  std::vector<unsigned char> place;
  Append(place, directory, valueSize);
  file_.WriteAt(big_ ? 8 : 4, reinterpret_cast<const char*>(place.data()), place.size());
}

}  // namespace velmora
