#include "output/format_fixed.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "output/digit_words.h"
#include "output/fixed_units.h"

namespace velmora {

namespace {

constexpr double kExponentFormFrom = 0x1p120;
constexpr int kSignificantDigits = 18;

// The rounded expansion of a magnitude: `digits` with the decimal point after
// the first `pointAt` of them (pointAt may exceed the count: zeros follow).
struct TDecimal {
  char digits[40];
  int count = 0;
  int pointAt = 0;
};

// Step 2: the expansion, rounded half-to-even at the 17th decimal below 10
// and at the 18th significant digit from 10 on (std::to_chars rounds the exact
// binary value).
TDecimal Expand(double m) {
  TDecimal e;
  char text[64];
  if (m < 10) {
    const char* end = std::to_chars(text, text + sizeof text, m, std::chars_format::fixed, 17).ptr;
    for (const char* p = text; p != end; ++p)
      if (*p != '.') e.digits[e.count++] = *p;
    e.pointAt = e.count - 17;
    return e;
  }
  const char* end = std::to_chars(text, text + sizeof text, m, std::chars_format::scientific,
                                  kSignificantDigits - 1)
                        .ptr;
  const char* mark = std::find(static_cast<const char*>(text), end, 'e');
  for (const char* p = text; p != mark; ++p)
    if (*p != '.') e.digits[e.count++] = *p;
  int exponent = 0;
  std::from_chars(mark + (mark[1] == '+' ? 2 : 1), end, exponent);
  e.pointAt = exponent + 1;
  return e;
}

char DigitAt(const TDecimal& e, int index) { return index < e.count ? e.digits[index] : '0'; }

// Step 3 applied to the first `keep` digits: adds one at the last kept digit
// when the first dropped one is 5 or more. Returns true on a carry out of the
// first digit (the kept digits are then all zeros).
bool RoundAt(char* kept, int keep, char firstDropped) {
  if (firstDropped < '5') return false;
  for (int i = keep - 1; i >= 0; --i) {
    if (kept[i] != '9') {
      ++kept[i];
      return false;
    }
    kept[i] = '0';
  }
  return true;
}

std::size_t PadLeft(char* out, std::size_t length, int width) {
  const auto w = static_cast<std::size_t>(width);
  if (length >= w) return length;
  std::memmove(out + (w - length), out, length);
  std::memset(out, ' ', w - length);
  return w;
}

std::size_t FormatExponent(double m, bool negative, int width, char* out) {
  const int n = std::clamp(width - 8, 2, kSignificantDigits);
  TDecimal e = Expand(m);
  int exponent = e.pointAt - 1;
  if (RoundAt(e.digits, n, DigitAt(e, n))) {
    e.digits[0] = '1';
    ++exponent;
  }
  std::size_t len = 0;
  out[len++] = negative ? '-' : ' ';
  out[len++] = e.digits[0];
  out[len++] = '.';
  for (int i = 1; i < n; ++i) out[len++] = e.digits[i];
  out[len++] = 'E';
  out[len++] = exponent < 0 ? '-' : '+';
  const int magnitude = std::abs(exponent);
  for (int divisor = 1000; divisor > 0; divisor /= 10)
    out[len++] = static_cast<char>('0' + magnitude / divisor % 10);
  return width > n + 8 ? PadLeft(out, len, width) : len;
}

// The number of decimal digits of v (1 for 0).
int DigitCount(std::uint64_t v) {
  v |= 1;
  // ⌊log10 v⌋ is ⌊log2 v⌋ · log10 2 (about 1233 / 4096), or one more.
  const int guess = (static_cast<int>(std::bit_width(v)) * 1233) >> 12;
  return guess + (v >= kPowersOfTen<std::uint64_t, 20>[static_cast<std::size_t>(guess)] ? 1 : 0);
}

// Writes the last `count` (1..8) of the eight digits of n < 10^8 at `at`,
// in one store (zero bytes after them).
[[gnu::always_inline]] inline void PutDigitWord(std::uint64_t n, int count, char* at) {
  if (count == 1) {
    *at = static_cast<char>('0' + n);
    return;
  }
  if (count <= 4) {
    const std::uint32_t word = FourDigits(static_cast<std::uint32_t>(n)) >> (8 * (4 - count));
    std::memcpy(at, &word, sizeof word);
  } else {
    const std::uint64_t word = EightDigits(static_cast<std::uint32_t>(n)) >> (8 * (8 - count));
    std::memcpy(at, &word, sizeof word);
  }
}

// Writes the `count` (1..20) decimal digits of v < 10^count, leading zeros
// included, at `at`, eight at a time; may write up to 7 bytes past them.
[[gnu::always_inline]] inline void PutDigits(std::uint64_t v, int count, char* at) {
  constexpr std::uint64_t kChunk = 100'000'000;
  if (count <= 8) return PutDigitWord(v, count, at);
  const std::uint64_t high = v / kChunk;
  if (count <= 16) {
    PutDigitWord(high, count - 8, at);
  } else {
    PutDigitWord(high / kChunk, count - 16, at);
    PutDigitWord(high % kChunk, 8, at + (count - 16));
  }
  PutDigitWord(v % kChunk, 8, at + (count - 8));
}

constexpr char kBlanks[] = "                ";
constexpr std::size_t kBlankStore = 16;
static_assert(sizeof kBlanks - 1 == kBlankStore);

// Steps 4 and 5 for the kernel's whole part and decimals, left to right:
// blanks, sign, integer digits, point, decimals. Each part is written in
// fixed-size stores that may run past it into the place of the next (and
// at most kFixedScratch bytes past the field). Inlined, so that for a
// constant `decimals` the digits' chunks are chosen at compile time.
[[gnu::always_inline]] inline std::size_t ComposeUnits(const TFixedUnits& units, bool negative,
                                                       int width, int decimals, char* out) {
  const int integer = DigitCount(units.whole);
  const int text = (negative ? 1 : 0) + integer + (decimals > 0 ? 1 + decimals : 0);
  const int length = std::max(text, width);
  char* p = out + (length - text);
  std::memcpy(out, kBlanks, kBlankStore);  // the whole padding of most fields
  for (char* blank = out + kBlankStore; blank < p; blank += kBlankStore)
    std::memcpy(blank, kBlanks, kBlankStore);
  *p = '-';  // kept only when negative; the digits go over it otherwise
  p += negative ? 1 : 0;
  PutDigits(units.whole, integer, p);
  if (decimals > 0) {
    p[integer] = '.';
    PutDigits(units.fraction, decimals, p + integer + 1);
  }
  return static_cast<std::size_t>(length);
}

std::size_t FormatNonFinite(double value, int width, char* out) {
  const std::string_view text = std::isnan(value) ? "NAN" : value < 0 ? "-INF" : "INF";
  std::memcpy(out, text.data(), text.size());
  return PadLeft(out, text.size(), width);
}

// Every value outside the kernel's domain: non-finite values, the exponent
// form, and otherwise steps 2 and 3 on the expansion (the integer digits and
// `decimals` decimals, rounded), then steps 4 and 5. Kept out of line, so
// that the kernel's path stays small.
[[gnu::noinline]] std::size_t FormatOutsideKernel(double value, int width, int decimals,
                                                  char* out) {
  if (!std::isfinite(value)) return FormatNonFinite(value, width, out);
  const bool negative = value < 0;
  const double m = std::fabs(value);
  if (m >= kExponentFormFrom) return FormatExponent(m, negative, width, out);

  const TDecimal e = Expand(m);
  // The expansion of a magnitude below 10 starts with its units digit (0
  // below 1), and larger ones have no leading zero.
  const int integerDigits = e.pointAt;
  const int keep = integerDigits + decimals;
  char kept[80];
  for (int i = 0; i < keep; ++i) kept[i] = DigitAt(e, i);
  const bool carry = RoundAt(kept, keep, DigitAt(e, keep));

  // Step 4: composition.
  std::size_t len = 0;
  if (negative) out[len++] = '-';
  if (carry) out[len++] = '1';
  for (int i = 0; i < integerDigits; ++i) out[len++] = kept[i];
  if (decimals > 0) {
    out[len++] = '.';
    for (int i = integerDigits; i < keep; ++i) out[len++] = kept[i];
  }
  // Step 5: width.
  return PadLeft(out, len, width);
}

}  // namespace

std::size_t FormatFixed(double value, int width, int decimals, char* out) {
  // The kernel's domain holds no NaN, infinity or magnitude of 2^52 or more.
  if (TFixedUnits units; FixedUnits(std::fabs(value), decimals, units)) {
    const bool negative = value < 0;
    switch (decimals) {  // the shapes of the output files, composed with d known
      case 7: return ComposeUnits(units, negative, width, 7, out);
      case 1: return ComposeUnits(units, negative, width, 1, out);
      default: return ComposeUnits(units, negative, width, decimals, out);
    }
  }
  return FormatOutsideKernel(value, width, decimals, out);
}

std::string FormatFixed(double value, int width, int decimals) {
  char buffer[kMaxFixedChars];
  return std::string(buffer, FormatFixed(value, width, decimals, buffer));
}

}  // namespace velmora
