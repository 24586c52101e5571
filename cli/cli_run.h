// velmora-cli as a function: parses the arguments, runs the conversion and
// reports on the given streams.
//   stdout: each run log line as it is appended, UTF-8, "\n", flushed;
//   stderr: the failure's message (UTF-8) on a failed run; the reason and the
//           usage on a usage error; a run's remarks (TRunLog::Remark), each
//           as a line.
// On a stream that is a terminal, the control characters of a log line, a
// failure message and a usage error's reason are shown as visible marks
// (cli/terminal_text.h); elsewhere the bytes are written unchanged.
//
// Returns the exit status: 0 completed run, 1 failed run, 2 a validation
// message, 64 usage error (EX_USAGE), 74 (EX_IOERR) when stdout refused a log
// line (a full device, a closed pipe): the run ends at that line as a failed
// run ends, the reason is reported on stderr, and the output files are left
// as a failed run leaves them; when the refused line is the last one,
// "処理終了しました。", the run had completed and its files are in place
// (a GeoTIFF's BASE.tif replaced), and stderr says so instead. Help and
// version text that stdout refuses end
// with 74 as well. 71 (EX_OSERR) when the host cannot do what the command
// needs at all (a text conversion it cannot set up, say): the reason goes to
// stderr, never an abort.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

inline constexpr int kExitCompleted = 0;
inline constexpr int kExitRunFailure = 1;
inline constexpr int kExitInputMessage = 2;
inline constexpr int kExitUsage = 64;
inline constexpr int kExitOutputLost = 74;
inline constexpr int kExitSystemError = 71;  // EX_OSERR: the host failed the command itself

// Which of the two streams are terminals.
struct TCliTerminals {
  bool out = false;
  bool err = false;
};

// `argumentEncoding` names the encoding the program received `args` in, for
// the usage errors (cli/cli_options.h).
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           TCliTerminals terminals = {}, std::string_view argumentEncoding = "UTF-8");

}  // namespace velmora
