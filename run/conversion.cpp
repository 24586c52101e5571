#include "run/conversion.h"

#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "datum/jgd2011_shift.h"
#include "datum/shift_grid_file.h"
#include "host/host_file.h"
#include "output/mif_writer.h"
#include "output/xyz_writer.h"
#include "run/jgd2011_cells.h"
#include "run/jgd2011_raster.h"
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
class TOutputs final : public TCellSink, public TFigureSink {
 public:
  // `names`: the files of the format (OutputNames).
  TOutputs(const TRunParams& params, const std::vector<std::string>& names)
      : format_(params.format) {
    first_.Create(names[0]);
    if (format_ != TOutputFormat::ofXyzText) {
      WriteMifHeader(first_, params.datum.datum);
      mid_.Create(names[1]);
    }
  }

  void WriteFigures(std::span<const TCellFigure> figures) override {
    WriteFigureObjects(first_, mid_, figures);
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

void ConvertSheet(const TRunParams& params, std::string_view indexLine, TCellSink& sink,
                  TRunLog& log) {
  const TSheetExtent extent = SheetExtentFromLine(indexLine);
  if (SheetTouchesBox(extent, params)) ReadSheet(params, indexLine, extent, sink, log);
}

// The run once its inputs are valid: `selection` is the rectangle the
// sheets are selected and read by, and `sink` takes the cells read. The
// index line is the index reader's own view, held apart from the grid rows
// (another reader) until the next line of the index is read.
void WalkIndex(const TRunParams& selection, TCellSink& sink, TRunLog& log) {
  const std::string indexPath = IndexFilePath(selection.dataRoot);
  log.Add(indexPath);
  TTextLineReader index;
  index.Open(indexPath);
  do ConvertSheet(selection, index.ReadLine(), sink, log);
  while (!index.AtEnd());
  index.Close();
}

void Convert(const TRunParams& params, TRunLog& log) {
  const std::vector<std::string> names = OutputNames(params);
  RefuseOutputsThatAreOtherFiles(params, names);
  TOutputs outputs(params, names);
  WalkIndex(params, outputs, log);
  outputs.Close();
  log.Add(messages::kRunFinished);
}

// The same on JGD2011: the cells are moved by `shift` before they are kept
// and written (run/jgd2011_cells.h).
void ConvertToJgd2011(const TRunParams& params, TJgd2011Shift& shift, bool gridGiven,
                      TRunLog& log) {
  const TRunParams selection = WidenedRectangle(params, shift.Reach());
  const std::vector<std::string> names = OutputNames(params);
  RefuseOutputsThatAreOtherFiles(selection, names);
  TOutputs outputs(params, names);
  TJgd2011Cells cells(shift, params, outputs,
                      params.format == TOutputFormat::ofRegionMif ? &outputs : nullptr);
  WalkIndex(selection, cells, log);
  outputs.Close();
  if (gridGiven) log.Remark(FallbackRemark(cells.FallbackCells()));
  log.Add(messages::kRunFinished);
}

// GSI's grid, read and checked before any output is touched, where the run
// was given one. A malformed line gives the refusal's message.
std::variant<std::optional<TShiftGrid>, std::string> DatumGrid(const TRunParams& params) {
  if (params.datum.datum != TDatum::dJgd2011 || params.datum.gridFile.empty())
    return std::optional<TShiftGrid>();
  try {
    return std::optional<TShiftGrid>(ReadShiftGridFile(params.datum.gridFile));
  } catch (const EShiftGridFormat& refusal) {
    return std::string(refusal.what());
  }
}

void Run(const TRunParams& params, const std::optional<TShiftGrid>& grid, TRunLog& log) {
  if (params.datum.datum == TDatum::dJgd2011) {
    TJgd2011Shift shift(grid ? &*grid : nullptr);
    if (params.format == TOutputFormat::ofGeoTiff)
      ConvertToJgd2011Raster(params, shift, log);
    else
      ConvertToJgd2011(params, shift, grid.has_value(), log);
  } else if (params.format == TOutputFormat::ofGeoTiff) {
    ConvertToRaster(params, log);
  } else {
    Convert(params, log);
  }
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
    auto grid = DatumGrid(params);
    if (const auto* refusal = std::get_if<std::string>(&grid)) {
      log.Add(*refusal);
      return TRunOutcome::roInputMessage;
    }
    Run(params, std::get<std::optional<TShiftGrid>>(grid), log);
    return TRunOutcome::roCompleted;
  } catch (const std::bad_alloc&) {
    // A line too long to hold (lines have no length limit) or any other
    // memory the run could not get: by now the run's files are closed.
    throw OutOfMemoryFailure();
  }
}

}  // namespace velmora
