// The Tokyo cells a raster on JGD2011 samples: bilinear between the middles
// of four cells, nearest by the cell's square, and no value where a cell is
// missing.
#include "run/tokyo_band.h"

#include <gtest/gtest.h>

#include <optional>

namespace velmora {
namespace {

// A point at `x` columns and `y` rows of the lattice.
TLatLon At(double y, double x) { return {y / 2400, x / 1600}; }

TEST(TokyoBand, SamplesBilinearOrNearest) {
  // Cells (row, column): (10, 100) = 1, (10, 101) = 2, (11, 100) = 3,
  // (11, 101) = 5; (11, 102) missing, (10, 102) = 7.
  TTokyoBand band(100, 3);
  band.Put(10, 100, 1);
  band.Put(10, 101, 2);
  band.Put(11, 100, 3);
  band.Put(11, 101, 5);
  band.Put(10, 102, 7);
  band.Put(10, 103, 9);  // east of the columns held: dropped
  const struct {
    const char* why;
    TLatLon point;
    TResampling resampling;
    std::optional<float> value;
  } cases[] = {
      {"at a middle, the cell's value", At(10.5, 100.5), TResampling::rsBilinear, 1.0f},
      {"a quarter east, three quarters north", At(11.25, 100.75), TResampling::rsBilinear,
       0.75f * 0.25f * 1 + 0.25f * 0.25f * 2 + 0.75f * 0.75f * 3 + 0.25f * 0.75f * 5},
      {"a neighbour missing", At(10.75, 101.75), TResampling::rsBilinear, std::nullopt},
      {"beyond the columns held", At(10.6, 102.6), TResampling::rsBilinear, std::nullopt},
      {"nearest: the square holding the point", At(11.9, 101.1), TResampling::rsNearest, 5.0f},
      {"nearest: its west edge belongs to it", At(10.0, 102.0), TResampling::rsNearest, 7.0f},
      {"nearest: an empty square", At(11.5, 102.5), TResampling::rsNearest, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    float value = 0;
    ASSERT_EQ(band.Sample(c.point, c.resampling, value), c.value.has_value());
    if (c.value) {
      EXPECT_NEAR(value, *c.value, 1e-6);
    }
  }
  band.DropNorthOf(10);
  EXPECT_EQ(band.RowsHeld(), 1u);
  float value = 0;
  EXPECT_FALSE(band.Sample(At(11.5, 100.5), TResampling::rsNearest, value));
}

}  // namespace
}  // namespace velmora
