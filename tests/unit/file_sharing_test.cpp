// Files that another program holds: while a run writes an output, no other
// run may empty or write it, nor read it as an input; readers share. And an
// existing output that may not be written is refused and left as it is,
// whoever runs the program. A second open in this process stands for the
// other program: the host's sharing rules (locks held by each open file on
// POSIX, sharing modes on Windows) treat it just the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "host/host_file.h"
#include "run/conversion.h"
#include "support/host_facts.h"
#include "support/program_run.h"
#include "support/run_fixture.h"
#include "support/tiny_disc.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// What a file held by another program gives.
const int kHeldCode = test::HeldFileCode();
const std::string kHeldMessage = "I/O ｴﾗｰ (" + std::to_string(kHeldCode) + ")";

std::string Cell(int row, int column) { return std::to_string(row * 10 + column); }

constexpr fs::perms kWritePerms =
    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

const test::TBoxText kBox = {"26.4", "26.5", "127.5", "127.51"};

class FileSharingTest : public ::testing::Test, protected test::TRunFixture {
 protected:
  void SetUp() override { test::WriteDisc(disc_.path(), {"392754,shuri"}, Cell); }

  TRunRequest Request() const { return TRunFixture::Request(TOutputFormat::ofXyzText, kBox); }
  std::string OutText() const { return (out_.path() / "out.txt").string(); }
};

// A second run that creates an output the first one is writing fails at
// that create and leaves the first run's bytes alone: it empties nothing.
TEST_F(FileSharingTest, OutputBeingWrittenIsNotTouched) {
  THostFile first = THostFile::CreateOutput(OutText());
  first.Write("first run", 9);
  const test::TRunResult refused = test::RunOnce(Request());
  EXPECT_TRUE(test::FailedWith(refused, kHeldCode, kHeldMessage));
  EXPECT_TRUE(refused.log.empty());
  first.Close();
  EXPECT_EQ(test::ReadFile(out_.path() / "out.txt"), "first run");

  // Once the first run has closed it, the file is an ordinary output again.
  EXPECT_EQ(test::RunOnce(Request()).log.size(), 3u);
  EXPECT_NE(test::ReadFile(out_.path() / "out.txt"), "first run");
}

// The same between two programs: while this process writes an output,
// velmora-cli fails at its create and leaves the bytes alone.
TEST_F(FileSharingTest, OtherProgramsRunIsRefused) {
  THostFile first = THostFile::CreateOutput(OutText());
  first.Write("first run", 9);
  const std::vector<std::string> args = {
      "--root",   disc_.str(), "--out",   (out_.path() / "out").string(),
      "--south",  "26.4",      "--north", "26.5",
      "--west",   "127.5",     "--east",  "127.51",
      "--format", "xyz"};
  const test::TProgramRun run = test::RunProgram(VELMORA_CLI_PATH, out_.path(), args);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, kHeldMessage + test::kProgramLineEnd);
  first.Close();
  EXPECT_EQ(test::ReadFile(out_.path() / "out.txt"), "first run");
}

// An index that some run is writing is not read: the run fails at its open,
// after the index path was logged. Two readers of one file share it.
TEST_F(FileSharingTest, InputBeingWrittenIsNotRead) {
  const std::string index = IndexPath();
  const std::string bytes = test::ReadFile(disc_.path() / "zumei.csv");
  {
    THostFile writer = THostFile::CreateOutput(index);
    writer.Write(bytes.data(), bytes.size());
    const test::TRunResult refused = test::RunOnce(Request());
    EXPECT_TRUE(test::FailedWith(refused, kHeldCode, kHeldMessage));
    ASSERT_EQ(refused.log.size(), 1u);
    EXPECT_EQ(refused.log[0], index);
    writer.Close();
  }
  THostFile reader = THostFile::OpenInput(index);
  EXPECT_EQ(test::RunOnce(Request()).log.size(), 3u);
  reader.Close();
}

// An output file that may not be written stays unchanged, for root too: a
// file with no write permission (the read-only attribute on Windows).
TEST_F(FileSharingTest, ReadOnlyOutputStaysUnchanged) {
  if (!test::ReadOnlyFilesAreRefused(out_.path()))
    GTEST_SKIP() << "this system opens read-only files for writing (Wine run as root)";
  const fs::path out = out_.path() / "out.txt";
  test::WriteFile(out, "keep me");
  fs::permissions(out, kWritePerms, fs::perm_options::remove);
  EXPECT_TRUE(test::FailedWith(test::RunOnce(Request()), 5, "ﾌｧｲﾙへのｱｸｾｽが拒否されました"));
  EXPECT_EQ(test::ReadFile(out), "keep me");
  fs::permissions(out, fs::perms::owner_write, fs::perm_options::add);
}

