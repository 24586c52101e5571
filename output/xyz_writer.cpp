#include "output/xyz_writer.h"

#include <algorithm>
#include <string_view>

#include "output/coordinate_field.h"
#include "output/coordinate_text.h"
#include "output/field_shapes.h"

namespace velmora {

namespace {

// Room for one line: three fields (each with the room FormatFixed asks
// for), two commas, CR LF; lines composed as one record.
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kLineRoom = 3 * kMaxFixedChars + 2 + kLineEnd.size();
constexpr std::size_t kLinesAtOnce = 256;

// The lines of `cells`, `putCoordinates(lines, cell)` writing each line's
// "longitude,latitude".
template <typename PutCoordinates>
void WriteLines(TTextLineWriter& txt, std::span<const TGridCell> cells,
                PutCoordinates&& putCoordinates) {
  TFieldTexts& elevations = FieldShapes().elevations;
  while (!cells.empty()) {
    const std::span<const TGridCell> part = cells.first(std::min(cells.size(), kLinesAtOnce));
    TTextLineWriter::TRecord lines = txt.Reserve(part.size() * kLineRoom);
    for (const TGridCell& cell : part) {
      putCoordinates(lines, cell);
      lines.Put(',');
      lines.PutField([&](char* at) { return elevations.Write(cell.h, at); });
      lines.Put(kLineEnd);
    }
    lines.Commit();
    cells = cells.subspan(part.size());
  }
}

}  // namespace

void WriteXyzLines(TTextLineWriter& txt, std::span<const TGridCell> cells) {
  TFieldTexts& coordinates = FieldShapes().coordinates;
  TRecurringCoordinate latitude;
  WriteLines(txt, cells, [&](TTextLineWriter::TRecord& lines, const TGridCell& cell) {
    lines.PutField([&](char* at) { return coordinates.Write(cell.x, at); });
    lines.Put(',');
    latitude.For(coordinates, cell.y).PutTo(lines);
  });
}

void WriteMovedXyzLines(TTextLineWriter& txt, std::span<const TGridCell> cells) {
  WriteLines(txt, cells, [](TTextLineWriter::TRecord& lines, const TGridCell& cell) {
    lines.PutField([&](char* at) { return FormatCoordinate(cell.x, at); });
    lines.Put(',');
    lines.PutField([&](char* at) { return FormatCoordinate(cell.y, at); });
  });
}

void WriteXyzLine(TTextLineWriter& txt, const TGridCell& cell) { WriteXyzLines(txt, {&cell, 1}); }

}  // namespace velmora
