#include "run/conversion.h"

#include <new>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "datum/jgd2011_shift.h"
#include "datum/shift_grid_file.h"
#include "host/host_file.h"
#include "output/mif_writer.h"
#include "output/xyz_writer.h"
#include "run/jgd2011_cells.h"
#include "run/jgd2011_raster.h"
#include "run/jgd2011_xyz_text.h"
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
class TOutputs final : public TCellSink, public TFigureSink {
 public:
  // `names`: the files of the format (OutputNames); `datum`: the one the
  // cells are on.
  TOutputs(TTextFormat format, TDatum datum, const std::vector<std::string>& names)
      : format_(format) {
    first_.Create(names[0]);
    if (format_ != TTextFormat::tfXyzText) {
      WriteMifHeader(first_, datum);
      mid_.Create(names[1]);
    }
  }

  void WriteFigures(std::span<const TCellFigure> figures) override {
    WriteFigureObjects(first_, mid_, figures);
  }

  void Write(const TGridCell& cell) override { WriteRow({&cell, 1}); }

  void WriteRow(std::span<const TGridCell> cells) override {
    switch (format_) {
      case TTextFormat::tfPointMif: WritePointObjects(first_, mid_, cells); break;
      case TTextFormat::tfRegionMif: WriteRegionObjects(first_, mid_, cells); break;
      case TTextFormat::tfXyzText: WriteXyzLines(first_, cells); break;
    }
  }

  TTextLineWriter& Text() { return first_; }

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

// The run of a text format once its inputs are valid. On JGD2011 (`shift`
// given) the sheets are selected and read by the rectangle widened by the
// largest shift, and the cells are moved before they are kept and written
// (run/jgd2011_cells.h; the x,y,z text's on a second thread,
// run/jgd2011_xyz_text.h). The index line is the index reader's own view, held
// apart from the grid rows (another reader) until the next line of the index
// is read.
void Convert(const TRunParams& params, TTextFormat format, TJgd2011Shift* shift, bool gridGiven,
             TRunLog& log) {
  const TRunParams selection = shift ? WidenedRectangle(params, shift->Reach()) : params;
  const std::vector<std::string> names = OutputNames(params);
  RefuseOutputsThatAreOtherFiles(selection, names);
  TOutputs outputs(format, params.datum.datum, names);
  std::optional<TJgd2011Cells> moved;
  std::optional<TJgd2011XyzText> movedText;
  if (shift && format == TTextFormat::tfXyzText)
    movedText.emplace(*shift, params, outputs.Text());
  else if (shift)
    moved.emplace(*shift, params, outputs, format == TTextFormat::tfRegionMif ? &outputs : nullptr);
  TCellSink& sink = movedText ? static_cast<TCellSink&>(*movedText)
                    : moved   ? static_cast<TCellSink&>(*moved)
                              : outputs;
  const std::string indexPath = IndexFilePath(params.dataRoot);
  log.Add(indexPath);
  TTextLineReader index;
  index.Open(indexPath);
  for (TSheetWalk walk(index, selection); walk.Next();)
    ReadSheet(selection, walk.Line(), walk.Extent(), sink, log);

  if (movedText) movedText->Finish();
  outputs.Close();
  index.Close();
  if (gridGiven && (moved || movedText))
    log.Remark(FallbackRemark(movedText ? movedText->FallbackCells() : moved->FallbackCells()));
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
  std::optional<TJgd2011Shift> shift;
  if (params.datum.datum == TDatum::dJgd2011) shift.emplace(grid ? &*grid : nullptr);
  if (const std::optional<TTextFormat> text = TextFormat(params.format))
    Convert(params, *text, shift ? &*shift : nullptr, grid.has_value(), log);
  else if (shift)
    ConvertToJgd2011Raster(params, *shift, log);
  else
    ConvertToRaster(params, log);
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
