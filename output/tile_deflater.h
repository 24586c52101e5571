// Compresses one band of tiles of a Float32 raster: each tile's rows
// through the floating-point predictor, then zlib's DEFLATE at a fixed level
// and strategy.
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

// The zlib level of every tile Velmora writes, with zlib's run-length
// strategy (Z_RLE, which the level does not change; why: tile_deflater.cpp).
inline constexpr int kDeflateLevel = 1;

// `band` holds kTileSize rows of `width` pixels (a multiple of kTileSize),
// row after row. Gives the compressed tiles west to east, using up to
// `threads` threads (at least one); a tile with no valid pixel (every pixel
// kNoDataValue) is not compressed and gives no bytes. `live` has a flag per
// tile: 0 says that the tile holds no valid pixel, which spares the look.
// Throws std::bad_alloc when the memory cannot be had.
std::vector<std::vector<unsigned char>> DeflateBandTiles(std::span<const float> band,
                                                         std::size_t width, int level,
                                                         unsigned threads,
                                                         std::span<const std::uint8_t> live);

// The compressed tile with no valid pixel: the bytes DeflateBandTiles would
// give for it, made once for a whole raster.
std::vector<unsigned char> DeflateEmptyTile(int level);

}  // namespace velmora
