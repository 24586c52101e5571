// Layer: base (velmora_base), the records and rules every layer may include.
// The run log as a run sees it: lines are only ever appended.
#pragma once

#include <string_view>

namespace velmora {

class TRunLog {
 public:
  virtual ~TRunLog() = default;
  // Appends one whole line (CP932 bytes, no line end).
  virtual void Add(std::string_view line) = 0;
  // A remark on how the run went that is not a line of its log (velmora-cli
  // shows it on standard error). By default appended as a line.
  virtual void Remark(std::string_view line) { Add(line); }
};

}  // namespace velmora
