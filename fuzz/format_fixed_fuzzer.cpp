// The fixed-point field on any double, width and decimals: nothing written
// past the room a caller gives (the field is written into a heap block of
// exactly kMaxFixedChars, which AddressSanitizer guards), and for zero and
// every magnitude from 2^-80 to below 2^120 (where the fixed notation ends)
// the same bytes as the plain big-integer reference
// (tests/support/fixed_reference.h).
//
// Input: byte 0 the width (modulo kMaxFieldWidth + 1), byte 1 the decimals
// (modulo kMaxFieldDecimals + 1), then the double's eight bytes, little end
// first (missing bytes are zero). A binary exponent outside 2^-80 .. 2^129
// is folded into it: that band holds the exact kernel, both edges of its
// domain and the exponent form, and keeps the reference fast. Zeros,
// subnormals, infinities and NaNs stay as they are.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "check.h"
#include "output/format_fixed.h"
#include "support/fixed_reference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmora;
  if (size < 2) return 0;
  const int width = data[0] % (kMaxFieldWidth + 1);
  const int decimals = data[1] % (kMaxFieldDecimals + 1);
  std::uint64_t bits = 0;
  for (std::size_t i = 2; i < size && i < 10; ++i) bits |= std::uint64_t{data[i]} << (8 * (i - 2));
  constexpr int kExponentShift = 52;
  constexpr int kLowest = 1023 - 80, kBand = 210;  // biased exponents of 2^-80 .. 2^129
  const auto biased = static_cast<int>((bits >> kExponentShift) & 0x7FF);
  if (biased != 0 && biased != 0x7FF && (biased < kLowest || biased >= kLowest + kBand)) {
    const auto folded = static_cast<std::uint64_t>(kLowest + biased % kBand);
    bits = (bits & ~(std::uint64_t{0x7FF} << kExponentShift)) | folded << kExponentShift;
  }
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);

  const auto room = std::make_unique<char[]>(kMaxFixedChars);
  const std::size_t length = FormatFixed(value, width, decimals, room.get());
  FUZZ_CHECK(length <= kMaxFixedChars);
  const double m = std::fabs(value);
  if (m == 0 || (m >= 0x1p-80 && m < 0x1p120))
    FUZZ_CHECK(std::string(room.get(), length) == test::ReferenceFixed(value, width, decimals));
  return 0;
}
