#include "run/conversion.h"

#include <new>
#include <optional>
#include <string>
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
#include "source/sheet_walk.h"

namespace velmora {

namespace {

// The formats written as text files, line by line; the raster is none.
enum class TTextFormat { tfPointMif, tfRegionMif, tfXyzText };

// The text format of `format`; none for the raster.
std::optional<TTextFormat> TextFormat(TOutputFormat format) {
  switch (format) {
    case TOutputFormat::ofPointMif: return TTextFormat::tfPointMif;
    case TOutputFormat::ofRegionMif: return TTextFormat::tfRegionMif;
    case TOutputFormat::ofXyzText: return TTextFormat::tfXyzText;
    case TOutputFormat::ofGeoTiff: break;
  }
  return std::nullopt;
}

// The output files of a run and the writer of its format.
class TOutputs final : public TCellSink {
 public:
  // `names`: the files of the format (OutputNames).
  TOutputs(TTextFormat format, const std::vector<std::string>& names) : format_(format) {
    first_.Create(names[0]);
    if (format_ != TTextFormat::tfXyzText) {
      WriteMifHeader(first_);
      mid_.Create(names[1]);
    }
  }

  void Write(const TGridCell& cell) override { WriteRow({&cell, 1}); }

  void WriteRow(std::span<const TGridCell> cells) override {
    switch (format_) {
      case TTextFormat::tfPointMif: WritePointObjects(first_, mid_, cells); break;
      case TTextFormat::tfRegionMif: WriteRegionObjects(first_, mid_, cells); break;
      case TTextFormat::tfXyzText: WriteXyzLines(first_, cells); break;
    }
  }

  // The .mif or .txt first, then the .mid.
  void Close() {
    first_.Close();
    if (format_ != TTextFormat::tfXyzText) mid_.Close();
  }

 private:
  TTextFormat format_;
  TTextLineWriter first_;  // .mif, or .txt
  TTextLineWriter mid_;    // .mid of the interchange formats
};

// The run of a text format once its inputs are valid. The index line is the
// index reader's own view, held apart from the grid rows (another reader)
// until the next line of the index is read.
void Convert(const TRunParams& params, TTextFormat format, TRunLog& log) {
  const std::vector<std::string> names = OutputNames(params);
  RefuseOutputsThatAreOtherFiles(params, names);
  TOutputs outputs(format, names);
  const std::string indexPath = IndexFilePath(params.dataRoot);
  log.Add(indexPath);
  TTextLineReader index;
  index.Open(indexPath);
  for (TSheetWalk walk(index, params); walk.Next();)
    ReadSheet(params, walk.Line(), walk.Extent(), outputs, log);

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
    if (const std::optional<TTextFormat> text = TextFormat(params.format))
      Convert(params, *text, log);
    else
      ConvertToRaster(params, log);
    return TRunOutcome::roCompleted;
  } catch (const std::bad_alloc&) {
    // A line too long to hold (lines have no length limit) or any other
    // memory the run could not get: by now the run's files are closed.
    throw OutOfMemoryFailure();
  }
}

}  // namespace velmora
