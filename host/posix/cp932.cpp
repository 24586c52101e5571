#include "host/cp932.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace velmora {

namespace {

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view kReplacementUtf16 = "\xFD\xFF";     // U+FFFD, little-endian

// One iconv conversion descriptor, released however the conversion ends.
class TIconv {
 public:
  TIconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    // iconv_open's failure value is (iconv_t)-1, an integer made a pointer.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error(std::string("cannot convert from ") + from + " to " + to + ": " +
                               std::strerror(errno));
  }
  ~TIconv() { iconv_close(cd_); }
  TIconv(const TIconv&) = delete;
  TIconv& operator=(const TIconv&) = delete;
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

// One conversion. On a sequence that cannot be converted, `onBad` decides:
// it appends what stands for the bad input to `out`, and returns how many
// input bytes to skip, or 0 to give up.
template <typename OnBad>
bool Convert(const char* to, const char* from, std::string_view in, std::string& out, OnBad onBad) {
  const TIconv cd(to, from);
  char* src = const_cast<char*>(in.data());
  std::size_t srcLeft = in.size();
  char buffer[4096];
  while (srcLeft > 0) {
    char* dst = buffer;
    std::size_t dstLeft = sizeof buffer;
    const std::size_t rc = iconv(cd.get(), &src, &srcLeft, &dst, &dstLeft);
    out.append(buffer, static_cast<std::size_t>(dst - buffer));
    if (rc != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
    const std::size_t skip = onBad(out, std::string_view(src, srcLeft));
    if (skip == 0) return false;
    src += skip;
    srcLeft -= skip;
    iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
  }
  return true;
}

// The length of the UTF-8 sequence that starts `rest`, at least 1.
std::size_t Utf8SequenceLength(std::string_view rest) {
  const auto lead = static_cast<unsigned char>(rest[0]);
  std::size_t n = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  std::size_t valid = 1;
  while (valid < n && valid < rest.size() &&
         (static_cast<unsigned char>(rest[valid]) & 0xC0) == 0x80)
    ++valid;
  return valid;
}

// The length in bytes of the UTF-16LE unit or pair that starts `rest`.
std::size_t Utf16SequenceLength(std::string_view rest) {
  if (rest.size() < 4) return std::min<std::size_t>(rest.size(), 2);
  const auto high = static_cast<unsigned char>(rest[1]);
  const auto next = static_cast<unsigned char>(rest[3]);
  return (high & 0xFC) == 0xD8 && (next & 0xFC) == 0xDC ? 4 : 2;
}

std::optional<std::string> ConvertStrict(const char* to, const char* from, std::string_view in) {
  std::string out;
  if (!Convert(to, from, in, out, [](std::string&, std::string_view) { return std::size_t{0}; }))
    return std::nullopt;
  return out;
}

// `in`, of encoding `from` (UTF-8 or UTF-16LE), as CP932; none when some
// character has no CP932 form of its own. iconv's CP932 also takes some
// characters that CP932 lacks and writes the bytes of a look-alike: "¥" as
// 0x5C (the backslash, a folder separator), "〜" as "～", "−" as "－". Such
// bytes decode to another text, so bytes count only when they decode back to
// the very input.
std::optional<std::string> ToCp932Exact(const char* from, std::string_view in) {
  std::optional<std::string> cp932 = ConvertStrict("CP932", from, in);
  if (!cp932 || ConvertStrict(from, "CP932", *cp932) != in) return std::nullopt;
  return cp932;
}

// `in` as CP932, each character without a form of its own (and each broken
// sequence) as "?". `sequenceLength(rest)` is the length in bytes of the
// character or broken sequence that starts `rest`.
template <typename SequenceLength>
std::string ToCp932Lossy(const char* from, std::string_view in, SequenceLength sequenceLength) {
  if (std::optional<std::string> whole = ToCp932Exact(from, in)) return std::move(*whole);
  std::string out;
  while (!in.empty()) {
    const std::string_view one = in.substr(0, sequenceLength(in));
    out += ToCp932Exact(from, one).value_or("?");
    in.remove_prefix(one.size());
  }
  return out;
}

std::string_view Bytes(std::u16string_view utf16) {
  return {reinterpret_cast<const char*>(utf16.data()), utf16.size() * sizeof(char16_t)};
}

std::u16string Units(std::string_view bytes) {
  std::u16string units(bytes.size() / sizeof(char16_t), u'\0');
  std::memcpy(units.data(), bytes.data(), units.size() * sizeof(char16_t));
  return units;
}

}  // namespace

std::string Cp932ToUtf8(std::string_view cp932) {
  std::string out;
  Convert("UTF-8", "CP932", cp932, out, [](std::string& o, std::string_view) {
    o += kReplacementUtf8;
    return std::size_t{1};
  });
  return out;
}

std::optional<std::string> Cp932ToUtf8Strict(std::string_view cp932) {
  return ConvertStrict("UTF-8", "CP932", cp932);
}

bool IsUtf8(std::string_view utf8) { return ConvertStrict("UTF-32LE", "UTF-8", utf8).has_value(); }

std::optional<std::string> Utf8ToCp932(std::string_view utf8) {
  return ToCp932Exact("UTF-8", utf8);
}

std::string Utf8ToCp932Lossy(std::string_view utf8) {
  return ToCp932Lossy("UTF-8", utf8, Utf8SequenceLength);
}

std::u16string Cp932ToUtf16(std::string_view cp932) {
  std::string out;
  Convert("UTF-16LE", "CP932", cp932, out, [](std::string& o, std::string_view) {
    o += kReplacementUtf16;
    return std::size_t{1};
  });
  return Units(out);
}

std::optional<std::string> Utf16ToCp932(std::u16string_view utf16) {
  return ToCp932Exact("UTF-16LE", Bytes(utf16));
}

std::string Utf16ToCp932Lossy(std::u16string_view utf16) {
  return ToCp932Lossy("UTF-16LE", Bytes(utf16), Utf16SequenceLength);
}

}  // namespace velmora
