// The GeoTIFF as a Cloud Optimized GeoTIFF, checked by GDAL and by reading
// its structure: GDAL's validator finds no error and no warning (classic
// and BigTIFF, one image and several levels); the directories come first
// and the tiles after them, the smallest overview's first, each image's
// tiles in row-major order, its empty tiles all one tile; every overview
// level is GDAL's own "average"
// of the level above it (even and odd sizes); GDAL's metadata gives the
// band's name, unit and statistics; and tiles with no valid pixel are all
// one tile's bytes.
//
// Skipped where gdal-bin or python3-gdal (the validator) is missing, unless
// VELMORA_REQUIRE_GDAL is set (CI).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "host/host_file.h"
#include "host/scratch_file.h"
#include "output/elevation_raster.h"
#include "output/overview_pyramid.h"
#include "run/conversion.h"
#include "run/messages.h"
#include "support/run_fixture.h"
#include "support/tiff_reading.h"
#include "support/tiny_disc.h"
#include "tools/sample_disc/sample_disc.h"
#include "unit/posix/gdal_shell.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::Quoted;
using test::Shell;

// One image of a TIFF as its directory gives it.
struct TImageLayout {
  std::uint64_t directory = 0;     // where its directory starts
  std::uint64_t directoryEnd = 0;  // past its entries (values may follow)
  std::uint32_t width = 0, height = 0, subfileType = 0;
  std::vector<std::uint64_t> offsets, sizes;
};

// Every directory of a little-endian TIFF or BigTIFF, in file order.
std::vector<TImageLayout> ReadLayout(const std::string& bytes, bool& big) {
  using namespace test::tiff_tags;
  const auto directories = test::ReadTiffDirectories(bytes);
  EXPECT_TRUE(directories.has_value());
  std::vector<TImageLayout> images;
  for (const test::TTiffDirectory& d : directories.value_or(std::vector<test::TTiffDirectory>{})) {
    big = d.bigTiff;
    const auto values = [&](std::uint16_t tag) {
      const auto found = d.fields.find(tag);
      return found == d.fields.end() ? std::vector<std::uint64_t>{} : found->second.values;
    };
    images.push_back({d.offset, d.end, static_cast<std::uint32_t>(d.Value(kImageWidth)),
                      static_cast<std::uint32_t>(d.Value(kImageLength)),
                      static_cast<std::uint32_t>(d.Value(kNewSubfileType)), values(kTileOffsets),
                      values(kTileByteCounts)});
  }
  return images;
}

std::uint64_t TilesOf(std::uint32_t pixels) { return (pixels + 255) / 256; }

// Where an image's tiles lie: `start` to `end`, the image's empty tile
// (when it has one) first, pointed to by every empty tile, then the other
// tiles back to back in row-major order. Gives the number of tiles that
// point to the empty tile.
std::size_t ExpectImageTiles(const TImageLayout& image, std::uint64_t& start, std::uint64_t& end) {
  start = *std::min_element(image.offsets.begin(), image.offsets.end());
  const auto first = static_cast<std::size_t>(
      std::find(image.offsets.begin(), image.offsets.end(), start) - image.offsets.begin());
  const auto shared =
      static_cast<std::size_t>(std::count(image.offsets.begin(), image.offsets.end(), start));
  const bool sharedEmpty = shared > 1 || first != 0;
  std::uint64_t next = sharedEmpty ? start + image.sizes[first] : start;
  for (std::size_t t = 0; t < image.offsets.size(); ++t) {
    if (sharedEmpty && image.offsets[t] == start) continue;
    EXPECT_EQ(image.offsets[t], next) << "tile " << t;
    next += image.sizes[t];
  }
  end = next;
  return sharedEmpty ? shared : 0;
}

