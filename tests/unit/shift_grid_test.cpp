// GSI's parameter grid: the mesh codes, the strict reading of a parameter
// file written here, the bilinear interpolation, the fallback to EPSG:15483
// where a corner is missing, and the inverse.
#include "datum/shift_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "datum/jgd2011_shift.h"
#include "datum/mesh_node.h"
#include "datum/shift_grid_file.h"
#include "datum/tokyo_translation.h"
#include "run/run_failure.h"
#include "support/tiny_disc.h"

namespace velmora {
namespace {

struct CodeCase {
  const char* code;
  std::int32_t row, column;  // 30″ and 45″ steps
};

TEST(MeshNode, CodesBothWays) {
  const CodeCase cases[] = {
      {"53393690", 53 * 80 + 3 * 10 + 9, 139 * 80 + 6 * 10 + 0},  // Tokyo: 35°39′30″N 139°45′E
      {"30365210", 30 * 80 + 5 * 10 + 1, 136 * 80 + 2 * 10 + 0},
      {"36226757", 36 * 80 + 6 * 10 + 5, 122 * 80 + 7 * 10 + 7},  // Yonaguni
      {"00000000", 0, 100 * 80},
      {"99997799", 99 * 80 + 79, 199 * 80 + 79},  // the largest code
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const auto node = MeshNodeFromCode(c.code);
    ASSERT_TRUE(node.has_value());
    EXPECT_EQ(node->row, c.row);
    EXPECT_EQ(node->column, c.column);
    EXPECT_EQ(MeshCodeOfNode(*node), static_cast<std::uint32_t>(std::stoul(c.code)));
  }
  // Not codes: a second-level digit above 7, a short or long text, a non-digit.
  for (const char* bad : {"53398690", "53393890", "5339369", "533936900", "5339369a", " 5339369"})
    EXPECT_FALSE(MeshNodeFromCode(bad).has_value()) << bad;
}

// A parameter file as GSI lays it out: header, then 28-byte node lines.
std::string ParameterFile(const std::vector<std::string>& nodeLines) {
  std::string text = "JGD2000-TokyoDatum Ver.2.1.2  \r\nMeshCode   dB(sec)   dL(sec) \r\n";
  for (const auto& line : nodeLines) text += line + "\r\n";
  return text;
}

std::string NodeLine(const TMeshNode& node, double dLat, double dLon) {
  char text[40];
  std::snprintf(text, sizeof text, "%08u %9.5f %9.5f", MeshCodeOfNode(node), dLat, dLon);
  return text;
}

// The south-west node of the small grid below: Tokyo's mesh cell 53393690.
constexpr TMeshNode kOrigin{53 * 80 + 3 * 10 + 9, 139 * 80 + 6 * 10};

// Node (r, c) of a 3 × 3 grid whose shifts are not linear in r and c, so
// that a formula other than the bilinear one shows.
double LatShift(int r, int c) { return 11.6 + 0.01 * r - 0.02 * c + 0.003 * r * c * c; }
double LonShift(int r, int c) { return -11.6 - 0.02 * r + 0.01 * c * c + 0.004 * r * r * c; }

class ShiftGridFile : public ::testing::Test {
 protected:
  // The 3 × 3 nodes, without the north-east one: of the four mesh cells
  // they span, the north-east cell lacks a corner.
  void SetUp() override {
    std::vector<std::string> lines;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c)
        if (!(r == 2 && c == 2))
          lines.push_back(
              NodeLine({kOrigin.row + r, kOrigin.column + c}, LatShift(r, c), LonShift(r, c)));
    test::WriteFile(Path(), ParameterFile(lines));
  }
  std::string Path() const { return (folder_.path() / "TKY2JGD.par").string(); }
  static TLatLon At(double r, double c) {
    return {(kOrigin.row + r) / 120.0, (kOrigin.column + c) / 80.0};
  }

  test::TTempFolder folder_;
};

TEST_F(ShiftGridFile, ExactAtEveryNode) {
  const TShiftGrid grid = ReadShiftGridFile(Path());
  EXPECT_EQ(grid.NodeCount(), 8u);
  // The south-west corners of the three cells that have all four corners.
  for (const auto& [r, c] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 0}}) {
    SCOPED_TRACE(testing::Message() << "node " << r << "," << c);
    const TLatLon tokyo = At(r, c);
    const auto jgd = grid.Shift(tokyo);
    ASSERT_TRUE(jgd.has_value());
    // The file's five decimals, exactly.
    EXPECT_EQ(jgd->lat, tokyo.lat + std::round(LatShift(r, c) * 1e5) / 1e5 / 3600);
    EXPECT_EQ(jgd->lon, tokyo.lon + std::round(LonShift(r, c) * 1e5) / 1e5 / 3600);
  }
}

TEST_F(ShiftGridFile, BilinearBetweenNodes) {
  const TShiftGrid grid = ReadShiftGridFile(Path());
  const auto value = [](double (*f)(int, int), int r, int c) {
    return std::round(f(r, c) * 1e5) / 1e5;
  };
  // A quarter east and three quarters north into the south-west cell, and
  // the middle of the south-east one.
  struct Case {
    double u, t;
    int r0, c0;
  };
  for (const Case& k : {Case{0.25, 0.75, 0, 0}, Case{0.5, 0.5, 0, 1}}) {
    const TLatLon tokyo = At(k.r0 + k.t, k.c0 + k.u);
    const auto weighted = [&](double (*f)(int, int)) {
      return (1 - k.u) * (1 - k.t) * value(f, k.r0, k.c0) +
             k.u * (1 - k.t) * value(f, k.r0, k.c0 + 1) +
             (1 - k.u) * k.t * value(f, k.r0 + 1, k.c0) + k.u * k.t * value(f, k.r0 + 1, k.c0 + 1);
    };
    const auto jgd = grid.Shift(tokyo);
    ASSERT_TRUE(jgd.has_value());
    EXPECT_NEAR((jgd->lat - tokyo.lat) * 3600, weighted(LatShift), 1e-9);
    EXPECT_NEAR((jgd->lon - tokyo.lon) * 3600, weighted(LonShift), 1e-9);
  }
}

