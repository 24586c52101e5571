// The message of every I/O result code, and the host's error numbers mapped onto them.
#include "run/run_failure.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <string>

#if defined(_WIN32)
#include <windows.h>
#endif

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
      {2, "ﾌｧｲﾙが見つかりません"},       {3, "不正なﾌｧｲﾙ名です"},
      {4, "ｵｰﾌﾟﾝしたﾌｧｲﾙが多すぎます"},   {5, "ﾌｧｲﾙへのｱｸｾｽが拒否されました"},
      {100, "ﾌｧｲﾙの末尾以降を読み込みました"}, {101, "ﾃﾞｨｽｸがいっぱいです"},
      {106, "入力値が数値ではありません"}, {21, "I/O ｴﾗｰ (21)"},
      {0, "I/O ｴﾗｰ (0)"},                {-7, "I/O ｴﾗｰ (-7)"},
      {1234567, "I/O ｴﾗｰ (1234567)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_TRUE(test::ThrowsRunFailure([&] { throw IoFailure(c.code); }, c.code, c.message));
  }
  EXPECT_TRUE(test::ThrowsRunFailure([] { throw OverflowFailure(); }, 0, "浮動小数点数のｵｰﾊﾞｰﾌﾛｰ"));
}

// The host's error numbers onto causes and codes: the cause decides the
// message; a raw number is never looked up in the table.
TEST(FileFailure, HostErrorsOntoCodes) {
  const struct {
    std::uint32_t number;
    int code;
    std::string message;
  } cases[] = {
#if defined(_WIN32)
      {ERROR_FILE_NOT_FOUND, 2, "ﾌｧｲﾙが見つかりません"},
      {ERROR_PATH_NOT_FOUND, 3, "不正なﾌｧｲﾙ名です"},
      // Only 2..5 have texts; an invalid name keeps its own number.
      {ERROR_INVALID_NAME, 123, "I/O ｴﾗｰ (123)"},
      {ERROR_TOO_MANY_OPEN_FILES, 4, "ｵｰﾌﾟﾝしたﾌｧｲﾙが多すぎます"},
      {ERROR_ACCESS_DENIED, 5, "ﾌｧｲﾙへのｱｸｾｽが拒否されました"},
      {ERROR_NOT_READY, 21, "I/O ｴﾗｰ (21)"},
      {ERROR_SHARING_VIOLATION, 32, "I/O ｴﾗｰ (32)"},
      {ERROR_DISK_FULL, 112, "I/O ｴﾗｰ (112)"},
#else
      {ENOENT, 2, "ﾌｧｲﾙが見つかりません"},
      {ENOTDIR, 3, "不正なﾌｧｲﾙ名です"},
      {ENAMETOOLONG, 3, "不正なﾌｧｲﾙ名です"},
      {EMFILE, 4, "ｵｰﾌﾟﾝしたﾌｧｲﾙが多すぎます"},
      {ENFILE, 4, "ｵｰﾌﾟﾝしたﾌｧｲﾙが多すぎます"},
      {EACCES, 5, "ﾌｧｲﾙへのｱｸｾｽが拒否されました"},
      {EPERM, 5, "ﾌｧｲﾙへのｱｸｾｽが拒否されました"},
      {EISDIR, 5, "ﾌｧｲﾙへのｱｸｾｽが拒否されました"},
      {EROFS, 5, "ﾌｧｲﾙへのｱｸｾｽが拒否されました"},
      {EIO, EIO, "I/O ｴﾗｰ (5)"},
      {ENOSPC, ENOSPC, "I/O ｴﾗｰ (28)"},
      {ENXIO, ENXIO, "I/O ｴﾗｰ (6)"},
      {EAGAIN, EAGAIN, "I/O ｴﾗｰ (11)"},
#endif
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("system error " + std::to_string(c.number));
    EXPECT_TRUE(test::ThrowsRunFailure([&] { throw FileFailure(SystemError(c.number)); }, c.code,
                                       c.message));
  }
}

// A missing file and a missing folder, as the run meets them.
TEST(FileFailure, MissingFileOrFolder) {
  test::TTempFolder folder;
  const std::string inFolder = folder.str() + "\\file";
  const std::string missingFolder = folder.str() + "\\none\\file";
  EXPECT_TRUE(test::ThrowsRunFailure([&] { THostFile::OpenInput(inFolder); }, 2,
                                     "ﾌｧｲﾙが見つかりません"));
  EXPECT_TRUE(test::ThrowsRunFailure([&] { THostFile::OpenInput(missingFolder); }, 3,
                                     "不正なﾌｧｲﾙ名です"));
  EXPECT_TRUE(test::ThrowsRunFailure([&] { THostFile::CreateOutput(missingFolder); }, 3,
                                     "不正なﾌｧｲﾙ名です"));
}

TEST(FileFailure, OutOfMemoryIsTheSystemsNumber) {
#if defined(_WIN32)
  EXPECT_TRUE(test::ThrowsRunFailure([] { throw OutOfMemoryFailure(); }, 8, "I/O ｴﾗｰ (8)"));
#else
  EXPECT_TRUE(test::ThrowsRunFailure([] { throw OutOfMemoryFailure(); }, 12, "I/O ｴﾗｰ (12)"));
#endif
}

}  // namespace
}  // namespace velmora
