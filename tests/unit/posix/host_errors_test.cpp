// The POSIX error numbers mapped onto the I/O result codes of a run.
#include <gtest/gtest.h>

#include <cerrno>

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
      {ENOENT, 2, "ﾌｧｲﾙが見つかりません"},        {ENOTDIR, 3, "不正なﾌｧｲﾙ名です"},
      {ENAMETOOLONG, 3, "不正なﾌｧｲﾙ名です"},      {EMFILE, 4, "ｵｰﾌﾟﾝしたﾌｧｲﾙが多すぎます"},
      {ENFILE, 4, "ｵｰﾌﾟﾝしたﾌｧｲﾙが多すぎます"},   {EACCES, 5, "ﾌｧｲﾙへのｱｸｾｽが拒否されました"},
      {EPERM, 5, "ﾌｧｲﾙへのｱｸｾｽが拒否されました"}, {EISDIR, 5, "ﾌｧｲﾙへのｱｸｾｽが拒否されました"},
      {EROFS, 5, "ﾌｧｲﾙへのｱｸｾｽが拒否されました"}, {EIO, EIO, "I/O ｴﾗｰ (5)"},
      {ENOSPC, ENOSPC, "I/O ｴﾗｰ (28)"},           {ENXIO, ENXIO, "I/O ｴﾗｰ (6)"},
      {EAGAIN, EAGAIN, "I/O ｴﾗｰ (11)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("system error " + std::to_string(c.number));
    EXPECT_TRUE(test::ThrowsRunFailure([&] { throw FileFailure(SystemError(c.number)); }, c.code,
                                       c.message));
  }
}

TEST(FileFailure, OutOfMemoryIsTheSystemsNumber) {
  EXPECT_TRUE(test::ThrowsRunFailure([] { throw OutOfMemoryFailure(); }, 12, "I/O ｴﾗｰ (12)"));
}

}  // namespace
}  // namespace velmora
