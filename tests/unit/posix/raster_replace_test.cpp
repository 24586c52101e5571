// The GeoTIFF's replace step, driven through the real velmora-cli on real
// files: two runs on one output, files at temporary-looking names, outputs
// that this user could write but not replace, what replacing keeps of the
// file, and a name as long as the file system allows.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "host/cp932.h"
#include "host/file_ops.h"
#include "host/host_file.h"
#include "support/program_run.h"
#include "support/tiny_disc.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

std::string Cell(int row, int column) { return std::to_string(row * 10 + column); }

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// The failure message a run prints for `error`, UTF-8, with its line end.
std::string MessageOf(const TFileError& error) {
  return Cp932ToUtf8(FileFailure(error).message()) + "\n";
}

// A work folder with a two-sheet disc in disc/ and the outputs in r/; the
// rasters of two different rectangles as a run alone writes them.
class RasterReplaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::WriteDisc(Disc(), {"392754,a", "392755,b"}, Cell);
    fs::create_directory(Outputs());
    for (const bool wide : {true, false}) {
      const test::TProgramRun run = Cli("out", wide);
      ASSERT_EQ(run.status, 0) << run.err;
      (wide ? wide_ : narrow_) = test::ReadFile(Tif());
      fs::remove(Tif());
    }
    ASSERT_NE(wide_, narrow_);
  }

  fs::path Disc() const { return work_.path() / "disc"; }
  fs::path Outputs() const { return work_.path() / "r"; }
  fs::path Tif() const { return Outputs() / "out.tif"; }

  std::vector<std::string> Args(const std::string& base, bool wide) const {
    return {"--root",   Disc().string(), "--out",   "r/" + base,  // the runs start in work_
            "--south",  "26.42",         "--north", "26.49",
            "--west",   "127.51",        "--east",  wide ? "127.7" : "127.6",
            "--format", "geotiff"};
  }
  std::string Command(const std::string& base, bool wide) const {
    std::string command = Quote(VELMORA_CLI_PATH);
    for (const std::string& a : Args(base, wide)) command += " " + Quote(a);
    return command;
  }
  test::TProgramRun Cli(const std::string& base, bool wide = true) const {
    return test::RunProgram(VELMORA_CLI_PATH, work_.path(), Args(base, wide));
  }
  test::TProgramRun Shell(const std::string& script) const {
    return test::RunProgram("/bin/sh", work_.path(), {"-c", script});
  }

  // The names in `folder`.
  static std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
  }

  test::TTempFolder work_;
  std::string wide_, narrow_;
};

// Two real processes on one output, started together many times, with and
// without an earlier BASE.tif: a run either completes with its own whole
// raster in place, or is refused at its start (nothing on stdout) with the
// lock conflict (11). No interleaving leaves a raster that is not the whole
// raster of a run that completed, or a file beside it.
TEST_F(RasterReplaceTest, TwoRunsOnOneOutput) {
  const std::string script = "(" + Command("out", true) + " >o1 2>e1; echo $? >s1) & (" +
                             Command("out", false) + " >o2 2>e2; echo $? >s2) & wait";
  const std::string conflict = MessageOf(ConflictError());
  int bothCompleted = 0, refused = 0;
  for (int round = 0; round < 100; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    if (round % 2 == 0) test::WriteFile(Tif(), "earlier");
    ASSERT_EQ(Shell(script).status, 0);
    std::set<std::string> completed;
    for (const char* k : {"1", "2"}) {
      const std::string status = test::ReadFile(work_.path() / (std::string("s") + k));
      const std::string err = test::ReadFile(work_.path() / (std::string("e") + k));
      if (status == "0\n") {
        completed.insert(k);
        continue;
      }
      EXPECT_EQ(status, "1\n");
      EXPECT_EQ(err, conflict);
      EXPECT_EQ(test::ReadFile(work_.path() / (std::string("o") + k)), "");
      ++refused;
    }
    ASSERT_FALSE(completed.empty());
    const std::string raster = test::ReadFile(Tif());
    EXPECT_TRUE((completed.count("1") != 0 && raster == wide_) ||
                (completed.count("2") != 0 && raster == narrow_))
        << raster.size() << " bytes";
    EXPECT_EQ(Names(Outputs()), std::set<std::string>{"out.tif"});
    if (completed.size() == 2) ++bothCompleted;
    fs::remove(Tif());
  }
  std::printf("two runs on one output, 100 rounds: both completed %d, refused at the start %d\n",
              bothCompleted, refused);
}

