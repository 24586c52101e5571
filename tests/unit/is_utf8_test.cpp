// The host's UTF-8 decoder (iconv on POSIX, MultiByteToWideChar on Windows)
// against every kind of ill-formed UTF-8, and the well-formed texts at the
// edges of each sequence length: velmora-cli relies on it to tell a text that
// is not UTF-8 from one without a CP932 form.
#include <gtest/gtest.h>

#include <string>

#include "host/cp932.h"

namespace velmora {
namespace {

TEST(IsUtf8, RefusesEveryIllFormedSequence) {
  const struct {
    std::string bytes;
    const char* why;
  } cases[] = {
      {"\x80", "a continuation byte with no lead"},
      {"a\xbf", "a stray continuation byte after ASCII"},
      {"\xc3", "a two-byte sequence cut short"},
      {"\xe3\x81", "a three-byte sequence cut short"},
      {"\xf0\x9f\x98", "a four-byte sequence cut short"},
      {"\xe3\x81x", "a lead followed by ASCII"},
      {"\xc0\xb1", "overlong \"1\" (C0)"},
      {"\xc1\xbf", "overlong U+007F (C1)"},
      {"\xe0\x80\x80", "overlong U+0000 in three bytes"},
      {"\xe0\x9f\xbf", "overlong U+07FF in three bytes"},
      {"\xf0\x80\x80\x80", "overlong U+0000 in four bytes"},
      {"\xf0\x8f\xbf\xbf", "overlong U+FFFF in four bytes"},
      {"\xed\xa0\x80", "the high surrogate U+D800"},
      {"\xed\xbf\xbf", "the low surrogate U+DFFF"},
      {"\xed\xa0\xbd\xed\xb8\x80", "a surrogate pair written as two sequences"},
      {"\xf4\x90\x80\x80", "U+110000, past the last code point"},
      {"\xf5\x80\x80\x80", "lead byte F5"},
      {"\xf8\x88\x80\x80\x80", "a five-byte form"},
      {"\xfe", "byte FE"},
      {"\xff", "byte FF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_FALSE(IsUtf8(c.bytes));
  }
}

TEST(IsUtf8, TakesEveryWellFormedEdge) {
  const std::string cases[] = {
      "",
      std::string("a\0b", 3),  // U+0000 is a character
      "\x7f",
      "\xc2\x80",          // U+0080
      "\xdf\xbf",          // U+07FF
      "\xe0\xa0\x80",      // U+0800
      "\xed\x9f\xbf",      // U+D7FF, below the surrogates
      "\xee\x80\x80",      // U+E000, above them
      "\xef\xbf\xbf",      // U+FFFF
      "\xf0\x90\x80\x80",  // U+10000
      "\xf4\x8f\xbf\xbf",  // U+10FFFF
      "表ｶﾅ😀",
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c));
    EXPECT_TRUE(IsUtf8(c));
  }
}

}  // namespace
}  // namespace velmora
