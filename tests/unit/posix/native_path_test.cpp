// Path texts onto POSIX paths: every backslash becomes '/', the text UTF-8;
// names Windows refuses are refused here too, and look-alikes are other names.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/host_file.h"
#include "host/host_path.h"
#include "support/run_failure_check.h"
#include "support/tiny_disc.h"

namespace velmora {
namespace {

TEST(NativePath, Separators) {
  const struct {
    std::string text;
    const char8_t* native;
  } cases[] = {
      {"D:\\zumei.csv", u8"D:/zumei.csv"},
      {"D:\\\\data\\3927", u8"D://data/3927"},
      // The second bytes of 表 and ソ are 0x5C: they are not separators.
      {"\x95\x5c\\\x83\x5c\\a", u8"表/ソ/a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NativePath(c.text).native(), std::filesystem::path(c.native).native());
  }
}

// "?" and "*" stand in no Windows file name, and "?" is what a window makes
// of a character without a CP932 form: no such text names a file, to write
// or to read.
TEST(NativePath, RefusesWildcardsAsWindowsDoes) {
  test::TTempFolder folder;
  const std::string root = folder.str();
  test::WriteFile(folder.path() / "a?b.txt", "made by another program");
  for (const std::string name : {"caf?\x81\x7cx.txt", "a?b.txt", "*.txt", "?", "data\\*\\x"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(test::ThrowsRunFailure([&] { NativePath(name); }, 3, "不正なﾌｧｲﾙ名です"));
    EXPECT_TRUE(test::ThrowsRunFailure([&] { THostFile::CreateOutput(root + "\\" + name); }, 3,
                                       "不正なﾌｧｲﾙ名です"));
  }
  EXPECT_TRUE(test::ThrowsRunFailure([&] { THostFile::OpenInput(root + "\\a?b.txt"); }, 3,
                                     "不正なﾌｧｲﾙ名です"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "caf?－x.txt"));
}

// WAVE DASH and FULLWIDTH TILDE are other names: a folder is read by its
// own name only, never by the other's.
TEST(HostFile, WaveDashAndFullwidthTildeAreOtherFolders) {
  test::TTempFolder folder;
  const std::string root = folder.str();
  test::WriteFile(folder.path() / "wave〜" / "zumei.csv", "wave dash");
  test::WriteFile(folder.path() / "tilde～" / "zumei.csv", "fullwidth tilde");
  const std::string tilde = "\x81\x60";  // ～, the one CP932 form of the two
  EXPECT_TRUE(
      test::ThrowsRunFailure([&] { THostFile::OpenInput(root + "\\wave" + tilde + "\\zumei.csv"); },
                             3, "不正なﾌｧｲﾙ名です"));
  THostFile file = THostFile::OpenInput(root + "\\TILDE" + tilde + "\\ZUMEI.CSV");
  char bytes[32];
  EXPECT_EQ(std::string(bytes, file.Read(bytes, sizeof bytes)), "fullwidth tilde");
  file.Close();
}

}  // namespace
}  // namespace velmora
