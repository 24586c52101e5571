// The digit words against a plain decimal counter over their whole ranges:
// the lane arithmetic holds only below the bounds worked out in
// output/digit_words.h, so every input is checked, not a sample.
#include "output/digit_words.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace velmora {
namespace {

// Counts n = 0, 1, 2, ... as `Digits` decimal characters with leading zeros.
template <std::size_t Digits>
class TDecimalCounter {
 public:
  TDecimalCounter() { std::memset(text_, '0', sizeof text_); }
  void Next() {
    for (std::size_t i = Digits; i-- > 0 && ++text_[i] > '9';) text_[i] = '0';
  }
  const char* text() const { return text_; }

 private:
  char text_[Digits];
};

template <std::size_t Digits, typename Word, typename Make>
void ExpectEveryWord(std::uint64_t end, Make make) {
  TDecimalCounter<Digits> counter;
  for (std::uint64_t n = 0; n < end; ++n, counter.Next()) {
    const Word word = make(n);
    if (std::memcmp(&word, counter.text(), Digits) != 0) {
      char text[Digits];
      std::memcpy(text, &word, sizeof text);
      FAIL() << "n = " << n << ": \"" << std::string(text, sizeof text) << "\"";
    }
  }
}

TEST(DigitWords, EveryFourDigitNumber) {
  ExpectEveryWord<4, std::uint32_t>(
      10'000, [](std::uint64_t n) { return FourDigits(static_cast<std::uint32_t>(n)); });
}

TEST(DigitWords, EveryEightDigitNumber) {
  ExpectEveryWord<8, std::uint64_t>(
      100'000'000, [](std::uint64_t n) { return EightDigits(static_cast<std::uint32_t>(n)); });
}

// Both lanes of the pair over every eight-digit number, against EightDigits
// (checked above): n in the first, 99999999 − n in the second.
TEST(DigitWords, EveryEightDigitNumberInBothLanesOfAPair) {
  constexpr std::uint32_t kLast = 99'999'999;
  for (std::uint32_t n = 0; n <= kLast; ++n) {
    const TDigitWordPair pair = EightDigitsPair(n, kLast - n);
    if (pair.first != EightDigits(n) || pair.second != EightDigits(kLast - n))
      FAIL() << "n = " << n;
  }
}

}  // namespace
}  // namespace velmora
