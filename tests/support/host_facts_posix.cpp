#include <cerrno>

#include "support/host_facts.h"

namespace velmora::test {

TFileError BadHandleError() { return SystemError(EBADF); }

int HeldFileCode() { return EAGAIN; }

bool ReadOnlyFilesAreRefused(const std::filesystem::path&) { return true; }

bool NamedLocalesInstall() { return true; }

std::vector<TInjectedError> InjectedErrors() {
  return {
      {"ENOSPC", SystemError(ENOSPC), SystemError(ENOSPC), 28, "I/O ｴﾗｰ (28)", 28, "I/O ｴﾗｰ (28)"},
      {"EIO", SystemError(EIO), SystemError(EIO), 5, "I/O ｴﾗｰ (5)", 5, "I/O ｴﾗｰ (5)"},
      {"EACCES", SystemError(EACCES), SystemError(EACCES), 5, "ﾌｧｲﾙへのｱｸｾｽが拒否されました", 5,
       "ﾌｧｲﾙへのｱｸｾｽが拒否されました"},
      {"ENOENT",
       SystemError(ENOENT),
       {TFileCause::kPathNotFound, ENOENT},
       2,
       "ﾌｧｲﾙが見つかりません",
       3,
       "不正なﾌｧｲﾙ名です"},
      {"EMFILE", SystemError(EMFILE), SystemError(EMFILE), 4, "ｵｰﾌﾟﾝしたﾌｧｲﾙが多すぎます", 4,
       "ｵｰﾌﾟﾝしたﾌｧｲﾙが多すぎます"},
  };
}

}  // namespace velmora::test
