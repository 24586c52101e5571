// Appending a line to the run log, Memo1, which the user may edit too. The
// program only ever appends; it never clears, replaces or trims the log.
//
// LogLineShown: a logged line (CP932) as the log shows it, the same in every
// window. One Add is one line of the log, so a line break inside the line (a
// line feed, or a carriage return) is shown as the visible mark "⏎" (U+23CE)
// instead of breaking the line; the mark has no CP932 form, so it never
// stands for a character of the line itself, and the Japanese faces of both
// windows draw it. Every other control character but the tab (U+0000..U+001F,
// and DEL) is shown in caret notation, as velmora-cli shows it on a terminal:
// NUL as "^@", ESC as "^[", DEL as "^?". A text area would end the line at a
// NUL, or show the others as nothing.
//
// LogAppendText: what goes in at the very end of the log so that `shown`
// stands on a line of its own after everything that was there before:
//   1. when the log's last line is empty (at start, and after an append
//      unless the user has typed after it): `shown`, then a line break, at
//      the start of that last line, which is the end of the log;
//   2. otherwise (the user left text after the last line break): a line
//      break, then `shown`.
// `lineBreak` is the break as the toolkit's text area holds it ("\n" or
// "\r\n").
#pragma once

#include <string>
#include <string_view>

namespace velmora {

inline constexpr char16_t kLineBreakMark = u'\u23CE';

std::u16string LogLineShown(std::string_view cp932Line);

std::u16string LogAppendText(bool lastLineEmpty, std::u16string_view shown,
                             std::u16string_view lineBreak);

}  // namespace velmora
