// Decimal digits as text in one machine word, the first digit in the lowest
// byte, so that storing the word on a little-endian machine writes them in
// reading order. A few multiplications and masks in lanes of the word: no
// loop, no table, no locale.
#pragma once

#include <bit>
#include <cstdint>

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

}  // namespace velmora
