#include "app/shared/log_append.h"

#include "host/cp932.h"

namespace velmora {

namespace {

char16_t Shown(char16_t c) {
  if (c == u'\n' || c == u'\r') return kLineBreakMark;
  if (c == u'\t') return c;
  if (c < u' ') return static_cast<char16_t>(kControlPictures + c);
  if (c == u'\x7F') return kDeleteMark;
  return c;
}

}  // namespace

std::u16string LogLineShown(std::string_view cp932Line) {
  std::u16string shown = Cp932ToUtf16(cp932Line);
  for (char16_t& c : shown) c = Shown(c);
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
