// Compresses one band of 256-row tiles of a Float32 raster: each tile's rows
// through the floating-point predictor, then zlib's DEFLATE at a fixed level.
// The tiles are shared out among threads, but each one is compressed alone
// with the same settings, so the bytes never depend on the thread count.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace velmora {

inline constexpr std::size_t kTileSize = 256;  // a tile is kTileSize × kTileSize pixels

// The zlib level of every tile Velmora writes.
inline constexpr int kDeflateLevel = 6;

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
