// The run log: the lines of Memo1, offered to a run as its TRunLog. Each Add
// appends one line by the rules of app/shared/log_append.h (decoded from
// CP932 as the system decodes, a line break inside it shown as "↵").
#pragma once

#include <string_view>

#include "run/run_log.h"

namespace velmora {

class TMemo;

class TMemoLog final : public TRunLog {
 public:
  explicit TMemoLog(const TMemo& memo) : memo_(memo) {}

  void Add(std::string_view line) override;

 private:
  const TMemo& memo_;
};

}  // namespace velmora
