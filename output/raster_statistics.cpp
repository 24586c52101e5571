#include "output/raster_statistics.h"

#include <algorithm>
#include <cmath>

#include "output/average_overview.h"
#include "output/raster_layout.h"

namespace velmora {

void TRasterStatistics::AddRow(std::span<const float> row, std::span<const std::uint8_t> live) {
  double sum = 0;
  double squares = 0;
  std::uint64_t valid = 0;
  float low = 0;
  float high = 0;
  for (std::size_t stretch = 0; stretch < live.size(); ++stretch) {
    if (live[stretch] == 0) continue;
    const std::size_t end = std::min(row.size(), (stretch + 1) * kLiveStretch);
    for (std::size_t x = stretch * kLiveStretch; x < end; ++x) {
      const float value = row[x];
      if (value == kNoDataValue) continue;
      if (valid == 0 || value < low) low = value;
      if (valid == 0 || value > high) high = value;
      const auto v = static_cast<double>(value);
      sum += v;
      squares += v * v;
      ++valid;
    }
  }
  pixels_ += row.size();
  if (valid == 0) return;
  minimum_ = valid_ == 0 ? static_cast<double>(low) : std::min(minimum_, static_cast<double>(low));
  maximum_ =
      valid_ == 0 ? static_cast<double>(high) : std::max(maximum_, static_cast<double>(high));
  valid_ += valid;
  sum_ += sum;
  sumOfSquares_ += squares;
}

double TRasterStatistics::Mean() const { return sum_ / static_cast<double>(valid_); }

double TRasterStatistics::StandardDeviation() const {
  const double mean = Mean();
  return std::sqrt(std::max(0.0, sumOfSquares_ / static_cast<double>(valid_) - mean * mean));
}

double TRasterStatistics::ValidPercent() const {
  return 100.0 * static_cast<double>(valid_) / static_cast<double>(pixels_);
}

}  // namespace velmora
