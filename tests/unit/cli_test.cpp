// velmora-cli: the arguments, and whole runs on the committed two-sheet disc
// compared byte for byte with outputs worked out independently
// (tests/data/make_two_sheets.py), through the real program.
#include "cli/cli_run.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "datum/tokyo_translation.h"
#include "support/host_facts.h"
#include "support/program_run.h"
#include "support/raster_check.h"
#include "support/tiny_disc.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

const fs::path kDisc = fs::path(VELMORA_TEST_DATA) / "two-sheets";
const fs::path kExpected = fs::path(VELMORA_TEST_DATA) / "two-sheets-expected";

std::vector<std::string> Args(const std::string& base, const std::string& format) {
  std::vector<std::string> a = {"--root",  kDisc.string(), "--out",   base,
                                "--south", "26.45",        "--north", "26.452",
                                "--west",  "127.6225",     "--east",  "127.6275"};
  if (!format.empty()) a.insert(a.end(), {"--format", format});
  return a;
}

// `text` with its line ends as the program writes them to a file.
std::string Lines(const std::string& text) {
  std::string lines;
  for (const char c : text) {
    if (c == '\n')
      lines += test::kProgramLineEnd;
    else
      lines += c;
  }
  return lines;
}

// Runs the real velmora-cli in `folder` with `args`.
test::TProgramRun RunProgram(const fs::path& folder, const std::vector<std::string>& args) {
  return test::RunProgram(VELMORA_CLI_PATH, folder, args);
}

std::string LogOf(const std::vector<std::string>& sheetLines) {
  std::string log = kDisc.string() + "\\zumei.csv\n";
  for (const auto& l : sheetLines) log += l + "\n";
  return log + "処理終了しました。\n";
}

const std::vector<std::string> kSheetLines = {"392754,首里ｼｭﾘ", "392755,表ソ"};

// A format's run and the files it must write, each against its expected file.
struct TOutputCase {
  std::string format;
  std::vector<std::pair<std::string, std::string>> files;  // written, expected
};

// Runs the real program with `args(format)` for each case, in a folder of its
// own: a completed run, the two sheets logged, and every file as expected.
template <typename Args>
void ExpectOutputs(const std::vector<TOutputCase>& cases, Args args) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    test::TTempFolder folder;
    const test::TProgramRun run = RunProgram(folder.path(), args(c.format));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, Lines(LogOf(kSheetLines)));
    EXPECT_EQ(run.err, "");
    for (const auto& [written, expected] : c.files) {
      SCOPED_TRACE(written);
      const std::string want = test::ReadFile(kExpected / expected);
      ASSERT_FALSE(want.empty());
      EXPECT_TRUE(test::ReadFile(folder.path() / written) == want);
      if (c.format == "geotiff") {
        EXPECT_TRUE(test::HasOneEntryPerTile(folder.path() / written));
      }
    }
  }
}

TEST(CliProgram, OutputsMatchTheIndependentReference) {
  ExpectOutputs(
      {
          {"xyz", {{"out.txt", "out.txt"}}},
          {"point", {{"out.mif", "point.mif"}, {"out.mid", "point.mid"}}},
          {"region", {{"out.mif", "region.mif"}, {"out.mid", "region.mid"}}},
          // The same bytes on every system (GDAL reads it: geotiff_gdal_test).
          {"geotiff", {{"out.tif", "geotiff.tif"}}},
      },
      [](const std::string& format) { return Args("out", format); });
}

// The same run on JGD2011, over the place the two sheets' cells move to. The
// expected files were written by velmora-cli on Linux; every program,
// velmora-cli.exe included, must write the same bytes. The text's positions
// are checked against EPSG:15483 itself in CliProgram.Jgd2011ReferenceIsRight.
std::vector<std::string> Jgd2011Args(const std::string& format) {
  return {"--root",   kDisc.string(), "--out",   "out",    "--south", "26.4535",
          "--north",  "26.4555",      "--west",  "127.62", "--east",  "127.625",
          "--format", format,         "--datum", "jgd2011"};
}