// The structure of a COG: the layout the validator does not look at in
// full (it checks each level's first tile only). Gives the number of
// tiles, at every level, that point to their level's empty tile.
std::size_t ExpectCogLayout(const fs::path& tif, bool wantBig) {
  const std::string bytes = test::ReadFile(tif);
  bool big = false;
  const std::vector<TImageLayout> images = ReadLayout(bytes, big);
  EXPECT_EQ(big, wantBig);
  if (images.empty()) {
    ADD_FAILURE() << "no directory";
    return 0;
  }
  EXPECT_EQ(images[0].directory, big ? 16u : 8u);
  // The levels: halved (rounded down) until one fits in a tile.
  const auto sizes = OverviewSizes(images[0].width, images[0].height);
  EXPECT_EQ(images.size(), 1 + sizes.size());
  std::size_t empty = 0;
  std::uint64_t previousStart = bytes.size();
  for (std::size_t i = 0; i < images.size() && i <= sizes.size(); ++i) {
    SCOPED_TRACE("image " + std::to_string(i));
    const TImageLayout& image = images[i];
    if (i > 0) {
      EXPECT_EQ(image.width, sizes[i - 1].first);
      EXPECT_EQ(image.height, sizes[i - 1].second);
      EXPECT_GT(image.directory, images[i - 1].directory);
    }
    EXPECT_EQ(image.subfileType, i == 0 ? 0u : 1u);
    EXPECT_EQ(image.offsets.size(), TilesOf(image.width) * TilesOf(image.height));
    EXPECT_EQ(image.sizes.size(), image.offsets.size());
    std::uint64_t start = 0, end = 0;
    empty += ExpectImageTiles(image, start, end);
    // Each level's tiles right before the next larger one's; the full
    // resolution's last, ending the file; every directory before them all.
    EXPECT_EQ(end, i == 0 ? bytes.size() : previousStart);
    if (i + 1 == images.size()) {
      EXPECT_GE(start, image.directoryEnd);
    }
    previousStart = start;
  }
  return empty;
}

