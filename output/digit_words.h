// Decimal digits as text in one machine word, the first digit in the lowest
// byte, so that storing the word on a little-endian machine writes them in
// reading order. A few multiplications and masks in lanes of the word: no
// loop, no table, no locale.
#pragma once

#include <bit>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velmora {

static_assert(std::endian::native == std::endian::little,
              "digit words are stored as little-endian text");

// The four decimal digits of n < 10^4, leading zeros included: n is split
// into two lanes of two digits (n · 10486 / 2^20 is n / 100 for n < 43699),
// then into four lanes of one (x · 103 / 2^10 is x / 10 for x < 179); no
// lane overflows into the next.
constexpr std::uint32_t FourDigits(std::uint32_t n) {
  const std::uint32_t hundreds = (n * 10486) >> 20;
  std::uint32_t x = hundreds | (n - hundreds * 100) << 16;
  const std::uint32_t tens = ((x * 103) >> 10) & 0x000F'000F;
  x = tens | (x - tens * 10) << 8;
  return x | 0x3030'3030;
}

// The eight decimal digits of n < 10^8, leading zeros included, the same
// way from two lanes of four.
inline std::uint64_t EightDigits(std::uint32_t n) {
  std::uint64_t x = (n / 10000) | std::uint64_t{n % 10000} << 32;
  const std::uint64_t hundreds = ((x * 10486) >> 20) & 0x0000'007F'0000'007F;
  x = hundreds | (x - hundreds * 100) << 16;
  const std::uint64_t tens = ((x * 103) >> 10) & 0x000F'000F'000F'000F;
  x = tens | (x - tens * 10) << 8;
  return x | 0x3030'3030'3030'3030;
}

// EightDigits of two numbers at once, in the lanes of one vector register
// where the machine has them (x86-64 always does): the four groups of four
// digits split into two lanes of two, then into bytes, as above
// (x · 5243 / 2^19 is x / 100 for x < 10^4, y · 6554 / 2^16 is y / 10 for
// y < 100).
struct TDigitWordPair {
  std::uint64_t first;
  std::uint64_t second;
};
inline TDigitWordPair EightDigitsPair(std::uint32_t a, std::uint32_t b) {
#if defined(__SSE2__)
  const auto lanes = _mm_set_epi32(static_cast<int>(b % 10000), static_cast<int>(b / 10000),
                                   static_cast<int>(a % 10000), static_cast<int>(a / 10000));
  const __m128i hundreds = _mm_srli_epi16(_mm_mulhi_epu16(lanes, _mm_set1_epi32(5243)), 3);
  const __m128i rest = _mm_sub_epi16(lanes, _mm_mullo_epi16(hundreds, _mm_set1_epi32(100)));
  const __m128i pairs = _mm_or_si128(hundreds, _mm_slli_epi32(rest, 16));
  const __m128i tens = _mm_mulhi_epu16(pairs, _mm_set1_epi16(6554));
  const __m128i ones = _mm_sub_epi16(pairs, _mm_mullo_epi16(tens, _mm_set1_epi16(10)));
  const __m128i digits =
      _mm_or_si128(_mm_or_si128(tens, _mm_slli_epi16(ones, 8)), _mm_set1_epi8('0'));
  return {static_cast<std::uint64_t>(_mm_cvtsi128_si64(digits)),
          static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(digits, digits)))};
#else
  return {EightDigits(a), EightDigits(b)};
#endif
}

}  // namespace velmora
