// Unicode onto CP932 with iconv: a character converts only to bytes that
// decode back to it. iconv's own CP932 would write a look-alike's bytes for
// some characters that CP932 lacks ("¥" as the backslash 0x5C, "〜" as "～"),
// so a name would be written as another name.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "host/cp932.h"

namespace velmora {
namespace {

struct TCase {
  std::string text;                  // UTF-8
  std::optional<std::string> exact;  // none: some character has no CP932 form
  std::string lossy;                 // as the window converts: "?" for each such character
};

const TCase kCases[] = {
    {"yen¥out", std::nullopt, "yen?out"},  // not the folder separator 0x5C
    {"disc〜", std::nullopt, "disc?"},     // WAVE DASH, not FULLWIDTH TILDE
    {"a−b", std::nullopt, "a?b"},          // MINUS SIGN, not FULLWIDTH HYPHEN-MINUS
    {"‖¢£¬—", std::nullopt, "?????"},
    {"a‾b", std::nullopt, "a?b"},  // OVERLINE, not "~"
    {"€😀", std::nullopt, "??"},    // no form at all: one "?" a character
    {"disc～", "disc\x81\x60", "disc\x81\x60"},
    {"－―∥", "\x81\x7c\x81\x5c\x81\x61", "\x81\x7c\x81\x5c\x81\x61"},
    {"￠￡￢", "\x81\x91\x81\x92\x81\xca", "\x81\x91\x81\x92\x81\xca"},
    {"表\\ｶ~", "\x95\x5c\\\xb6~", "\x95\x5c\\\xb6~"},
    {"ⅰ≒", "\xfa\x40\x81\xe0", "\xfa\x40\x81\xe0"},  // the first of their two codes
    {"", "", ""},
};

std::u16string Utf16(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end())).u16string();
}

TEST(Cp932, LookAlikesNeverStandIn) {
  for (const TCase& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Utf8ToCp932(c.text), c.exact);
    EXPECT_EQ(Utf16ToCp932(Utf16(c.text)), c.exact);
    EXPECT_EQ(Utf8ToCp932Lossy(c.text), c.lossy);
    EXPECT_EQ(Utf16ToCp932Lossy(Utf16(c.text)), c.lossy);
    if (c.exact) {
      EXPECT_EQ(Cp932ToUtf8(*c.exact), c.text);
    }
  }
}

// Broken input still gives one "?" a broken sequence, the rest kept.
TEST(Cp932, BrokenInputBecomesQuestionMarks) {
  EXPECT_EQ(Utf8ToCp932Lossy("a\xff"
                             "b\xe3\x80"
                             "c\xc2\xa5"),
            "a?b?c?");
  EXPECT_EQ(Utf8ToCp932("a\xff"), std::nullopt);
  EXPECT_EQ(Utf16ToCp932Lossy(u"a\xD800"
                              "b"),
            "a?b");
  EXPECT_EQ(Utf16ToCp932(u"a\xD800"), std::nullopt);
}

}  // namespace
}  // namespace velmora
