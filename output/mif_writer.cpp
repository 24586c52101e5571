#include "output/mif_writer.h"

#include <string_view>

#include "output/coordinate_text.h"
#include "output/field_shapes.h"

namespace velmora {

namespace {

// The fixed lines of an object.
constexpr std::string_view kPointHead = "Point \r\n";
constexpr std::string_view kPointTail = "    Symbol (34,0,9) \r\n";
constexpr std::string_view kRegionHead = "Region  1\r\n  5\r\n";
constexpr std::string_view kRegionTail = "    Pen (1,2,0) \r\n    Brush (1,0,16777215)\r\n";
constexpr std::string_view kLineEnd = "\r\n";

// Room for a .mid line, a coordinate line, and the .mif lines of a point and
// of a region (five corners); a field gets the room FormatFixed asks for.
constexpr std::size_t kElevationLineRoom = kMaxFixedChars + kLineEnd.size();
constexpr std::size_t kCoordinateLineRoom = 2 * kMaxFixedChars + kLineEnd.size();
constexpr std::size_t kPointRoom = kPointHead.size() + kCoordinateLineRoom + kPointTail.size();
constexpr std::size_t kRegionRoom =
    kRegionHead.size() + 5 * kCoordinateLineRoom + kRegionTail.size();

// Longitude and latitude side by side, then CR LF. This and the .mid line
// are always inlined: as calls they would keep the record's end in memory
// (a quarter more instructions per region).
[[gnu::always_inline]] inline void PutCoordinateLine(const TCoordinateText& longitude,
                                                     const TCoordinateText& latitude,
                                                     TTextLineWriter::TRecord& record) {
  longitude.PutTo(record);
  latitude.PutTo(record);
  record.Put(kLineEnd);
}

[[gnu::always_inline]] inline void WriteElevationLine(TTextLineWriter& mid, TFieldTexts& elevations,
                                                      double h) {
  TTextLineWriter::TRecord line = mid.Reserve(kElevationLineRoom);
  line.PutField([&](char* at) { return elevations.Write(h, at); });
  line.Put(kLineEnd);
  line.Commit();
}

}  // namespace

void WriteMifHeader(TTextLineWriter& mif, TDatum datum) {
  mif.WriteLine("Version 300");
  mif.WriteLine("Charset ");
  mif.WriteLine("\"WindowsJapanese\"");
  mif.WriteLine(datum == TDatum::dJgd2011 ? "CoordSys Earth Projection 1, 104"
                                          : "CoordSys Earth Projection 1, 0");
  mif.WriteLine("Columns 1");
  mif.WriteLine("  h Decimal(10, 1)");
  mif.WriteLine("Data");
  mif.WriteLine();
}

void WritePointObjects(TTextLineWriter& mif, TTextLineWriter& mid,
                       std::span<const TGridCell> cells) {
  TFieldShapes& fields = FieldShapes();
  TRecurringCoordinate latitude;  // one per row
  TCoordinateText longitude;
  for (const TGridCell& cell : cells) {
    WriteElevationLine(mid, fields.elevations, cell.h);
    longitude.Set(fields.coordinates, cell.x);
    TTextLineWriter::TRecord object = mif.Reserve(kPointRoom);
    object.Put(kPointHead);
    PutCoordinateLine(longitude, latitude.For(fields.coordinates, cell.y), object);
    object.Put(kPointTail);
    object.Commit();
  }
}

void WriteRegionObjects(TTextLineWriter& mif, TTextLineWriter& mid,
                        std::span<const TGridCell> cells) {
  // A row's cells share their corners' latitudes; each cell's west and east
  // longitudes serve two or three corners.
  TFieldShapes& fields = FieldShapes();
  TRecurringCoordinate south, north;
  TCoordinateText west, east;
  for (const TGridCell& cell : cells) {
    WriteElevationLine(mid, fields.elevations, cell.h);
    west.Set(fields.coordinates, cell.x - hx);
    east.Set(fields.coordinates, cell.x + hx);
    const TCoordinateText& s = south.For(fields.coordinates, cell.y - hy);
    const TCoordinateText& n = north.For(fields.coordinates, cell.y + hy);
    TTextLineWriter::TRecord object = mif.Reserve(kRegionRoom);
    object.Put(kRegionHead);
    PutCoordinateLine(west, s, object);
    PutCoordinateLine(east, s, object);
    PutCoordinateLine(east, n, object);
    PutCoordinateLine(west, n, object);
    PutCoordinateLine(west, s, object);
    object.Put(kRegionTail);
    object.Commit();
  }
}

void WriteFigureObjects(TTextLineWriter& mif, TTextLineWriter& mid,
                        std::span<const TCellFigure> figures) {
  TFieldShapes& fields = FieldShapes();
  TCoordinateText x[4], y[4];
  for (const TCellFigure& figure : figures) {
    WriteElevationLine(mid, fields.elevations, figure.h);
    for (int k = 0; k < 4; ++k) {
      x[k].Set(fields.coordinates, figure.x[k]);
      y[k].Set(fields.coordinates, figure.y[k]);
    }
    TTextLineWriter::TRecord object = mif.Reserve(kRegionRoom);
    object.Put(kRegionHead);
    for (int k : {0, 1, 2, 3, 0}) PutCoordinateLine(x[k], y[k], object);
    object.Put(kRegionTail);
    object.Commit();
  }
}

void WritePointObject(TTextLineWriter& mif, TTextLineWriter& mid, const TGridCell& cell) {
  WritePointObjects(mif, mid, {&cell, 1});
}

void WriteRegionObject(TTextLineWriter& mif, TTextLineWriter& mid, const TGridCell& cell) {
  WriteRegionObjects(mif, mid, {&cell, 1});
}

}  // namespace velmora
