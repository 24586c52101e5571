// Text shown on a terminal: the control characters that a terminal would act
// on become caret marks, and nothing else changes; velmora-cli applies it to
// the streams that are terminals and to no other.
#include "cli/terminal_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cli/cli_run.h"

namespace velmora {
namespace {

TEST(TerminalText, ShowsControlsAsCaretMarks) {
  const struct {
    const char* why;
    std::string text, shown;
  } cases[] = {
      {"plain text and Japanese untouched", "392754,首里ｼｭﾘ ^x \\data", "392754,首里ｼｭﾘ ^x \\data"},
      {"empty", "", ""},
      {"escape sequence", "\x1b[31mred\x1b[0m", "^[[31mred^[[0m"},
      {"line feed and carriage return", "a\nb\rc", "a^Jb^Mc"},
      {"NUL, first and last C0, DEL", std::string("\0\x01\x1f\x7f", 4), "^@^A^_^?"},
      {"C1 controls: CSI, first, last",
       "\xc2\x9b"
       "2J \xc2\x80\xc2\x9f",
       "M-^[2J M-^@M-^_"},
      {"U+00A0 and U+00BF are not controls", "\xc2\xa0\xc2\xbf", "\xc2\xa0\xc2\xbf"},
      {"a lone C2 at the end", "a\xc2", "a\xc2"},
      {"U+FFFD untouched", "\xef\xbf\xbd", "\xef\xbf\xbd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(ShowControls(c.text), c.shown);
  }
}

// A usage error echoes the argument: on a terminal its controls are shown,
// into a file they are kept.
TEST(TerminalText, UsageErrorOnATerminal) {
  for (const bool terminal : {true, false}) {
    SCOPED_TRACE(terminal ? "stderr a terminal" : "stderr a file");
    std::ostringstream out, err;
    EXPECT_EQ(RunCli({"--colour\x1b[2J"}, out, err, {.out = false, .err = terminal}), kExitUsage);
    const std::string shown = terminal ? "--colour^[[2J" : "--colour\x1b[2J";
    EXPECT_EQ(err.str().substr(0, err.str().find('\n') + 1),
              "velmora-cli: unknown option " + shown + "\n");
  }
}

}  // namespace
}  // namespace velmora