// The run's shift takes the grid where a cell has all four corners, and
// EPSG:15483 where it lacks one, and says which.
TEST_F(ShiftGridFile, RunShiftFallsBackWhereACornerIsMissing) {
  const TShiftGrid grid = ReadShiftGridFile(Path());
  TJgd2011Shift shift(&grid);
  const TLatLon inGrid = At(0.3, 0.6);
  const auto byGrid = shift.Forward(inGrid);
  EXPECT_FALSE(byGrid.byTranslation);
  EXPECT_EQ(byGrid.point.lat, grid.Shift(inGrid)->lat);
  EXPECT_EQ(byGrid.point.lon, grid.Shift(inGrid)->lon);

  const TLatLon lacking = At(1.5, 1.5);  // the north-east cell
  EXPECT_FALSE(grid.Shift(lacking).has_value());
  const auto fallback = shift.Forward(lacking);
  EXPECT_TRUE(fallback.byTranslation);
  const TLatLon exact = TokyoToJgdByTranslation(lacking);
  EXPECT_NEAR(fallback.point.lat, exact.lat, 1e-11);
  EXPECT_NEAR(fallback.point.lon, exact.lon, 1e-11);
  // Far from any node of the grid: the translation too.
  EXPECT_TRUE(shift.Forward({24.45, 122.99}).byTranslation);
}

// The inverse carries each point back to where Forward took it from, in
// grid cells and fallback cells alike.
TEST_F(ShiftGridFile, InverseUndoesForward) {
  const TShiftGrid grid = ReadShiftGridFile(Path());
  TJgd2011Shift shift(&grid);
  for (const TLatLon tokyo : {At(0.3, 0.6), At(1.2, 0.1), At(1.5, 1.5), At(0.99, 1.99)}) {
    const TLatLon jgd = shift.Forward(tokyo).point;
    const TLatLon back = shift.Inverse(jgd).point;
    EXPECT_NEAR(back.lat, tokyo.lat, 1e-10);
    EXPECT_NEAR(back.lon, tokyo.lon, 1e-10);
  }
}

struct MalformedCase {
  const char* why;
  std::string text;     // the whole file
  std::string message;  // after "<path>, "
};

TEST(ShiftGridFileRefusal, NamesTheFileAndTheLine) {
  const std::string good = "53393690  11.66037 -11.63272";
  const std::string header = "JGD2000-TokyoDatum Ver.2.1.2\r\nMeshCode   dB(sec)   dL(sec)\r\n";
  const MalformedCase cases[] = {
      {"empty file", "", "line 1: the file ends inside the two header lines"},
      {"another file's header", "JGD2011-PatchJGD\r\nMeshCode\r\n" + good + "\r\n",
       "line 1: the first header line does not begin \"JGD2000-TokyoDatum Ver.\""},
      {"second header", "JGD2000-TokyoDatum Ver.2.1.2\r\nMesh\r\n",
       "line 2: the second header line does not begin \"MeshCode\""},
      {"blank line", header + good + "\r\n\r\n" + "53393691  11.66037 -11.63272\r\n",
       "line 4: the line is blank"},
      {"LF alone", header + good + "\n53393691  11.66037 -11.63272\n",
       "line 3: a line ends with LF alone; every line must end with CR LF"},
      {"trailing blank", header + good + " \r\n", "line 3: the line has 29 bytes, not 28"},
      {"second-level digit 8", header + "53398690  11.66037 -11.63272\r\n",
       "line 3: \"53398690\" is not a third-order mesh code"},
      {"tab separator", header + "53393690\t 11.66037 -11.63272\r\n",
       "line 3: the fields are not separated by single blanks"},
      {"four decimals", header + "53393690   11.6603 -11.63272\r\n",
       "line 3: the latitude shift \"  11.6603\" is not a number of seconds with 5 decimals"},
      {"comma decimal", header + "53393690  11.66037 -11,63272\r\n",
       "line 3: the longitude shift \"-11,63272\" is not a number of seconds with 5 decimals"},
      {"sign after blanks and digits", header + "53393690  11.66037 -1-.63272\r\n",
       "line 3: the longitude shift \"-1-.63272\" is not a number of seconds with 5 decimals"},
      {"code twice", header + good + "\r\n" + good + "\r\n",
       "line 4: the mesh code 53393690 stands twice in the file"},
  };
  test::TTempFolder folder;
  const std::string path = (folder.path() / "TKY2JGD.par").string();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    test::WriteFile(path, c.text);
    try {
      ReadShiftGridFile(path);
      ADD_FAILURE() << "accepted";
    } catch (const EShiftGridFormat& refusal) {
      EXPECT_EQ(std::string(refusal.what()), path + ", " + c.message);
    }
  }
  // The good line alone is read, with or without a final line end.
  test::WriteFile(path, header + good);
  EXPECT_EQ(ReadShiftGridFile(path).NodeCount(), 1u);
}

TEST(ShiftGridFileRefusal, MissingFileNamesThePath) {
  test::TTempFolder folder;
  const std::string path = (folder.path() / "none.par").string();
  try {
    ReadShiftGridFile(path);
    ADD_FAILURE() << "no failure";
  } catch (const ERunFailure& failure) {
    EXPECT_EQ(failure.code(), 2);
    EXPECT_EQ(failure.message(), path + ": " + IoResultMessage(2));
  }
}

}  // namespace
}  // namespace velmora
