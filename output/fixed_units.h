// The exact kernel of the fixed-point field (output/format_fixed.h): the
// field's digits as a whole part and d decimals, found by integer arithmetic
// on the double's binary form. Pure: no locale, no I/O, no state, no
// floating-point rounding anywhere.
//
// Domain. m > 0 with m = M · 2^−s, M < 2^53 the significand of a normal
// double and 1 ≤ s ≤ 64 (so 2^−12 ≤ m < 2^52); 0 ≤ d ≤ 19; with
//   P = 17 when m < 10, P = 17 − E when 10^E ≤ m < 10^(E+1), E ≥ 1,
// the count of decimals that the field's first rounding keeps, k = P − d ≥ 1.
// Zero is in the domain too. Outside it FixedUnits returns false and the
// caller takes the general path.
//
// Result. Write m = I + g with I = ⌊M / 2^s⌋ whole and g = (M mod 2^s) / 2^s,
// and g · 10^d = D + f with D whole and 0 ≤ f < 1, so m · 10^d = I · 10^d +
// D + f. The first rounding (half-to-even at P decimals) turns
// m · 10^P = (I · 10^d + D + f) · 10^k into (I · 10^d + D) · 10^k + r with
// r = round-half-even(f · 10^k), 0 ≤ r ≤ 10^k. The second looks only at the
// first dropped digit, which is 5 or more exactly when r ≥ 5 · 10^(k−1); the
// field then shows I · 10^d + D + 1, and I · 10^d + D otherwise (r = 10^k is
// the carry, also + 1). Since f is a dyadic fraction and the tie
// (10^k − 1) / (2 · 10^k) is not one, r ≥ 5 · 10^(k−1) ⟺ f > 1/2 − 10^−k / 2.
// With s ≤ 64, F = f · 2^64 is an exact 64-bit integer, and 2^63 / 10^k is
// never an integer, so the field adds one exactly when
//   F ≥ 2^63 − ⌊2^63 / 10^k⌋,
// carrying into I when D + 1 = 10^d.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "run/powers_of_ten.h"

namespace velmora {

// The field's value: whole + fraction / 10^d, with fraction < 10^d.
struct TFixedUnits {
  std::uint64_t whole = 0;     // I, after the rounding's carry: below 2^52
  std::uint64_t fraction = 0;  // the d decimals as one whole number
};

namespace fixed_units_detail {

__extension__ using TUint128 = unsigned __int128;

inline constexpr int kFirstRoundingDecimals = 17;  // P below 10
inline constexpr int kMaxDecimals = 19;            // 10^19, the last power of ten below 2^64
inline constexpr int kSignificandBits = 52;
inline constexpr int kExponentBias = 1075;  // m = M · 2^(biased − 1075)

// 2^63 − ⌊2^63 / 10^k⌋: the least F that rounds up when the first rounding
// keeps k more decimals than the field (k = 1 .. 17; entry 0 is unused).
inline constexpr std::array<std::uint64_t, kFirstRoundingDecimals + 1> kRoundUpFrom = [] {
  std::array<std::uint64_t, kFirstRoundingDecimals + 1> t{};
  constexpr std::uint64_t half = std::uint64_t{1} << 63;
  for (std::size_t k = 1; k < t.size(); ++k)
    t[k] = half - half / kPowersOfTen<std::uint64_t, 20>[k];
  return t;
}();

// P, the decimals kept by the first rounding, for m < 2^52 with binary
// exponent b = ⌊log2 m⌋: E = ⌊log10 m⌋ is ⌊b · log10 2⌋ or one more, and
// ⌊b · 1233 / 4096⌋ = ⌊b · log10 2⌋ for 0 ≤ b ≤ 64. Below 10, E counts as 0.
inline int FirstRoundingDecimals(double m, int b) {
  const int guess = (std::max(b, 0) * 1233) >> 12;
  const int e =
      guess + (m >= kPowersOfTen<double, 17>[static_cast<std::size_t>(guess) + 1] ? 1 : 0);
  return kFirstRoundingDecimals - e;
}

}  // namespace fixed_units_detail

// m = significand · 2^−s, the form the kernel works on.
struct TScaledMagnitude {
  std::uint64_t significand = 0;  // M, below 2^53
  int s = 0;
};

// The form of a normal m (or an infinity or NaN, whose s is far below 1),
// from its bits; ⌊log2 m⌋ is 52 − s.
inline TScaledMagnitude ScaledMagnitude(std::uint64_t bits) {
  using namespace fixed_units_detail;
  const std::uint64_t significand = (bits & ((std::uint64_t{1} << kSignificandBits) - 1)) |
                                    (std::uint64_t{1} << kSignificandBits);
  return {significand, kExponentBias - static_cast<int>(bits >> kSignificandBits)};
}

// The result for m = M · 2^−s with 1 ≤ s ≤ 64, d = `decimals` ≤ 19, and
// k ≥ 1 decimals more kept by the first rounding than by the field.
//
// I = ⌊M / 2^s⌋ (shifted in two steps, as s may be 64), and
// g · 2^64 = (M mod 2^s) · 2^(64 − s), which the shift leaves in 64 bits by
// dropping I's bits. Then g · 10^d · 2^64, exact in 128 bits: its upper
// half is D, its lower half F = f · 2^64.
inline TFixedUnits RoundedUnits(const TScaledMagnitude& m, int decimals, int k) {
  using namespace fixed_units_detail;
  const std::uint64_t whole = (m.significand >> 1) >> (m.s - 1);
  const std::uint64_t below = m.significand << (64 - m.s);
  const std::uint64_t scale = kPowersOfTen<std::uint64_t, 20>[static_cast<std::size_t>(decimals)];
  const TUint128 scaled = TUint128{below} * scale;
  const auto digits = static_cast<std::uint64_t>(scaled >> 64);
  const auto fraction = static_cast<std::uint64_t>(scaled);
  const std::uint64_t shown =
      digits + (fraction >= kRoundUpFrom[static_cast<std::size_t>(k)] ? 1 : 0);
  const bool carry = shown == scale;
  return {whole + (carry ? 1 : 0), carry ? 0 : shown};
}

// Sets `units` for the magnitude `m` and `decimals` d and returns true, or
// returns false outside the domain. A flag and an out-value, and inline:
// this runs once for every field formatted afresh.
inline bool FixedUnits(double m, int decimals, TFixedUnits& units) {
  using namespace fixed_units_detail;
  if (decimals < 0 || decimals > kMaxDecimals) return false;

  const auto bits = std::bit_cast<std::uint64_t>(m);
  if (bits >> kSignificandBits == 0) {  // zero, or subnormal
    units = {};
    return m == 0;
  }
  const TScaledMagnitude scaled = ScaledMagnitude(bits);
  if (scaled.s < 1 || scaled.s > 64) return false;  // too small, too large or not finite
  const int k = FirstRoundingDecimals(m, kSignificandBits - scaled.s) - decimals;
  if (k < 1) return false;
  units = RoundedUnits(scaled, decimals, k);
  return true;
}

}  // namespace velmora