TEST(CliProgram, Jgd2011OutputsMatchTheReference) {
  ExpectOutputs(
      {
          {"xyz", {{"out.txt", "jgd2011.txt"}}},
          {"point", {{"out.mif", "jgd2011-point.mif"}, {"out.mid", "jgd2011-point.mid"}}},
          {"region", {{"out.mif", "jgd2011-region.mif"}, {"out.mid", "jgd2011-region.mid"}}},
          {"geotiff", {{"out.tif", "jgd2011.tif"}}},
      },
      Jgd2011Args);
}

// Each line of the JGD2011 reference text, carried back by EPSG:15483's
// exact inverse, lands on the middle of a cell of the disc's lattice (to the
// text's 7 decimals): the reference holds moved cell centres, not whatever
// the program happened to write.
TEST(CliProgram, Jgd2011ReferenceIsRight) {
  std::istringstream in(test::ReadFile(kExpected / "jgd2011.txt"));
  int lines = 0;
  for (std::string line; std::getline(in, line); ++lines) {
    double x = 0, y = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "%lf,%lf", &x, &y), 2) << line;
    const TLatLon tokyo = JgdToTokyoByTranslation({y, x});
    const double row = tokyo.lat * 2400 - 0.5, column = tokyo.lon * 1600 - 0.5;
    EXPECT_LT(std::fabs(row - std::round(row)), 1e-7 * 2400 * 1.5) << line;
    EXPECT_LT(std::fabs(column - std::round(column)), 1e-7 * 1600 * 1.5) << line;
  }
  EXPECT_GT(lines, 20);
}

