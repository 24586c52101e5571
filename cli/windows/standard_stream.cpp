#include "cli/windows/standard_stream.h"

#include <algorithm>
#include <cerrno>

#include "cli/windows/wide_text.h"

namespace velmora {

namespace {

// At most this many UTF-16 units or bytes go to one console or file write
// (older consoles refuse very long writes).
constexpr std::size_t kMaxWrite = 16 * 1024;

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return ::GetConsoleMode(handle, &mode) != 0;
}

// errno for the system's reason of a refused write.
int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA: return EPIPE;
    default: return EIO;
  }
}

bool Refused() {
  errno = ErrnoOf(::GetLastError());
  return false;
}

}  // namespace

TStandardStreamBuf::TStandardStreamBuf(DWORD which)
    : handle_(::GetStdHandle(which)), console_(handle_ != nullptr && IsConsole(handle_)) {
  if (handle_ == INVALID_HANDLE_VALUE) handle_ = nullptr;
}

TStandardStreamBuf::~TStandardStreamBuf() { sync(); }

TStandardStreamBuf::int_type TStandardStreamBuf::overflow(int_type c) {
  if (!traits_type::eq_int_type(c, traits_type::eof())) held_ += traits_type::to_char_type(c);
  return traits_type::not_eof(c);
}

std::streamsize TStandardStreamBuf::xsputn(const char* text, std::streamsize count) {
  held_.append(text, static_cast<std::size_t>(count));
  return count;
}

int TStandardStreamBuf::sync() {
  if (held_.empty()) return 0;
  const bool written = handle_ == nullptr || (console_ ? WriteConsoleText() : WriteBytes());
  held_.clear();
  return written ? 0 : -1;
}

// A piece never ends between the two halves of a surrogate pair.
bool TStandardStreamBuf::WriteConsoleText() const {
  const std::wstring wide = Utf8ToWide(held_);
  std::size_t pos = 0;
  while (pos < wide.size()) {
    std::size_t count = std::min(wide.size() - pos, kMaxWrite);
    if (count > 1 && pos + count < wide.size() && IS_HIGH_SURROGATE(wide[pos + count - 1])) --count;
    DWORD n = 0;
    if (!::WriteConsoleW(handle_, wide.data() + pos, static_cast<DWORD>(count), &n, nullptr))
      return Refused();
    if (n == 0) return Refused();
    pos += n;
  }
  return true;
}

bool TStandardStreamBuf::WriteBytes() const {
  std::string bytes;
  bytes.reserve(held_.size() + held_.size() / 16);
  for (const char c : held_) {
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const auto count = static_cast<DWORD>(std::min(bytes.size() - pos, kMaxWrite));
    DWORD n = 0;
    if (!::WriteFile(handle_, bytes.data() + pos, count, &n, nullptr)) return Refused();
    if (n == 0) {
      ::SetLastError(ERROR_DISK_FULL);
      return Refused();
    }
    pos += n;
  }
  return true;
}

}  // namespace velmora
