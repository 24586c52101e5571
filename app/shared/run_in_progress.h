// A conversion run holds the window's only thread from the click on Button1
// until RunConversion returns. For that time the run's log is a
// TRunInProgress, which each window implements with its toolkit (app/qt,
// app/win32). While one lives:
//   - the lines the run logs reach the window's log (Memo1) and the window is
//     painted as they come, so a long run shows its progress;
//   - the user's keyboard and mouse input is dropped, so nothing typed or
//     clicked during the run acts, then or after it;
//   - a request to close the window is remembered, and carried out when the
//     object goes away: after the run and its failure box, if any.
// EndOfRun, called once when the run has returned and before any failure box
// is shown: every line logged is in the window's log, the input still
// pending is dropped, and input reaches the program again, so the failure
// box takes its keys and clicks.
#pragma once

#include <optional>

#include "run/run_failure.h"
#include "run/run_log.h"
#include "run/run_request.h"

namespace velmora {

class TRunInProgress : public TRunLog {
 public:
  virtual void EndOfRun() = 0;
};

// Runs the conversion `request` asks for with `run` as its log, then ends the
// run (EndOfRun), whether it failed or not. Returns the run's failure, for
// the window to show while `run` still lives. Any other exception passes
// through, the run not ended.
std::optional<ERunFailure> RunToEnd(const TRunRequest& request, TRunInProgress& run);

}  // namespace velmora
