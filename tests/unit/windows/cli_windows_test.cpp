// velmora-cli.exe against other programs and Windows' own arguments: files
// that this test process holds open stand for another program's, so the
// sharing rules are those between two processes; arguments reach the program
// as UTF-16 and are converted to CP932 without look-alikes.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/tiny_disc.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

std::string Cell(int row, int column) { return std::to_string(row * 10 + column); }

// A file this process holds open as another program would, with `access`
// and `share`.
class THeldFile {
 public:
  THeldFile(const fs::path& path, DWORD access, DWORD share)
      : handle_(::CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING, 0, nullptr)) {}
  ~THeldFile() {
    if (IsOpen()) ::CloseHandle(handle_);
  }
  THeldFile(const THeldFile&) = delete;
  THeldFile& operator=(const THeldFile&) = delete;
  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

class CliWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override { test::WriteDisc(disc_.path(), {"392754,shuri"}, Cell); }

  std::vector<std::string> Args(const std::string& base) const {
    return {"--root", disc_.str(), "--out", base,     "--south", "26.4",     "--north",
            "26.5",   "--west",    "127.5", "--east", "127.51",  "--format", "xyz"};
  }

  test::TProgramRun Run(const std::vector<std::string>& args) const {
    return test::RunProgram(VELMORA_CLI_PATH, work_.path(), args);
  }

  test::TTempFolder disc_, work_;
};

// An output that another program holds without letting writers in: the run
// fails at its create with the sharing violation, before the index is
// logged, and the file keeps its bytes. Holders that let others read, or
// nobody at all, are the same to the run.
TEST_F(CliWindowsTest, HeldOutputIsNotTouched) {
  const fs::path out = work_.path() / "out.txt";
  for (const DWORD share : {DWORD{0}, DWORD{FILE_SHARE_READ}}) {
    SCOPED_TRACE("held with sharing " + std::to_string(share));
    test::WriteFile(out, "another program's bytes");
    {
      const THeldFile held(out, GENERIC_READ | GENERIC_WRITE, share);
      ASSERT_TRUE(held.IsOpen());
      const test::TProgramRun run = Run(Args("out"));
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, std::string("I/O ｴﾗｰ (32)") + test::kProgramLineEnd);
    }
    EXPECT_EQ(test::ReadFile(out), "another program's bytes");
  }
  const test::TProgramRun free = Run(Args("out"));
  EXPECT_EQ(free.status, 0) << free.err;
  EXPECT_NE(test::ReadFile(out), "another program's bytes");
}

// An index that another program is writing, even one that lets everyone in,
// is not read: the run logs the index path, then fails at its open. A
// program that only reads it does not stop the run.
TEST_F(CliWindowsTest, IndexBeingWrittenIsNotRead) {
  const fs::path index = disc_.path() / "zumei.csv";
  const std::string indexLine = disc_.str() + "\\zumei.csv" + test::kProgramLineEnd;
  {
    const THeldFile writer(index, GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    ASSERT_TRUE(writer.IsOpen());
    const test::TProgramRun run = Run(Args("out"));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, indexLine);
    EXPECT_EQ(run.err, std::string("I/O ｴﾗｰ (32)") + test::kProgramLineEnd);
  }
  const THeldFile reader(index, GENERIC_READ, FILE_SHARE_READ);
  ASSERT_TRUE(reader.IsOpen());
  const test::TProgramRun run = Run(Args("out"));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.substr(0, indexLine.size()), indexLine);
}

// Arguments are UTF-16 on Windows. A Japanese base name names the file the
// user typed; a character without a CP932 form is a usage error and touches
// nothing, never a look-alike: "−" (U+2212) is not "-", nor is 𠀋 (beyond
// the BMP) "?". A lone surrogate (given here in its three-byte form) is not
// valid UTF-16, and said to be so, not UTF-8.
TEST_F(CliWindowsTest, ArgumentsAreConvertedWithoutLookAlikes) {
  const test::TProgramRun japanese = Run(Args("表ソ"));
  EXPECT_EQ(japanese.status, 0) << japanese.err;
  EXPECT_FALSE(test::ReadFile(work_.path() / fs::path(u8"表ソ.txt")).empty());

  const struct {
    std::string base;
    std::string reason;
  } refused[] = {
      {"a\u2212b", "--out holds a character without a CP932 form"},
      {"a\U0002000Bb", "--out holds a character without a CP932 form"},
      {std::string("a\xed\xa0\x80") + "b", "--out is not valid UTF-16"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.reason);
    const test::TProgramRun run = Run(Args(c.base));
    EXPECT_EQ(run.status, 64);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("velmora-cli: " + c.reason + test::kProgramLineEnd, 0), 0u) << run.err;
  }
  for (const auto& entry : fs::directory_iterator(work_.path())) {
    const fs::path name = entry.path().filename();
    EXPECT_TRUE(name == "stdout.txt" || name == "stderr.txt" || name == fs::path(u8"表ソ.txt"))
        << "a file the refused runs made";
  }
}

}  // namespace
}  // namespace velmora
