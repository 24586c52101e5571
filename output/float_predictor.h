// TIFF's floating-point predictor for one row of 32-bit
// floats: the row's bytes regrouped into byte planes, the most significant
// byte of every value first, then each byte replaced by its difference from
// the byte before it (modulo 256). Decoders undo it row by row.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velmora {

// The TIFF Predictor value of the rows PredictFloatRow makes.
inline constexpr std::uint16_t kFloatingPointPredictor = 3;

// Writes the predicted bytes of `values[0..count)` to `out` (4 × count bytes).
void PredictFloatRow(const float* values, std::size_t count, unsigned char* out);

}  // namespace velmora
