// The GeoTIFF's replace step through the file seam: a second run that starts
// in the moment before the new file takes the output's name, names that are
// taken by files that are not the run's own, and the order of the flushes.
// (The real program on real files: posix/raster_replace_test.cpp.)
#include "host/replacing_output.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "host/file_ops.h"
#include "host/host_file.h"
#include "run/conversion.h"
#include "support/run_fixture.h"
#include "support/tiny_disc.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

std::string Cell(int row, int column) { return std::to_string(row * 10 + column); }

class ReplacingOutputTest : public ::testing::Test, protected test::TRunFixture {
 protected:
  void SetUp() override {
    test::WriteDisc(disc_.path(), {"392754,a", "392755,b"}, Cell);
    const test::TRunResult clean = test::RunOnce(Request());
    ASSERT_FALSE(clean.failure.has_value());
    raster_ = test::ReadFile(Tif());
    ASSERT_GT(raster_.size(), 100u);
    fs::remove(Tif());
  }

  TRunRequest Request() const {
    return TRunFixture::Request(TOutputFormat::ofGeoTiff, {"26.42", "26.49", "127.51", "127.7"});
  }
  fs::path Tif() const { return out_.path() / "out.tif"; }

  // The names in the output folder.
  std::set<std::string> OutputFolder() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(out_.path()))
      names.insert(entry.path().filename().string());
    return names;
  }

  std::string raster_;  // what a run alone writes
};

// Calls `atPlace` once, just before the new file is given the output's name.
class TAtPlace final : public TFileOps {
 public:
  explicit TAtPlace(std::function<void()> atPlace) : atPlace_(std::move(atPlace)) {}

  std::optional<TFileError> Place(TFileHandle file, const fs::path& from, const fs::path& to,
                                  std::optional<TFileHandle> replacing) override {
    if (to.filename() == "out.tif" && atPlace_) std::exchange(atPlace_, nullptr)();
    return TFileOps::Place(file, from, to, replacing);
  }

 private:
  std::function<void()> atPlace_;
};

// One writer per output, up to the rename: a second run that starts when the
// first one's raster is about to take the name is refused at its start with
// the sharing conflict, over an earlier BASE.tif and without one (the run
// then holds the empty BASE.tif it created). The first run completes, and
// BASE.tif is its whole raster.
TEST_F(ReplacingOutputTest, SecondRunAtTheRenameIsRefusedAtItsStart) {
  const ERunFailure conflict = FileFailure(ConflictError());
  for (const bool earlier : {true, false}) {
    SCOPED_TRACE(earlier ? "over an earlier raster" : "no earlier raster");
    if (earlier) test::WriteFile(Tif(), "earlier");
    test::TRunResult second;
    TAtPlace ops([&] { second = test::RunOnce(Request()); });
    test::TRunResult first;
    {
      TScopedFileOps scoped(ops);
      first = test::RunOnce(Request());
    }
    ASSERT_TRUE(second.failure.has_value());
    EXPECT_EQ(second.failure->code(), conflict.code());
    EXPECT_EQ(second.failure->message(), conflict.message());
    EXPECT_TRUE(second.log.empty());  // refused before any sheet was read
    EXPECT_FALSE(first.failure.has_value());
    EXPECT_EQ(first.descriptorsLeft, 0);
    EXPECT_TRUE(test::ReadFile(Tif()) == raster_);
    EXPECT_EQ(OutputFolder(), std::set<std::string>{"out.tif"});
    fs::remove(Tif());
  }
}

// Plants a file at the first `plants` names the run asks for its new file
// (CreateNew, or an anonymous file's temporary name), as a leftover, a
// hard link to the disc's index or another program's file would be there.
// `anonymous`: whether the host's files without a name are used.
class TTakenNames final : public TFileOps {
 public:
  TTakenNames(bool anonymous, int plants, std::function<void(const fs::path&)> plant)
      : anonymous_(anonymous), plants_(plants), plant_(std::move(plant)) {}