// A link, a hard link, a FIFO or the run's own stdout at the name the
// temporary file once had (BASE.tif.tmp) is neither opened nor emptied nor
// written: the run's new file is a file of its own, and completes.
TEST_F(RasterReplaceTest, TemporaryLookingNamesAreNeverOpened) {
  const fs::path index = Disc() / "zumei.csv";
  const fs::path grid = Disc() / "data" / "3927" / "392754.mem";
  const std::string indexBytes = test::ReadFile(index), gridBytes = test::ReadFile(grid);
  const fs::path tmp = Outputs() / "out.tif.tmp";
  const struct {
    const char* why;
    std::function<void()> plant;
    std::string redirect;  // of the run's stdout
  } cases[] = {
      {"symbolic link to the index", [&] { fs::create_symlink(index, tmp); }, ""},
      {"hard link to a grid file", [&] { fs::create_hard_link(grid, tmp); }, ""},
      {"FIFO", [&] { ASSERT_EQ(::mkfifo(tmp.c_str(), 0644), 0); }, ""},
      {"the run's stdout", [] {}, " >" + Quote(tmp.string())},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    c.plant();
    const test::TProgramRun run = Shell(Command("out", true) + c.redirect);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(test::ReadFile(Tif()) == wide_);
    EXPECT_TRUE(test::ReadFile(index) == indexBytes);
    EXPECT_TRUE(test::ReadFile(grid) == gridBytes);
    EXPECT_TRUE(fs::is_symlink(tmp) || fs::exists(tmp));
    if (!c.redirect.empty()) {
      EXPECT_EQ(test::ReadFile(tmp).rfind(Disc().string(), 0), 0u);  // the log alone
    }
    EXPECT_EQ(Names(Outputs()), (std::set<std::string>{"out.tif", "out.tif.tmp"}));
    fs::remove(tmp);
    fs::remove(Tif());
  }
}

// Root may rename anywhere, so these run as the unprivileged user nobody:
// a BASE.tif that nobody may write but not replace (in a sticky folder,
// owned by another user; in a read-only folder) is refused before any sheet
// is read, with access denied, and left as it was. Owned by nobody, in the
// same sticky folder, it is replaced.
TEST_F(RasterReplaceTest, OutputThatCannotBeReplacedIsRefusedAtTheStart) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the program as another user";
  fs::permissions(work_.path(), fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
  const std::string asNobody = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
  const struct {
    const char* why;
    fs::perms folder;
    bool ownedByNobody;
    bool refused;
  } cases[] = {
      {"sticky folder, another user's file", fs::perms::all | fs::perms::sticky_bit, false, true},
      {"read-only folder",
       fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
           fs::perms::others_read | fs::perms::others_exec,
       false, true},
      {"sticky folder, the user's own file", fs::perms::all | fs::perms::sticky_bit, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    test::WriteFile(Tif(), "earlier");
    fs::permissions(Tif(), fs::perms::all);
    if (c.ownedByNobody) {
      ASSERT_EQ(::chown(Tif().c_str(), 65534, 65534), 0);
    }
    fs::permissions(Outputs(), c.folder);
    const test::TProgramRun run = Shell(asNobody + Command("out", true));
    fs::permissions(Outputs(), fs::perms::all);
    if (c.refused) {
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err, MessageOf(SystemError(EACCES)));
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(test::ReadFile(Tif()), "earlier");
    } else {
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_TRUE(test::ReadFile(Tif()) == wide_);
    }
    EXPECT_EQ(Names(Outputs()), std::set<std::string>{"out.tif"});
    fs::remove(Tif());
  }
}

