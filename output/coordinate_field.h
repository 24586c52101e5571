// The coordinate field, FormatFixed(v, 12, 7), written afresh for values
// that seldom come twice (the cells of a run moved to another datum), where
// remembering texts (output/field_texts.h) would only add misses.
//
// FormatCoordinate writes exactly FormatFixed(v, 12, 7)'s bytes for every v.
// Where 10 ≤ |v| < 1000 and the field shows at most 999 degrees (every
// latitude and longitude of a place a disc's sheet can name) its digits come
// from the exact kernel (output/fixed_units.h) as FormatFixed's do, and the
// field is always twelve characters: blanks, the sign, two or three integer
// digits, "." and seven decimals,
//   "  35.6894875", " -35.6894875", " 139.6917063", "-139.6917063",
// written in two stores. Every other value goes to FormatFixed.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "output/digit_words.h"
#include "output/fixed_units.h"
#include "output/format_fixed.h"

namespace velmora {

inline constexpr int kCoordinateWidth = 12;
inline constexpr int kCoordinateDecimals = 7;

namespace coordinate_field_detail {

// The first four characters of the field of a positive value showing w
// whole degrees, 10 ≤ w < 1000, as one word, the first character lowest:
// "  35" or " 139". A negative value's has "-" in the place of the blank
// before the digits.
inline constexpr std::array<std::uint32_t, 1000> kHeads = [] {
  std::array<std::uint32_t, 1000> heads{};
  for (std::uint32_t w = 10; w < 1000; ++w) {
    const std::uint32_t digits = FourDigits(w);  // "0035", "0139"
    heads[w] = w < 100 ? (digits & 0xFFFF'0000u) | 0x2020u : (digits & 0xFFFF'FF00u) | 0x20u;
  }
  return heads;
}();

}  // namespace coordinate_field_detail

// The field's digits where the short path takes `value`: sets `units` and
// returns true where 10 ≤ |value| < 1000 and the field shows at most 999
// degrees.
inline bool CoordinateUnits(double value, TFixedUnits& units) {
  const double m = std::fabs(value);
  if (!(m >= 10 && m < 1000)) [[unlikely]]
    return false;
  // The exact kernel with the first rounding's decimals known from the
  // range: P = 16 below 100, 15 above, so k = P − 7 is 9 or 8.
  units = RoundedUnits(ScaledMagnitude(std::bit_cast<std::uint64_t>(m)), kCoordinateDecimals,
                       m < 100 ? 9 : 8);
  return units.whole < 1000;  // else 999.99999995 and up, carried to 1000
}

namespace coordinate_field_detail {

// The field showing `units` (CoordinateUnits'), negative or not, whose
// seven decimals are the last seven of `decimals` (EightDigits of them), at
// `out`, in two stores.
inline void StoreCoordinate(const TFixedUnits& units, bool negative, std::uint64_t decimals,
                            char* out) {
  std::uint32_t head = kHeads[units.whole];
  if (negative) head ^= std::uint32_t{' ' ^ '-'} << (units.whole < 100 ? 8 : 0);
  // The leading zero of the eight digits gives way to ".".
  const std::uint64_t tail = (decimals & ~std::uint64_t{0xFF}) | '.';
  std::memcpy(out, &head, sizeof head);
  std::memcpy(out + sizeof head, &tail, sizeof tail);
}

}  // namespace coordinate_field_detail

// Writes FormatFixed(value, 12, 7) at `out` (room for kMaxFixedChars) and
// returns its length; the bytes past the field, within that room, are left
// undefined.
inline std::size_t FormatCoordinate(double value, char* out) {
  TFixedUnits units;
  if (!CoordinateUnits(value, units)) [[unlikely]]
    return FormatFixed(value, kCoordinateWidth, kCoordinateDecimals, out);
  coordinate_field_detail::StoreCoordinate(
      units, value < 0, EightDigits(static_cast<std::uint32_t>(units.fraction)), out);
  return kCoordinateWidth;
}

// Writes FormatCoordinate(x), ",", FormatCoordinate(y) at `out` (room for
// 2 · kMaxFixedChars + 1) and returns their length: where both take the
// short path, their digits are made together (EightDigitsPair).
inline std::size_t FormatCoordinatePair(double x, double y, char* out) {
  using namespace coordinate_field_detail;
  TFixedUnits ux;
  TFixedUnits uy;
  if (!CoordinateUnits(x, ux) || !CoordinateUnits(y, uy)) [[unlikely]] {
    std::size_t length = FormatCoordinate(x, out);
    out[length++] = ',';
    return length + FormatCoordinate(y, out + length);
  }
  const TDigitWordPair decimals = EightDigitsPair(static_cast<std::uint32_t>(ux.fraction),
                                                  static_cast<std::uint32_t>(uy.fraction));
  StoreCoordinate(ux, x < 0, decimals.first, out);
  out[kCoordinateWidth] = ',';
  StoreCoordinate(uy, y < 0, decimals.second, out + kCoordinateWidth + 1);
  return 2 * kCoordinateWidth + 1;
}

}  // namespace velmora