  TFileResult<std::optional<TFileHandle>> CreateAnonymous(const fs::path& folder) override {
    if (!anonymous_) return std::optional<TFileHandle>{};
    return TFileOps::CreateAnonymous(folder);
  }
  TFileResult<TFileHandle> CreateNew(const fs::path& path) override {
    Plant(path);
    return TFileOps::CreateNew(path);
  }
  std::optional<TFileError> Place(TFileHandle file, const fs::path& from, const fs::path& to,
                                  std::optional<TFileHandle> replacing) override {
    if (from.empty() && to.filename() != "out.tif") Plant(to);
    return TFileOps::Place(file, from, to, replacing);
  }

  std::vector<fs::path> planted;

 private:
  void Plant(const fs::path& path) {
    if (plants_ == 0) return;
    --plants_;
    plant_(path);
    planted.push_back(path);
  }

  bool anonymous_;
  int plants_;
  std::function<void(const fs::path&)> plant_;
};

// A file at the name the run picks for its new file is never opened,
// emptied, written or deleted: the run takes another name and completes.
TEST_F(ReplacingOutputTest, TakenTemporaryNamesAreNeverTouched) {
  const fs::path index = disc_.path() / "zumei.csv";
  const std::string indexBytes = test::ReadFile(index);
  const struct {
    const char* why;
    std::function<void(const fs::path&)> plant;
    std::function<bool(const fs::path&)> intact;
  } kinds[] = {
      {"another program's file", [](const fs::path& p) { test::WriteFile(p, "someone's"); },
       [](const fs::path& p) { return test::ReadFile(p) == "someone's"; }},
      {"a hard link to the index", [&](const fs::path& p) { fs::create_hard_link(index, p); },
       [&](const fs::path& p) {
         return fs::equivalent(p, index) && test::ReadFile(index) == indexBytes;
       }},
  };
  for (const auto& kind : kinds) {
    for (const bool anonymous : {true, false}) {
      for (const bool earlier : {true, false}) {
        SCOPED_TRACE(std::string(kind.why) + (anonymous ? ", anonymous file" : ", named file") +
                     (earlier ? ", over an earlier raster" : ""));
        if (earlier) test::WriteFile(Tif(), "earlier");
        TTakenNames ops(anonymous, 3, kind.plant);
        test::TRunResult run;
        {
          TScopedFileOps scoped(ops);
          run = test::RunOnce(Request());
        }
        EXPECT_FALSE(run.failure.has_value());
        EXPECT_TRUE(test::ReadFile(Tif()) == raster_);
        for (const fs::path& p : ops.planted) {
          EXPECT_TRUE(kind.intact(p)) << p;
          fs::remove(p);
        }
        EXPECT_EQ(OutputFolder(), std::set<std::string>{"out.tif"});
        fs::remove(Tif());
      }
    }
  }
}

// Records the calls that make the new file durable and give it its name.
class TFlushOrder final : public TFileOps {
 public:
  std::optional<TFileError> Flush(TFileHandle file) override {
    calls.push_back("flush " + std::to_string(file));
    return TFileOps::Flush(file);
  }
  std::optional<TFileError> Place(TFileHandle file, const fs::path& from, const fs::path& to,
                                  std::optional<TFileHandle> replacing) override {
    if (to.filename() == "out.tif") calls.push_back("place " + std::to_string(file));
    return TFileOps::Place(file, from, to, replacing);
  }
  void FlushFolder(const fs::path& folder) override {
    calls.push_back("flush folder " + folder.filename().string());
    TFileOps::FlushFolder(folder);
  }
  std::vector<std::string> calls;
};

// Whole across a power loss too: the data reaches the disk before the file
// gets its name, and the folder's new name after it.
TEST_F(ReplacingOutputTest, DataIsFlushedBeforeTheRename) {
  for (const bool earlier : {false, true}) {
    SCOPED_TRACE(earlier ? "over an earlier raster" : "no earlier raster");
    if (earlier) test::WriteFile(Tif(), "earlier");
    TFlushOrder ops;
    {
      TScopedFileOps scoped(ops);
      ASSERT_FALSE(test::RunOnce(Request()).failure.has_value());
    }
    ASSERT_EQ(ops.calls.size(), 3u);
    const std::string handle = ops.calls[1].substr(std::string("place ").size());
    EXPECT_EQ(ops.calls[0], "flush " + handle);
    EXPECT_EQ(ops.calls[2], "flush folder " + out_.path().filename().string());
  }
}

}  // namespace
}  // namespace velmora
