// An overview level made from the level above it, as GDAL's "average"
// resampling makes it. The level is floor(width / 2) × floor(height / 2)
// pixels (at least one) over the same extent, so along an axis of n source pixels and
// m = floor(n / 2) target pixels, target pixel i covers the source window
// [i × n / m, (i + 1) × n / m): exactly two pixels when n is even, a little
// more than two when n is odd (1247 → 623: 2.0016 each). A source pixel
// that the window covers only in part counts with the part it covers.
// A target pixel is the weighted mean of the valid source pixels under its
// window, computed in double and rounded once to Float32; no data
// (kNoDataValue) when none is valid. A mean that comes out as exactly
// kNoDataValue is moved to the next Float32 below it (as GDAL does), so that it is not
// read as no data.
//
// The level is made row by row as the source rows come in: it holds the
// source rows of one target row (four at most) and nothing else, so its
// memory grows with the width only.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace velmora {

// The source window of one target pixel along one axis: source pixels
// [first, end), the first counting `firstWeight`, the last `lastWeight`
// (when end > first + 1), every other one 1.
struct TAverageWindow {
  std::uint32_t first = 0;
  std::uint32_t end = 0;
  double firstWeight = 1;
  double lastWeight = 1;
  double Weight(std::uint32_t at) const {
    return at == first ? firstWeight : at + 1 == end ? lastWeight : 1.0;
  }
};

// The windows of the `target` pixels made from `source` pixels (target ≥ 1,
// source ≥ target), in GDAL's arithmetic: window i runs from
// floor(i × ratio + 1e-8) to ceil((i + 1) × ratio - 1e-8), ratio =
// source / target in double.
std::vector<TAverageWindow> AverageWindows(std::uint32_t source, std::uint32_t target);

// The kernel: one target row from the source rows of its window `rows`
// (`sourceRows[k]` is source row rows.first + k), one pixel per window of
// `columns`, into `out`. `live` has one flag per 256 source columns: 0 only
// where no source row of the window holds a valid pixel there, which lets
// the kernel skip empty stretches. Sets `outLive` (one flag per 256 target
// columns) to 1 where a target pixel is valid, 0 elsewhere.
void AverageRow(std::span<const TAverageWindow> columns, const TAverageWindow& rows,
                std::span<const float* const> sourceRows, std::span<const std::uint8_t> live,
                float* out, std::span<std::uint8_t> outLive);

// Streams one level from the level above.
class TAveragedRows {
 public:
  // Receives each target row in turn (Width() pixels) with its live flags
  // (one per 256 target columns: 0 when no pixel there is valid).
  using TRowSink = std::function<void(std::span<const float>, std::span<const std::uint8_t>)>;

  // The level made from a source of `sourceWidth` × `sourceHeight` pixels
  // (both at least 1).
  TAveragedRows(std::uint32_t sourceWidth, std::uint32_t sourceHeight, TRowSink sink);

  std::uint32_t Width() const { return static_cast<std::uint32_t>(columns_.size()); }
  std::uint32_t Height() const { return static_cast<std::uint32_t>(rows_.size()); }

  // Takes the next source row, north to south (sourceWidth pixels), with
  // its live flags (one per 256 source columns: 0 where it holds no valid
  // pixel); hands every target row it completes to the sink.
  void AddRow(std::span<const float> row, std::span<const std::uint8_t> live);

 private:
  // A source row held: its pixels (none when it has no valid pixel: the
  // shared row of no data stands for it) and live flags.
  struct THeldRow {
    std::vector<float> pixels;
    std::vector<std::uint8_t> live;
    bool empty = true;
  };
  void MakeTargetRow();

  std::vector<TAverageWindow> columns_;
  std::vector<TAverageWindow> rows_;
  TRowSink sink_;
  std::uint32_t nextTarget_ = 0;  // the next target row to make
  std::uint32_t firstHeld_ = 0;   // the source row held in held_[0]
  std::vector<THeldRow> held_;    // source rows from firstHeld_ on
  std::vector<THeldRow> spare_;   // rows done with, their memory kept
  std::vector<float> noData_;     // a source row of no data
  std::vector<float> target_;
  std::vector<std::uint8_t> targetLive_;
  std::vector<std::uint8_t> windowLive_;
};

// 256: the stretch of columns one live flag stands for.
inline constexpr std::uint32_t kLiveStretch = 256;

inline std::size_t LiveFlags(std::uint32_t width) {
  return (width + kLiveStretch - 1) / kLiveStretch;
}

}  // namespace velmora
