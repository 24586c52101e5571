// Whole runs in process: the order of log lines, the files made, and how each
// kind of failure ends a run.
#include "run/conversion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "host/cp932.h"
#include "host/host_file.h"
#include "support/line_log.h"
#include "support/run_fixture.h"
#include "support/tiny_disc.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

using test::TLineLog;

const std::string kShuri = "392754,\x8e\xf1\x97\xa2";  // 392754,首里
const std::string kEast = "392755,\x93\x8c";           // 392755,東
const std::string kFinished =
    "\x8f\x88\x97\x9d\x8fI\x97\xb9\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81"
    "B";

std::string Cell(int row, int column) {
  if (column == 200 && row % 7 == 0) return "-9999";
  return std::to_string((row * 37 + column * 11) % 3000 - 50);
}

const test::TBoxText kBox = {"26.056649", "26.881738", "127.619553", "128.357271"};

// Runs in the output folder, naming their outputs relative to it.
class ConversionTest : public ::testing::Test, protected test::TRunFixture {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    fs::current_path(out_.path());
  }
  void TearDown() override { fs::current_path(previous_); }

  TRunRequest Request(std::optional<TOutputFormat> format) const {
    TRunRequest r = TRunFixture::Request(format, kBox);
    r.baseName = "out";
    return r;
  }
  std::string Out(const std::string& name) const { return test::ReadFile(out_.path() / name); }
  std::size_t Lines(const std::string& name) const {
    const std::string bytes = Out(name);
    return static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
  }

  fs::path previous_;
};

constexpr std::size_t kHeaderBytes = 113;

TEST_F(ConversionTest, CompleteRunsInEveryFormat) {
  test::WriteDisc(disc_.path(), {"392753,west", kShuri, kEast}, Cell);
  fs::remove(disc_.path() / "data" / "3927" / "392753.mem");  // not selected: never opened

  const test::TRunResult xyz = test::RunOnce(Request(TOutputFormat::ofXyzText));
  EXPECT_EQ(xyz.outcome, TRunOutcome::roCompleted);
  const std::vector<std::string> expectedLog = {IndexPath(), kShuri, kEast, kFinished};
  EXPECT_EQ(xyz.log, expectedLog);
  // 392754 keeps cells 192..200 of each row; 392755 the whole sheet; less no-data.
  const std::size_t cells = 200 * 9 - 28 + 200 * 200 - 28;
  EXPECT_EQ(Lines("out.txt"), cells);
  EXPECT_EQ(Out("out.txt").substr(0, 34), " 127.6196875,  26.4997917, 209.9\r\n");

  EXPECT_EQ(test::RunOnce(Request(TOutputFormat::ofPointMif)).log.size(), 4u);
  EXPECT_EQ(Lines("out.mid"), cells);
  EXPECT_EQ(Lines("out.mif"), 8 + 3 * cells);
  EXPECT_EQ(test::RunOnce(Request(TOutputFormat::ofRegionMif)).log.size(), 4u);
  EXPECT_EQ(Lines("out.mid"), cells);
  EXPECT_EQ(Lines("out.mif"), 8 + 9 * cells);
  EXPECT_EQ(Out("out.mif").substr(kHeaderBytes, 11), "Region  1\r\n");
}

TEST_F(ConversionTest, ValidationMessageTouchesNoFile) {
  test::WriteFile(out_.path() / "out.txt", "keep me");
  const test::TRunResult r = test::RunOnce(Request(std::nullopt));
  EXPECT_EQ(r.outcome, TRunOutcome::roInputMessage);
  EXPECT_EQ(r.log, std::vector<std::string>{Utf8ToCp932("出力形式を選んでください").value()});
  EXPECT_EQ(Out("out.txt"), "keep me");
  EXPECT_FALSE(fs::exists(out_.path() / "out.mif"));
}

// Nothing selected: the header alone and an empty .mid, or an empty .txt.
// An empty index is one empty line, whose sheet lies far from the box.
TEST_F(ConversionTest, NothingSelected) {
  for (const std::string& index : {std::string("533945,far\r\n"), std::string()}) {
    test::WriteFile(disc_.path() / "zumei.csv", index);
    const test::TRunResult r = test::RunOnce(Request(TOutputFormat::ofPointMif));
    EXPECT_EQ(r.outcome, TRunOutcome::roCompleted);
    EXPECT_EQ(r.log, (std::vector<std::string>{IndexPath(), kFinished}));
    EXPECT_EQ(Out("out.mif").size(), kHeaderBytes);
    EXPECT_EQ(Out("out.mid"), "");
    EXPECT_EQ(test::RunOnce(Request(TOutputFormat::ofXyzText)).outcome, TRunOutcome::roCompleted);
    EXPECT_EQ(Out("out.txt"), "");
  }
}

