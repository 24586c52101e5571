#include "cli/cli_run.h"

#include <cerrno>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "cli/cli_options.h"
#include "cli/terminal_text.h"
#include "host/cp932.h"
#include "run/conversion.h"
#include "run/messages.h"
#include "run/run_failure.h"
#include "velmora_version.h"

namespace velmora {

namespace {

// Stdout refused what was written to it. what(): the system's reason, as
// ": No space left on device", or empty when the stream gave none.
class EOutputLost final : public std::runtime_error {
 public:
  explicit EOutputLost(int err)
      : std::runtime_error(err != 0 ? ": " + std::generic_category().message(err) : "") {}
};

// UTF-8 `text` as a stream shows it: control characters made visible on a
// terminal, unchanged anywhere else.
std::string ForStream(std::string text, bool terminal) {
  return terminal ? ShowControls(text) : text;
}

// Writes `text` to `out` and flushes it; throws EOutputLost when the stream
// refuses it.
void WriteOut(std::ostream& out, std::string_view text) {
  errno = 0;
  out << text << std::flush;
  if (!out) throw EOutputLost(errno);
}

// The run log as lines on a stream, each written and flushed as it comes.
// A line the stream refuses ends the run (EOutputLost). Remarks go to the
// error stream.
class TStreamLog final : public TRunLog {
 public:
  TStreamLog(std::ostream& out, std::ostream& err, TCliTerminals terminals)
      : out_(out), err_(err), terminals_(terminals) {}

  void Add(std::string_view line) override {
    completed_ = line == messages::kRunFinished;
    WriteOut(out_, ForStream(Cp932ToUtf8(line), terminals_.out) + '\n');
  }

  void Remark(std::string_view line) override {
    err_ << ForStream(Cp932ToUtf8(line), terminals_.err) << '\n' << std::flush;
  }

  // Whether the line last added says that the run completed: its outputs
  // were all written before it.
  bool Completed() const { return completed_; }

 private:
  std::ostream& out_;
  std::ostream& err_;
  TCliTerminals terminals_;
  bool completed_ = false;
};

int Run(const TRunRequest& request, std::ostream& out, std::ostream& err, TCliTerminals terminals) {
  TStreamLog log(out, err, terminals);
  try {
    return RunConversion(request, log) == TRunOutcome::roCompleted ? kExitCompleted
                                                                   : kExitInputMessage;
  } catch (const ERunFailure& failure) {
    err << ForStream(Cp932ToUtf8(failure.message()), terminals.err) << '\n' << std::flush;
    return kExitRunFailure;
  } catch (const EOutputLost& lost) {
    if (log.Completed())
      err << "velmora-cli: the run completed and its output files were written, but its last "
             "log line could not be written to standard output"
          << ForStream(lost.what(), terminals.err) << '\n'
          << std::flush;
    else
      err << "velmora-cli: the run log could not be written to standard output"
          << ForStream(lost.what(), terminals.err) << "; the run ended there as a failed run\n"
          << std::flush;
    return kExitOutputLost;
  }
}

int Dispatch(const TCliCommand& command, std::ostream& out, std::ostream& err,
             TCliTerminals terminals) {
  if (const auto* run = std::get_if<TCliRun>(&command))
    return Run(run->request, out, err, terminals);
  if (std::holds_alternative<TCliHelp>(command)) {
    WriteOut(out, CliUsage());
    return kExitCompleted;
  }
  if (std::holds_alternative<TCliVersion>(command)) {
    WriteOut(out, "velmora-cli " VELMORA_VERSION "\n");
    return kExitCompleted;
  }
  err << "velmora-cli: " << ForStream(std::get<TCliUsageError>(command).reason, terminals.err)
      << '\n'
      << CliUsage() << std::flush;
  return kExitUsage;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           TCliTerminals terminals, std::string_view argumentEncoding) {
  try {
    return Dispatch(ParseCliArguments(args, argumentEncoding), out, err, terminals);
  } catch (const EOutputLost& lost) {
    err << "velmora-cli: standard output could not be written"
        << ForStream(lost.what(), terminals.err) << '\n'
        << std::flush;
    return kExitOutputLost;
  } catch (const std::exception& error) {
    // Nothing the run raises on purpose; the host could not do what the
    // command needs (a text conversion it cannot set up, say). Said, not
    // left to abort the process.
    err << "velmora-cli: " << ForStream(error.what(), terminals.err) << '\n' << std::flush;
    return kExitSystemError;
  }
}

}  // namespace velmora
