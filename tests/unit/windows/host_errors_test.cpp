// The Windows error numbers mapped onto the I/O result codes of a run.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>

#include "host/host_file.h"
#include "support/run_failure_check.h"

namespace velmora {
namespace {

// The host's error numbers onto causes and codes: the cause decides the
// message; a raw number is never looked up in the table.
TEST(FileFailure, HostErrorsOntoCodes) {
  const struct {
    std::uint32_t number;
    int code;
    std::string message;
  } cases[] = {
      {ERROR_FILE_NOT_FOUND, 2, "ﾌｧｲﾙが見つかりません"},
      {ERROR_PATH_NOT_FOUND, 3, "不正なﾌｧｲﾙ名です"},
      // Only 2..5 have texts; an invalid name keeps its own number.
      {ERROR_INVALID_NAME, 123, "I/O ｴﾗｰ (123)"},
      {ERROR_TOO_MANY_OPEN_FILES, 4, "ｵｰﾌﾟﾝしたﾌｧｲﾙが多すぎます"},
      {ERROR_ACCESS_DENIED, 5, "ﾌｧｲﾙへのｱｸｾｽが拒否されました"},
      {ERROR_NOT_READY, 21, "I/O ｴﾗｰ (21)"},
      {ERROR_SHARING_VIOLATION, 32, "I/O ｴﾗｰ (32)"},
      {ERROR_DISK_FULL, 112, "I/O ｴﾗｰ (112)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("system error " + std::to_string(c.number));
    EXPECT_TRUE(test::ThrowsRunFailure([&] { throw FileFailure(SystemError(c.number)); }, c.code,
                                       c.message));
  }
}

TEST(FileFailure, OutOfMemoryIsTheSystemsNumber) {
  EXPECT_TRUE(test::ThrowsRunFailure([] { throw OutOfMemoryFailure(); }, 8, "I/O ｴﾗｰ (8)"));
}

}  // namespace
}  // namespace velmora
