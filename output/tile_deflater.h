// Compresses one band of 256-row tiles of a Float32 raster: each tile's rows
// through the floating-point predictor, then zlib's DEFLATE at a fixed level
// and strategy.
// The tiles are shared out among threads, but each one is compressed alone
// with the same settings, so the bytes never depend on the thread count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace velmora {

inline constexpr std::size_t kTileSize = 256;  // a tile is kTileSize × kTileSize pixels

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
