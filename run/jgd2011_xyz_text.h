// Layer: driver (velmora_core), seen only inside it (and by the tests).
// The x,y,z text of a run on JGD2011, its cells moved and their lines
// composed on a second thread while the run's own thread reads the sheets
// and writes the text.
//
// The cells ReadSheetGrid hands on are gathered into batches of
// kBatchCells. A batch goes to the worker thread, which moves every cell
// and keeps it as TJgd2011Cells keeps it (MoveKeptCentres) and composes the
// kept cells' lines (ComposeMovedXyzLines). The run's thread writes the
// batches' lines in order, each as soon as it is done (WriteThrough, no
// copy), and waits for the worker only when kBatches batches are out. So
// the run's thread does what a run on the Tokyo datum does but the
// composing, and the worker about as much (measured per thread on the
// 100-sheet bench disc). The bytes are those TJgd2011Cells and
// WriteXyzLines write, in the same order; memory stays kBatches batches
// (the room of a batch's lines is reserved, only the pages written are
// touched).
//
// Only the run's thread touches the file: a failure to write throws there,
// as it does in every run. The worker touches only its batches and the
// shift, which no one else uses meanwhile. A failure of the worker (memory)
// is thrown again by the next call that waits for it, at the latest by
// Finish.
#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "datum/jgd2011_shift.h"
#include "output/text_line_writer.h"
#include "run/grid_cell.h"
#include "run/run_request.h"
#include "source/sheet_grid.h"

namespace velmora {

class TJgd2011XyzText final : public TCellSink {
 public:
  static constexpr std::size_t kBatchCells = 4096;
  static constexpr std::size_t kBatches = 4;

  // `shift`, `params` and `txt` must outlive this object; `shift` is not
  // to be used by anyone else until Finish returns.
  TJgd2011XyzText(TJgd2011Shift& shift, const TRunParams& params, TTextLineWriter& txt);
  // Stops the worker; lines not yet written are dropped.
  ~TJgd2011XyzText() override;

  void Write(const TGridCell& cell) override { WriteRow({&cell, 1}); }
  void WriteRow(std::span<const TGridCell> cells) override;

  // Writes every line still out, then lets the worker go. Throws what the
  // worker threw, or ERunFailure from the writes.
  void Finish();

  // The kept cells that a grid was given for but that were moved by
  // EPSG:15483, for lack of a corner in the grid (after Finish).
  std::uint64_t FallbackCells() const { return fallbackCells_; }

 private:
  enum class TState { sFilling, sQueued, sDone };
  struct TBatch {
    TState state = TState::sFilling;
    std::vector<TGridCell> cells;  // as read, on the Tokyo datum
    std::vector<TGridCell> kept;   // the kept ones, moved
    std::unique_ptr<char[]> text;  // their lines: room for kXyzLineRoom per cell
    std::size_t length = 0;
    std::uint64_t fallbackCells = 0;
  };

  void Submit();
  bool WriteOldest(bool wait);
  void Work();

  TJgd2011Shift& shift_;
  const TRunParams& params_;
  TTextLineWriter& txt_;
  std::array<TBatch, kBatches> batches_;
  std::size_t filling_ = 0;  // the batch the run's thread fills
  std::size_t oldest_ = 0;   // the oldest batch not yet written
  std::size_t out_ = 0;      // batches handed to the worker and not yet written
  std::uint64_t fallbackCells_ = 0;

  std::mutex mutex_;  // guards the batches' states, stopping_ and failure_
  std::condition_variable changed_;
  bool stopping_ = false;
  std::exception_ptr failure_;
  std::thread worker_;  // last: started once everything else is made
};

}  // namespace velmora