// A BASE.tif that is a device (through a link) or a FIFO is no disk file:
// refused with access denied before any sheet is read, and left as it is.
TEST_F(RasterReplaceTest, DeviceOrFifoIsRefusedAtTheStart) {
  const struct {
    const char* why;
    std::function<void()> make;
    fs::file_type type;
  } cases[] = {
      {"link to /dev/null", [&] { fs::create_symlink("/dev/null", Tif()); },
       fs::file_type::character},
      {"FIFO", [&] { ASSERT_EQ(::mkfifo(Tif().c_str(), 0644), 0); }, fs::file_type::fifo},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    c.make();
    const test::TProgramRun run = Cli("out");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, MessageOf(SystemError(EACCES)));
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(fs::status(Tif()).type(), c.type);
    EXPECT_EQ(Names(Outputs()), std::set<std::string>{"out.tif"});
    fs::remove(Tif());
  }
}

// Replacing keeps what BASE.tif is: its permission bits; a symbolic link
// stays a link and its target is replaced (the new file made beside the
// target); a dangling link creates its target. A hard link is broken: BASE.tif
// becomes the new raster, the other name keeps the earlier file.
TEST_F(RasterReplaceTest, ReplacingKeepsWhatTheFileIs) {
  const fs::path targets = work_.path() / "t";
  fs::create_directory(targets);
  const fs::path target = targets / "real.tif";
  const fs::path relative = fs::path("..") / "t" / "real.tif";

  test::WriteFile(Tif(), "earlier");
  fs::permissions(Tif(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Cli("out").status, 0);
  EXPECT_TRUE(test::ReadFile(Tif()) == wide_);
  EXPECT_EQ(fs::status(Tif()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  fs::remove(Tif());

  for (const bool dangling : {false, true}) {
    SCOPED_TRACE(dangling ? "dangling link" : "link");
    if (!dangling) test::WriteFile(target, "earlier");
    fs::create_symlink(relative, Tif());
    EXPECT_EQ(Cli("out").status, 0);
    EXPECT_TRUE(fs::is_symlink(Tif()));
    EXPECT_EQ(fs::read_symlink(Tif()), relative);
    EXPECT_TRUE(test::ReadFile(target) == wide_);
    EXPECT_EQ(Names(Outputs()), std::set<std::string>{"out.tif"});
    EXPECT_EQ(Names(targets), std::set<std::string>{"real.tif"});
    fs::remove(Tif());
    fs::remove(target);
  }

  test::WriteFile(Tif(), "earlier");
  fs::create_hard_link(Tif(), Outputs() / "other.tif");
  EXPECT_EQ(Cli("out").status, 0);
  EXPECT_TRUE(test::ReadFile(Tif()) == wide_);
  EXPECT_EQ(test::ReadFile(Outputs() / "other.tif"), "earlier");
}

// The longest name the file system takes works for the GeoTIFF as for the
// other formats: its temporary file's name is never longer.
TEST_F(RasterReplaceTest, LongestNameWorks) {
  const std::string base(251, 'a');  // + ".tif": 255 bytes
  for (const bool earlier : {false, true}) {
    SCOPED_TRACE(earlier ? "over an earlier raster" : "new");
    if (earlier) test::WriteFile(Outputs() / (base + ".tif"), "earlier");
    const test::TProgramRun run = Cli(base);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(test::ReadFile(Outputs() / (base + ".tif")) == wide_);
    EXPECT_EQ(Names(Outputs()), std::set<std::string>{base + ".tif"});
  }
}

}  // namespace
}  // namespace velmora
