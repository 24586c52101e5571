// Runs on JGD2011 (--datum jgd2011), in process: the cells against PROJ, the
// selection by the rectangle on JGD2011, the fallback count, and the
// Tokyo datum's bytes left as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "datum/jgd2011_shift.h"
#include "datum/tokyo_translation.h"
#include "run/messages.h"
#include "support/proj_table.h"
#include "support/run_fixture.h"
#include "support/tiny_disc.h"

namespace velmora {
namespace {

// The text has 7 decimals; a value within 1e-9° of a rounding boundary may
// round either way.
constexpr double kTextTolerance = 0.5e-7 + 1e-9;

// The six-character code of the sheet holding a point of the Tokyo datum.
std::string SheetCode(const TLatLon& p) {
  const long row = std::lround(std::floor(p.lat * 12));
  const long column = std::lround(std::floor(p.lon * 8));
  char code[96];
  std::snprintf(code, sizeof code, "%02ld%02ld%ld%ld", row / 8, column / 8 - 100, row % 8,
                column % 8);
  return code;
}

std::string Degrees(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.12f", value);
  return text;
}

struct TXyzLine {
  double x = 0, y = 0, h = 0;
};

std::vector<TXyzLine> XyzLines(const std::string& text) {
  std::vector<TXyzLine> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::replace(line.begin(), line.end(), ',', ' ');
    std::istringstream fields(line);
    TXyzLine l;
    fields >> l.x >> l.y >> l.h;
    lines.push_back(l);
  }
  return lines;
}

class Jgd2011Run : public ::testing::Test, public test::TRunFixture {
 protected:
  TRunRequest JgdRequest(TOutputFormat format, const test::TBoxText& box) const {
    TRunRequest r = Request(format, box);
    r.datum.datum = TDatum::dJgd2011;
    return r;
  }
  std::string Output(const char* extension) const {
    return test::ReadFile(out_.path() / (std::string("out") + extension));
  }
};

// Every cell of PROJ's table, each on a sheet of its own, found by a
// rectangle on JGD2011 around the place PROJ gives it: the run keeps that one
// cell and writes it where PROJ puts it. The grid files hold their header
// alone, which reads as h = 0 everywhere.
TEST_F(Jgd2011Run, CellsAcrossJapanWhereProjPutsThem) {
  const auto points = test::ProjTable();
  std::string index;
  for (const auto& p : points) {
    const std::string code = SheetCode(p.tokyo);
    index += code + "\r\n";
    test::WriteFile(disc_.path() / "data" / code.substr(0, 4) / (code + ".mem"), code + "\r\n");
  }
  test::WriteFile(disc_.path() / "zumei.csv", index);
  double worst = 0;
  for (const auto& p : points) {
    SCOPED_TRACE(SheetCode(p.tokyo) + " at " + Degrees(p.jgd.lat) + " " + Degrees(p.jgd.lon));
    const double halfLat = 0.4 / 2400, halfLon = 0.4 / 1600;
    const auto result = test::RunOnce(JgdRequest(
        TOutputFormat::ofXyzText, {Degrees(p.jgd.lat - halfLat), Degrees(p.jgd.lat + halfLat),
                                   Degrees(p.jgd.lon - halfLon), Degrees(p.jgd.lon + halfLon)}));
    ASSERT_TRUE(result.outcome.has_value());
    const auto lines = XyzLines(Output(".txt"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0].x, p.jgd.lon, kTextTolerance);
    EXPECT_NEAR(lines[0].y, p.jgd.lat, kTextTolerance);
    EXPECT_EQ(lines[0].h, 0.0);
    worst = std::max({worst, std::fabs(lines[0].x - p.jgd.lon), std::fabs(lines[0].y - p.jgd.lat)});
  }
  std::printf("%zu cells: largest difference of the text from PROJ %.3g°\n", points.size(), worst);
}

// The rectangle's east edge runs between where sheet 533906 lies on the Tokyo
// datum and where it lies on JGD2011 (about 290 m further west): the sheet is
// read and its western cells kept, which a selection on the Tokyo datum would
// miss. The north edge lies 440 m south of sheet 533915 on the Tokyo datum,
// within the largest shift but beyond this place's (its cells move north):
// the margin brings that sheet in, it is read and logged, and it gives no
// cell. Sheet 523975 lies too far south to be read at all.
TEST_F(Jgd2011Run, RectangleOnJgd2011SelectsByTheMovedCells) {
  const std::vector<std::string> index = {"523975", "533905", "533906", "533915"};
  test::WriteDisc(disc_.path(), index, [](int, int) { return "123"; });
  const double north = 35 + 5 / 12.0 - 0.004;  // sheet 533915's south edge less 440 m
  const test::TBoxText box{"35.36", Degrees(north), "139.745", "139.7485"};
  const auto result = test::RunOnce(JgdRequest(TOutputFormat::ofXyzText, box));
  ASSERT_TRUE(result.outcome.has_value());
  EXPECT_EQ(result.log, (std::vector<std::string>{IndexPath(), "533905", "533906", "533915",
                                                  std::string(messages::kRunFinished)}));
  // The cells kept are those whose centres EPSG:15483 moves into the
  // rectangle, worked out cell by cell with the exact kernel, in the run's
  // order: sheet by sheet, north to south, west to east.
  std::vector<TLatLon> expected;
  for (const auto& code : index) {
    const double south = std::stoi(code.substr(0, 2)) * 2 / 3.0 + (code[4] - '0') / 12.0;
    const double west = 139 + (code[5] - '0') / 8.0;
    for (int i = 199; i >= 0; --i)
      for (int j = 0; j < 200; ++j) {
        const TLatLon moved =
            TokyoToJgdByTranslation({south + (i + 0.5) / 2400, west + (j + 0.5) / 1600});
        if (moved.lat >= 35.36 && moved.lat <= north && moved.lon >= 139.745 &&
            moved.lon < 139.7485)
          expected.push_back(moved);
      }
  }
  const auto lines = XyzLines(Output(".txt"));
  ASSERT_EQ(lines.size(), expected.size());
  std::size_t fromEastSheet = 0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    EXPECT_NEAR(lines[k].x, expected[k].lon, kTextTolerance);
    EXPECT_NEAR(lines[k].y, expected[k].lat, kTextTolerance);
    if (lines[k].x > 139.7468) ++fromEastSheet;
  }
  EXPECT_GT(fromEastSheet, 0u);
}

