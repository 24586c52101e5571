// Path texts onto Windows paths: the backslashes stay, the text becomes UTF-16.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/host_path.h"

namespace velmora {
namespace {

TEST(NativePath, Separators) {
  const struct {
    std::string text;
    const char8_t* native;
  } cases[] = {
      {"D:\\zumei.csv", u8"D:\\zumei.csv"},
      {"D:\\\\data\\3927", u8"D:\\\\data\\3927"},
      // The second bytes of 表 and ソ are 0x5C: they are not separators.
      {"\x95\x5c\\\x83\x5c\\a", u8"表\\ソ\\a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NativePath(c.text).native(), std::filesystem::path(c.native).native());
  }
}

}  // namespace
}  // namespace velmora
