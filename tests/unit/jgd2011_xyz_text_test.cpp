// The x,y,z text on JGD2011 made on a second thread (run/jgd2011_xyz_text.h):
// the bytes of the same cells moved, kept and written on the run's own
// thread (TJgd2011Cells, then WriteXyzLines), over more kept cells than its
// batches hold at once, fed a row and a cell at a time; and a write that
// fails mid-run surfaces as the run's failure, with the worker stopped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "datum/jgd2011_shift.h"
#include "host/file_ops.h"
#include "output/text_line_writer.h"
#include "output/xyz_writer.h"
#include "run/jgd2011_cells.h"
#include "run/jgd2011_xyz_text.h"
#include "run/run_failure.h"
#include "support/failing_file_ops.h"
#include "support/tiny_disc.h"

namespace velmora {
namespace {

// 150 rows of a sheet's 200 cells near Tokyo, some without data (left out,
// as ReadSheetGrid leaves them), in rows as ReadSheetGrid hands them on.
std::vector<std::vector<TGridCell>> Rows() {
  std::vector<std::vector<TGridCell>> rows;
  for (int i = 1; i <= 150; ++i) {
    const double y = (35.75 - kLatStep * (i - 1)) - kLatStep / 2;
    std::vector<TGridCell> row;
    for (int j = 1; j <= kGridColumns; ++j)
      if ((i + j) % 23 != 0)
        row.push_back(
            {(139.625 + kLonStep * (j - 1)) + kLonStep / 2, y, (i * 31 + j) % 4000 / 10.0});
    rows.push_back(row);
  }
  return rows;
}

// A rectangle on JGD2011 that cuts through the moved cells on every side.
TRunParams Rectangle() {
  TRunParams params;
  params.Y_min = 35.7;
  params.Y_max = 35.75;
  params.X_min = 139.63;
  params.X_max = 139.74;
  params.datum.datum = TDatum::dJgd2011;
  return params;
}

// WriteXyzLines for the cells TJgd2011Cells keeps.
class TXyzSink final : public TCellSink {
 public:
  explicit TXyzSink(TTextLineWriter& txt) : txt_(txt) {}
  void Write(const TGridCell& cell) override { WriteXyzLine(txt_, cell); }
  void WriteRow(std::span<const TGridCell> cells) override { WriteXyzLines(txt_, cells); }

 private:
  TTextLineWriter& txt_;
};

class Jgd2011XyzTextTest : public ::testing::Test {
 protected:
  std::string Path(const char* name) const { return (folder_.path() / name).string(); }
  std::string Bytes(const char* name) const { return test::ReadFile(folder_.path() / name); }

  test::TTempFolder folder_;
  const std::vector<std::vector<TGridCell>> rows_ = Rows();
  const TRunParams params_ = Rectangle();
};

TEST_F(Jgd2011XyzTextTest, SameBytesAsOnTheRunsOwnThread) {
  {
    TJgd2011Shift shift(nullptr);
    TTextLineWriter txt;
    txt.Create(Path("one.txt"));
    TXyzSink sink(txt);
    TJgd2011Cells cells(shift, params_, sink, nullptr);
    for (const auto& row : rows_) cells.WriteRow(row);
    txt.Close();
  }
  {
    TJgd2011Shift shift(nullptr);
    TTextLineWriter txt;
    txt.Create(Path("two.txt"));
    TJgd2011XyzText text(shift, params_, txt);
    for (std::size_t r = 0; r < rows_.size(); ++r) {
      if (r % 7 == 3) {
        for (const TGridCell& cell : rows_[r]) text.Write(cell);
      } else {
        text.WriteRow(rows_[r]);
      }
    }
    text.Finish();
    txt.Close();
    EXPECT_EQ(text.FallbackCells(), 0u);
  }
  const std::string expected = Bytes("one.txt");
  const auto lines = static_cast<std::size_t>(std::count(expected.begin(), expected.end(), '\n'));
  ASSERT_GT(lines, TJgd2011XyzText::kBatches * TJgd2011XyzText::kBatchCells);
  EXPECT_EQ(Bytes("two.txt"), expected);
}

// The first write of the text fails (call 1 creates the file): the failure
// comes out of the run's calls, and destroying the object stops the worker.
TEST_F(Jgd2011XyzTextTest, FailedWriteIsTheRunsFailure) {
  test::TFailingFileOps ops(2, SystemError(28));
  const TScopedFileOps scoped(ops);
  TJgd2011Shift shift(nullptr);
  TTextLineWriter txt;
  txt.Create(Path("full.txt"));
  bool failed = false;
  try {
    TJgd2011XyzText text(shift, params_, txt);
    for (int pass = 0; pass < 10; ++pass)
      for (const auto& row : rows_) text.WriteRow(row);
    text.Finish();
    txt.Close();
  } catch (const ERunFailure&) {
    failed = true;
  }
  EXPECT_TRUE(failed);
  ASSERT_FALSE(ops.calls().empty());
  EXPECT_TRUE(ops.calls()[1].failed);
}

}  // namespace
}  // namespace velmora
