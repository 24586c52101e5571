// Velmora's elevation raster, written band by band: pixels are put anywhere
// in the rows not yet written; once every pixel above a row is in place,
// the complete bands of kTileSize rows above it are compressed, their rows
// handed on to the overviews (overview_pyramid.h) and counted in the
// statistics. Tiles go to a scratch file as they are made; Finish writes
// the file whole, as a Cloud Optimized GeoTIFF (tiff_file.h): directories
// first, the smallest overview's tiles next, the full resolution's last.
//
// Memory holds the bands not yet written, two (2 × 256 rows of pixels)
// while no pixel is put more than 256 rows below the band being filled (a
// sheet is 200 rows tall), kept for reuse and put back to no data tile by
// tile where pixels were put; the band being compressed and its tiles; and
// the overviews' bands, two of each level, about as much again as one
// full-resolution band: it grows with the raster's width, never with its
// height (253 MiB at most for all of Japan, 49,600 pixels wide). The scratch file holds every
// compressed tile until Finish copies them into the file, so the disk
// holds the tiles twice while Finish runs.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "host/host_file.h"
#include "host/scratch_file.h"
#include "output/level_tiles.h"
#include "output/overview_pyramid.h"
#include "output/raster_layout.h"
#include "output/raster_statistics.h"

namespace velmora {

class TElevationRaster {
 public:
  // Starts the raster, to be written to `file` (new and empty), its tiles
  // held in `scratch` meanwhile. `threads` compress tiles.
  TElevationRaster(THostFile& file, TScratchFile& scratch, const TRasterGeometry& geometry,
                   unsigned threads);

  // Sets the pixel at `row` (from the north edge) and `column` (from the
  // west edge); a pixel never set is no data. `row` is not above a row
  // given to CompleteAbove.
  void Put(std::uint32_t row, std::uint32_t column, float value);

  // Every pixel above `row` is in place. Writes the complete bands above it,
  // never a band below the raster's last row (`row` may lie past it).
  void CompleteAbove(std::uint32_t row);

  // Writes the rest and the file. `forceBigTiff` writes BigTIFF whatever
  // the size.
  void Finish(bool forceBigTiff = false);

 private:
  // A band of kTileSize rows: its pixels (full_.PaddedWidth() a row) and a
  // flag per tile, 1 once a pixel is put in it.
  struct TBand {
    std::vector<float> pixels;
    std::vector<std::uint8_t> touched;
  };
  TBand& Band(std::size_t index);
  void WriteBand();

  THostFile& file_;
  TScratchFile& scratch_;
  TRasterGeometry geometry_;
  TLevelTiles full_;
  TOverviewPyramid overviews_;
  TRasterStatistics statistics_;
  std::uint32_t bandTop_ = 0;  // the first row not yet written
  std::deque<TBand> bands_;    // the bands from bandTop_ on
  std::vector<TBand> spare_;   // bands written, back to no data, for reuse
};

}  // namespace velmora
