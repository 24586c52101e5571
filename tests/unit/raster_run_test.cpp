// The GeoTIFF run's files: it writes BASE.tif whole or not at all. A refused
// output, a failed run or a rectangle without cells leaves neither a raster
// nor its temporary file, and an earlier BASE.tif as it was; the bytes do
// not depend on the run, the thread count or a sheet listed twice. (GDAL
// reads the raster's pixels: posix/geotiff_gdal_test.cpp.)
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "host/file_ops.h"
#include "host/host_file.h"
#include "output/geotiff_fields.h"
#include "output/tile_deflater.h"
#include "run/conversion.h"
#include "run/messages.h"
#include "run/run_failure.h"
#include "support/raster_check.h"
#include "support/run_fixture.h"
#include "support/tiny_disc.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

std::string Cell(int row, int column) { return std::to_string(row * 10 + column); }

constexpr fs::perms kWritePerms =
    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

const test::TBoxText kBox = {"26.42", "26.49", "127.51", "127.7"};

class RasterRunTest : public ::testing::Test, protected test::TRunFixture {
 protected:
  // Sheets 392754 and 392755 (26.4167-26.5 N, 127.5-127.75 E).
  void SetUp() override { test::WriteDisc(disc_.path(), {"392754,a", "392755,b"}, Cell); }

  TRunRequest Request(TOutputFormat format = TOutputFormat::ofGeoTiff) const {
    return TRunFixture::Request(format, kBox);
  }
  fs::path Tif() const { return out_.path() / "out.tif"; }
  // A new file left beside BASE.tif (named "~..." as the temporary files
  // are), or a path that does not exist.
  fs::path Tmp() const {
    for (const auto& entry : fs::directory_iterator(out_.path()))
      if (entry.path().filename().string().front() == '~') return entry.path();
    return out_.path() / "out.tif.tmp";
  }
  // The names in the output folder: the scratch file of the tiles never
  // stays behind.
  std::vector<std::string> OutputFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(out_.path()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// A state of the output that keeps it from being written, and its undoing.
struct TRefusal {
  const char* name;
  void (*prepare)(const fs::path&);
  void (*undo)(const fs::path&);
};

const TRefusal kRefusals[] = {
    {"ReadOnly",
     [](const fs::path& p) {
       test::WriteFile(p, "earlier");
       fs::permissions(p, kWritePerms, fs::perm_options::remove);
     },
     [](const fs::path& p) { fs::permissions(p, fs::perms::owner_write, fs::perm_options::add); }},
    {"Folder", [](const fs::path& p) { fs::create_directory(p); }, [](const fs::path&) {}},
};

void PrintTo(const TRefusal& refusal, std::ostream* out) { *out << refusal.name; }

class RasterRefusedOutputTest : public RasterRunTest,
                                public ::testing::WithParamInterface<TRefusal> {};

// Whatever keeps an output from being written keeps BASE.tif from being
// replaced, with the failure the x,y,z output gets in the same state, before
// any file of the disc is read; the earlier BASE.tif is left as it was.
TEST_P(RasterRefusedOutputTest, IsLeftAsItWas) {
  const TRefusal& c = GetParam();
  const fs::path txt = out_.path() / "out.txt";
  c.prepare(txt);
  const std::optional<ERunFailure> xyz = test::RunOnce(Request(TOutputFormat::ofXyzText)).failure;
  c.undo(txt);
  fs::remove_all(txt);
  if (!xyz) GTEST_SKIP() << "this system lets the x,y,z output be written (Wine run as root)";

  c.prepare(Tif());
  const test::TRunResult tif = test::RunOnce(Request());
  c.undo(Tif());
  ASSERT_TRUE(tif.failure.has_value());
  EXPECT_EQ(tif.failure->code(), xyz->code());
  EXPECT_EQ(tif.failure->message(), xyz->message());
  EXPECT_TRUE(tif.log.empty());
  EXPECT_FALSE(fs::exists(Tmp()));
  if (fs::is_regular_file(Tif())) {
    EXPECT_EQ(test::ReadFile(Tif()), "earlier");
  }
}

INSTANTIATE_TEST_SUITE_P(States, RasterRefusedOutputTest, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<TRefusal>& state) {
                           return std::string(state.param.name);
                         });

// A BASE.tif that another program is writing: the run fails as an x,y,z run
// fails on a held out.txt, and the bytes stay.
TEST_F(RasterRunTest, HeldOutputIsLeftAsItWas) {
  std::optional<ERunFailure> xyz;
  {
    THostFile held = THostFile::CreateOutput((out_.path() / "out.txt").string());
    xyz = test::RunOnce(Request(TOutputFormat::ofXyzText)).failure;
  }
  ASSERT_TRUE(xyz.has_value());
  THostFile held = THostFile::CreateOutput(Tif().string());
  held.Write("earlier", 7);
  const test::TRunResult tif = test::RunOnce(Request());
  ASSERT_TRUE(tif.failure.has_value());
  EXPECT_EQ(tif.failure->code(), xyz->code());
  EXPECT_EQ(tif.failure->message(), xyz->message());
  EXPECT_TRUE(tif.log.empty());
  EXPECT_FALSE(fs::exists(Tmp()));
  held.Close();
  EXPECT_EQ(test::ReadFile(Tif()), "earlier");
}

// A run that fails after sheets were read (a value too large to hold in the
// second sheet) leaves no file behind, and an earlier raster unchanged.
TEST_F(RasterRunTest, FailedRunLeavesNoFile) {
  test::WriteDisc(disc_.path(), {"392754,a", "392755,b"}, [](int row, int column) {
    return row == 100 && column == 7 ? std::string("9e99") : Cell(row, column);
  });
  for (const bool earlier : {false, true}) {
    SCOPED_TRACE(earlier ? "over an earlier raster" : "no earlier raster");
    if (earlier) test::WriteFile(Tif(), "earlier");
    const std::optional<ERunFailure> failure = test::RunOnce(Request()).failure;
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->message(), messages::kFloatOverflow);
    EXPECT_EQ(OutputFiles(),
              earlier ? std::vector<std::string>{"out.tif"} : std::vector<std::string>{});
    if (earlier)
      EXPECT_EQ(test::ReadFile(Tif()), "earlier");
    else
      EXPECT_FALSE(fs::exists(Tif()));
  }
}

