// GDAL's command-line programs as the tests' reader of rasters: whether
// they are installed, a shell to run them in, and the x,y,z output's cells
// by lattice place to compare pixels with.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "support/tiny_disc.h"

namespace velmora::test {

// A pixel's place on the lattice: (column, row), cells 1/1600° by 1/2400°.
using TPlace = std::pair<long, long>;
using TPixels = std::map<TPlace, float>;

inline TPlace PlaceOf(double x, double y) {
  return {std::lround(std::floor(x * 1600)), std::lround(std::floor(y * 2400))};
}

// The lines "x<sep>y<sep>z" of an XYZ text, keyed by lattice place.
inline TPixels ReadXyz(const std::filesystem::path& path, char separator) {
  TPixels pixels;
  std::istringstream in(ReadFile(path));
  for (std::string line; std::getline(in, line);) {
    for (char& c : line)
      if (c == separator) c = ' ';
    std::istringstream fields(line);
    double x = 0, y = 0, z = 0;
    EXPECT_TRUE(static_cast<bool>(fields >> x >> y >> z)) << line;
    EXPECT_TRUE(pixels.emplace(PlaceOf(x, y), static_cast<float>(z)).second) << "twice: " << line;
  }
  return pixels;
}

inline bool Shell(const std::string& command) { return std::system(command.c_str()) == 0; }

inline std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

inline bool HaveGdal() {
  return Shell("command -v gdalinfo gdalbuildvrt gdal_translate >/dev/null 2>&1");
}

// Skips the test where gdal-bin is missing, unless VELMORA_REQUIRE_GDAL is
// set (CI), where it fails.
#define VELMORA_REQUIRE_GDAL_OR_SKIP()                                                           \
  do {                                                                                           \
    if (!::velmora::test::HaveGdal()) {                                                          \
      if (std::getenv("VELMORA_REQUIRE_GDAL") != nullptr)                                        \
        FAIL() << "VELMORA_REQUIRE_GDAL is set but gdalinfo, gdalbuildvrt or gdal_translate is " \
                  "missing";                                                                     \
      GTEST_SKIP() << "gdal-bin is not installed";                                               \
    }                                                                                            \
  } while (false)

}  // namespace velmora::test
