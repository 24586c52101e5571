// Names found with letter case ignored, on a file system that tells case
// apart.
#include "host/posix/case_lookup.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>

#include "host/host_file.h"
#include "support/failing_file_ops.h"
#include "support/run_failure_check.h"
#include "support/tiny_disc.h"

namespace velmora {
namespace {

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

}  // namespace
}  // namespace velmora
