// The run log: the lines of Memo1, offered to a run as its TRunLog. Each
// line is appended by the rules of app/shared/log_append.h (decoded from
// CP932 as the system decodes, line breaks and control characters shown as
// marks), at most kMaxShownUnits UTF-16 units of it: a longer line shows its
// start followed by "⋯" (U+22EF, which has no CP932 form). The edit control
// wraps a line in time that grows with the square of its length (a line of
// 1 MB kept the window frozen for minutes); the lines of a disc's index are
// a few dozen characters long.
//   Add       appends one line.
//   AddLines  appends several with one edit of Memo1 (see TMemo::AppendLines).
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "run/run_log.h"

namespace velmora {

class TMemo;

inline constexpr std::size_t kMaxShownUnits = 4096;

class TMemoLog final : public TRunLog {
 public:
  explicit TMemoLog(const TMemo& memo) : memo_(memo) {}

  void Add(std::string_view line) override;
  void AddLines(std::span<const std::string> lines);

 private:
  const TMemo& memo_;
};

}  // namespace velmora
