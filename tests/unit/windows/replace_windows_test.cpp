// The GeoTIFF's replace step on Windows: a BASE.tif that another program
// holds without letting it be deleted cannot be replaced, and is refused
// before any sheet is read with the sharing violation (32), as a held
// output of any format is; held with delete sharing, it is replaced.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run/conversion.h"
#include "support/run_fixture.h"
#include "support/tiny_disc.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

std::string Cell(int row, int column) { return std::to_string(row * 10 + column); }

class ReplaceWindowsTest : public ::testing::Test, protected test::TRunFixture {
 protected:
  void SetUp() override { test::WriteDisc(disc_.path(), {"392754,a", "392755,b"}, Cell); }

  TRunRequest Request() const {
    return TRunFixture::Request(TOutputFormat::ofGeoTiff, {"26.42", "26.49", "127.51", "127.7"});
  }
  fs::path Tif() const { return out_.path() / "out.tif"; }
};

TEST_F(ReplaceWindowsTest, HeldWithoutDeleteSharingIsRefusedAtTheStart) {
  const struct {
    const char* why;
    DWORD sharing;
    bool refused;
  } cases[] = {
      {"reader sharing reads and writes", FILE_SHARE_READ | FILE_SHARE_WRITE, true},
      {"reader sharing deletion too", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    test::WriteFile(Tif(), "earlier");
    const HANDLE other = ::CreateFileW(Tif().c_str(), GENERIC_READ, c.sharing, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    const test::TRunResult run = test::RunOnce(Request());
    ::CloseHandle(other);
    if (c.refused) {
      ASSERT_TRUE(run.failure.has_value());
      EXPECT_EQ(run.failure->code(), ERROR_SHARING_VIOLATION);
      EXPECT_TRUE(run.log.empty());
      EXPECT_EQ(test::ReadFile(Tif()), "earlier");
    } else {
      EXPECT_FALSE(run.failure.has_value());
      EXPECT_NE(test::ReadFile(Tif()), "earlier");
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(out_.path()), fs::directory_iterator()), 1);
    fs::remove(Tif());
  }
}

}  // namespace
}  // namespace velmora
