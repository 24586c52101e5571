// GDAL's programs as the tests run them: whether they are installed, and a
// shell command line with quoted paths.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace velmora::test {

// Whether every program named in `programs` (blank-separated) is on the
// path. Where they are not and VELMORA_REQUIRE_GDAL is set (CI), the test
// fails as well.
inline bool HaveGdalPrograms(const std::string& programs) {
  if (std::system(("command -v " + programs + " >/dev/null 2>&1").c_str()) == 0) return true;
  if (std::getenv("VELMORA_REQUIRE_GDAL")) ADD_FAILURE() << "VELMORA_REQUIRE_GDAL is set";
  return false;
}

inline bool Shell(const std::string& command) { return std::system(command.c_str()) == 0; }
inline std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

}  // namespace velmora::test
