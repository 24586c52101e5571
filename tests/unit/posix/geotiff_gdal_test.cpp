// GDAL reads the GeoTIFF raster: the driver, Float32, the size, the lattice
// origin and steps, the Tokyo datum (EPSG:4301) and the no-data value; every
// pixel holds the elevation of the x,y,z output's cell at its place, or no
// data where that output has no cell. Discs: the committed two-sheet disc,
// a generated disc with a sheet missing from its index and sea (-9999)
// cells, and hostile rows (short rows give h = 0, a cut "-9999" gives -9.9).
// On the generated disc the pixels are also GDAL's own reading of the grid
// files (JDEM driver, mosaic through gdalbuildvrt).
//
// Skipped where gdal-bin is missing, unless VELMORA_REQUIRE_GDAL is set (CI).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host/host_file.h"
#include "host/scratch_file.h"
#include "output/elevation_raster.h"
#include "run/conversion.h"
#include "run/messages.h"
#include "support/raster_check.h"
#include "support/run_fixture.h"
#include "support/tiny_disc.h"
#include "tools/sample_disc/sample_disc.h"
#include "unit/posix/gdal_shell.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

using test::Quoted;
using test::Shell;

using test::ReadXyz;
using test::TPixels;

// The raster's pixels as GDAL reads them.
TPixels GdalPixels(const fs::path& raster, const fs::path& folder) {
  const fs::path xyz = folder / "gdal-pixels.xyz";
  EXPECT_TRUE(Shell("gdal_translate -q -of XYZ -co DECIMAL_PRECISION=10 " + Quoted(raster) + " " +
                    Quoted(xyz)));
  return ReadXyz(xyz, ' ');
}

struct TExpectedRaster {
  int westColumn, northRow, width, height;
};

void ExpectGdalInfo(const fs::path& raster, const fs::path& folder, const TExpectedRaster& want) {
  const fs::path info = folder / "gdalinfo.txt";
  ASSERT_TRUE(Shell("gdalinfo " + Quoted(raster) + " > " + Quoted(info) + " 2>&1"));
  const std::string text = test::ReadFile(info);
  char origin[96];
  std::snprintf(origin, sizeof origin, "Origin = (%.15f,%.15f)", want.westColumn / 1600.0,
                want.northRow / 2400.0);
  for (const std::string& expected :
       {std::string("Driver: GTiff/GeoTIFF"),
        "Size is " + std::to_string(want.width) + ", " + std::to_string(want.height),
        std::string(origin), std::string("Pixel Size = (0.000625000000000,-0.000416666666667)"),
        std::string("ID[\"EPSG\",4301]"), std::string("AREA_OR_POINT=Area"),
        std::string("Block=256x256 Type=Float32"), std::string("NoData Value=-9999"),
        std::string("COMPRESSION=DEFLATE"), std::string("PREDICTOR=3")})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " not in:\n" << text;
  EXPECT_EQ(text.find("Warning"), std::string::npos) << text;
  EXPECT_EQ(text.find("ERROR"), std::string::npos) << text;
}

class GeoTiffGdalTest : public ::testing::Test, protected test::TRunFixture {
 protected:
  void SetUp() override { VELMORA_REQUIRE_GDAL_OR_SKIP(); }

  // Runs the disc at `root` over `box` in `format` to out_/out; the run must
  // complete.
  void Run(const std::string& root, const test::TBoxText& box, TOutputFormat format) {
    TRunRequest request = Request(format, box);
    request.dataRoot = root;
    const test::TRunResult run = test::RunOnce(request);
    ASSERT_EQ(run.outcome, TRunOutcome::roCompleted);
    ASSERT_FALSE(run.log.empty());
    ASSERT_EQ(run.log.back(), messages::kRunFinished);
  }
};

// Writes the sample disc of sheets 533901, 533902, 533911 and 533912, then
// takes 533912 out of its index and away: a hole at the north-east corner.
fs::path DiscWithHole(const fs::path& root) {
  sample_disc::WriteSampleDisc(root, {35.34, 35.49, 139.13, 139.37});
  const std::string index = test::ReadFile(root / "zumei.csv");
  const std::size_t at = index.find("533912");
  EXPECT_NE(at, std::string::npos);
  test::WriteFile(root / "zumei.csv", index.substr(0, at) + index.substr(index.find('\n', at) + 1));
  fs::remove(root / "data" / "5339" / "533912.mem");
  return root;
}

// One sheet, 533901, whose row 50 stops inside cell 101, a "-9999" cut to
// "-99" (h -9.9): cells 102 to 200 of that row are missing (h 0).
fs::path DiscWithShortRow(const fs::path& root) {
  const auto cell = [](int row, int column) {
    return row == 50 && column == 101 ? std::string("-9999") : std::to_string(row * 7 + column);
  };
  test::WriteFile(root / "zumei.csv", "533901,a\r\n");
  std::string grid = test::GridFileBytes("533901", cell);
  std::size_t line = 0;
  for (int k = 0; k < 50; ++k) line = grid.find('\n', line) + 1;
  const std::size_t cut = line + 9 + 5 * 100 + 3;
  grid.erase(cut, grid.find('\r', cut) - cut);
  test::WriteFile(root / "data" / "5339" / "533901.mem", grid);
  return root;
}

