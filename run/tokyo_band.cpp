#include "run/tokyo_band.h"

#include "datum/shift_grid.h"
#include "run/lattice.h"

namespace velmora {

TTokyoBand::TTokyoBand(std::int64_t westColumn, std::uint32_t width)
    : westColumn_(westColumn), width_(width) {}

void TTokyoBand::Put(std::int64_t row, std::int64_t column, float value) {
  const std::int64_t c = column - westColumn_;
  if (c < 0 || c >= width_) return;
  if (row != putRow_.row || putRow_.cells == nullptr) {
    auto [at, added] = rows_.try_emplace(row);
    if (added) {
      at->second.assign(width_, kEmpty);
      ForgetLookups();  // a row looked up as missing may be this one
    }
    putRow_ = {row, &at->second};
  }
  (*putRow_.cells)[static_cast<std::size_t>(c)] = value;
}

void TTokyoBand::DropNorthOf(std::int64_t row) {
  rows_.erase(rows_.upper_bound(row), rows_.end());
  ForgetLookups();
  putRow_ = {};
}

void TTokyoBand::ForgetLookups() const {
  for (TRowLookup& lookup : lookups_) lookup = {};
  pair_ = {};
}

// The two rows a sample needs stay the same over most of a row of pixels:
// they are looked up once and remembered (nodes of the map do not move).
const std::vector<float>* TTokyoBand::Row(std::int64_t row) const {
  for (const TRowLookup& lookup : lookups_)
    if (lookup.known && lookup.row == row) return lookup.cells;
  const auto found = rows_.find(row);
  const std::vector<float>* cells = found == rows_.end() ? nullptr : &found->second;
  lookups_[nextLookup_] = {row, cells, true};
  nextLookup_ = (nextLookup_ + 1) % lookups_.size();
  return cells;
}

bool TTokyoBand::At(std::int64_t row, std::int64_t column, float& value) const {
  const std::int64_t c = column - westColumn_;
  const std::vector<float>* cells = Row(row);
  if (cells == nullptr || c < 0 || c >= width_) return false;
  const float cell = (*cells)[static_cast<std::size_t>(c)];
  if (cell == kEmpty) return false;
  value = cell;
  return true;
}

}  // namespace velmora
