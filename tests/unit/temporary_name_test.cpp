// The temporary file's name: "~", the start of the output's name, random
// letters and digits; never longer than the output's name in the host's own
// units, never half a character, and different from draw to draw.
#include "host/temporary_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace velmora {
namespace {

namespace fs = std::filesystem;

fs::path FromUtf8(const std::string& text) {
  return fs::path(std::u8string(text.begin(), text.end()));
}

std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

struct TCase {
  const char* why;
  std::string name;      // the output's name, UTF-8
  std::string expected;  // "~", then the kept start of the name (UTF-8)
  std::size_t random;    // random letters and digits after it
};

TEST(TemporaryName, AsLongAsTheOutputsNameAtMost) {
  const TCase cases[] = {
      // The usual case: the start of the name, five random units.
      {"short name", "out.tif", "~o", 5},
      {"longer name", "elevation.tif", "~elevati", 5},
      // The longest name a file system takes (255 bytes): the temporary file
      // fits too, where "NAME.tmp" did not.
      {"longest name", std::string(251, 'a') + ".tif", "~" + std::string(249, 'a'), 5},
      // Names shorter than the random part give up random units, not length.
      {"one unit", "x", "~", 0},
      {"two units", "ab", "~", 1},
      {"six units", "ab.tif", "~", 5},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.why);
    const fs::path finalName = FromUtf8(c.name);
    const fs::path name = TemporaryName(finalName, 123456789);
    const auto& native = name.native();
    EXPECT_LE(native.size(), finalName.native().size());
    const std::string text = Utf8(name);  // throws on half a character
    ASSERT_GE(text.size(), c.random + 1);
    EXPECT_EQ(text.substr(text.size() - c.random)
                  .find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz"),
              std::string::npos);
    const std::string start = text.substr(0, text.size() - c.random);
    EXPECT_EQ(start, c.expected);
  }
}

// A cut that would split a character leaves that character out: the name
// keeps as many whole characters as fit, in the host's own units.
TEST(TemporaryName, MultibyteNameKeepsWholeCharacters) {
  const fs::path finalName = FromUtf8("日本地図.tif");
  const std::string text = Utf8(TemporaryName(finalName, 0));
  const std::size_t units = finalName.native().size();
  // POSIX: 16 bytes, 10 kept after "~" and 5 random → "日本地" (9 bytes).
  // Windows: 8 units, 2 kept → "日本".
  EXPECT_EQ(text, units == 16 ? "~日本地00000" : "~日本00000");
}

TEST(TemporaryName, EveryDrawDiffers) {
  std::set<fs::path> names;
  for (int k = 0; k < 1000; ++k) names.insert(TemporaryName("out.tif", TemporaryNameRandom()));
  EXPECT_GE(names.size(),
            999u);  // 36^5 endings: a repeat in 1000 draws is a 1-in-120 event at most
}

}  // namespace
}  // namespace velmora
