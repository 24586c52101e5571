// EPSG:15483 against PROJ's own numbers: the exact kernel, and the
// interpolated shift a run uses, both ways, at cell centres across Japan and
// on its remote islands (tests/data/make_tokyo_jgd_table.sh).
#include "datum/tokyo_translation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "datum/geocentric.h"
#include "datum/jgd2011_shift.h"
#include "support/proj_table.h"

namespace velmora {
namespace {

// 1e-9° is about 0.1 mm on the ground.
constexpr double kTolerance = 1e-9;

double Apart(const TLatLon& a, const TLatLon& b) {
  return std::max(std::fabs(a.lat - b.lat), std::fabs(a.lon - b.lon));
}

std::string Where(const TLatLon& p) {
  char text[64];
  std::snprintf(text, sizeof text, "%.9f %.9f", p.lat, p.lon);
  return text;
}

// Checks every point of PROJ's table with `forward` and `inverse`; prints the
// largest difference found each way.
template <typename Forward, typename Inverse>
void CheckAgainstProj(const char* what, Forward forward, Inverse inverse) {
  double worstForward = 0;
  double worstInverse = 0;
  for (const auto& p : test::ProjTable()) {
    SCOPED_TRACE(Where(p.tokyo));
    const double f = Apart(forward(p.tokyo), p.jgd);
    const double i = Apart(inverse(p.jgd), p.tokyoAgain);
    EXPECT_LE(f, kTolerance);
    EXPECT_LE(i, kTolerance);
    worstForward = std::max(worstForward, f);
    worstInverse = std::max(worstInverse, i);
  }
  std::printf("%s: largest difference from PROJ %.3g° forward, %.3g° inverse\n", what, worstForward,
              worstInverse);
}

TEST(TokyoTranslation, ExactKernelMatchesProj) {
  CheckAgainstProj("exact", TokyoToJgdByTranslation, JgdToTokyoByTranslation);
}

TEST(TokyoTranslation, InterpolatedShiftMatchesProj) {
  TJgd2011Shift shift(nullptr);
  CheckAgainstProj(
      "interpolated", [&](const TLatLon& p) { return shift.Forward(p).point; },
      [&](const TLatLon& p) { return shift.Inverse(p).point; });
}

// Whether `walker` moves `p`, both ways, to the bits a fresh object gives.
::testing::AssertionResult AsAFreshObject(TJgd2011Shift& walker, const TLatLon& p) {
  TJgd2011Shift fresh(nullptr);
  const TLatLon got[2] = {walker.Forward(p).point, walker.Inverse(p).point};
  const TLatLon want[2] = {fresh.Forward(p).point, fresh.Inverse(p).point};
  for (int way = 0; way < 2; ++way)
    if (got[way].lat != want[way].lat || got[way].lon != want[way].lon)
      return ::testing::AssertionFailure()
             << (way == 0 ? "forward" : "inverse") << " at " << Where(p);
  return ::testing::AssertionSuccess();
}

// A point's shift is its own, whatever the object was asked before: one
// object walks rows of mesh cells east and west, over more corners than it
// caches (so the cache is emptied in the middle of the walk), and every
// result, both ways, has the bits a fresh object gives for that point alone.
TEST(TokyoTranslation, ShiftDependsOnThePointAlone) {
  TJgd2011Shift walker(nullptr);
  constexpr int kRows = 300, kColumns = 250;  // 301 x 251 corners
  static_assert((kRows + 1) * (kColumns + 1) > TJgd2011Shift::kCachedNodes);
  for (int row = 0; row < kRows; ++row) {
    for (int k = 0; k < kColumns; ++k) {
      const int column = row % 2 == 0 ? k : kColumns - 1 - k;
      const TLatLon p{35 + (row + 0.37) / 120, 135 + (column + 0.61) / 80};
      ASSERT_TRUE(AsAFreshObject(walker, p));
    }
  }
}

// The same along one row, as a run's cells and pixels come: twenty points in
// each mesh cell, then points on mesh lines and just either side of them,
// within the distance at which a point counts as lying on the line and just
// beyond it. The object's shortcut within its last cell gives the bits a
// fresh object gives.
TEST(TokyoTranslation, AlongARowAsAFreshObject) {
  std::vector<double> columns;  // mesh columns east of 135°
  for (int k = 0; k < 200; ++k) columns.push_back(10 + (k + 0.5) / 20);
  for (const double off : {0.0, 2e-10, -2e-10, 0.8e-9, -0.8e-9, 1.5e-9, -1.5e-9, 1e-8, -1e-8})
    for (int line = 11; line <= 18; ++line) columns.push_back(line + off);
  std::sort(columns.begin(), columns.end());
  for (const double lat : {35 + 0.37 / 120, 35 + 3.0 / 120}) {  // inside a mesh row, and on a line
    TJgd2011Shift walker(nullptr);
    for (const double column : columns) {
      const TLatLon p{lat, 135 + column / 80};
      ASSERT_TRUE(AsAFreshObject(walker, p));
    }
  }
}

// The geocentric round trip on each ellipsoid holds far below the tolerance,
// also off the surface, so the translation alone decides the result.
TEST(Geocentric, RoundTripOnBothEllipsoids) {
  for (const TEllipsoid& e : {kBessel1841, kGrs80}) {
    for (const TGeodetic p : {TGeodetic{20.4, 122.9, 0}, TGeodetic{35.69, 139.69, 3776},
                              TGeodetic{45.5, 153.98, -120}}) {
      const TGeodetic back = GeocentricToGeodetic(e, GeodeticToGeocentric(e, p));
      EXPECT_NEAR(back.lat, p.lat, 1e-12);
      EXPECT_NEAR(back.lon, p.lon, 1e-12);
      EXPECT_NEAR(back.h, p.h, 1e-6);
    }
  }
}

}  // namespace
}  // namespace velmora
