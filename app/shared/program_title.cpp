#include "app/shared/program_title.h"

namespace velmora {

namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

}  // namespace

std::u16string ProgramTitle(std::u16string_view programFile, std::u16string_view separators,
                            TLowerCase lower) {
  const std::size_t lastSeparator = programFile.find_last_of(separators);
  std::u16string_view stem = lastSeparator == std::u16string_view::npos
                                 ? programFile
                                 : programFile.substr(lastSeparator + 1);
  stem = stem.substr(0, stem.find(u'.'));
  const std::size_t first = !stem.empty() && IsHighSurrogate(stem.front()) ? 2 : 1;
  if (stem.size() <= first) return std::u16string(stem);
  return std::u16string(stem.substr(0, first)) + lower(stem.substr(first));
}

}  // namespace velmora