TEST(CliProgram, ExitStatusAndStreams) {
  test::TTempFolder folder;
  const struct {
    std::string why;
    std::vector<std::string> args;
    int status;
    std::string out;
    std::string errStart;
  } cases[] = {
      {"no format", Args("out", ""), 2, "出力形式を選んでください\n", ""},
      {"bad bound",
       [] {
         auto a = Args("out", "xyz");
         a[5] = "26.45 ";
         return a;
       }(),
       2, "数値入力エラー1\n", ""},
      {"missing output folder", Args("no/such/out", "xyz"), 1, "", "不正なﾌｧｲﾙ名です\n"},
      {"missing disc",
       [] {
         auto a = Args("out", "xyz");
         a[1] = "/no/disc";
         return a;
       }(),
       1, "/no/disc\\zumei.csv\n", "不正なﾌｧｲﾙ名です\n"},
      {"overflow",
       [] {
         auto a = Args("out", "xyz");
         a[9] = "1e39";
         return a;
       }(),
       1, "", "浮動小数点数のｵｰﾊﾞｰﾌﾛｰ\n"},
      {"help", {"--help"}, 0, CliUsage(), ""},
      {"version", {"--version"}, 0, "velmora-cli 1.0\n", ""},
      {"missing option", {"--root", "D:"}, 64, "", "velmora-cli: --out is required\nusage:"},
      {"unknown format", Args("out", "tiff"), 64, "", "velmora-cli: --format must be"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const test::TProgramRun run = RunProgram(folder.path(), c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, Lines(c.out));
    EXPECT_EQ(run.err.substr(0, Lines(c.errStart).size()), Lines(c.errStart));
  }
}

TEST(CliArguments, FormsOfOptions) {
  const TCliCommand command =
      ParseCliArguments({"--root=D:", "--out", "-x", "--south", "-5", "--north=  7", "--west=.",
                         "--east", "", "--format=region"});
  ASSERT_TRUE(std::holds_alternative<TCliRun>(command));
  const TRunRequest& r = std::get<TCliRun>(command).request;
  EXPECT_EQ(r.dataRoot, "D:");
  EXPECT_EQ(r.baseName, "-x");
  EXPECT_EQ(r.Y_min, "-5");
  EXPECT_EQ(r.Y_max, "  7");
  EXPECT_EQ(r.X_min, ".");
  EXPECT_EQ(r.X_max, "");
  EXPECT_EQ(r.format, TOutputFormat::ofRegionMif);

  EXPECT_EQ(r.datum, TDatumChoice{});  // the Tokyo datum unless told otherwise

  const auto noFormat = ParseCliArguments(Args("表", ""));
  ASSERT_TRUE(std::holds_alternative<TCliRun>(noFormat));
  EXPECT_FALSE(std::get<TCliRun>(noFormat).request.format.has_value());
  EXPECT_EQ(std::get<TCliRun>(noFormat).request.baseName, "\x95\x5c");  // CP932
}

TEST(CliArguments, DatumOptions) {
  const struct {
    std::vector<std::string> extra;
    TDatumChoice datum;
  } cases[] = {
      {{"--datum", "tokyo"}, {}},
      {{"--datum=jgd2011"}, {TDatum::dJgd2011, "", TResampling::rsBilinear}},
      {{"--datum", "jgd2011", "--datum-grid", "表\\TKY2JGD.par", "--resampling", "nearest"},
       {TDatum::dJgd2011, "\x95\x5c\\TKY2JGD.par", TResampling::rsNearest}},
  };
  for (const auto& c : cases) {
    auto args = Args("out", "xyz");
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const TCliCommand command = ParseCliArguments(args);
    ASSERT_TRUE(std::holds_alternative<TCliRun>(command));
    EXPECT_EQ(std::get<TCliRun>(command).request.datum, c.datum);
  }
}

TEST(CliArguments, UsageErrors) {
  const struct {
    std::vector<std::string> args;
    std::string reason;
    std::string_view encoding = "UTF-8";  // what the program received its arguments in
  } cases[] = {
      {{"--root"}, "--root needs a value"},
      {{"--colour", "red"}, "unknown option --colour"},
      {{"stray"}, "unexpected argument stray"},
      {{"--root", "a", "--root", "b"}, "--root is given more than once"},
      {{"--out", "\xff"}, "--out is not valid UTF-8"},
      {{"--root", "a\xed\xa0\x80"}, "--root is not valid UTF-8"},  // a surrogate
      {{"--west=\xc0\xb1"}, "--west is not valid UTF-8"},          // overlong "1"
      {{"--out", "\xf0\x9f\x98\x80"},                              // an emoji has no CP932 form
       "--out holds a character without a CP932 form"},
      // UTF-16 received: a lone surrogate comes in its three-byte form.
      {{"--out", "a\xed\xb0\x80"}, "--out is not valid UTF-16", "UTF-16"},
      {{"--out", "\xf0\x9f\x98\x80"}, "--out holds a character without a CP932 form", "UTF-16"},
      {{"--root", "a", "--out", "b", "--south", "1", "--north", "2", "--west", "3"},
       "--east is required"},
      {{"--datum", "wgs84"}, "--datum must be tokyo or jgd2011"},
      {{"--resampling", "cubic"}, "--resampling must be bilinear or nearest"},
      // The Tokyo datum's outputs are the disc's cells as they are.
      {[] {
         auto a = Args("out", "xyz");
         a.insert(a.end(), {"--datum-grid", "TKY2JGD.par"});
         return a;
       }(),
       "--datum-grid needs --datum jgd2011"},
      {[] {
         auto a = Args("out", "geotiff");
         a.insert(a.end(), {"--datum", "tokyo", "--resampling", "nearest"});
         return a;
       }(),
       "--resampling needs --datum jgd2011"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    const TCliCommand command = ParseCliArguments(c.args, c.encoding);
    ASSERT_TRUE(std::holds_alternative<TCliUsageError>(command));
    EXPECT_EQ(std::get<TCliUsageError>(command).reason, c.reason);
  }
}

// A name is taken only when its CP932 bytes stand for exactly the text typed:
// a character whose nearest CP932 form is a look-alike is refused, never
// written under the look-alike ("¥" would be the folder separator 0x5C).
TEST(CliArguments, NamesAreTakenExactlyOrRefused) {
  const struct {
    std::string typed;
    std::optional<std::string> cp932;  // none: refused
  } cases[] = {
      {"yen¥out", std::nullopt},    {"disc〜", std::nullopt},
      {"a−b", std::nullopt},        {"a‖b", std::nullopt},
      {"¢", std::nullopt},          {"£", std::nullopt},
      {"¬", std::nullopt},          {"a—b", std::nullopt},
      {"a‾b", std::nullopt},        {"disc～", "disc\x81\x60"},
      {"a－z", "a\x81\x7cz"},       {"a―z", "a\x81\x5cz"},
      {"a∥z", "a\x81\x61z"},        {"￠￡￢", "\x81\x91\x81\x92\x81\xca"},
      {"表\\out", "\x95\x5c\\out"}, {"ｶﾝ~", "\xb6\xdd~"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const TCliCommand command = ParseCliArguments(Args(c.typed, "xyz"));
    if (!c.cp932) {
      ASSERT_TRUE(std::holds_alternative<TCliUsageError>(command));
      EXPECT_TRUE(std::get<TCliUsageError>(command).reason.starts_with("--out "));
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<TCliRun>(command));
    EXPECT_EQ(std::get<TCliRun>(command).request.baseName, *c.cp932);
  }
}

// The real program refuses such a name as a usage error and writes nothing.
TEST(CliProgram, LookAlikeNameIsRefused) {
  test::TTempFolder folder;
  const test::TProgramRun run = RunProgram(folder.path(), Args("yen¥out", "xyz"));
  EXPECT_EQ(run.status, 64);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(run.err.starts_with("velmora-cli: --out ")) << run.err;
  for (const auto& entry : fs::directory_iterator(folder.path()))
    EXPECT_TRUE(entry.path().filename() == "stdout.txt" || entry.path().filename() == "stderr.txt")
        << entry.path();
}

// Numbers in the files and in the bounds ignore the process's locale: a run
// under a comma-decimal locale writes the same bytes.
TEST(CliInProcess, CommaDecimalLocaleChangesNothing) {
  if (!test::NamedLocalesInstall())
    GTEST_SKIP() << "the mingw C++ runtime has no locale but \"C\" to install";
  const char* name = "de_DE.UTF-8";
  if (std::setlocale(LC_ALL, name) == nullptr) {
    if (std::getenv("VELMORA_REQUIRE_LOCALES")) FAIL() << name << " is not installed";
    GTEST_SKIP() << name << " is not installed";
  }
  std::locale::global(std::locale(name));
  test::TTempFolder folder;
  std::ostringstream out, err;
  const int status = RunCli(Args((folder.path() / "out").string(), "xyz"), out, err);
  std::locale::global(std::locale::classic());
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out.str(), LogOf(kSheetLines));
  EXPECT_TRUE(test::ReadFile(folder.path() / "out.txt") == test::ReadFile(kExpected / "out.txt"));
}

// A failure of the host that no run raises on purpose ends the command with
// its reason and status 71, never an abort.
TEST(CliInProcess, HostFailureIsReported) {
  struct TBrokenBuffer : std::streambuf {
    int overflow(int) override { throw std::runtime_error("the host could not convert"); }
  } broken;
  std::ostream out(&broken);
  out.exceptions(std::ios::badbit);  // the stream passes the buffer's exception on
  std::ostringstream err;
  test::TTempFolder folder;
  EXPECT_EQ(RunCli(Args((folder.path() / "out").string(), "xyz"), out, err), 71);
  EXPECT_EQ(err.str(), "velmora-cli: the host could not convert\n");
}

}  // namespace
}  // namespace velmora
