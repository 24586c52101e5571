// Compresses one band of tiles of a Float32 raster: each tile's rows
// through the floating-point predictor, then zlib's DEFLATE at a fixed level.
// The tiles are shared out among threads, but each one is compressed alone
// with the same settings, so the bytes never depend on the thread count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "output/raster_layout.h"

namespace velmora {

// The TIFF Compression value of the tiles these functions make: 8, DEFLATE
// in a zlib stream (Adobe). Their Predictor value is the predictor's own
// (output/float_predictor.h).
inline constexpr std::uint16_t kDeflateCompression = 8;

// The zlib level of every tile Velmora writes. Measured on the 100-sheet
// raster of bench/run (1,936 × 1,896 pixels), against GDAL's 3.23 MB file of
// the same pixels: level 1 gives 1.10×, 2 1.07×, 3 1.05×, 6 1.01×, while
// level 6 costs about three times level 3's time. Level 3 keeps the file
// well within 1.1× of GDAL's at little more than level 1's speed.
inline constexpr int kDeflateLevel = 3;

// The most bytes one compressed tile can take.
std::size_t WorstTileBytes();

// `band` holds kTileSize rows of `width` pixels (a multiple of kTileSize),
// row after row. Gives the compressed tiles west to east, using up to
// `threads` threads (at least one). Throws std::bad_alloc when the memory
// cannot be had.
std::vector<std::vector<unsigned char>> DeflateBandTiles(std::span<const float> band,
                                                         std::size_t width, int level,
                                                         unsigned threads);

}  // namespace velmora
