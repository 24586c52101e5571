#include "cli/terminal_text.h"

namespace velmora {

namespace {

constexpr char kDelete = 0x7F;
constexpr unsigned char kC1Lead = 0xC2;  // first byte of U+0080..U+00BF in UTF-8

bool IsC0OrDelete(char c) { return static_cast<unsigned char>(c) < 0x20 || c == kDelete; }

// The caret form of C0 control or DEL `c`: "^" and the character 64 above it
// ("^?" for DEL).
void AppendCaret(std::string& out, char c) {
  out += '^';
  out += c == kDelete ? '?' : static_cast<char>(c + 0x40);
}

// True when `text` holds, at `i`, the two UTF-8 bytes of a C1 control.
bool IsC1At(std::string_view text, std::size_t i) {
  if (static_cast<unsigned char>(text[i]) != kC1Lead || i + 1 >= text.size()) return false;
  const auto next = static_cast<unsigned char>(text[i + 1]);
  return next >= 0x80 && next <= 0x9F;
}

}  // namespace

std::string ShowControls(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (IsC0OrDelete(utf8[i])) {
      AppendCaret(out, utf8[i]);
    } else if (IsC1At(utf8, i)) {
      out += "M-";
      AppendCaret(out, static_cast<char>(static_cast<unsigned char>(utf8[++i]) - 0x80));
    } else {
      out += utf8[i];
    }
  }
  return out;
}

}  // namespace velmora
