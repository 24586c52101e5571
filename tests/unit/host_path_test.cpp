// Path texts onto the file system: decoding, separators, the length limit and
// names found with letter case ignored.
#include "host/host_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "host/host_file.h"
#include "support/failing_file_ops.h"
#if !defined(_WIN32)
#include <cerrno>

#include "host/posix/case_lookup.h"
#endif
#include "support/run_failure_check.h"
#include "support/tiny_disc.h"

namespace velmora {
namespace {

// On POSIX backslashes become '/'; Windows keeps them.
TEST(NativePath, DecodesAndTurnsSeparators) {
  const struct {
    std::string text;
    const char8_t* native;
  } cases[] = {
#if defined(_WIN32)
      {"D:\\zumei.csv", u8"D:\\zumei.csv"},
      {"D:\\\\data\\3927", u8"D:\\\\data\\3927"},
      // The second bytes of 表 and ソ are 0x5C: they are not separators.
      {"\x95\x5c\\\x83\x5c\\a", u8"表\\ソ\\a"},
#else
      {"D:\\zumei.csv", u8"D:/zumei.csv"},
      {"D:\\\\data\\3927", u8"D://data/3927"},
      // The second bytes of 表 and ソ are 0x5C: they are not separators.
      {"\x95\x5c\\\x83\x5c\\a", u8"表/ソ/a"},
#endif
      {"\xb6\xdd", u8"ｶﾝ"},
      {"", u8""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NativePath(c.text).native(), std::filesystem::path(c.native).native());
  }
}

TEST(NativePath, RefusesLongAndUndecodableTexts) {
  EXPECT_EQ(NativePath(std::string(259, 'a')).native().size(), 259u);
  EXPECT_TRUE(test::ThrowsRunFailure([] { NativePath(std::string(260, 'a')); }, 3,
                                     "不正なﾌｧｲﾙ名です"));
  EXPECT_TRUE(test::ThrowsRunFailure([] { NativePath("a\x82"); }, 3, "不正なﾌｧｲﾙ名です"));
  // Cut at the NUL, "out<NUL>x.mif" and "out<NUL>x.mid" would be one file.
  EXPECT_TRUE(test::ThrowsRunFailure([] { NativePath(std::string("out\0x.mif", 9)); }, 3,
                                     "不正なﾌｧｲﾙ名です"));
  EXPECT_TRUE(test::ThrowsRunFailure([] { NativePath("a\xff" "b"); }, 3, "不正なﾌｧｲﾙ名です"));
}

// A disc whose names are upper case is read through lower-case path texts:
// the file system ignores case on Windows, the host looks names up on POSIX.
TEST(HostFile, UpperCaseDiscIsRead) {
  test::TTempFolder folder;
  const std::string root = folder.str();
  test::WriteFile(folder.path() / "DATA" / "3927" / "392754.MEM", "grid");
  THostFile file = THostFile::OpenInput(root + "\\data\\3927\\392754.mem");
  char bytes[8];
  EXPECT_EQ(std::string(bytes, file.Read(bytes, sizeof bytes)), "grid");
  file.Close();
  EXPECT_TRUE(test::ThrowsRunFailure([&] { THostFile::OpenInput(root + "\\data\\3928\\x.mem"); },
                                     3, "不正なﾌｧｲﾙ名です"));
  EXPECT_TRUE(test::ThrowsRunFailure([&] { THostFile::OpenInput(root + "\\data\\3927\\x.mem"); },
                                     2, "ﾌｧｲﾙが見つかりません"));
}

// A file is closed by the operations that opened it, whichever are in force
// when it is closed or destroyed.
TEST(HostFile, ClosedByTheOperationsThatOpenedIt) {
  test::TTempFolder folder;
  test::WriteFile(folder.path() / "a.txt", "x");
  const std::string text = folder.str() + "\\a.txt";
  test::TFailingFileOps ops(0, {});
  THostFile closed, destroyed;
  {
    TScopedFileOps scoped(ops);
    closed = THostFile::OpenInput(text);
    destroyed = THostFile::CreateOutput(folder.str() + "\\b.txt");
  }
  EXPECT_EQ(ops.openDescriptors(), 2u);
  closed.Close();
  destroyed = THostFile();
  EXPECT_EQ(ops.openDescriptors(), 0u);
  EXPECT_EQ(ops.strayCalls(), 0u);
}

#if !defined(_WIN32)
// A disc mounted with other letter case is still read; an exact match wins.
TEST(FindIgnoringCase, OneComponentAtATime) {
  test::TTempFolder folder;
  const std::string root = folder.str();
  test::WriteFile(folder.path() / "ZUMEI.CSV", "upper");
  test::WriteFile(folder.path() / "DATA" / "3927" / "392754.MEM", "grid");
  test::WriteFile(folder.path() / "both.txt", "lower");
  test::WriteFile(folder.path() / "Both.txt", "mixed");

  const auto found = [](const std::string& path) {
    const std::optional<std::filesystem::path> match = FindIgnoringCase(path);
    return match ? match->string() : std::string("(none)");
  };
  EXPECT_EQ(found(root + "/zumei.csv"), root + "/ZUMEI.CSV");
  EXPECT_EQ(found(root + "/data/3927/392754.mem"), root + "/DATA/3927/392754.MEM");
  EXPECT_EQ(found(root + "/BOTH.TXT"), root + "/Both.txt");  // first in byte order
  EXPECT_EQ(found(root + "/both.txt"), root + "/both.txt");  // exact wins
  EXPECT_EQ(found(root + "/data/3928/392754.mem"), "(none)");
}

// The lookups go through the file seam: one that fails for another reason
// than a missing name ends the open with its own failure.
TEST(FindIgnoringCase, FailingLookupIsTheOpensFailure) {
  test::TTempFolder folder;
  test::WriteFile(folder.path() / "ZUMEI.CSV", "upper");
  const std::string text = folder.str() + "\\zumei.csv";
  for (const std::size_t failAt : {std::size_t{2}, std::size_t{3}}) {  // 1 is the open as typed
    SCOPED_TRACE(failAt);
    test::TFailingFileOps ops(failAt, SystemError(EIO));
    TScopedFileOps scoped(ops);
    EXPECT_TRUE(test::ThrowsRunFailure([&] { THostFile::OpenInput(text); }, EIO, "I/O ｴﾗｰ (5)"));
    ASSERT_GE(ops.calls().size(), failAt);
    EXPECT_GE(ops.calls()[failAt - 1].call, test::TFileCall::kProbe);
    EXPECT_EQ(ops.openDescriptors(), 0u);
  }
}
#endif

}  // namespace
}  // namespace velmora
