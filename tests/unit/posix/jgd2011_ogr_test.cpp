// OGR reads the MIF outputs on JGD2011: the coordinate system it reports
// (MapInfo's datum 104, which GDAL reads as WGS 84), and region squares whose
// corners lie where EPSG:15483 moves the lattice corners, shared exactly with
// their neighbours, across the edge of two sheets as well.
//
// Skipped where gdal-bin is missing, unless VELMORA_REQUIRE_GDAL is set (CI).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "datum/tokyo_translation.h"
#include "run/conversion.h"
#include "support/gdal_programs.h"
#include "support/run_fixture.h"
#include "support/tiny_disc.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

const fs::path kDisc = fs::path(VELMORA_TEST_DATA) / "two-sheets";

using test::Quoted;
using test::Shell;

using TVertex = std::pair<double, double>;  // longitude, latitude

// The polygons of a CSV that ogr2ogr wrote with GEOMETRY=AS_WKT, in order.
std::vector<std::vector<TVertex>> Polygons(const std::string& csv) {
  std::vector<std::vector<TVertex>> polygons;
  std::istringstream in(csv);
  for (std::string line; std::getline(in, line);) {
    const auto open = line.find("((");
    if (open == std::string::npos) continue;
    std::string inner = line.substr(open + 2, line.find("))") - open - 2);
    for (char& c : inner)
      if (c == ',') c = '\n';
    std::istringstream vertices(inner);
    std::vector<TVertex> polygon;
    for (TVertex v; vertices >> v.first >> v.second;) polygon.push_back(v);
    polygons.push_back(polygon);
  }
  return polygons;
}

class Jgd2011Ogr : public ::testing::Test, protected test::TRunFixture {
 protected:
  void SetUp() override {
    if (!test::HaveGdalPrograms("ogrinfo ogr2ogr"))
      GTEST_SKIP() << "gdal-bin is not installed (ogrinfo, ogr2ogr)";
  }

  // A run of the two-sheet disc on JGD2011 over the place of the Tokyo
  // rectangle 26.4490-26.4515 N, 127.6205-127.6295 E, whose middle is the
  // sheets' common edge (127.625 E).
  fs::path Convert(TOutputFormat format) const {
    const TLatLon sw = TokyoToJgdByTranslation({26.4490, 127.6205});
    const TLatLon ne = TokyoToJgdByTranslation({26.4515, 127.6295});
    TRunRequest request = Request(format, {std::to_string(sw.lat), std::to_string(ne.lat),
                                           std::to_string(sw.lon), std::to_string(ne.lon)});
    request.dataRoot = kDisc.string();
    request.datum.datum = TDatum::dJgd2011;
    EXPECT_TRUE(test::RunOnce(request).outcome.has_value());
    return out_.path() / "out.mif";
  }
};

TEST_F(Jgd2011Ogr, BothMifOutputsReadAsWgs84) {
  for (const TOutputFormat format : {TOutputFormat::ofPointMif, TOutputFormat::ofRegionMif}) {
    const fs::path mif = Convert(format);
    EXPECT_NE(test::ReadFile(mif).find("CoordSys Earth Projection 1, 104\r\n"), std::string::npos);
    const fs::path summary = out_.path() / "summary.txt";
    ASSERT_TRUE(Shell("ogrinfo -ro -al -so " + Quoted(mif) + " > " + Quoted(summary)));
    EXPECT_NE(test::ReadFile(summary).find("DATUM[\"World Geodetic System 1984\""),
              std::string::npos)
        << test::ReadFile(summary);
  }
}

TEST_F(Jgd2011Ogr, SquaresHaveMovedLatticeCornersSharedWithNeighbours) {
  const fs::path mif = Convert(TOutputFormat::ofRegionMif);
  const fs::path csv = out_.path() / "regions.csv";
  ASSERT_TRUE(Shell("ogr2ogr -f CSV -lco GEOMETRY=AS_WKT " + Quoted(csv) + " " + Quoted(mif)));
  const auto polygons = Polygons(test::ReadFile(csv));
  ASSERT_GT(polygons.size(), 50u);

  // Each square by its lattice cell on the Tokyo datum (found from its
  // middle, carried back), corners south-west, south-east, north-east,
  // north-west, then south-west again.
  std::map<std::pair<double, double>, std::vector<TVertex>> byCell;  // whole rows, columns
  long westOfEdge = 0, eastOfEdge = 0;
  for (const auto& polygon : polygons) {
    ASSERT_EQ(polygon.size(), 5u);
    EXPECT_EQ(polygon[0], polygon[4]);
    const TLatLon middle = JgdToTokyoByTranslation(
        {(polygon[0].second + polygon[2].second) / 2, (polygon[0].first + polygon[2].first) / 2});
    const double row = std::floor(middle.lat * 2400);
    const double column = std::floor(middle.lon * 1600);
    (column < 127.625 * 1600 ? westOfEdge : eastOfEdge)++;
    const double corners[4][2] = {
        {row, column}, {row, column + 1}, {row + 1, column + 1}, {row + 1, column}};
    for (std::size_t k = 0; k < 4; ++k) {
      const TLatLon moved =
          TokyoToJgdByTranslation({corners[k][0] / 2400.0, corners[k][1] / 1600.0});
      EXPECT_NEAR(polygon[k].first, moved.lon, 0.5e-7 + 1e-9) << k;
      EXPECT_NEAR(polygon[k].second, moved.lat, 0.5e-7 + 1e-9) << k;
    }
    EXPECT_TRUE(byCell.emplace(std::pair{row, column}, polygon).second);
  }
  EXPECT_GT(westOfEdge, 0);
  EXPECT_GT(eastOfEdge, 0);

  // No slivers: a square's east side is its east neighbour's west side, its
  // north side its north neighbour's south side, to the last digit OGR reads.
  std::size_t shared = 0;
  for (const auto& [cell, polygon] : byCell) {
    const auto east = byCell.find({cell.first, cell.second + 1});
    if (east != byCell.end()) {
      EXPECT_EQ(polygon[1], east->second[0]);
      EXPECT_EQ(polygon[2], east->second[3]);
      ++shared;
    }
    const auto north = byCell.find({cell.first + 1, cell.second});
    if (north != byCell.end()) {
      EXPECT_EQ(polygon[3], north->second[0]);
      EXPECT_EQ(polygon[2], north->second[1]);
      ++shared;
    }
  }
  EXPECT_GT(shared, polygons.size());
}

}  // namespace
}  // namespace velmora
