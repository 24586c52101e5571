// Microbenchmarks of the output path: one fixed-point field of each shape,
// and one x,y,z line (alone, and within a row of 200), point object and
// region object written into a line writer whose writes are dropped; and
// the shift of a cell centre to JGD2011. Values
// are the cell centres and region corners of a sheet column and row, and
// every elevation tenth from -999.9 to 9999.9, so the branches see what a
// run feeds them.
//
// Each row prints the time per field or line and the count per second.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "datum/jgd2011_shift.h"
#include "host/file_ops.h"
#include "output/coordinate_field.h"
#include "output/format_fixed.h"
#include "output/mif_writer.h"
#include "output/text_line_writer.h"
#include "output/xyz_writer.h"
#include "source/sheet_grid.h"

namespace velmora {
namespace {

// Centres and corners of the 200 columns and rows of sheet 533945.
std::vector<double> Coordinates() {
  std::vector<double> v;
  for (int k = 1; k <= kGridColumns; ++k) {
    const double x = (139.625 + kLonStep * (k - 1)) + kLonStep / 2;
    const double y = (35.75 - kLatStep * (k - 1)) - kLatStep / 2;
    for (double c : {x, x - hx, x + hx, y, y - hy, y + hy}) v.push_back(c);
  }
  return v;
}

std::vector<double> Elevations() {
  std::vector<double> v;
  for (int k = -9999; k <= 99999; ++k) v.push_back(k / 10.0);
  return v;
}

std::vector<TGridCell> Cells() {
  std::vector<TGridCell> cells;
  const std::vector<double> h = Elevations();
  for (int i = 1; i <= 20; ++i)
    for (int j = 1; j <= kGridColumns; ++j)
      cells.push_back({(139.625 + kLonStep * (j - 1)) + kLonStep / 2,
                       (35.75 - kLatStep * (i - 1)) - kLatStep / 2,
                       h[static_cast<std::size_t>(i * 7919 + j * 104729) % h.size()]});
  return cells;
}

// Time per item, and items per second.
void Count(benchmark::State& state, const char* perSecond) {
  state.counters["per_item"] = benchmark::Counter(
      1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters[perSecond] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

void Fields(benchmark::State& state, const std::vector<double>& values, int width, int decimals) {
  char out[kMaxFixedChars];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatFixed(values[i], width, decimals, out));
    benchmark::ClobberMemory();
    if (++i == values.size()) i = 0;
  }
  Count(state, "fields/s");
}

void BM_FormatFixed_12_7(benchmark::State& state) { Fields(state, Coordinates(), 12, 7); }

// The same values through the coordinate field's own path, as a run on
// another datum writes every coordinate.
void BM_FormatCoordinate(benchmark::State& state) {
  const std::vector<double> values = Coordinates();
  char out[kMaxFixedChars];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatCoordinate(values[i], out));
    benchmark::ClobberMemory();
    if (++i == values.size()) i = 0;
  }
  Count(state, "fields/s");
}
void BM_FormatFixed_6_1(benchmark::State& state) { Fields(state, Elevations(), 6, 1); }

// For scale: std::to_chars with 7 fixed decimals, the library's own exact
// conversion (not the field's rule, which rounds twice).
void BM_ToChars_Fixed7(benchmark::State& state) {
  const std::vector<double> values = Coordinates();
  char out[64];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        std::to_chars(out, out + sizeof out, values[i], std::chars_format::fixed, 7).ptr);
    benchmark::ClobberMemory();
    if (++i == values.size()) i = 0;
  }
  Count(state, "fields/s");
}

// The writers' files: made in the temporary folder, every write dropped, as
// on /dev/null (the host writes only to regular files).
class TDroppedWrites final : public TFileOps {
 public:
  TFileResult<std::size_t> Write(TFileHandle, const char*, std::size_t size) override {
    return size;
  }
};

std::string DroppedFile(const char* name) {
  return (std::filesystem::temp_directory_path() / name).string();
}

