#include <windows.h>

#include "support/host_facts.h"
#include "support/tiny_disc.h"

namespace velmora::test {

namespace fs = std::filesystem;

TFileError BadHandleError() { return SystemError(ERROR_INVALID_HANDLE); }

int HeldFileCode() { return ERROR_SHARING_VIOLATION; }

bool ReadOnlyFilesAreRefused(const fs::path& folder) {
  const fs::path probe = folder / "read-only-probe";
  WriteFile(probe, "");
  fs::permissions(probe, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  const HANDLE handle =
      ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  const bool refused = handle == INVALID_HANDLE_VALUE;
  if (!refused) ::CloseHandle(handle);
  fs::permissions(probe, fs::perms::owner_write, fs::perm_options::add);
  fs::remove(probe);
  return refused;
}

bool NamedLocalesInstall() { return false; }

std::vector<TInjectedError> InjectedErrors() {
  return {
      {"ERROR_DISK_FULL", SystemError(ERROR_DISK_FULL), SystemError(ERROR_DISK_FULL), 112,
       "I/O ｴﾗｰ (112)", 112, "I/O ｴﾗｰ (112)"},
      {"ERROR_NOT_READY", SystemError(ERROR_NOT_READY), SystemError(ERROR_NOT_READY), 21,
       "I/O ｴﾗｰ (21)", 21, "I/O ｴﾗｰ (21)"},
      {"ERROR_SHARING_VIOLATION", SystemError(ERROR_SHARING_VIOLATION),
       SystemError(ERROR_SHARING_VIOLATION), 32, "I/O ｴﾗｰ (32)", 32, "I/O ｴﾗｰ (32)"},
      {"ERROR_ACCESS_DENIED", SystemError(ERROR_ACCESS_DENIED), SystemError(ERROR_ACCESS_DENIED), 5,
       "ﾌｧｲﾙへのｱｸｾｽが拒否されました", 5, "ﾌｧｲﾙへのｱｸｾｽが拒否されました"},
      {"ERROR_FILE_NOT_FOUND", SystemError(ERROR_FILE_NOT_FOUND), SystemError(ERROR_PATH_NOT_FOUND),
       2, "ﾌｧｲﾙが見つかりません", 3, "不正なﾌｧｲﾙ名です"},
      {"ERROR_TOO_MANY_OPEN_FILES", SystemError(ERROR_TOO_MANY_OPEN_FILES),
       SystemError(ERROR_TOO_MANY_OPEN_FILES), 4, "ｵｰﾌﾟﾝしたﾌｧｲﾙが多すぎます", 4,
       "ｵｰﾌﾟﾝしたﾌｧｲﾙが多すぎます"},
  };
}

}  // namespace velmora::test
