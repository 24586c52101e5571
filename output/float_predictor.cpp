#include "output/float_predictor.h"

#include <bit>
#include <cstdint>

namespace velmora {

void PredictFloatRow(const float* values, std::size_t count, unsigned char* out) {
  for (std::size_t i = 0; i < count; ++i) {
    const auto bits = std::bit_cast<std::uint32_t>(values[i]);
    for (std::size_t plane = 0; plane < 4; ++plane)
      out[plane * count + i] = static_cast<unsigned char>(bits >> (24 - 8 * plane));
  }
  for (std::size_t k = 4 * count; k-- > 1;)
    out[k] = static_cast<unsigned char>(out[k] - out[k - 1]);
}

}  // namespace velmora
