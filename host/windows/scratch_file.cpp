#include "host/scratch_file.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/host_path.h"
#include "host/temporary_name.h"

namespace velmora {

namespace {

[[noreturn]] void Fail() { throw FileFailure(SystemError(::GetLastError())); }

HANDLE Handle(TFileHandle file) { return reinterpret_cast<HANDLE>(file); }

// Names drawn before a run of existing names is taken for a failure.
constexpr int kNameDraws = 100;

OVERLAPPED At(std::uint64_t offset) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return at;
}

}  // namespace

TScratchFile::TScratchFile(std::string_view outputPathText) {
  const std::filesystem::path output = NativePath(outputPathText);
  for (int draw = 0;; ++draw) {
    const std::filesystem::path named =
        output.parent_path() / TemporaryName(output.filename(), TemporaryNameRandom());
    const HANDLE file = ::CreateFileW(
        named.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
        FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      handle_ = reinterpret_cast<TFileHandle>(file);
      return;
    }
    const DWORD error = ::GetLastError();
    if ((error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) || draw >= kNameDraws) Fail();
  }
}

TScratchFile::~TScratchFile() { ::CloseHandle(Handle(handle_)); }

std::uint64_t TScratchFile::Append(const unsigned char* data, std::size_t size) {
  const std::lock_guard lock(mutex_);
  const std::uint64_t start = size_;
  while (size > 0) {
    OVERLAPPED at = At(size_);
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    DWORD done = 0;
    if (!::WriteFile(Handle(handle_), data, want, &done, &at)) Fail();
    data += done;
    size -= done;
    size_ += done;
  }
  return start;
}

void TScratchFile::CopyTo(THostFile& to, std::uint64_t offset, std::uint64_t size) {
  std::vector<char> buffer(static_cast<std::size_t>(std::min<std::uint64_t>(size, 1 << 20)));
  while (size > 0) {
    OVERLAPPED at = At(offset);
    const auto want = static_cast<DWORD>(std::min<std::uint64_t>(size, buffer.size()));
    DWORD got = 0;
    if (!::ReadFile(Handle(handle_), buffer.data(), want, &got, &at)) Fail();
    if (got == 0) {
      ::SetLastError(ERROR_HANDLE_EOF);  // shorter than what was appended
      Fail();
    }
    to.Write(buffer.data(), got);
    offset += got;
    size -= got;
  }
}

}  // namespace velmora
