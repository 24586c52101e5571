#include "run/tokyo_band.h"

#include <cmath>

#include "datum/shift_grid.h"
#include "run/lattice.h"

namespace velmora {

namespace {

// A cell that was never put: no data (the disc's marker, as the raster's).
constexpr float kEmpty = -9999.0f;

}  // namespace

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

std::optional<float> TTokyoBand::At(std::int64_t row, std::int64_t column) const {
  const std::int64_t c = column - westColumn_;
  const std::vector<float>* cells = Row(row);
  if (cells == nullptr || c < 0 || c >= width_) return std::nullopt;
  const float value = (*cells)[static_cast<std::size_t>(c)];
  if (value == kEmpty) return std::nullopt;
  return value;
}

std::optional<float> TTokyoBand::Sample(const TLatLon& tokyo, TResampling resampling) const {
  if (resampling == TResampling::rsNearest)
    return At(static_cast<std::int64_t>(std::floor(SnappedToLine(tokyo.lat * kLatCellsPerDegree))),
              static_cast<std::int64_t>(std::floor(SnappedToLine(tokyo.lon * kLonCellsPerDegree))));
  // Positions measured from the middles of the cells.
  const double x = SnappedToLine(tokyo.lon * kLonCellsPerDegree - 0.5);
  const double y = SnappedToLine(tokyo.lat * kLatCellsPerDegree - 0.5);
  const double west = std::floor(x);
  const double south = std::floor(y);
  const std::int64_t c = static_cast<std::int64_t>(west) - westColumn_;
  const auto row = static_cast<std::int64_t>(south);
  const std::vector<float>* southRow = Row(row);
  const std::vector<float>* northRow = Row(row + 1);
  if (southRow == nullptr || northRow == nullptr || c < 0 || c + 1 >= width_) return std::nullopt;
  const auto at = static_cast<std::size_t>(c);
  const float sw = (*southRow)[at], se = (*southRow)[at + 1];
  const float nw = (*northRow)[at], ne = (*northRow)[at + 1];
  if (sw == kEmpty || se == kEmpty || nw == kEmpty || ne == kEmpty) return std::nullopt;
  return static_cast<float>(Bilinear(static_cast<double>(sw), static_cast<double>(se),
                                     static_cast<double>(nw), static_cast<double>(ne), x - west,
                                     y - south));
}

}  // namespace velmora
