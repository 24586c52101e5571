// Layer: base (velmora_base), the records and rules every layer may include.
// The powers of ten that a number type holds exactly, for the number text
// rule (run/number_text.h) and the fixed-point field (output/format_fixed.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace velmora {

// 10^0 .. 10^(N−1) as T, every one exact: N <= 20 for std::uint64_t (every
// power of ten below 2^64), N <= 23 for double (5^22 < 2^53, so 10^22 is the
// last power of ten a double holds exactly; each is the exact product of the
// one before and 10).
template <typename T, std::size_t N>
requires((std::is_same_v<T, std::uint64_t> && N <= 20) ||
         (std::is_same_v<T, double> && N <= 23)) inline constexpr std::array<T, N> kPowersOfTen =
    [] {
      std::array<T, N> p{};
      p[0] = 1;
      for (std::size_t i = 1; i < N; ++i) p[i] = p[i - 1] * 10;
      return p;
    }();

}  // namespace velmora