// The two-sheet disc with a parameter file of GSI's layout whose nodes all
// shift by 11″ north and 9″ west, covering one mesh cell of the rectangle
// and the west half of the next: the cells of the first are moved by the
// grid, the others by EPSG:15483, and standard error says how many.
class Jgd2011GridRun : public ::testing::Test {
 protected:
  std::vector<std::string> Args(const std::string& grid) const {
    return {"--root",       (std::filesystem::path(VELMORA_TEST_DATA) / "two-sheets").string(),
            "--out",        (folder_.path() / "out").string(),
            "--south",      "26.453",
            "--north",      "26.455",
            "--west",       "127.618",
            "--east",       "127.6255",
            "--format",     "xyz",
            "--datum",      "jgd2011",
            "--datum-grid", grid};
  }
  std::string GridFile(const std::string& body) const {
    const auto path = folder_.path() / "TKY2JGD.par";
    test::WriteFile(path, "JGD2000-TokyoDatum Ver.2.1.2\r\nMeshCode dB(sec) dL(sec)\r\n" + body);
    return path.string();
  }
  test::TTempFolder folder_;
};

// Whether `value` lies within 2e-7 of the middle of a step of `perDegree`.
bool OnCellCentre(double value, double perDegree) {
  const double steps = value * perDegree - 0.5;
  return std::fabs(steps - std::round(steps)) < 2e-7 * perDegree;
}

TEST_F(Jgd2011GridRun, CountsTheCellsTheGridCouldNotMove) {
  // Mesh rows 3174-3175 (26.45°-26.4583°N), columns 10209-10210
  // (127.6125°-127.625°E): the mesh cell (3174, 10209) has all its corners;
  // (3174, 10210), east of it, lacks two.
  std::string body;
  for (const char* code : {"39275449", "39275540", "39275459", "39275550"})
    body += std::string(code) + "  11.00000  -9.00000\r\n";
  std::ostringstream out, err;
  ASSERT_EQ(RunCli(Args(GridFile(body)), out, err), 0) << err.str();
  std::size_t byGrid = 0, byTranslation = 0;
  for (const TXyzLine& line : XyzLines(test::ReadFile(folder_.path() / "out.txt"))) {
    const bool grid =
        OnCellCentre(line.y - 11 / 3600.0, 2400) && OnCellCentre(line.x + 9 / 3600.0, 1600);
    const TLatLon back = JgdToTokyoByTranslation({line.y, line.x});
    EXPECT_TRUE(grid || (OnCellCentre(back.lat, 2400) && OnCellCentre(back.lon, 1600)))
        << line.x << "," << line.y;
    ++(grid ? byGrid : byTranslation);
  }
  EXPECT_GT(byGrid, 0u);
  EXPECT_GT(byTranslation, 0u);
  EXPECT_EQ(err.str(), "JGD2011: " + std::to_string(byTranslation) +
                           " cells moved by EPSG:15483, the grid lacking a corner of their mesh "
                           "cell\n");
}

// The raster says the same of its pixels: some lean on the grid, some not.
TEST_F(Jgd2011GridRun, RasterCountsThePixelsTheGridCouldNotMove) {
  std::string body;
  for (const char* code : {"39275449", "39275540", "39275459", "39275550"})
    body += std::string(code) + "  11.00000  -9.00000\r\n";
  auto args = Args(GridFile(body));
  args[13] = "geotiff";
  std::ostringstream out, err;
  ASSERT_EQ(RunCli(args, out, err), 0) << err.str();
  const std::string remark = err.str();
  ASSERT_TRUE(remark.starts_with("JGD2011: ")) << remark;
  EXPECT_GT(std::stoul(remark.substr(9)), 0u);
  EXPECT_TRUE(remark.ends_with(
      " pixels moved by EPSG:15483, the grid lacking a corner of their mesh cell\n"))
      << remark;
}

// A malformed line ends the run before any output is touched, with a
// message naming the file and the line.
TEST_F(Jgd2011GridRun, MalformedGridTouchesNoOutput) {
  const std::string grid =
      GridFile("39275449  11.00000  -9.00000\r\n39275540   11.0000  -9.00000\r\n");
  std::ostringstream out, err;
  EXPECT_EQ(RunCli(Args(grid), out, err), 2);
  EXPECT_EQ(out.str(), grid +
                           ", line 4: the latitude shift \"  11.0000\" is not a number of "
                           "seconds with 5 decimals\n");
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "out.txt"));
}

}  // namespace
}  // namespace velmora
