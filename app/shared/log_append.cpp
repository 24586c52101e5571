#include "app/shared/log_append.h"

#include "host/cp932.h"

namespace velmora {

namespace {

// Appends `c` to `shown` as the log shows it.
void AppendShown(std::u16string& shown, char16_t c) {
  if (c == u'\n' || c == u'\r') {
    shown += kLineBreakMark;
  } else if (c == u'\x7F') {
    shown += u"^?";
  } else if (c < u' ' && c != u'\t') {
    shown += u'^';
    shown += static_cast<char16_t>(c + u'@');
  } else {
    shown += c;
  }
}

}  // namespace

std::u16string LogLineShown(std::string_view cp932Line) {
  const std::u16string decoded = Cp932ToUtf16(cp932Line);
  std::u16string shown;
  shown.reserve(decoded.size());
  for (const char16_t c : decoded) AppendShown(shown, c);
  return shown;
}

std::u16string LogAppendText(bool lastLineEmpty, std::u16string_view shown,
                             std::u16string_view lineBreak) {
  std::u16string text;
  text.reserve(shown.size() + lineBreak.size());
  if (lastLineEmpty) {
    text.append(shown).append(lineBreak);
  } else {
    text.append(lineBreak).append(shown);
  }
  return text;
}

}  // namespace velmora
