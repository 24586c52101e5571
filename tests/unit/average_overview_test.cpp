// The overview kernel: GDAL's "average" windows and weights, its mean of
// the valid pixels, and the row-by-row stream against a plain whole-image
// reference. (GDAL itself checks the levels of real rasters:
// posix/cog_gdal_test.cpp.)
#include "output/average_overview.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "output/geotiff_fields.h"

namespace velmora {
namespace {

// Windows: an even size halves exactly; an odd size gives windows a little
// over two pixels, the pixel on a window's edge shared by its share.
TEST(AverageOverview, WindowsAndWeights) {
  const struct Case {
    const char* why;
    std::uint32_t source, target, index;
    TAverageWindow want;
  } cases[] = {
      {"even: two whole pixels", 8, 4, 3, {6, 8, 1.0, 1.0}},
      {"odd 5 → 2: the middle pixel half in each", 5, 2, 0, {0, 3, 1.0, 0.5}},
      {"odd 5 → 2, second window", 5, 2, 1, {2, 5, 0.5, 1.0}},
      {"1247 → 623: the first window reaches 0.0016 into its third pixel",
       1247,
       623,
       0,
       {0, 3, 1.0, 1247.0 / 623 - 2}},
      {"1247 → 623: the last window ends on the last pixel",
       1247,
       623,
       622,
       {1244, 1247, 1 - (622 * (1247.0 / 623) - 1244), 1.0}},
      {"one pixel stays one pixel", 1, 1, 0, {0, 1, 1.0, 1.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const std::vector<TAverageWindow> windows = AverageWindows(c.source, c.target);
    ASSERT_EQ(windows.size(), c.target);
    const TAverageWindow& w = windows[c.index];
    EXPECT_EQ(w.first, c.want.first);
    EXPECT_EQ(w.end, c.want.end);
    EXPECT_DOUBLE_EQ(w.firstWeight, c.want.firstWeight);
    EXPECT_DOUBLE_EQ(w.lastWeight, c.want.lastWeight);
  }
}

// The plain reference: each target pixel straight from the whole source
// image, the weights of the two axes multiplied pixel by pixel.
std::vector<float> ReferenceLevel(const std::vector<float>& source, std::uint32_t width,
                                  std::uint32_t height) {
  const auto columns = AverageWindows(width, std::max(1u, width / 2));
  const auto rows = AverageWindows(height, std::max(1u, height / 2));
  std::vector<float> level;
  for (const TAverageWindow& r : rows) {
    for (const TAverageWindow& c : columns) {
      double total = 0, weight = 0;
      for (std::uint32_t y = r.first; y < r.end; ++y) {
        for (std::uint32_t x = c.first; x < c.end; ++x) {
          const float v = source[y * width + x];
          if (v == kNoDataValue) continue;
          total += static_cast<double>(v) * c.Weight(x) * r.Weight(y);
          weight += c.Weight(x) * r.Weight(y);
        }
      }
      level.push_back(weight == 0 ? kNoDataValue : static_cast<float>(total / weight));
    }
  }
  return level;
}

// Streams `source` through TAveragedRows, every live flag set.
std::vector<float> StreamedLevel(const std::vector<float>& source, std::uint32_t width,
                                 std::uint32_t height) {
  std::vector<float> level;
  TAveragedRows rows(width, height,
                     [&](std::span<const float> row, std::span<const std::uint8_t> live) {
                       EXPECT_EQ(live.size(), LiveFlags(static_cast<std::uint32_t>(row.size())));
                       level.insert(level.end(), row.begin(), row.end());
                     });
  const std::vector<std::uint8_t> live(LiveFlags(width), 1);
  for (std::uint32_t y = 0; y < height; ++y) rows.AddRow({&source[y * width], width}, live);
  EXPECT_EQ(level.size(), std::size_t{rows.Width()} * rows.Height());
  return level;
}

// Differential: random elevations with holes of no data (single pixels and
// whole stretches), on even, odd and one-pixel sizes. The stream sums row
// by row, the reference pixel by pixel: equal to within Float32 rounding.
TEST(AverageOverview, StreamEqualsWholeImageReference) {
  const unsigned seed = 20251213;
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> tenths(-50, 37760);
  std::bernoulli_distribution hole(0.3);
  const std::pair<std::uint32_t, std::uint32_t> sizes[] = {{8, 6},    {7, 5}, {1247, 9},
                                                           {3, 1247}, {1, 7}, {600, 333}};
  for (const auto& [width, height] : sizes) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    std::vector<float> source(std::size_t{width} * height);
    for (std::size_t k = 0; k < source.size(); ++k)
      source[k] = (hole(random) || (k / 97) % 5 == 0) ? kNoDataValue
                                                      : static_cast<float>(tenths(random) / 10.0);
    const std::vector<float> want = ReferenceLevel(source, width, height);
    const std::vector<float> got = StreamedLevel(source, width, height);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < got.size(); ++k) {
      if (want[k] == kNoDataValue) {
        ASSERT_EQ(got[k], kNoDataValue) << k;
      } else {
        ASSERT_NEAR(got[k], want[k], std::fabs(want[k]) * 2e-7f + 1e-6f) << k;
      }
    }
  }
}

// Edge cases of one pixel's mean.
TEST(AverageOverview, MeanOfValidPixels) {
  const float n = kNoDataValue;
  const struct Case {
    const char* why;
    std::vector<float> source;  // 2 × 2
    float want;
  } cases[] = {
      {"every pixel valid", {1, 2, 3, 4}, 2.5f},
      {"no data left out, not counted as a value", {n, 2, n, 4}, 3.0f},
      {"no valid pixel gives no data", {n, n, n, n}, n},
      {"a mean of exactly -9999 is moved off no data",
       {-9998, -10000, n, n},
       std::nextafter(-9999.0f, -10000.0f)},  // as GDAL 3.6 gives it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(StreamedLevel(c.source, 2, 2), std::vector<float>{c.want});
  }
}

// The live flags: a stretch whose flag is 0 gives no data at once; the
// target row's flags say where its valid pixels are.
TEST(AverageOverview, LiveFlagsSkipEmptyStretches) {
  const std::uint32_t width = 3 * kLiveStretch;
  std::vector<float> row(width, kNoDataValue);
  for (std::uint32_t x = kLiveStretch; x < 2 * kLiveStretch; ++x) row[x] = 7.0f;
  const std::vector<TAverageWindow> columns = AverageWindows(width, width / 2);
  const TAverageWindow rows = AverageWindows(1, 1)[0];
  const float* sources[] = {row.data()};
  std::vector<float> out(width / 2);
  std::uint8_t outLive[2] = {9, 9};
  const std::uint8_t live[] = {1, 1, 0};
  AverageRow(columns, rows, sources, live, out.data(), outLive);
  for (std::uint32_t x = 0; x < width / 2; ++x)
    EXPECT_EQ(out[x], x >= kLiveStretch / 2 && x < kLiveStretch ? 7.0f : kNoDataValue) << x;
  EXPECT_EQ(outLive[0], 1);  // target columns 128-255 hold the 7s
  EXPECT_EQ(outLive[1], 0);
  // A valid pixel under a stretch flagged 0 is not looked at.
  const std::uint8_t none[] = {0, 0, 0};
  AverageRow(columns, rows, sources, none, out.data(), outLive);
  EXPECT_EQ(out, std::vector<float>(width / 2, kNoDataValue));
  EXPECT_EQ(outLive[0], 0);
}

}  // namespace
}  // namespace velmora
