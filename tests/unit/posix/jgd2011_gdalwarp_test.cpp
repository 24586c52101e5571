// The GeoTIFF on JGD2011 against gdalwarp applied to our own Tokyo-datum
// raster with EPSG:15483's pipeline pinned (`-ct`): within 1e-3 m wherever
// both have a value (bilinear), exactly with nearest; GeoKeys EPSG:6668; the
// edge rule leaves no data where a neighbour is missing, where GDAL
// re-weights; and the lattice origin on whole steps of JGD2011.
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

#include "run/conversion.h"
#include "support/gdal_programs.h"
#include "support/run_fixture.h"
#include "support/tiny_disc.h"
#include "tools/sample_disc/sample_disc.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPipeline =
    "+proj=pipeline +step +proj=axisswap +order=2,1 +step +proj=unitconvert +xy_in=deg "
    "+xy_out=rad +step +proj=push +v_3 +step +proj=cart +ellps=bessel +step +proj=helmert "
    "+x=-146.414 +y=507.337 +z=680.507 +step +inv +proj=cart +ellps=GRS80 +step +proj=pop +v_3 "
    "+step +proj=unitconvert +xy_in=rad +xy_out=deg +step +proj=axisswap +order=2,1";

using test::Quoted;
using test::Shell;

// Pixels by lattice place (column, row of the pixel's centre), no data left out.
using TPixels = std::map<std::pair<long, long>, double>;

TPixels Pixels(const fs::path& raster, const fs::path& folder) {
  const fs::path xyz = folder / (raster.stem().string() + ".xyz");
  EXPECT_TRUE(Shell("gdal_translate -q -of XYZ -co DECIMAL_PRECISION=10 " + Quoted(raster) + " " +
                    Quoted(xyz)));
  TPixels pixels;
  std::istringstream in(test::ReadFile(xyz));
  for (double x = 0, y = 0, z = 0; in >> x >> y >> z;)
    if (z != -9999)
      pixels[{std::lround(std::floor(x * 1600)), std::lround(std::floor(y * 2400))}] = z;
  return pixels;
}

class Jgd2011Gdalwarp : public ::testing::Test, protected test::TRunFixture {
 protected:
  void SetUp() override {
    if (!test::HaveGdalPrograms("gdalwarp gdal_translate gdalinfo"))
      GTEST_SKIP() << "gdal-bin is not installed (gdalwarp, gdal_translate, gdalinfo)";
    sample_disc::WriteSampleDisc(disc_.path(), {26.40, 26.50, 127.70, 127.85});
  }

  fs::path Raster(const char* name, TDatum datum, TResampling resampling,
                  const test::TBoxText& box) const {
    TRunRequest request = Request(TOutputFormat::ofGeoTiff, box);
    request.baseName = (out_.path() / name).string();
    request.datum.datum = datum;
    request.datum.resampling = resampling;
    EXPECT_EQ(test::RunOnce(request).outcome, TRunOutcome::roCompleted);
    return out_.path() / (std::string(name) + ".tif");
  }
};

TEST_F(Jgd2011Gdalwarp, AgreesWithGdalwarpOnOurTokyoRaster) {
  // Every cell of the disc, so that gdalwarp sees every cell we sample.
  const fs::path tokyo =
      Raster("tokyo", TDatum::dTokyo, TResampling::rsBilinear, {"26.3", "26.6", "127.6", "127.9"});
  // A rectangle on JGD2011 that reaches past the disc's east edge
  // (127.875° on the Tokyo datum), where the edge rule shows.
  const test::TBoxText box{"26.41", "26.49", "127.71", "127.88"};
  for (const auto& [resampling, gdalName] : {std::pair{TResampling::rsBilinear, "bilinear"},
                                             std::pair{TResampling::rsNearest, "near"}}) {
    SCOPED_TRACE(gdalName);
    const fs::path ours = Raster(gdalName, TDatum::dJgd2011, resampling, box);
    const fs::path gdal = out_.path() / (std::string("gdal-") + gdalName + ".tif");
    ASSERT_TRUE(Shell(std::string("gdalwarp -q -ct '") + kPipeline + "' -t_srs EPSG:6668 -r " +
                      gdalName + " -et 0 -tr 0.000625 0.000416666666667 -tap -srcnodata -9999 " +
                      Quoted(tokyo) + " " + Quoted(gdal)));
    const TPixels mine = Pixels(ours, out_.path());
    const TPixels theirs = Pixels(gdal, out_.path());
    std::size_t compared = 0, onlyGdal = 0;
    double worst = 0;
    for (const auto& [place, value] : mine) {
      const auto found = theirs.find(place);
      ASSERT_NE(found, theirs.end()) << "a value where gdalwarp has none";
      const double apart = std::fabs(value - found->second);
      if (resampling == TResampling::rsNearest) {
        EXPECT_EQ(value, found->second);
      } else {
        EXPECT_LE(apart, 1e-3);
      }
      worst = std::max(worst, apart);
      ++compared;
    }
    // gdalwarp's pixels that we leave empty: its re-weighting at the edge of
    // the data (bilinear), or outside our rectangle.
    for (const auto& [place, value] : theirs) {
      const double x = (static_cast<double>(place.first) + 0.5) / 1600;
      const double y = (static_cast<double>(place.second) + 0.5) / 2400;
      if (!mine.contains(place) && x >= 127.71 && x < 127.88 && y >= 26.41 && y <= 26.49)
        ++onlyGdal;
    }
    EXPECT_GT(compared, 10000u);
    if (resampling == TResampling::rsNearest) {
      EXPECT_EQ(onlyGdal, 0u);
    }
    std::printf(
        "%s: %zu pixels compared with gdalwarp, largest difference %.3g m; %zu pixels "
        "gdalwarp fills that we leave empty\n",
        gdalName, compared, worst, onlyGdal);
  }
}

TEST_F(Jgd2011Gdalwarp, KeysAndLatticeOnJgd2011) {
  const fs::path ours = Raster("keys", TDatum::dJgd2011, TResampling::rsBilinear,
                               {"26.41", "26.49", "127.71", "127.84"});
  const fs::path info = out_.path() / "info.txt";
  ASSERT_TRUE(Shell("gdalinfo " + Quoted(ours) + " > " + Quoted(info)));
  const std::string text = test::ReadFile(info);
  EXPECT_NE(text.find("ID[\"EPSG\",6668]]"), std::string::npos) << text;
  // The origin on whole steps: the first pixel centre at or east of 127.71
  // and the last at or below 26.49.
  EXPECT_NE(text.find("Origin = (127.709999999999994,26.489999999999998)"), std::string::npos)
      << text;
  EXPECT_NE(text.find("NoData Value=-9999"), std::string::npos);
}

}  // namespace
}  // namespace velmora
