#include "output/xyz_writer.h"

#include <algorithm>
#include <string_view>

#include "output/coordinate_text.h"
#include "output/field_shapes.h"

namespace velmora {

namespace {

// Room for one line: three fields (each with the room FormatFixed asks
// for), two commas, CR LF; lines composed as one record.
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kLineRoom = 3 * kMaxFixedChars + 2 + kLineEnd.size();
constexpr std::size_t kLinesAtOnce = 256;

}  // namespace

void WriteXyzLines(TTextLineWriter& txt, std::span<const TGridCell> cells) {
  TFieldShapes& fields = FieldShapes();
  TRecurringCoordinate latitude;
  while (!cells.empty()) {
    const std::span<const TGridCell> part = cells.first(std::min(cells.size(), kLinesAtOnce));
    TTextLineWriter::TRecord lines = txt.Reserve(part.size() * kLineRoom);
    for (const TGridCell& cell : part) {
      lines.PutField([&](char* at) { return fields.coordinates.Write(cell.x, at); });
      lines.Put(',');
      latitude.For(fields.coordinates, cell.y).PutTo(lines);
      lines.Put(',');
      lines.PutField([&](char* at) { return fields.elevations.Write(cell.h, at); });
      lines.Put(kLineEnd);
    }
    lines.Commit();
    cells = cells.subspan(part.size());
  }
}

void WriteXyzLine(TTextLineWriter& txt, const TGridCell& cell) { WriteXyzLines(txt, {&cell, 1}); }

}  // namespace velmora
