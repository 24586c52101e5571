#include "output/xyz_writer.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "output/coordinate_field.h"
#include "output/coordinate_text.h"
#include "output/field_shapes.h"

namespace velmora {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kLinesAtOnce = 256;

// Lines composed in a caller's buffer, as a TTextLineWriter::TRecord
// composes them in the writer's block.
struct TBufferRecord {
  char* at;
  void Put(char c) { *at++ = c; }
  void Put(std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    at += text.size();
  }
  template <typename Kernel>
  void PutField(Kernel&& write) {
    at += write(at);
  }
};

// One line into `lines`: `putCoordinates(lines, cell)` writes its
// "longitude,latitude".
template <typename Record, typename PutCoordinates>
[[gnu::always_inline]] inline void PutLine(Record& lines, const TGridCell& cell,
                                           TFieldTexts& elevations,
                                           PutCoordinates& putCoordinates) {
  putCoordinates(lines, cell);
  lines.Put(',');
  lines.PutField([&](char* at) { return elevations.Write(cell.h, at); });
  lines.Put(kLineEnd);
}

// Both coordinates formatted afresh.
template <typename Record>
void PutMovedCoordinates(Record& lines, const TGridCell& cell) {
  lines.PutField([&](char* at) { return FormatCoordinatePair(cell.x, cell.y, at); });
}

}  // namespace

void WriteXyzLines(TTextLineWriter& txt, std::span<const TGridCell> cells) {
  TFieldShapes& fields = FieldShapes();
  TRecurringCoordinate latitude;
  auto putCoordinates = [&](TTextLineWriter::TRecord& lines, const TGridCell& cell) {
    lines.PutField([&](char* at) { return fields.coordinates.Write(cell.x, at); });
    lines.Put(',');
    latitude.For(fields.coordinates, cell.y).PutTo(lines);
  };
  while (!cells.empty()) {
    const std::span<const TGridCell> part = cells.first(std::min(cells.size(), kLinesAtOnce));
    TTextLineWriter::TRecord lines = txt.Reserve(part.size() * kXyzLineRoom);
    for (const TGridCell& cell : part) PutLine(lines, cell, fields.elevations, putCoordinates);
    lines.Commit();
    cells = cells.subspan(part.size());
  }
}

std::size_t ComposeMovedXyzLines(std::span<const TGridCell> cells, char* out) {
  TBufferRecord lines{out};
  TFieldTexts& elevations = FieldShapes().elevations;
  auto putCoordinates = PutMovedCoordinates<TBufferRecord>;
  for (const TGridCell& cell : cells) PutLine(lines, cell, elevations, putCoordinates);
  return static_cast<std::size_t>(lines.at - out);
}

void WriteXyzLine(TTextLineWriter& txt, const TGridCell& cell) { WriteXyzLines(txt, {&cell, 1}); }

}  // namespace velmora
