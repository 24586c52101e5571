// A thousand runs in one process with one run log, completed and failed in
// turn, in every format: nothing carries over from one run to the next, so
// the heap in use and the open descriptors stay flat, and every completed run
// writes the same files as the first. The raster runs start compression
// threads (their rectangle spans two tiles), create and delete or rename a
// new file of their own, and register it for the interrupt cleanup.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run/conversion.h"
#include "run/messages.h"
#include "run/run_failure.h"
#include "support/failing_file_ops.h"
#include "support/heap_in_use.h"
#include "support/raster_check.h"
#include "support/tiny_disc.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// A log that keeps only what the test checks, so that it does not grow itself.
class TCountingLog : public TRunLog {
 public:
  void Add(std::string_view line) override {
    ++lines;
    last.assign(line);
  }
  std::size_t lines = 0;
  std::string last;
};

std::string Cell(int row, int column) { return std::to_string(row * 10 + column); }

struct RunKind {
  const char* why;
  std::function<void(TRunRequest&)> arrange;
  std::size_t logLines;  // lines the run appends
  int code;
};

// A format's runs: the output compared, the lines of a completed run, and
// its failing run.
struct FormatRuns {
  TOutputFormat format;
  const char* output;
  std::size_t completedLines;
  RunKind failure;
};

TEST(ManyRuns, MemoryAndDescriptorsStayFlat) {
  test::TTempFolder disc, out;
  test::WriteDisc(disc.path(), {"392754,a", "392755,b"}, Cell);
  const fs::path overflowDisc = disc.path() / "overflow";
  test::WriteDisc(overflowDisc, {"392754,a"}, [](int row, int column) {
    return row == 3 && column == 3 ? std::string("9e99") : Cell(row, column);
  });
  const fs::path noGridDisc = disc.path() / "no-grid";
  test::WriteFile(noGridDisc / "zumei.csv", "392754,a\r\n");
  fs::create_directories(noGridDisc / "data" / "3927");

  TRunRequest base;
  base.dataRoot = disc.str();
  base.baseName = (out.path() / "out").string();
  base.Y_min = "26.495";
  base.Y_max = "26.5";
  base.X_min = "127.5";
  base.X_max = "127.51";
  // The raster spans 392754 and 392755: 320 pixels, two tiles, so that its
  // runs start compression threads.
  const auto twoTiles = [](TRunRequest& r) { r.X_max = "127.7"; };
  const std::vector<FormatRuns> formats = {
      {TOutputFormat::ofGeoTiff,
       "out.tif",
       4,
       {"overflowing cell", [&](TRunRequest& r) { r.dataRoot = overflowDisc.string(); }, 1, 0}},
      {TOutputFormat::ofPointMif,
       "out.mif",
       3,
       {"missing grid file", [&](TRunRequest& r) { r.dataRoot = noGridDisc.string(); }, 1, 2}},
      {TOutputFormat::ofRegionMif,
       "out.mif",
       3,
       {"missing output folder", [&](TRunRequest& r) { r.baseName += "/no/such"; }, 0, 3}},
      {TOutputFormat::ofXyzText,
       "out.txt",
       3,
       {"overflowing cell", [&](TRunRequest& r) { r.dataRoot = overflowDisc.string(); }, 1, 0}},
  };

  TCountingLog log;
  std::size_t expectedLines = 0;
  std::vector<std::string> firstOutputs(formats.size());
  std::size_t heapAfterWarmUp = 0, descriptorsAfterWarmUp = 0;
  constexpr int kRuns = 1000, kWarmUp = 104;  // 125 and 13 cycles of the eight kinds of run
  for (int i = 0; i < kRuns; ++i) {
    if (i == kWarmUp) {
      heapAfterWarmUp = test::HeapInUse();
      descriptorsAfterWarmUp = test::ProcessOpenDescriptors();
    }
    const std::size_t f = static_cast<std::size_t>(i / 2) % formats.size();
    const FormatRuns& runs = formats[f];
    TRunRequest request = base;
    request.format = runs.format;
    if (runs.format == TOutputFormat::ofGeoTiff) twoTiles(request);
    const bool fails = i % 2 == 1;
    if (fails) runs.failure.arrange(request);
    SCOPED_TRACE("run " + std::to_string(i) + (fails ? std::string(": ") + runs.failure.why : ""));
    try {
      RunConversion(request, log);
      ASSERT_FALSE(fails);
      expectedLines += runs.completedLines;
      ASSERT_EQ(log.last, messages::kRunFinished);
      const std::string written = test::ReadFile(out.path() / runs.output);
      if (firstOutputs[f].empty()) {
        firstOutputs[f] = written;
        if (runs.format == TOutputFormat::ofGeoTiff) {
          EXPECT_TRUE(test::HasOneEntryPerTile(out.path() / runs.output));
        }
      }
      ASSERT_TRUE(written == firstOutputs[f]);
    } catch (const ERunFailure& failure) {
      ASSERT_TRUE(fails);
      expectedLines += runs.failure.logLines;
      ASSERT_EQ(failure.code(), runs.failure.code);
    }
    ASSERT_EQ(log.lines, expectedLines);
  }
  EXPECT_EQ(test::ProcessOpenDescriptors(), descriptorsAfterWarmUp);
  // A little slack for the allocator's own bookkeeping; any one output block
  // or line left behind per run would be hundreds of kilobytes by now.
  EXPECT_LT(test::HeapInUse(), heapAfterWarmUp + 16 * 1024)
      << "heap in use grew from " << heapAfterWarmUp << " to " << test::HeapInUse() << " bytes";
}

}  // namespace
}  // namespace velmora
