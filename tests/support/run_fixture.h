// Whole conversion runs in process, for the tests that drive RunConversion
// as the window and velmora-cli do: a disc folder and an output folder, a
// request over a chosen rectangle, and one run whose log, failure, outcome
// and descriptors left open are kept for the test to compare.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "run/conversion.h"
#include "run/run_failure.h"
#include "run/run_request.h"
#include "support/line_log.h"
#include "support/tiny_disc.h"

namespace velmora::test {

// A run's rectangle as typed: degrees north, then degrees east.
struct TBoxText {
  std::string south, north, west, east;
};

// What one run gave. Exactly one of `failure` and `outcome` is set.
struct TRunResult {
  std::vector<std::string> log;        // every line appended, in order
  std::optional<ERunFailure> failure;  // the failure the run ended with
  std::optional<TRunOutcome> outcome;  // how a run that threw nothing ended
  long descriptorsLeft = 0;            // open after the run less open before it
};

// Runs `request` once into `log`, which keeps its lines (a test's own log
// can fail where it likes), counting the process's open files before and
// after; an ERunFailure is caught and kept.
TRunResult RunOnce(const TRunRequest& request, TLineLog& log);

// The same with a log of its own.
TRunResult RunOnce(const TRunRequest& request);

// Succeeds when `result` ended with ERunFailure of `code` and the CP932 form
// of `utf8Message`.
::testing::AssertionResult FailedWith(const TRunResult& result, int code,
                                      const std::string& utf8Message);

// A fresh disc folder and output folder for one test; both are removed with
// everything in them when the test ends.
class TRunFixture {
 protected:
  // The inputs of a run of `disc_` over `box` in `format` (none: the user
  // chose none), written to `out_`/out.
  TRunRequest Request(std::optional<TOutputFormat> format, const TBoxText& box) const;

  // The path text the run logs first: the disc's index.
  std::string IndexPath() const { return disc_.str() + "\\zumei.csv"; }

  TTempFolder disc_, out_;
};

}  // namespace velmora::test
