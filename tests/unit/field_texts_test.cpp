// The shapes of remembered field that fit their slots, and the ones that are
// refused when the table is made rather than cut short at a later write.
#include "output/field_texts.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace velmora {
namespace {

struct ShapeCase {
  const char* why;
  int width, decimals;
  double perUnit;
  std::size_t slots;
};

// At the largest shapes the longest texts (a carry to 10^6 behind a minus
// sign, or the full width) are remembered whole.
TEST(FieldTexts, LargestShapesKeepTheirLongestTexts) {
  const ShapeCase cases[] = {
      {"7 decimals: -1000000.0000000 is 16 characters", 12, 7, 4800.0, 1024},
      {"width 16", 16, 3, 1.0, 1},
      {"no decimals: no point", 16, 0, 1.0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    TFieldTexts texts(c.width, c.decimals, c.perUnit, c.slots);
    for (const double v : {-999999.99999999, 999999.99999999, -999999.5, 123.456, -0.0}) {
      for (int twice = 0; twice < 2; ++twice) {  // made, then remembered
        char out[kMaxFixedChars];
        const std::size_t length = texts.Write(v, out);
        EXPECT_EQ(std::string(out, length), FormatFixed(v, c.width, c.decimals)) << v;
      }
    }
  }
}

// A shape whose texts could outgrow a slot, or whose slots cannot be found by
// a mask, is refused at once.
TEST(FieldTexts, RefusesShapesThatDoNotFit) {
  const ShapeCase cases[] = {
      {"8 decimals: -1000000.00000000 is 17 characters", 12, 8, 4800.0, 1024},
      {"width 17", 17, 1, 10.0, 4096},
      {"negative width", -1, 1, 10.0, 4096},
      {"negative decimals", 6, -1, 10.0, 4096},
      {"slot count not a power of two", 6, 1, 10.0, 4000},
      {"no slots", 6, 1, 10.0, 0},
      {"no slots per unit", 6, 1, 0.0, 4096},
      {"slot positions past 2^63", 6, 1, 1e13, 4096},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_THROW(TFieldTexts(c.width, c.decimals, c.perUnit, c.slots), std::invalid_argument);
  }
}

}  // namespace
}  // namespace velmora