// Runs GDAL's validator (python3-gdal's), with its full check, on `tif`,
// its report into `report`; exit status 2 where no Python here has GDAL's
// bindings.
int RunValidator(const fs::path& tif, const fs::path& report) {
  const std::string run =
      "for p in /usr/bin/python3 python3; do if $p -c 'import osgeo' 2>/dev/null; then "
      "$p -m osgeo_utils.samples.validate_cloud_optimized_geotiff --full-check=yes " +
      Quoted(tif) + " > " + Quoted(report) + " 2>&1; exit $?; fi; done; exit 2";
  const fs::path script = report.parent_path() / "validate.sh";
  test::WriteFile(script, run + "\n");
  const int status = std::system(("sh " + Quoted(script)).c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool HaveValidator(const fs::path& folder) {
  return RunValidator("/nonexistent.tif", folder / "probe.txt") != 2;
}

// GDAL's validator's report on `tif`; it must pass.
std::string Validate(const fs::path& tif, const fs::path& folder) {
  const fs::path report = folder / "validator.txt";
  const int status = RunValidator(tif, report);
  const std::string text = test::ReadFile(report);
  EXPECT_EQ(status, 0) << text;
  return text;
}

void ExpectValid(const fs::path& tif, const fs::path& folder) {
  const std::string text = Validate(tif, folder);
  EXPECT_NE(text.find("is a valid cloud optimized GeoTIFF"), std::string::npos) << text;
  std::string lower = text;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  EXPECT_EQ(lower.find("warning"), std::string::npos) << text;
  EXPECT_EQ(lower.find("error"), std::string::npos) << text;
}

// A Float32 raster as `gdal_translate -of ENVI` writes it: row after row.
std::vector<float> ReadRaw(const fs::path& raw) {
  const std::string bytes = test::ReadFile(raw);
  std::vector<float> pixels(bytes.size() / sizeof(float));
  std::memcpy(pixels.data(), bytes.data(), pixels.size() * sizeof(float));
  return pixels;
}

class CogGdalTest : public ::testing::Test, protected test::TRunFixture {
 protected:
  void SetUp() override {
    VELMORA_REQUIRE_GDAL_OR_SKIP();
    if (!HaveValidator(out_.path())) {
      if (std::getenv("VELMORA_REQUIRE_GDAL") != nullptr)
        FAIL() << "VELMORA_REQUIRE_GDAL is set but no python3 has GDAL's bindings (python3-gdal)";
      GTEST_SKIP() << "python3-gdal is not installed";
    }
  }

  // Runs `root` over `box` to out_/out.tif (or .txt); the run must complete.
  fs::path Run(const fs::path& root, const test::TBoxText& box,
               TOutputFormat format = TOutputFormat::ofGeoTiff) {
    TRunRequest request = Request(format, box);
    request.dataRoot = root.string();
    const test::TRunResult run = test::RunOnce(request);
    EXPECT_EQ(run.outcome, TRunOutcome::roCompleted);
    EXPECT_FALSE(run.log.empty());
    return out_.path() / (format == TOutputFormat::ofGeoTiff ? "out.tif" : "out.txt");
  }

  // Level `level` of `tif` (0: the full resolution) as raw pixels.
  std::vector<float> Level(const fs::path& tif, int level) {
    const fs::path raw = out_.path() / "level.raw";
    const std::string ovr = level == 0 ? "" : " -ovr " + std::to_string(level - 1);
    EXPECT_TRUE(Shell("gdal_translate -q -of ENVI" + ovr + " " + Quoted(tif) + " " + Quoted(raw)));
    return ReadRaw(raw);
  }
};

// The committed two-sheet disc (one tile), the sample disc over nine sheets
// (600 × 600: two overviews) and the same as BigTIFF.
TEST_F(CogGdalTest, ValidatorAndLayout) {
  const fs::path nine = disc_.path() / "nine";
  sample_disc::WriteSampleDisc(nine, {35.34, 35.57, 139.13, 139.49});
  const test::TBoxText all = {"35", "36", "139", "140"};
  {
    SCOPED_TRACE("one tile");
    const fs::path tif = Run(fs::path(VELMORA_TEST_DATA) / "two-sheets",
                             {"26.45", "26.452", "127.6225", "127.6275"});
    ExpectValid(tif, out_.path());
    ExpectCogLayout(tif, false);
  }
  {
    SCOPED_TRACE("nine sheets");
    const fs::path tif = Run(nine, all);
    ExpectValid(tif, out_.path());
    ExpectCogLayout(tif, false);
  }
  {
    SCOPED_TRACE("BigTIFF");
    const fs::path tif = out_.path() / "big.tif";
    {
      THostFile file = THostFile::CreateOutput(tif.string());
      TScratchFile scratch(tif.string());
      TElevationRaster raster(file, scratch, {222600, 85200, 600, 530}, 2);
      for (std::uint32_t row = 0; row < 530; ++row)
        for (std::uint32_t column = (row / 7) % 3; column < 600; column += 2)
          raster.Put(row, column, static_cast<float>(row + column) / 10);
      raster.Finish(true);
      file.Close();
    }
    ExpectValid(tif, out_.path());
    ExpectCogLayout(tif, true);
  }
}

// Each level equals GDAL's average of the level above it at the level's
// size, the level above written out alone (so GDAL sees no overview of it):
// on an even-sized and an odd-sized raster, with no data among the pixels
// (sea cells).
TEST_F(CogGdalTest, OverviewsAreGdalsAverageOfTheLevelAbove) {
  sample_disc::WriteSampleDisc(disc_.path(), {35.34, 35.57, 139.13, 139.49});
  const struct {
    const char* why;
    test::TBoxText box;
    std::uint32_t width, height;
  } cases[] = {
      {"even", {"35", "36", "139", "140"}, 600, 600},
      {"odd: windows of 2.0035 and 2.0038 pixels",
       {"35.3400", "35.5621", "139.1250", "139.4856"},
       577,
       533},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const fs::path tif = Run(disc_.path(), c.box);
    bool big = false;
    const std::vector<TImageLayout> images = ReadLayout(test::ReadFile(tif), big);
    ASSERT_GE(images.size(), 3u);
    ASSERT_EQ(images[0].width, c.width);
    ASSERT_EQ(images[0].height, c.height);
    for (std::size_t k = 1; k < images.size(); ++k) {
      SCOPED_TRACE("level " + std::to_string(k));
      const fs::path above = out_.path() / "above.tif", want = out_.path() / "want.raw";
      const std::string ovr = k == 1 ? "" : " -ovr " + std::to_string(k - 2);
      ASSERT_TRUE(Shell("gdal_translate -q" + ovr + " " + Quoted(tif) + " " + Quoted(above)));
      ASSERT_TRUE(Shell("gdal_translate -q -of ENVI -r average -outsize " +
                        std::to_string(images[k].width) + " " + std::to_string(images[k].height) +
                        " " + Quoted(above) + " " + Quoted(want)));
      const std::vector<float> gdal = ReadRaw(want);
      const std::vector<float> ours = Level(tif, static_cast<int>(k));
      ASSERT_EQ(ours.size(), std::size_t{images[k].width} * images[k].height);
      ASSERT_EQ(gdal.size(), ours.size());
      std::size_t valid = 0, mismatches = 0;
      for (std::size_t p = 0; p < ours.size(); ++p) {
        valid += gdal[p] != -9999.0f;
        const bool agree = gdal[p] == -9999.0f
                               ? ours[p] == -9999.0f
                               : std::fabs(ours[p] - gdal[p]) <= std::fabs(gdal[p]) * 1.2e-7f;
        if (!agree && ++mismatches <= 5)
          ADD_FAILURE() << "pixel " << p << ": " << ours[p] << ", GDAL " << gdal[p];
      }
      EXPECT_GT(valid, 0u);
      EXPECT_LT(valid, ours.size());
    }
  }
}

// GDAL's metadata: the band's name and unit, the heights' reference, and
// statistics equal to those of the full resolution's pixels.
TEST_F(CogGdalTest, MetadataGivesNameUnitAndStatistics) {
  sample_disc::WriteSampleDisc(disc_.path(), {35.34, 35.49, 139.13, 139.37});
  const fs::path tif = Run(disc_.path(), {"35", "36", "139", "140"});
  const fs::path info = out_.path() / "gdalinfo.txt";
  ASSERT_TRUE(Shell("gdalinfo " + Quoted(tif) + " > " + Quoted(info) + " 2>&1"));
  const std::string text = test::ReadFile(info);
  for (const char* expected :
       {"Description = elevation", "Unit Type: metre", "VERTICAL_DATUM=Tokyo Bay mean sea level"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " not in:\n" << text;

  const std::vector<float> pixels = Level(tif, 0);
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  double low = kInfinity, high = -kInfinity, sum = 0, squares = 0, valid = 0;
  for (const float p : pixels) {
    if (p == -9999.0f) continue;
    const auto v = static_cast<double>(p);
    low = std::min(low, v);
    high = std::max(high, v);
    sum += v;
    squares += v * v;
    ++valid;
  }
  ASSERT_GT(valid, 0);
  ASSERT_LT(valid, static_cast<double>(pixels.size()));  // sea cells: some no data
  const double mean = sum / valid;
  const struct {
    const char* item;
    double want;
  } items[] = {
      {"STATISTICS_MINIMUM=", low},
      {"STATISTICS_MAXIMUM=", high},
      {"STATISTICS_MEAN=", mean},
      {"STATISTICS_STDDEV=", std::sqrt(squares / valid - mean * mean)},
      {"STATISTICS_VALID_PERCENT=", 100 * valid / static_cast<double>(pixels.size())},
  };
  for (const auto& item : items) {
    const std::size_t at = text.find(item.item);
    ASSERT_NE(at, std::string::npos) << item.item << " not in:\n" << text;
    const double got = std::stod(text.substr(at + std::strlen(item.item)));
    EXPECT_NEAR(got, item.want, std::fabs(item.want) * 1e-9) << item.item;
  }
}

// All of Japan over a sparse disc (two sheets 1.5° apart): the raster spans
// the block between them, almost every tile empty. Every empty tile of a
// level is the level's one empty tile, so the file is little more than the
// two sheets' tiles; and its pixels are the x,y,z output's cells, on the
// disc's own datum.
TEST_F(CogGdalTest, EmptyTilesAreOneTileReused) {
  const auto cell = [](int row, int column) { return std::to_string(row * 10 + column); };
  test::WriteDisc(disc_.path(), {"392754,south-west", "412777,north-east"}, cell);
  const test::TBoxText japan = {"26", "46", "122", "154"};
  const fs::path tif = Run(disc_.path(), japan);
  ExpectValid(tif, out_.path());
  const std::size_t empty = ExpectCogLayout(tif, false);

  bool big = false;
  const std::vector<TImageLayout> images = ReadLayout(test::ReadFile(tif), big);
  ASSERT_EQ(images[0].width, 800u);    // 127.5-128.0 E
  ASSERT_EQ(images[0].height, 3800u);  // 26.4167-28.0 N
  std::size_t tiles = 0;
  for (const TImageLayout& image : images) tiles += image.offsets.size();
  // A sheet (200 × 200) touches at most 4 tiles of a level: every other
  // tile is the level's one empty tile.
  EXPECT_GT(tiles, 80u);
  EXPECT_GE(empty, tiles - 2 * 4 * images.size());

  const test::TPixels cells =
      test::ReadXyz(Run(disc_.path(), japan, TOutputFormat::ofXyzText), ',');
  const std::vector<float> pixels = Level(tif, 0);
  ASSERT_EQ(pixels.size(), 800u * 3800u);
  const long west = 127 * 1600 + 800, north = 28 * 2400;
  std::size_t valid = 0;
  for (std::size_t p = 0; p < pixels.size(); ++p) {
    const long column = west + static_cast<long>(p % 800);
    const long row = north - 1 - static_cast<long>(p / 800);
    const auto found = cells.find({column, row});
    const float want = found == cells.end() ? -9999.0f : found->second;
    valid += found != cells.end();
    ASSERT_EQ(pixels[p], want) << "lattice " << column << "," << row;
  }
  EXPECT_EQ(valid, cells.size());
  EXPECT_EQ(cells.size(), 2u * 200 * 200);
}

}  // namespace
}  // namespace velmora
