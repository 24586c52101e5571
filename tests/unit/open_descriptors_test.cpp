// The count of this process's open files that the leak checks compare
// (ProcessOpenDescriptors): it sees every file the host's own operations
// open, also one left open above files already closed again, and it falls
// back when they are closed. A count that missed files would let every
// before/after comparison pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/file_ops.h"
#include "support/failing_file_ops.h"
#include "support/tiny_disc.h"

namespace velmora {
namespace {

TEST(ProcessOpenDescriptors, CountsTheFilesOpenNow) {
  test::TTempFolder folder;
  TFileOps ops;
  const std::size_t before = test::ProcessOpenDescriptors();

  std::vector<TFileHandle> files;
  for (int i = 0; i < 12; ++i) {
    const auto created = ops.CreateWrite(folder.path() / ("file" + std::to_string(i) + ".txt"));
    ASSERT_TRUE(created.ok());
    files.push_back(created.value);
  }
  EXPECT_EQ(test::ProcessOpenDescriptors(), before + files.size());

  // The last one stays open above the eleven closed below it.
  for (std::size_t i = 0; i + 1 < files.size(); ++i) EXPECT_FALSE(ops.Close(files[i]).has_value());
  EXPECT_EQ(test::ProcessOpenDescriptors(), before + 1);

  EXPECT_FALSE(ops.Close(files.back()).has_value());
  EXPECT_EQ(test::ProcessOpenDescriptors(), before);
}

}  // namespace
}  // namespace velmora