TEST_F(GeoTiffGdalTest, GdalReadsTheRasterAsTheXyzCells) {
  test::TTempFolder discs;
  const struct {
    const char* why;
    std::string root;
    test::TBoxText box;
    TExpectedRaster raster;
  } cases[] = {
      {"committed two-sheet disc",
       std::string(VELMORA_TEST_DATA) + "/two-sheets",
       {"26.45", "26.452", "127.6225", "127.6275"},
       {204196, 63485, 8, 5}},
      // Clipped to the three sheets' bounding box: 400 x 400, edge tiles padded.
      {"disc with a hole and sea",
       DiscWithHole(discs.path() / "hole").string(),
       {"35", "36", "139", "140"},
       {222600, 85200, 400, 400}},
      {"short row",
       DiscWithShortRow(discs.path() / "short").string(),
       {"35.34", "35.41", "139.13", "139.24"},
       {222608, 84984, 176, 168}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    Run(c.root, c.box, TOutputFormat::ofXyzText);
    Run(c.root, c.box, TOutputFormat::ofGeoTiff);
    const fs::path tif = out_.path() / "out.tif";
    ExpectGdalInfo(tif, out_.path(), c.raster);
    const TPixels cells = ReadXyz(out_.path() / "out.txt", ',');
    const TPixels pixels = GdalPixels(tif, out_.path());
    ASSERT_EQ(pixels.size(),
              static_cast<std::size_t>(c.raster.width) * static_cast<std::size_t>(c.raster.height));
    std::size_t mismatches = 0, noData = 0;
    for (const auto& [place, value] : pixels) {
      const auto cell = cells.find(place);
      const float want = cell == cells.end() ? -9999.0f : cell->second;
      noData += cell == cells.end();
      if (value != want && ++mismatches <= 5)
        ADD_FAILURE() << "pixel at lattice " << place.first << "," << place.second << ": " << value
                      << ", x,y,z gives " << want;
    }
    EXPECT_EQ(pixels.size() - noData, cells.size())
        << "cells of the x,y,z output outside the raster";
    EXPECT_GT(cells.size(), 0u);
  }
  // The hostile row's values reached the raster.
  const TPixels pixels = GdalPixels(out_.path() / "out.tif", out_.path());
  const long row = 85000 - 50;  // grid row 50 of 533901 (north edge 35.4167 N)
  EXPECT_EQ(pixels.at({222600 + 100, row}), -9.9f);
  EXPECT_EQ(pixels.at({222600 + 101, row}), 0.0f);
}

// Where GDAL's JDEM reading and ours agree on the rules (well-formed grid
// files), GDAL's mosaic of the grid files gives every pixel's value: to one
// unit in Float32's last place, as GDAL scales the tenths in single precision
// and the raster holds the double h rounded once.
TEST_F(GeoTiffGdalTest, PixelsAreGdalsMosaicOfTheGrids) {
  const fs::path disc = DiscWithHole(disc_.path());
  Run(disc.string(), {"35.3512", "35.4871", "139.1423", "139.3561"}, TOutputFormat::ofGeoTiff);
  // Where no grid file lies, the mosaic gives -99999.
  std::string build = "gdalbuildvrt -q -vrtnodata -99999 " + Quoted(out_.path() / "mosaic.vrt");
  for (const auto& entry : fs::recursive_directory_iterator(disc / "data"))
    build += " " + Quoted(entry.path());
  ASSERT_TRUE(Shell(build));
  const TPixels gdal = GdalPixels(out_.path() / "mosaic.vrt", out_.path());
  const TPixels ours = GdalPixels(out_.path() / "out.tif", out_.path());
  ASSERT_GT(ours.size(), 10'000u);
  std::size_t mismatches = 0, sea = 0, hole = 0;
  for (const auto& [place, value] : ours) {
    const auto found = gdal.find(place);
    float want = -9999.0f;
    if (found == gdal.end() || found->second == -99999.0f)
      ++hole;
    else if (std::fabs(found->second + 999.9f) < 0.01f)  // JDEM reads "-9999" as -999.9
      ++sea;
    else
      want = found->second;
    const bool agree =
        want == -9999.0f ? value == want : std::fabs(value - want) <= std::fabs(want) * 1.2e-7f;
    if (!agree && ++mismatches <= 5)
      ADD_FAILURE() << "lattice " << place.first << "," << place.second << ": " << value
                    << ", GDAL " << want;
  }
  EXPECT_GT(sea, 0u);
  EXPECT_GT(hole, 0u);
}

// The BigTIFF layout, which a raster takes when it could pass 4 GiB: here
// forced on a one-tile raster narrower than its tile.
TEST_F(GeoTiffGdalTest, GdalReadsTheBigTiffLayout) {
  const fs::path path = out_.path() / "big.tif";
  const auto pixel = [](std::uint32_t row, std::uint32_t column) {
    return static_cast<float>(static_cast<double>((row * 256 + column) % 9973) / 10);
  };
  {
    THostFile file = THostFile::CreateOutput(path.string());
    TScratchFile scratch(path.string());
    TElevationRaster raster(file, scratch, {222600, 85200, 200, 256}, 1);
    for (std::uint32_t row = 0; row < 256; ++row)
      for (std::uint32_t column = 0; column < 200; ++column)
        raster.Put(row, column, pixel(row, column));
    raster.Finish(true);
    file.Close();
  }
  ExpectGdalInfo(path, out_.path(), {222600, 85200, 200, 256});
  EXPECT_TRUE(test::HasOneEntryPerTile(path));
  EXPECT_EQ(test::ReadFile(path).substr(0, 4), std::string("II+\0", 4));
  const TPixels pixels = GdalPixels(path, out_.path());
  ASSERT_EQ(pixels.size(), 200u * 256u);
  for (const auto& [place, value] : pixels) {
    const auto column = static_cast<std::uint32_t>(place.first - 222600);
    const auto row = static_cast<std::uint32_t>(85200 - 1 - place.second);
    ASSERT_EQ(value, pixel(row, column)) << row << "," << column;
  }
}

}  // namespace
}  // namespace velmora
