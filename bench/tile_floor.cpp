// The raster's floor: zlib compressing the raster's own tiles and nothing
// else. Reads a raw Float32 raster (little-endian, row after row, as
// `gdal_translate -of ENVI` writes it), cuts it into the bands of 256 × 256
// tiles the GeoTIFF run writes (edges padded with no data), and compresses
// every band as the run does (tiles without a valid pixel left out, as the
// run leaves them to its one empty tile), timing only that. The run's
// overviews are not in it.
//   velmora-tile-floor RAW WIDTH HEIGHT LEVEL THREADS
// prints "SECONDS BYTES": the compression time and the compressed bytes.
// LEVEL "run" is the level the run uses.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <vector>

#include "output/geotiff_fields.h"
#include "output/tile_deflater.h"

int main(int argc, char** argv) {
  using velmora::kTileSize;
  if (argc != 6) {
    std::fprintf(stderr, "usage: velmora-tile-floor RAW WIDTH HEIGHT LEVEL THREADS\n");
    return 64;
  }
  const std::size_t width = std::strtoul(argv[2], nullptr, 10);
  const std::size_t height = std::strtoul(argv[3], nullptr, 10);
  const int level =
      std::string_view(argv[4]) == "run" ? velmora::kDeflateLevel : std::atoi(argv[4]);
  const auto threads = static_cast<unsigned>(std::atoi(argv[5]));
  std::vector<float> raster(width * height);
  std::ifstream in(argv[1], std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(raster.data()),
               static_cast<std::streamsize>(raster.size() * sizeof(float)))) {
    std::fprintf(stderr, "velmora-tile-floor: cannot read %zu pixels from %s\n", raster.size(),
                 argv[1]);
    return 1;
  }
  const std::size_t padded = (width + kTileSize - 1) / kTileSize * kTileSize;
  std::vector<std::vector<float>> bands;
  for (std::size_t top = 0; top < height; top += kTileSize) {
    std::vector<float> band(kTileSize * padded, velmora::kNoDataValue);
    for (std::size_t r = top; r < std::min(height, top + kTileSize); ++r)
      std::copy_n(raster.data() + r * width, width, band.data() + (r - top) * padded);
    bands.push_back(std::move(band));
  }
  const std::vector<std::uint8_t> live(padded / kTileSize, 1);  // every tile looked at
  std::size_t bytes = 0;
  const auto start = std::chrono::steady_clock::now();
  for (const auto& band : bands)
    for (const auto& tile : velmora::DeflateBandTiles(band, padded, level, threads, live))
      bytes += tile.size();
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  std::printf("%.4f %zu\n", elapsed.count(), bytes);
  return 0;
}
