#include "run/conversion.h"

#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "host/host_file.h"
#include "output/mif_writer.h"
#include "output/xyz_writer.h"
#include "run/messages.h"
#include "run/output_files.h"
#include "run/raster_run.h"
#include "run/sheet_reading.h"
#include "run/validation.h"
#include "source/sheet_grid.h"
#include "source/sheet_index.h"

namespace velmora {

namespace {

// The output files of a run and the writer of its format.
class TOutputs final : public TCellSink {
 public:
  // `names`: the files of the format (OutputNames).
  TOutputs(TOutputFormat format, const std::vector<std::string>& names) : format_(format) {
    first_.Create(names[0]);
    if (format_ != TOutputFormat::ofXyzText) {
      WriteMifHeader(first_);
      mid_.Create(names[1]);
    }
  }

  void Write(const TGridCell& cell) override { WriteRow({&cell, 1}); }

  void WriteRow(std::span<const TGridCell> cells) override {
    switch (format_) {
      case TOutputFormat::ofPointMif: WritePointObjects(first_, mid_, cells); break;
      case TOutputFormat::ofRegionMif: WriteRegionObjects(first_, mid_, cells); break;
      case TOutputFormat::ofXyzText: WriteXyzLines(first_, cells); break;
      case TOutputFormat::ofGeoTiff: break;  // written by the raster run
    }
  }

  // The .mif or .txt first, then the .mid.
  void Close() {
    first_.Close();
    if (format_ != TOutputFormat::ofXyzText) mid_.Close();
  }

 private:
  TOutputFormat format_;
  TTextLineWriter first_;  // .mif, or .txt
  TTextLineWriter mid_;    // .mid of the interchange formats
};

void ConvertSheet(const TRunParams& params, std::string_view indexLine, TOutputs& outputs,
                  TRunLog& log) {
  const TSheetExtent extent = SheetExtentFromLine(indexLine);
  if (SheetTouchesBox(extent, params)) ReadSheet(params, indexLine, extent, outputs, log);
}

// The run once its inputs are valid. The index line is the index reader's
// own view, held apart from the grid rows (another reader) until the next
// line of the index is read.
void Convert(const TRunParams& params, TRunLog& log) {
  const std::vector<std::string> names = OutputNames(params);
  RefuseOutputsThatAreOtherFiles(params, names);
  TOutputs outputs(params.format, names);
  const std::string indexPath = IndexFilePath(params.dataRoot);
  log.Add(indexPath);
  TTextLineReader index;
  index.Open(indexPath);
  do ConvertSheet(params, index.ReadLine(), outputs, log);
  while (!index.AtEnd());

  outputs.Close();
  index.Close();
  log.Add(messages::kRunFinished);
}

}  // namespace

TRunOutcome RunConversion(const TRunRequest& request, TRunLog& log) {
  TValidation validation = ValidateRunRequest(request);
  if (const auto* message = std::get_if<std::string>(&validation)) {
    log.Add(*message);
    return TRunOutcome::roInputMessage;
  }
  try {
    const TRunParams& params = std::get<TRunParams>(validation);
    if (params.format == TOutputFormat::ofGeoTiff)
      ConvertToRaster(params, log);
    else
      Convert(params, log);
    return TRunOutcome::roCompleted;
  } catch (const std::bad_alloc&) {
    // A line too long to hold (lines have no length limit) or any other
    // memory the run could not get: by now the run's files are closed.
    throw OutOfMemoryFailure();
  }
}

}  // namespace velmora
