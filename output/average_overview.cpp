#include "output/average_overview.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "output/raster_layout.h"

namespace velmora {

std::vector<TAverageWindow> AverageWindows(std::uint32_t source, std::uint32_t target) {
  const double ratio = static_cast<double>(source) / target;
  std::vector<TAverageWindow> windows(target);
  for (std::uint32_t i = 0; i < target; ++i) {
    // The same steps, epsilons and clamps as GDAL, so that the same pixels
    // count with the same weights.
    const double from = i * ratio;
    const double to = (i + 1) * ratio;
    auto first = static_cast<std::uint32_t>(from + 1e-8);
    auto end = static_cast<std::uint32_t>(std::ceil(to - 1e-8));
    if (end == first) ++end;
    if (end > source) end = source;
    TAverageWindow& w = windows[i];
    w.first = first;
    w.end = end;
    w.firstWeight = end == first + 1 ? 1.0 : 1 - (from - first);
    w.lastWeight = 1 - (end - to);
  }
  return windows;
}

namespace {

// Whether the source columns of `window` lie where no row holds a valid
// pixel.
bool Dead(const TAverageWindow& window, std::span<const std::uint8_t> live) {
  return live[window.first / kLiveStretch] == 0 && live[(window.end - 1) / kLiveStretch] == 0;
}

// One target pixel: the weighted sum of the valid pixels, row by row, each
// row's sum weighted by the row's share, in GDAL's order of operations.
float AveragePixel(const TAverageWindow& column, const TAverageWindow& rows,
                   std::span<const float* const> sourceRows) {
  double total = 0;
  double weight = 0;
  bool any = false;
  for (std::uint32_t y = rows.first; y < rows.end; ++y) {
    const float* row = sourceRows[y - rows.first];
    double lineTotal = 0;
    double lineWeight = 0;
    for (std::uint32_t x = column.first; x < column.end; ++x) {
      const float value = row[x];
      if (value == kNoDataValue) continue;
      any = true;
      const double w = column.Weight(x);
      lineWeight += w;
      lineTotal += static_cast<double>(value) * w;  // × 1 is exact: GDAL's sums
    }
    const double rowWeight = rows.Weight(y);
    total += lineTotal * rowWeight;
    weight += lineWeight * rowWeight;
  }
  if (!any) return kNoDataValue;
  const auto mean = static_cast<float>(total / weight);
  return mean == kNoDataValue ? std::nextafter(mean, std::numeric_limits<float>::lowest()) : mean;
}

}  // namespace

void AverageRow(std::span<const TAverageWindow> columns, const TAverageWindow& rows,
                std::span<const float* const> sourceRows, std::span<const std::uint8_t> live,
                float* out, std::span<std::uint8_t> outLive) {
  std::fill(outLive.begin(), outLive.end(), 0);
  if (std::none_of(live.begin(), live.end(), [](std::uint8_t flag) { return flag != 0; })) {
    std::fill_n(out, columns.size(), kNoDataValue);
    return;
  }
  for (std::size_t i = 0; i < columns.size(); ++i) {
    out[i] = Dead(columns[i], live) ? kNoDataValue : AveragePixel(columns[i], rows, sourceRows);
    if (out[i] != kNoDataValue) outLive[i / kLiveStretch] = 1;
  }
}

TAveragedRows::TAveragedRows(std::uint32_t sourceWidth, std::uint32_t sourceHeight, TRowSink sink)
    : columns_(AverageWindows(sourceWidth, std::max(1u, sourceWidth / 2))),
      rows_(AverageWindows(sourceHeight, std::max(1u, sourceHeight / 2))),
      sink_(std::move(sink)),
      noData_(sourceWidth, kNoDataValue),
      target_(Width()),
      targetLive_(LiveFlags(Width())),
      windowLive_(LiveFlags(sourceWidth)) {}

void TAveragedRows::AddRow(std::span<const float> row, std::span<const std::uint8_t> live) {
  THeldRow held;
  if (!spare_.empty()) {
    held = std::move(spare_.back());
    spare_.pop_back();
  }
  held.live.assign(live.begin(), live.end());
  held.empty = std::none_of(live.begin(), live.end(), [](std::uint8_t flag) { return flag != 0; });
  if (!held.empty) held.pixels.assign(row.begin(), row.end());
  held_.push_back(std::move(held));
  while (nextTarget_ < Height() && rows_[nextTarget_].end <= firstHeld_ + held_.size()) {
    MakeTargetRow();
    ++nextTarget_;
    // Rows above the next window are done with.
    const std::size_t done =
        nextTarget_ < Height() ? rows_[nextTarget_].first - firstHeld_ : held_.size();
    for (std::size_t k = 0; k < done; ++k) spare_.push_back(std::move(held_[k]));
    held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(done));
    firstHeld_ += static_cast<std::uint32_t>(done);
  }
}

// The target row nextTarget_, from the held rows, to the sink.
void TAveragedRows::MakeTargetRow() {
  const TAverageWindow& window = rows_[nextTarget_];
  const float* sources[8];  // a window spans 4 rows at most (ratio below 3)
  std::fill(windowLive_.begin(), windowLive_.end(), 0);
  for (std::uint32_t y = window.first; y < window.end; ++y) {
    const THeldRow& row = held_[y - firstHeld_];
    sources[y - window.first] = row.empty ? noData_.data() : row.pixels.data();
    for (std::size_t k = 0; k < row.live.size(); ++k) windowLive_[k] |= row.live[k];
  }
  AverageRow(columns_, window, {sources, window.end - window.first}, windowLive_, target_.data(),
             targetLive_);
  sink_(target_, targetLive_);
}

}  // namespace velmora