// Selected for its shared edge only: opened, read through, logged, no cell.
// A sheet listed twice is read and written twice.
TEST_F(ConversionTest, EdgeSheetsAndRepeatedSheets) {
  test::WriteDisc(disc_.path(), {kShuri, kShuri}, Cell);
  TRunRequest r = Request(TOutputFormat::ofXyzText);
  r.Y_min = "26.5";
  r.Y_max = "27";
  EXPECT_EQ(test::RunOnce(r).log,
            (std::vector<std::string>{IndexPath(), kShuri, kShuri, kFinished}));
  EXPECT_EQ(Out("out.txt"), "");

  r = Request(TOutputFormat::ofXyzText);
  EXPECT_EQ(test::RunOnce(r).outcome, TRunOutcome::roCompleted);
  const std::string once =
      test::ReadFile(out_.path() / "out.txt").substr(0, Lines("out.txt") / 2 * 34);
  EXPECT_EQ(Out("out.txt"), once + once);
}

// An index whose lines end in LF alone is one line: its first code is used and
// the whole file is logged as that sheet's line.
TEST_F(ConversionTest, LoneLineFeedIndexIsOneLine) {
  test::WriteDisc(disc_.path(), {kShuri}, Cell);
  const std::string index = kShuri + "\n" + kEast + "\n";
  test::WriteFile(disc_.path() / "zumei.csv", index);
  EXPECT_EQ(test::RunOnce(Request(TOutputFormat::ofXyzText)).log,
            (std::vector<std::string>{IndexPath(), index, kFinished}));
}

struct FailureCase {
  std::string why;
  std::function<void(const fs::path& disc, const fs::path& out)> arrange;
  std::string baseName;
  int code;
  std::string message;
  std::size_t logLines;  // lines appended before the failure
};

TEST_F(ConversionTest, FailuresEndTheRun) {
  const std::vector<FailureCase> cases = {
      {"missing index", [](auto& d, auto&) { fs::remove(d / "zumei.csv"); }, "out", 2,
       "ﾌｧｲﾙが見つかりません", 1},
      {"missing grid file", [](auto& d, auto&) { fs::remove(d / "data/3927/392755.mem"); }, "out",
       2, "ﾌｧｲﾙが見つかりません", 2},
      {"missing grid folder", [](auto& d, auto&) { fs::remove_all(d / "data"); }, "out", 3,
       "不正なﾌｧｲﾙ名です", 1},
      {"grid path is a folder",
       [](auto& d, auto&) {
         fs::remove(d / "data/3927/392755.mem");
         fs::create_directory(d / "data/3927/392755.mem");
       },
       "out", 5, "ﾌｧｲﾙへのｱｸｾｽが拒否されました", 2},
      {"missing output folder", [](auto&, auto&) {}, "no/such/out", 3, "不正なﾌｧｲﾙ名です", 0},
      {"folder of the output name", [](auto&, auto& o) { fs::create_directory(o / "out.txt"); },
       "out", 5, "ﾌｧｲﾙへのｱｸｾｽが拒否されました", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    test::TTempFolder disc, out;
    test::WriteDisc(disc.path(), {kShuri, kEast}, Cell);
    c.arrange(disc.path(), out.path());
    TRunRequest r = Request(TOutputFormat::ofXyzText);
    r.dataRoot = disc.str();
    r.baseName = (out.path() / c.baseName).string();
    const test::TRunResult run = test::RunOnce(r);
    EXPECT_TRUE(test::FailedWith(run, c.code, c.message));
    EXPECT_EQ(run.descriptorsLeft, 0);
    ASSERT_EQ(run.log.size(), c.logLines);
    if (c.logLines > 0) {
      EXPECT_EQ(run.log[0], disc.str() + "\\zumei.csv");
      EXPECT_TRUE(fs::is_regular_file(out.path() / "out.txt"));
    }
  }
}

// Memory a run cannot get, wherever it is asked for (here: the window's log
// taking a sheet's line), ends the run as the out-of-memory failure of a file
// operation: the lines before it kept, every file closed, nothing deleted.
TEST_F(ConversionTest, MemoryRunOutIsAFailure) {
  class TLogOutOfMemory final : public TLineLog {
   public:
    void Add(std::string_view line) override {
      if (line == kEast) throw std::bad_alloc();
      TLineLog::Add(line);
    }
  } log;
  test::WriteDisc(disc_.path(), {kShuri, kEast}, Cell);
  const ERunFailure outOfMemory = OutOfMemoryFailure();  // "I/O ｴﾗｰ (12)" on Linux
  const test::TRunResult r = test::RunOnce(Request(TOutputFormat::ofPointMif), log);
  EXPECT_TRUE(test::FailedWith(r, outOfMemory.code(), Cp932ToUtf8(outOfMemory.message())));
  EXPECT_EQ(r.descriptorsLeft, 0);
  EXPECT_EQ(r.log, (std::vector<std::string>{IndexPath(), kShuri}));
  EXPECT_TRUE(fs::is_regular_file(out_.path() / "out.mif"));
  EXPECT_TRUE(fs::is_regular_file(out_.path() / "out.mid"));
}

}  // namespace
}  // namespace velmora
