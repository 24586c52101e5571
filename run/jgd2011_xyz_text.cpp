#include "run/jgd2011_xyz_text.h"

#include <algorithm>
#include <string_view>

#include "output/xyz_writer.h"
#include "run/jgd2011_cells.h"

namespace velmora {

TJgd2011XyzText::TJgd2011XyzText(TJgd2011Shift& shift, const TRunParams& params,
                                 TTextLineWriter& txt)
    : shift_(shift), params_(params), txt_(txt) {
  for (TBatch& batch : batches_) {
    batch.cells.reserve(kBatchCells);
    batch.kept.reserve(kBatchCells);
    // Only the pages the lines reach are ever touched.
    batch.text = std::make_unique_for_overwrite<char[]>(kBatchCells * kXyzLineRoom);
  }
  worker_ = std::thread([this] { Work(); });
}

TJgd2011XyzText::~TJgd2011XyzText() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  worker_.join();
}

void TJgd2011XyzText::WriteRow(std::span<const TGridCell> cells) {
  while (!cells.empty()) {
    std::vector<TGridCell>& batch = batches_[filling_].cells;
    const std::size_t taken = std::min(cells.size(), kBatchCells - batch.size());
    batch.insert(batch.end(), cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(taken));
    cells = cells.subspan(taken);
    if (batch.size() == kBatchCells) Submit();
  }
}

void TJgd2011XyzText::Finish() {
  if (!batches_[filling_].cells.empty()) Submit();
  while (out_ > 0) WriteOldest(true);
}

// Hands the batch being filled to the worker and fills the next one, which
// is first written out if it is still out; writes every batch already done.
void TJgd2011XyzText::Submit() {
  {
    const std::lock_guard lock(mutex_);
    batches_[filling_].state = TState::sQueued;
  }
  changed_.notify_all();
  ++out_;
  filling_ = (filling_ + 1) % kBatches;
  if (out_ == kBatches) WriteOldest(true);
  while (out_ > 0 && WriteOldest(false)) {
  }
}

// Writes the oldest batch out, when it is done or, with `wait`, once it is.
// Returns whether it was written.
bool TJgd2011XyzText::WriteOldest(bool wait) {
  TBatch& batch = batches_[oldest_];
  {
    std::unique_lock lock(mutex_);
    if (wait) changed_.wait(lock, [&] { return batch.state == TState::sDone || failure_; });
    if (failure_) std::rethrow_exception(failure_);
    if (batch.state != TState::sDone) return false;
  }
  txt_.WriteThrough(std::string_view(batch.text.get(), batch.length));
  fallbackCells_ += batch.fallbackCells;
  batch.cells.clear();
  {
    const std::lock_guard lock(mutex_);
    batch.state = TState::sFilling;
  }
  oldest_ = (oldest_ + 1) % kBatches;
  --out_;
  return true;
}

// The worker: the batches in turn, each once it is queued, until stopped.
void TJgd2011XyzText::Work() {
  for (std::size_t next = 0;; next = (next + 1) % kBatches) {
    TBatch& batch = batches_[next];
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return stopping_ || batch.state == TState::sQueued; });
      if (stopping_) return;
    }
    try {
      batch.kept.clear();
      batch.fallbackCells = MoveKeptCentres(shift_, params_, batch.cells, batch.kept);
      batch.length = ComposeMovedXyzLines(batch.kept, batch.text.get());
    } catch (...) {
      const std::lock_guard lock(mutex_);
      failure_ = std::current_exception();
      changed_.notify_all();
      return;
    }
    {
      const std::lock_guard lock(mutex_);
      batch.state = TState::sDone;
    }
    changed_.notify_all();
  }
}

}  // namespace velmora