template <typename Write>
void Lines(benchmark::State& state, int files, Write write) {
  const std::vector<TGridCell> cells = Cells();
  TDroppedWrites dropped;
  const TScopedFileOps scope(dropped);
  TTextLineWriter first, second;
  first.Create(DroppedFile("velmora_field_bench_1"));
  if (files == 2) second.Create(DroppedFile("velmora_field_bench_2"));
  std::size_t i = 0;
  for (auto _ : state) {
    write(first, second, cells[i]);
    if (++i == cells.size()) i = 0;
  }
  first.Close();
  if (files == 2) second.Close();
  Count(state, "lines/s");
}

void BM_WriteXyzLine(benchmark::State& state) {
  Lines(state, 1,
        [](TTextLineWriter& txt, TTextLineWriter&, const TGridCell& c) { WriteXyzLine(txt, c); });
}
void BM_WritePointObject(benchmark::State& state) {
  Lines(state, 2, [](TTextLineWriter& mif, TTextLineWriter& mid, const TGridCell& c) {
    WritePointObject(mif, mid, c);
  });
}
void BM_WriteRegionObject(benchmark::State& state) {
  Lines(state, 2, [](TTextLineWriter& mif, TTextLineWriter& mid, const TGridCell& c) {
    WriteRegionObject(mif, mid, c);
  });
}

// Rows of 200 cells at once, as a run hands them over; per line.
template <typename WriteRow>
void Rows(benchmark::State& state, const std::vector<TGridCell>& cells, WriteRow write) {
  TDroppedWrites dropped;
  const TScopedFileOps scope(dropped);
  TTextLineWriter txt;
  txt.Create(DroppedFile("velmora_field_bench_1"));
  std::size_t row = 0;
  const std::size_t rows = cells.size() / kGridColumns;
  for (auto _ : state) {
    write(txt, std::span(cells).subspan(row * kGridColumns, kGridColumns));
    if (++row == rows) row = 0;
  }
  txt.Close();
  state.counters["per_item"] = benchmark::Counter(
      kGridColumns, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["lines/s"] =
      benchmark::Counter(kGridColumns, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_WriteXyzRow(benchmark::State& state) { Rows(state, Cells(), WriteXyzLines); }

// The same rows as a run on JGD2011 composes them (in a buffer, which its
// thread then writes): every centre moved by a shift that varies along the
// row, so no coordinate comes twice.
void BM_ComposeMovedXyzRow(benchmark::State& state) {
  std::vector<TGridCell> cells = Cells();
  for (std::size_t k = 0; k < cells.size(); ++k) {
    cells[k].x -= 0.0032411 + 1.7e-8 * static_cast<double>(k);
    cells[k].y += 0.0031957 - 0.9e-8 * static_cast<double>(k);
  }
  std::vector<char> text(kGridColumns * kXyzLineRoom);
  Rows(state, cells, [&](TTextLineWriter&, std::span<const TGridCell> row) {
    benchmark::DoNotOptimize(ComposeMovedXyzLines(row, text.data()));
    benchmark::ClobberMemory();
  });
}

// Every cell centre of the rows moved to JGD2011 (EPSG:15483, no grid), in
// the order a run reads them; per cell.
void BM_ShiftForward(benchmark::State& state) {
  const std::vector<TGridCell> cells = Cells();
  TJgd2011Shift shift(nullptr);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(shift.Forward({cells[i].y, cells[i].x}));
    if (++i == cells.size()) i = 0;
  }
  Count(state, "cells/s");
}

BENCHMARK(BM_FormatFixed_12_7);
BENCHMARK(BM_FormatCoordinate);
BENCHMARK(BM_FormatFixed_6_1);
BENCHMARK(BM_ToChars_Fixed7);
BENCHMARK(BM_WriteXyzLine);
BENCHMARK(BM_WriteXyzRow);
BENCHMARK(BM_ComposeMovedXyzRow);
BENCHMARK(BM_ShiftForward);
BENCHMARK(BM_WritePointObject);
BENCHMARK(BM_WriteRegionObject);

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();
