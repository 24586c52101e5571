// The message of every I/O result code, and the host's error numbers mapped onto them.
#include "run/run_failure.h"

#include <gtest/gtest.h>

#include <string>

#include "host/host_file.h"
#include "support/run_failure_check.h"
#include "support/tiny_disc.h"

namespace velmora {
namespace {

TEST(IoResultMessage, EveryCode) {
  const struct {
    int code;
    std::string message;
  } cases[] = {
      {2, "ﾌｧｲﾙが見つかりません"},
      {3, "不正なﾌｧｲﾙ名です"},
      {4, "ｵｰﾌﾟﾝしたﾌｧｲﾙが多すぎます"},
      {5, "ﾌｧｲﾙへのｱｸｾｽが拒否されました"},
      {100, "ﾌｧｲﾙの末尾以降を読み込みました"},
      {101, "ﾃﾞｨｽｸがいっぱいです"},
      {106, "入力値が数値ではありません"},
      {21, "I/O ｴﾗｰ (21)"},
      {0, "I/O ｴﾗｰ (0)"},
      {-7, "I/O ｴﾗｰ (-7)"},
      {1234567, "I/O ｴﾗｰ (1234567)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_TRUE(test::ThrowsRunFailure([&] { throw IoFailure(c.code); }, c.code, c.message));
  }
  EXPECT_TRUE(test::ThrowsRunFailure([] { throw OverflowFailure(); }, 0, "浮動小数点数のｵｰﾊﾞｰﾌﾛｰ"));
}

// A missing file and a missing folder, as the run meets them.
TEST(FileFailure, MissingFileOrFolder) {
  test::TTempFolder folder;
  const std::string inFolder = folder.str() + "\\file";
  const std::string missingFolder = folder.str() + "\\none\\file";
  EXPECT_TRUE(
      test::ThrowsRunFailure([&] { THostFile::OpenInput(inFolder); }, 2, "ﾌｧｲﾙが見つかりません"));
  EXPECT_TRUE(
      test::ThrowsRunFailure([&] { THostFile::OpenInput(missingFolder); }, 3, "不正なﾌｧｲﾙ名です"));
  EXPECT_TRUE(test::ThrowsRunFailure([&] { THostFile::CreateOutput(missingFolder); }, 3,
                                     "不正なﾌｧｲﾙ名です"));
}

}  // namespace
}  // namespace velmora