// An output that is another name for a file the run reads, or for another
// output, through a hard or a symbolic link, is refused before any output is
// emptied: the linked file and every output keep their bytes. A link to a
// file the run does not read is an ordinary output.
TEST_F(FileSharingTest, OutputThatIsAnotherFileIsRefused) {
  struct Case {
    const char* why;
    TOutputFormat format;
    const char* output;  // in the output folder
    fs::path target;     // the file the output is a link to
    bool symbolic;
    bool refused;
  };
  const fs::path grid = disc_.path() / "data" / "3927" / "392754.mem";
  const fs::path elsewhere = out_.path() / "elsewhere.txt";
  const Case cases[] = {
      {"a hard link to the index", TOutputFormat::ofXyzText, "out.txt", disc_.path() / "zumei.csv",
       false, true},
      {"a hard link to a grid file the run reads", TOutputFormat::ofPointMif, "out.mid", grid,
       false, true},
      {"the .mid a hard link to the .mif", TOutputFormat::ofRegionMif, "out.mid",
       out_.path() / "out.mif", false, true},
      {"a symbolic link to the index", TOutputFormat::ofPointMif, "out.mif",
       disc_.path() / "zumei.csv", true, true},
      {"a symbolic link to a grid file the run reads", TOutputFormat::ofXyzText, "out.txt", grid,
       true, true},
      {"the .mid a symbolic link to the .mif", TOutputFormat::ofPointMif, "out.mid",
       out_.path() / "out.mif", true, true},
      {"a hard link to a file the run does not read", TOutputFormat::ofXyzText, "out.txt",
       elsewhere, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    for (const char* name : {"out.mif", "out.mid", "out.txt"})
      test::WriteFile(out_.path() / name, std::string("old ") + name);
    test::WriteFile(elsewhere, "old elsewhere");
    const std::string before = test::ReadFile(c.target);
    const fs::path link = out_.path() / c.output;
    fs::remove(link);
    std::error_code made;
    if (c.symbolic)
      fs::create_symlink(c.target, link, made);
    else
      fs::create_hard_link(c.target, link, made);
    if (made) {  // Windows lets only some users make symbolic links
      std::cout << "[ SKIPPED  ] " << c.why << ": " << made.message() << "\n";
      test::WriteFile(link, "");
      continue;
    }
    TRunRequest request = Request();
    request.format = c.format;
    const test::TRunResult run = test::RunOnce(request);
    if (c.refused) {
      EXPECT_TRUE(test::FailedWith(run, 5, "ﾌｧｲﾙへのｱｸｾｽが拒否されました"));
      EXPECT_TRUE(run.log.empty());
      EXPECT_TRUE(test::ReadFile(c.target) == before) << c.target << " changed";
      for (const char* name : {"out.mif", "out.mid", "out.txt"}) {
        if (out_.path() / name != link) {
          EXPECT_EQ(test::ReadFile(out_.path() / name), std::string("old ") + name) << name;
        }
      }
    } else {
      EXPECT_EQ(run.log.size(), 3u);
      EXPECT_EQ(test::ReadFile(c.target), test::ReadFile(out_.path() / "out.txt"));
      EXPECT_NE(test::ReadFile(c.target), before);
    }
    fs::remove(link);
  }
  EXPECT_EQ(test::ReadFile(disc_.path() / "zumei.csv"), "392754,shuri\r\n");
}

// An output that is the program's own standard output or error would take
// the log or the messages among its bytes: velmora-cli refuses it and writes
// nothing into it.
TEST_F(FileSharingTest, OutputThatIsTheProgramsOwnStreamIsRefused) {
  for (const char* stream : {"stdout", "stderr"}) {
    SCOPED_TRACE(stream);
    const std::vector<std::string> args = {
        "--root",   disc_.str(), "--out",   (out_.path() / stream).string(),
        "--south",  "26.4",      "--north", "26.5",
        "--west",   "127.5",     "--east",  "127.51",
        "--format", "xyz"};
    const test::TProgramRun run = test::RunProgram(VELMORA_CLI_PATH, out_.path(), args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "ﾌｧｲﾙへのｱｸｾｽが拒否されました" + std::string(test::kProgramLineEnd));
  }
}

}  // namespace
}  // namespace velmora
