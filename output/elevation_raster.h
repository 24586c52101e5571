// Velmora's elevation raster, written band by band: pixels are put anywhere
// in the rows not yet written; once every pixel above a row is in place,
// the complete bands of kTileSize rows above it are compressed and written
// at once. Memory holds the rows not yet written, 2 × 256 rows of pixels at
// most while no pixel is put more than 256 rows below the band being filled
// (a sheet is 200 rows tall), and one band's compressed tiles: it grows with
// the raster's width, never with its height. For all of Japan (26-46 N,
// 122-154 E: 51,200 pixels wide) that is about 105 MB of rows.
#pragma once

#include <cstdint>
#include <vector>

#include "host/host_file.h"
#include "output/raster_layout.h"
#include "output/tiff_file.h"

namespace velmora {

class TElevationRaster {
 public:
  // Starts the raster in `file` (new and empty). `threads` compress tiles.
  TElevationRaster(THostFile& file, const TRasterGeometry& geometry, unsigned threads);

  // Sets the pixel at `row` (from the north edge) and `column` (from the
  // west edge); a pixel never set is no data. `row` is not above a row
  // given to CompleteAbove.
  void Put(std::uint32_t row, std::uint32_t column, float value);

  // Every pixel above `row` is in place. Writes the complete bands above it,
  // never a band below the raster's last row (`row` may lie past it).
  void CompleteAbove(std::uint32_t row);

  // Writes the rest and the directory.
  void Finish();

 private:
  void WriteBand();

  TRasterGeometry geometry_;
  unsigned threads_;
  std::size_t paddedWidth_;
  TTiledTiffWriter tiff_;
  std::uint32_t bandTop_ = 0;  // the first row not yet written
  std::vector<float> rows_;    // rows from bandTop_ on, paddedWidth_ pixels each
};

}  // namespace velmora
