#include <windows.h>

#include <stdexcept>

#include "support/program_run.h"
#include "support/tiny_disc.h"

namespace velmora::test {

const char* const kProgramLineEnd = "\r\n";

namespace {

// UTF-8 as UTF-16, a surrogate's three-byte form as that unit on its own.
std::wstring Wide(const std::string& utf8) {
  std::wstring wide;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k)
      code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    if (code >= 0x10000) {
      wide += static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
      wide += static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      wide += static_cast<wchar_t>(code);
    }
    i += length;
  }
  return wide;
}

// One argument as the C runtime's command-line parser takes it back: in
// quotes, a quote escaped, and the backslashes before a quote or before the
// closing quote doubled.
std::wstring Quoted(const std::wstring& arg) {
  std::wstring q = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    q.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    q += c;
  }
  q.append(backslashes * 2, L'\\');
  return q + L"\"";
}

// A file handle the child inherits.
class TInheritedFile {
 public:
  TInheritedFile(const std::filesystem::path& path, DWORD access, DWORD disposition) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    handle_ = ::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                            disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle_ == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + path.string());
  }
  ~TInheritedFile() { ::CloseHandle(handle_); }
  TInheritedFile(const TInheritedFile&) = delete;
  TInheritedFile& operator=(const TInheritedFile&) = delete;
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

}  // namespace

TProgramRun RunProgram(const std::filesystem::path& program, const std::filesystem::path& folder,
                       const std::vector<std::string>& args) {
  std::wstring commandLine = Quoted(program.wstring());
  for (const auto& a : args) commandLine += L" " + Quoted(Wide(a));
  TProgramRun run;
  {
    const TInheritedFile in(L"NUL", GENERIC_READ, OPEN_EXISTING);
    const TInheritedFile out(folder / "stdout.txt", GENERIC_WRITE, CREATE_ALWAYS);
    const TInheritedFile err(folder / "stderr.txt", GENERIC_WRITE, CREATE_ALWAYS);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in.get();
    startup.hStdOutput = out.get();
    startup.hStdError = err.get();
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                          CREATE_NO_WINDOW, nullptr, folder.c_str(), &startup, &process))
      throw std::runtime_error("cannot start " + program.string());
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    if (::GetExitCodeProcess(process.hProcess, &status)) run.status = static_cast<int>(status);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
  }
  run.out = ReadFile(folder / "stdout.txt");
  run.err = ReadFile(folder / "stderr.txt");
  return run;
}

}  // namespace velmora::test
