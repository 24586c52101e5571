// The statistics of a raster's valid pixels (every pixel but kNoDataValue),
// as GDAL keeps them with a band: minimum, maximum, mean, standard
// deviation (of the population) and the share of valid pixels. Rows are
// added in order; the sums are kept in double, row by row, so the result
// depends on the pixels and their order only.
#pragma once

#include <cstdint>
#include <span>

namespace velmora {

class TRasterStatistics {
 public:
  // Adds the pixels of one row; `live` has a flag per 256 pixels, 0 where
  // none is valid (those are counted, not looked at).
  void AddRow(std::span<const float> row, std::span<const std::uint8_t> live);

  std::uint64_t Pixels() const { return pixels_; }
  std::uint64_t Valid() const { return valid_; }
  double Minimum() const { return minimum_; }  // of the valid pixels; when Valid() > 0
  double Maximum() const { return maximum_; }
  double Mean() const;
  double StandardDeviation() const;
  double ValidPercent() const;  // 100 × Valid() / Pixels()

 private:
  std::uint64_t pixels_ = 0;
  std::uint64_t valid_ = 0;
  double minimum_ = 0;
  double maximum_ = 0;
  double sum_ = 0;
  double sumOfSquares_ = 0;
};

}  // namespace velmora
