// CP932 through the system's own code page 932 tables, whatever the code
// page of the Windows it runs on.
#include "host/cp932.h"

#include <windows.h>

#include <climits>
#include <stdexcept>

namespace velmora {

namespace {

constexpr UINT kCp932 = 932;
constexpr wchar_t kReplacement = 0xFFFD;

// The conversions take their lengths as int; a text past INT_MAX bytes is
// nothing this program ever converts (paths, arguments, log lines).
int Length(std::size_t size) {
  if (size > INT_MAX) throw std::length_error("text too long to convert");
  return static_cast<int>(size);
}

const wchar_t* Wide(const char16_t* units) { return reinterpret_cast<const wchar_t*>(units); }
wchar_t* Wide(char16_t* units) { return reinterpret_cast<wchar_t*>(units); }

// `bytes` of code page `page` as UTF-16; none when `flags` holds
// MB_ERR_INVALID_CHARS and some bytes form no character.
std::optional<std::u16string> ToUtf16(UINT page, DWORD flags, std::string_view bytes) {
  if (bytes.empty()) return std::u16string();
  const int n = ::MultiByteToWideChar(page, flags, bytes.data(), Length(bytes.size()), nullptr, 0);
  if (n == 0) return std::nullopt;
  std::u16string units(static_cast<std::size_t>(n), u'\0');
  ::MultiByteToWideChar(page, flags, bytes.data(), Length(bytes.size()), Wide(units.data()), n);
  return units;
}

// UTF-16 as bytes of code page `page`. For code page 932 `usedDefault`
// receives whether some character had no form and became the default
// character "?"; CP_UTF8 takes no default character.
std::string FromUtf16(UINT page, DWORD flags, std::u16string_view units, BOOL* usedDefault) {
  if (units.empty()) return {};
  const char* defaultChar = page == CP_UTF8 ? nullptr : "?";
  const int n = ::WideCharToMultiByte(page, flags, Wide(units.data()), Length(units.size()),
                                      nullptr, 0, defaultChar, usedDefault);
  if (n == 0) throw std::runtime_error("the system cannot convert this text from UTF-16");
  std::string bytes(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(page, flags, Wide(units.data()), Length(units.size()), bytes.data(), n,
                        defaultChar, usedDefault);
  return bytes;
}

// The system has no code page 932 table at all (a Windows without East
// Asian language support): nothing here can work.
void RequireCp932() {
  CPINFO info;
  if (!::GetCPInfo(kCp932, &info))
    throw std::runtime_error("the system cannot convert code page 932 (no table installed)");
}

// CP932 bytes to UTF-16, a byte that starts no character as U+FFFD. The whole
// text converts strictly in one call; only a text with bad bytes is taken a
// character at a time: a lead byte with its trail byte, else one byte. A bad
// byte becomes U+FFFD and the next byte starts afresh, so a lead byte before
// a byte that cannot follow it does not swallow that byte.
std::u16string Cp932ToUtf16Replacing(std::string_view cp932) {
  if (auto whole = ToUtf16(kCp932, MB_ERR_INVALID_CHARS, cp932)) return std::move(*whole);
  RequireCp932();
  std::u16string units;
  std::size_t pos = 0;
  while (pos < cp932.size()) {
    const bool lead = ::IsDBCSLeadByteEx(kCp932, static_cast<BYTE>(cp932[pos])) != 0;
    const std::size_t length = lead && pos + 1 < cp932.size() ? 2 : 1;
    if (auto one = ToUtf16(kCp932, MB_ERR_INVALID_CHARS, cp932.substr(pos, length))) {
      units += *one;
      pos += length;
    } else {
      units += static_cast<char16_t>(kReplacement);
      pos += 1;
    }
  }
  return units;
}

std::u16string Utf8ToUtf16Replacing(std::string_view utf8) {
  return ToUtf16(CP_UTF8, 0, utf8).value_or(std::u16string());
}

std::string Utf16ToUtf8(std::u16string_view utf16) { return FromUtf16(CP_UTF8, 0, utf16, nullptr); }

}  // namespace

std::string Cp932ToUtf8(std::string_view cp932) {
  return Utf16ToUtf8(Cp932ToUtf16Replacing(cp932));
}

std::optional<std::string> Cp932ToUtf8Strict(std::string_view cp932) {
  const std::optional<std::u16string> units = ToUtf16(kCp932, MB_ERR_INVALID_CHARS, cp932);
  if (!units) {
    RequireCp932();
    return std::nullopt;
  }
  return Utf16ToUtf8(*units);
}

bool IsUtf8(std::string_view utf8) {
  return ToUtf16(CP_UTF8, MB_ERR_INVALID_CHARS, utf8).has_value();
}

std::optional<std::string> Utf8ToCp932(std::string_view utf8) {
  const std::optional<std::u16string> units = ToUtf16(CP_UTF8, MB_ERR_INVALID_CHARS, utf8);
  if (!units) return std::nullopt;
  return Utf16ToCp932(*units);
}

std::string Utf8ToCp932Lossy(std::string_view utf8) {
  // Invalid UTF-8 becomes U+FFFD, which has no CP932 form: "?".
  return Utf16ToCp932Lossy(Utf8ToUtf16Replacing(utf8));
}

std::u16string Cp932ToUtf16(std::string_view cp932) { return Cp932ToUtf16Replacing(cp932); }

// No best fit: a character is taken only when it has a CP932 form of its
// own, and a lone surrogate has none.
std::optional<std::string> Utf16ToCp932(std::u16string_view utf16) {
  BOOL usedDefault = FALSE;
  std::string bytes = FromUtf16(kCp932, WC_NO_BEST_FIT_CHARS, utf16, &usedDefault);
  if (usedDefault) return std::nullopt;
  return bytes;
}

std::string Utf16ToCp932Lossy(std::u16string_view utf16) {
  return FromUtf16(kCp932, 0, utf16, nullptr);
}

}  // namespace velmora
