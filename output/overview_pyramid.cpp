#include "output/overview_pyramid.h"

#include <algorithm>

#include "output/tile_deflater.h"

namespace velmora {

std::vector<std::pair<std::uint32_t, std::uint32_t>> OverviewSizes(std::uint32_t width,
                                                                   std::uint32_t height) {
  std::vector<std::pair<std::uint32_t, std::uint32_t>> sizes;
  while (width > kTileSize || height > kTileSize) {
    width = std::max(1u, width / 2);
    height = std::max(1u, height / 2);
    sizes.emplace_back(width, height);
  }
  return sizes;
}

TOverviewPyramid::TLevel::TLevel(std::uint32_t sourceWidth, std::uint32_t sourceHeight,
                                 TAveragedRows::TRowSink sink, TScratchFile& scratch,
                                 unsigned threads)
    : rows(sourceWidth, sourceHeight, std::move(sink)), tiles(rows.Width(), scratch, threads) {}

TOverviewPyramid::TOverviewPyramid(std::uint32_t width, std::uint32_t height, TScratchFile& scratch,
                                   unsigned threads) {
  const auto sizes = OverviewSizes(width, height);
  levels_.resize(sizes.size());
  for (std::size_t k = 0; k < sizes.size(); ++k) {
    const auto [sourceWidth, sourceHeight] = k == 0 ? std::pair(width, height) : sizes[k - 1];
    levels_[k] = std::make_unique<TLevel>(
        sourceWidth, sourceHeight,
        // Each row of the level is tiled and goes on to the level below.
        [this, k](std::span<const float> row, std::span<const std::uint8_t> live) {
          levels_[k]->tiles.AddRow(row, live);
          if (k + 1 < levels_.size()) levels_[k + 1]->rows.AddRow(row, live);
        },
        scratch, threads);
  }
}

void TOverviewPyramid::AddRow(std::span<const float> row, std::span<const std::uint8_t> live) {
  if (!levels_.empty()) levels_.front()->rows.AddRow(row, live);
}

void TOverviewPyramid::Finish() {
  for (const auto& level : levels_) level->tiles.Finish();
}

}  // namespace velmora
