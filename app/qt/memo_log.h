// The run log: the lines of Memo1, offered to a run as its TRunLog.
//
// Each Add appends one line by the rules of app/shared/log_append.h: the line
// decoded from CP932 (bytes that form no character show as U+FFFD), a line
// break inside it shown as "⏎", and the line placed after all the log holds,
// text typed by the user included. The log then scrolls to show its newest
// line. An append cannot be undone and leaves nothing before it to undo:
// Ctrl+Z in the log undoes only what the user typed after the newest line.
#pragma once

#include <string_view>

#include "run/run_log.h"

class QPlainTextEdit;

namespace velmora {

class TMemoLog final : public TRunLog {
 public:
  explicit TMemoLog(QPlainTextEdit& memo) : memo_(memo) {}

  void Add(std::string_view line) override;

 private:
  QPlainTextEdit& memo_;
};

}  // namespace velmora
