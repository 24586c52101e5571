// Layer: driver (velmora_core), seen only inside it (and by the tests).
// The disc's cells on the Tokyo lattice, held for a band of rows while a
// raster on JGD2011 is made from them, and the value they give at any point:
// the sampling side of a GeoTIFF run on JGD2011.
//
// Lattice: column c spans longitudes [c, c + 1) / 1600, row r latitudes
// [r, r + 1) / 2400 (rows counted northward); a cell's value stands for the
// middle of its lattice cell. Rows are held from the first Put into them
// until DropNorthOf lets them go: memory grows with the width and the number
// of rows held, never with the raster's height.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "datum/lat_lon.h"
#include "datum/shift_grid.h"
#include "run/lattice.h"
#include "run/run_request.h"

namespace velmora {

class TTokyoBand {
 public:
  // Columns [westColumn, westColumn + width) are held; cells elsewhere are
  // dropped.
  TTokyoBand(std::int64_t westColumn, std::uint32_t width);

  void Put(std::int64_t row, std::int64_t column, float value);

  // Lets go of every row north of `row` (rows > row).
  void DropNorthOf(std::int64_t row);

  // The value at a point of the Tokyo datum, if any:
  //   rsBilinear: the four cells whose middles surround the point, weighted
  //     bilinearly; none unless all four hold a value (at the edge of the
  //     data, and beside sea or missing cells, the pixel stays empty rather
  //     than lean on fewer cells);
  //   rsNearest: the cell whose square holds the point, its value unchanged.
  // Returns whether there is a value, and sets `value` to it when there is
  // (a flag and an out-value, and inline: this runs for every pixel).
  bool Sample(const TLatLon& tokyo, TResampling resampling, float& value) const;

  std::size_t RowsHeld() const { return rows_.size(); }

 private:
  bool At(std::int64_t row, std::int64_t column, float& value) const;
  const std::vector<float>* Row(std::int64_t row) const;
  void ForgetLookups() const;

  // A row looked up: its cells, or null where the band holds no such row.
  struct TRowLookup {
    std::int64_t row = 0;
    const std::vector<float>* cells = nullptr;
    bool known = false;
  };
  // The two rows a bilinear sample took last: rows `south` and south + 1.
  struct TRowPair {
    std::int64_t south = 0;
    const std::vector<float>* southCells = nullptr;
    const std::vector<float>* northCells = nullptr;
    bool known = false;
  };
  struct TPutRow {
    std::int64_t row = 0;
    std::vector<float>* cells = nullptr;
  };

  // A cell that was never put: no data (the disc's marker, as the raster's).
  static constexpr float kEmpty = -9999.0f;

  std::int64_t westColumn_;
  std::uint32_t width_;
  std::map<std::int64_t, std::vector<float>> rows_;
  mutable std::array<TRowLookup, 4> lookups_{};
  mutable std::size_t nextLookup_ = 0;
  mutable TRowPair pair_;
  TPutRow putRow_;
};

inline bool TTokyoBand::Sample(const TLatLon& tokyo, TResampling resampling, float& value) const {
  if (resampling == TResampling::rsNearest)
    return At(LatticeLineOf(tokyo.lat * kLatCellsPerDegree).index,
              LatticeLineOf(tokyo.lon * kLonCellsPerDegree).index, value);
  // Positions measured from the middles of the cells.
  const TLatticeLine x = LatticeLineOf(tokyo.lon * kLonCellsPerDegree - 0.5);
  const TLatticeLine y = LatticeLineOf(tokyo.lat * kLatCellsPerDegree - 0.5);
  const std::int64_t c = x.index - westColumn_;
  if (y.index != pair_.south || !pair_.known)
    pair_ = {y.index, Row(y.index), Row(std::int64_t{y.index} + 1), true};
  if (pair_.southCells == nullptr || pair_.northCells == nullptr || c < 0 || c + 1 >= width_)
    return false;
  const auto at = static_cast<std::size_t>(c);
  const float sw = (*pair_.southCells)[at], se = (*pair_.southCells)[at + 1];
  const float nw = (*pair_.northCells)[at], ne = (*pair_.northCells)[at + 1];
  if (sw == kEmpty || se == kEmpty || nw == kEmpty || ne == kEmpty) return false;
  value = static_cast<float>(Bilinear(static_cast<double>(sw), static_cast<double>(se),
                                      static_cast<double>(nw), static_cast<double>(ne), x.fraction,
                                      y.fraction));
  return true;
}

}  // namespace velmora
