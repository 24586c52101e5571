// Path texts onto the file system: decoding, the length limit and names
// found with letter case ignored (the separators of each host:
// posix/native_path_test.cpp, windows/native_path_test.cpp).
#include "host/host_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "host/host_file.h"
#include "support/failing_file_ops.h"
#include "support/run_failure_check.h"
#include "support/tiny_disc.h"

namespace velmora {
namespace {

// Every CP932 character is decoded, half-width katakana included.
TEST(NativePath, Decodes) {
  EXPECT_EQ(NativePath("\xb6\xdd").native(), std::filesystem::path(u8"ｶﾝ").native());
  EXPECT_EQ(NativePath("").native(), std::filesystem::path().native());
}

TEST(NativePath, RefusesLongAndUndecodableTexts) {
  EXPECT_EQ(NativePath(std::string(259, 'a')).native().size(), 259u);
  EXPECT_TRUE(
      test::ThrowsRunFailure([] { NativePath(std::string(260, 'a')); }, 3, "不正なﾌｧｲﾙ名です"));
  EXPECT_TRUE(test::ThrowsRunFailure([] { NativePath("a\x82"); }, 3, "不正なﾌｧｲﾙ名です"));
  // Cut at the NUL, "out<NUL>x.mif" and "out<NUL>x.mid" would be one file.
  EXPECT_TRUE(test::ThrowsRunFailure([] { NativePath(std::string("out\0x.mif", 9)); }, 3,
                                     "不正なﾌｧｲﾙ名です"));
  EXPECT_TRUE(test::ThrowsRunFailure(
      [] {
        NativePath(
            "a\xff"
            "b");
      },
      3, "不正なﾌｧｲﾙ名です"));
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
  EXPECT_TRUE(test::ThrowsRunFailure([&] { THostFile::OpenInput(root + "\\data\\3928\\x.mem"); }, 3,
                                     "不正なﾌｧｲﾙ名です"));
  EXPECT_TRUE(test::ThrowsRunFailure([&] { THostFile::OpenInput(root + "\\data\\3927\\x.mem"); }, 2,
                                     "ﾌｧｲﾙが見つかりません"));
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

// The lookups of the file seam on the host's own file system: what a name
// is, and the names in a folder (the POSIX host looks names up with them).
TEST(FileOps, ProbeAndListFolder) {
  test::TTempFolder folder;
  test::WriteFile(folder.path() / "ZUMEI.CSV", "index");
  std::filesystem::create_directory(folder.path() / "data");
  TFileOps& ops = CurrentFileOps();
  EXPECT_EQ(ops.Probe(folder.path() / "ZUMEI.CSV").value, TFileOps::TPathKind::kOther);
  EXPECT_EQ(ops.Probe(folder.path() / "data").value, TFileOps::TPathKind::kFolder);
  EXPECT_EQ(ops.Probe(folder.path() / "none").value, TFileOps::TPathKind::kMissing);
  const TFileResult<std::vector<std::string>> names = ops.ListFolder(folder.path());
  ASSERT_TRUE(names.ok());
  EXPECT_EQ(std::count(names.value.begin(), names.value.end(), "ZUMEI.CSV"), 1);
  EXPECT_EQ(std::count(names.value.begin(), names.value.end(), "data"), 1);
  EXPECT_FALSE(ops.ListFolder(folder.path() / "none").ok());
}

}  // namespace
}  // namespace velmora
