// The tiles of one image of the raster (the full resolution or one
// overview), made band by band: each band of kTileSize rows is compressed
// (tile_deflater) as soon as it is complete and its tiles appended to the
// scratch file, except tiles with no valid pixel, which all share the
// raster's one empty tile. A band is compressed on a thread of its own
// while the caller goes on to fill the next one; the next band waits for
// it. So it holds two bands of pixels at most. The tiles' places in the
// scratch file depend on timing, their bytes and order never.
#pragma once

#include <cstdint>
#include <exception>
#include <span>
#include <thread>
#include <vector>

#include "host/scratch_file.h"
#include "output/tiff_file.h"
#include "output/tile_deflater.h"

namespace velmora {

// Puts no data back in every tile of `band` (kTileSize rows of
// `paddedWidth` pixels) whose flag in `live` is set, and clears the flags.
void ClearLiveTiles(std::span<float> band, std::size_t paddedWidth, std::span<std::uint8_t> live);

class TLevelTiles {
 public:
  // An image `width` pixels wide whose tiles go to `scratch`,
  // compressed by up to `threads` threads.
  TLevelTiles(std::uint32_t width, TScratchFile& scratch, unsigned threads);
  TLevelTiles(const TLevelTiles&) = delete;
  TLevelTiles& operator=(const TLevelTiles&) = delete;
  // Waits for a band still being compressed (its failure dropped: the run
  // has failed already).
  ~TLevelTiles();

  // Pixels a band row holds: the width rounded up to whole tiles.
  std::size_t PaddedWidth() const { return paddedWidth_; }
  // Tiles across.
  std::size_t TilesAcross() const { return paddedWidth_ / kTileSize; }

  // Takes the next row, north to south (the image's width in pixels), and
  // its live flags (one per tile column: 0 when it holds no valid pixel).
  void AddRow(std::span<const float> row, std::span<const std::uint8_t> live);

  // Compresses a whole band given at once (kTileSize rows of PaddedWidth()
  // pixels; rows below the image are no data), `live` a flag per tile
  // column: 0 where no pixel is valid. Gives back a band of no data to fill
  // next (empty the first time). Not mixed with AddRow.
  std::vector<float> AddBand(std::vector<float> band, std::span<const std::uint8_t> live);

  // Writes the rows of a band not yet complete, padded with no data, and
  // waits for every band; throws the failure of any.
  void Finish();

  // Every tile, once Finish has returned.
  const std::vector<TTileRef>& Tiles() const { return tiles_; }

 private:
  std::size_t paddedWidth_;
  TScratchFile& scratch_;
  unsigned threads_;
  std::vector<float> band_;  // AddRow's band so far
  std::size_t rows_ = 0;     // rows in band_
  std::vector<std::uint8_t> live_;
  std::vector<TTileRef> tiles_;
  // Waits for the band being compressed; throws its failure.
  void Join();

  // The thread compressing the band handed over last, its pixels put back
  // to no data into `returned_` when done, or its failure into `failure_`.
  std::thread worker_;
  std::vector<float> returned_;
  std::exception_ptr failure_;
};

}  // namespace velmora
