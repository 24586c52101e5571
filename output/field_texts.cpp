#include "output/field_texts.h"

#include <algorithm>
#include <stdexcept>

namespace velmora {

namespace {

constexpr std::uint64_t kEmptyBits = 0x7FF8'0000'0000'0001;  // a quiet NaN

}  // namespace

TFieldTexts::TFieldTexts(int width, int decimals, double slotsPerUnit, std::size_t slots)
    : width_(width), decimals_(decimals), perUnit_(slotsPerUnit), mask_(slots - 1) {
  const int longestDigits = 1 + kMaxIntegerDigits + (decimals > 0 ? 1 + decimals : 0);
  if (width < 0 || decimals < 0 || std::max(width, longestDigits) > static_cast<int>(kTextBytes))
    throw std::invalid_argument(
        "TFieldTexts: a field of this width and decimals outgrows its slot");
  if (!std::has_single_bit(slots))
    throw std::invalid_argument("TFieldTexts: the slot count is not a power of two");
  if (!(slotsPerUnit > 0 && slotsPerUnit * kRemembered < 0x1p63))
    throw std::invalid_argument("TFieldTexts: slots per unit out of range");
  slots_.assign(slots, TSlot{kEmptyBits, {}, 0});
}

void TFieldTexts::Fill(TSlot& slot, double value, std::uint64_t bits) const {
  char text[kMaxFixedChars] = {};
  slot.length = FormatFixed(value, width_, decimals_, text);
  std::memcpy(slot.text, text, kTextBytes);
  slot.bits = bits;
}

}  // namespace velmora
