#include "support/run_fixture.h"

#include <filesystem>
#include <utility>

#include "support/failing_file_ops.h"
#include "support/raster_check.h"
#include "support/run_failure_check.h"

namespace velmora::test {

namespace {

// The run's ending and the descriptors it left; the log is the caller's.
// Every raster a completed run leaves is checked for its tile count.
TRunResult Ending(const TRunRequest& request, TRunLog& log) {
  TRunResult result;
  const std::size_t before = ProcessOpenDescriptors();
  try {
    result.outcome = RunConversion(request, log);
  } catch (const ERunFailure& failure) {
    result.failure = failure;
  }
  result.descriptorsLeft = static_cast<long>(ProcessOpenDescriptors()) - static_cast<long>(before);
  const std::filesystem::path raster = request.baseName + ".tif";
  if (result.outcome && request.format == TOutputFormat::ofGeoTiff &&
      std::filesystem::exists(raster)) {
    EXPECT_TRUE(HasOneEntryPerTile(raster));
  }
  return result;
}

}  // namespace

TRunResult RunOnce(const TRunRequest& request, TLineLog& log) {
  TRunResult result = Ending(request, log);
  result.log = log.lines;
  return result;
}

TRunResult RunOnce(const TRunRequest& request) {
  TLineLog log;
  TRunResult result = Ending(request, log);
  result.log = std::move(log.lines);
  return result;
}

::testing::AssertionResult FailedWith(const TRunResult& result, int code,
                                      const std::string& utf8Message) {
  return ThrowsRunFailure(
      [&] {
        if (result.failure) throw *result.failure;
      },
      code, utf8Message);
}

TRunRequest TRunFixture::Request(std::optional<TOutputFormat> format, const TBoxText& box) const {
  TRunRequest r;
  r.dataRoot = disc_.str();
  r.baseName = (out_.path() / "out").string();
  r.Y_min = box.south;
  r.Y_max = box.north;
  r.X_min = box.west;
  r.X_max = box.east;
  r.format = format;
  return r;
}

}  // namespace velmora::test
