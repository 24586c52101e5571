#include "app/win32/memo_log.h"

#include <vector>

#include "app/shared/log_append.h"
#include "app/win32/controls.h"

namespace velmora {

namespace {

constexpr char16_t kCutMark = u'\u22EF';

std::u16string Shown(std::string_view line) {
  std::u16string shown = LogLineShown(line);
  if (shown.size() > kMaxShownUnits) {
    shown.resize(kMaxShownUnits);
    shown += kCutMark;
  }
  return shown;
}

}  // namespace

void TMemoLog::Add(std::string_view line) {
  const std::u16string shown[] = {Shown(line)};
  memo_.AppendLines(shown);
}

void TMemoLog::AddLines(std::span<const std::string> lines) {
  std::vector<std::u16string> shown;
  shown.reserve(lines.size());
  for (const std::string& line : lines) shown.push_back(Shown(line));
  memo_.AppendLines(shown);
}

}  // namespace velmora