// No cell in the rectangle: no raster, one line that says so, a completed
// run. Sheets that touch it are still read and logged.
TEST_F(RasterRunTest, NoCellNoRaster) {
  const struct {
    const char* why;
    const char* west;
    const char* east;
    std::vector<std::string> sheets;
  } cases[] = {
      {"no sheet touches it", "128.0", "128.1", {}},
      {"sheets touch it, no centre lies in it", "127.6", "127.6", {"392754,a"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    TRunRequest request = Request();
    request.X_min = c.west;
    request.X_max = c.east;
    const test::TRunResult r = test::RunOnce(request);
    ASSERT_FALSE(r.failure.has_value());
    std::vector<std::string> expected = {disc_.str() + "\\zumei.csv"};
    expected.insert(expected.end(), c.sheets.begin(), c.sheets.end());
    expected.emplace_back(messages::kNoRasterCells);
    expected.emplace_back(messages::kRunFinished);
    EXPECT_EQ(r.log, expected);
    EXPECT_FALSE(fs::exists(Tif()));
    EXPECT_FALSE(fs::exists(Tmp()));
  }
}

// File operations of the host, the `failAt`-th of the calls that write,
// flush, place, rename or close a file failing (0: none); counts them until
// the raster has its name, after which nothing can fail the run.
class TFailingWrites final : public TFileOps {
 public:
  explicit TFailingWrites(int failAt) : failAt_(failAt) {}
  static constexpr TFileError kError{TFileCause::kOther, 9999};

  TFileResult<TFileHandle> CreateWrite(const fs::path& path) override {
    if (Fails()) return kError;
    return TFileOps::CreateWrite(path);
  }
  TFileResult<std::size_t> Write(TFileHandle file, const char* data, std::size_t size) override {
    if (Fails()) return kError;
    return TFileOps::Write(file, data, size);
  }
  TFileResult<std::size_t> WriteAt(TFileHandle file, std::uint64_t offset, const char* data,
                                   std::size_t size) override {
    if (Fails()) return kError;
    return TFileOps::WriteAt(file, offset, data, size);
  }
  std::optional<TFileError> Rename(const fs::path& from, const fs::path& to) override {
    if (Fails()) return kError;
    return TFileOps::Rename(from, to);
  }
  std::optional<TFileError> Flush(TFileHandle file) override {
    if (Fails()) return kError;
    return TFileOps::Flush(file);
  }
  std::optional<TFileError> Place(TFileHandle file, const fs::path& from, const fs::path& to,
                                  std::optional<TFileHandle> replacing) override {
    if (Fails()) return kError;
    const std::optional<TFileError> error = TFileOps::Place(file, from, to, replacing);
    placed_ = placed_ || (!error && to.filename() == "out.tif");
    return error;
  }
  std::optional<TFileError> Close(TFileHandle file) override {
    const std::optional<TFileError> closed = TFileOps::Close(file);
    if (Fails()) return kError;
    return closed;
  }
  int calls() const { return calls_; }

 private:
  bool Fails() { return !placed_ && ++calls_ == failAt_; }
  int failAt_;
  int calls_ = 0;
  bool placed_ = false;
};

// A write, the directory's placing, the flush, the rename or a close that
// fails (a full disk, a device error) ends the run with its failure, leaves
// no temporary file, and the earlier raster as it was or, where there was
// none, no raster (not the empty one the run held the name with).
TEST_F(RasterRunTest, EveryFailingWriteLeavesTheEarlierRaster) {
  TFailingWrites counter(0);
  {
    TScopedFileOps scoped(counter);
    ASSERT_FALSE(test::RunOnce(Request()).failure.has_value());
  }
  ASSERT_GT(counter.calls(), 5);
  for (const bool earlier : {true, false}) {
    for (int failAt = 1; failAt <= counter.calls(); ++failAt) {
      SCOPED_TRACE((earlier ? "earlier raster, call " : "no raster, call ") +
                   std::to_string(failAt));
      fs::remove(Tif());
      if (earlier) test::WriteFile(Tif(), "earlier");
      TFailingWrites ops(failAt);
      std::optional<ERunFailure> failure;
      {
        TScopedFileOps scoped(ops);
        failure = test::RunOnce(Request()).failure;
      }
      ASSERT_TRUE(failure.has_value());
      EXPECT_EQ(failure->code(), 9999);
      if (earlier) {
        EXPECT_EQ(OutputFiles(), std::vector<std::string>{"out.tif"});
        EXPECT_EQ(test::ReadFile(Tif()), "earlier");
      } else {
        EXPECT_EQ(OutputFiles(), std::vector<std::string>{});
      }
    }
  }
}

// The same request gives the same bytes every time; a sheet listed twice is
// read once and changes nothing.
TEST_F(RasterRunTest, SameBytesEveryRun) {
  const test::TRunResult once = test::RunOnce(Request());
  ASSERT_FALSE(once.failure.has_value());
  const std::string first = test::ReadFile(Tif());
  ASSERT_GT(first.size(), 8u);
  EXPECT_EQ(OutputFiles(), std::vector<std::string>{"out.tif"});
  EXPECT_EQ(once.log.size(), 4u);
  ASSERT_FALSE(test::RunOnce(Request()).failure.has_value());
  EXPECT_TRUE(test::ReadFile(Tif()) == first);

  test::WriteDisc(disc_.path(), {"392755,b", "392754,a", "392755,b"}, Cell);
  const test::TRunResult repeated = test::RunOnce(Request());
  ASSERT_FALSE(repeated.failure.has_value());
  EXPECT_TRUE(test::ReadFile(Tif()) == first);
  const std::vector<std::string> expected = {disc_.str() + "\\zumei.csv", "392754,a", "392755,b",
                                             std::string(messages::kRunFinished)};
  EXPECT_EQ(repeated.log, expected);
}

// A sheet that touches the rectangle but keeps no cell, far south of the
// kept ones, writes no band past the image: TileOffsets and TileByteCounts
// hold one entry per tile. Each sheet here lies three to four bands below
// the 200 x 160 image of sheet 533805's kept cells.
TEST_F(RasterRunTest, NoTilePastTheImage) {
  const struct {
    const char* why;
    test::TBoxText box;
    std::vector<std::string> index;
  } cases[] = {
      {"on the east bound", {"34.9", "35.4", "138.6", "138.75"}, {"533805,a", "523846,b"}},
      {"on the west bound", {"34.9", "35.4", "138.625", "138.8"}, {"533805,a", "523844,b"}},
      {"on the south bound", {"35", "35.4", "138.6", "138.75"}, {"533805,a", "523835,b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    test::WriteDisc(disc_.path(), c.index, Cell);
    const test::TRunResult r = test::RunOnce(TRunFixture::Request(TOutputFormat::ofGeoTiff, c.box));
    ASSERT_FALSE(r.failure.has_value());
    EXPECT_EQ(r.log.size(), 4u);
    EXPECT_TRUE(test::HasOneEntryPerTile(Tif()));
    const auto tiff = test::ReadTiffDirectory(test::ReadFile(Tif()));
    ASSERT_TRUE(tiff.has_value());
    EXPECT_EQ(tiff->Value(test::tiff_tags::kImageWidth), 200u);
    EXPECT_EQ(tiff->Value(test::tiff_tags::kImageLength), 160u);
  }
}

}  // namespace
}  // namespace velmora
