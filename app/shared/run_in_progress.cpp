#include "app/shared/run_in_progress.h"

#include "run/conversion.h"

namespace velmora {

std::optional<ERunFailure> RunToEnd(const TRunRequest& request, TRunInProgress& run) {
  std::optional<ERunFailure> failure;
  try {
    RunConversion(request, run);
  } catch (const ERunFailure& raised) {
    failure = raised;
  }
  run.EndOfRun();
  return failure;
}

}  // namespace velmora
