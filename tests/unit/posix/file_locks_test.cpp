// What other programs may hold on Linux, and names that are not plain files:
// a file that another process holds with flock (the lock of shells, `flock`
// and many tools, which the system keeps apart from record locks) is neither
// emptied nor read while held, but readers share; a symbolic link whose
// target is missing gets its target created, as a shell's redirection does;
// a FIFO, a device or a socket is no disk file, as an input or an output.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "run/conversion.h"
#include "support/run_fixture.h"
#include "support/tiny_disc.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

std::string Cell(int row, int column) { return std::to_string(row * 10 + column); }

// A child process that holds `path` with flock(`operation`) until destroyed.
class TFlockHolder {
 public:
  TFlockHolder(const fs::path& path, int operation) {
    int ready[2], release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(release[1]);
      const int fd = ::open(path.c_str(), O_RDWR);
      const char held = fd >= 0 && ::flock(fd, operation) == 0 ? 'y' : 'n';
      if (::write(ready[1], &held, 1) != 1) ::_exit(1);
      char byte;
      [[maybe_unused]] const ssize_t end =
          ::read(release[0], &byte, 1);  // until the parent closes its end
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    char held = 'n';
    if (::read(ready[0], &held, 1) != 1) held = 'n';
    ::close(ready[0]);
    held_ = held == 'y';
  }
  ~TFlockHolder() {
    ::close(release_);
    ::waitpid(pid_, nullptr, 0);
  }
  bool held() const { return held_; }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  bool held_ = false;
};

// A listening Unix socket at `path`, removed with the object.
class TSocketFile {
 public:
  explicit TSocketFile(const fs::path& path) : path_(path), fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    bound_ = ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  }
  ~TSocketFile() {
    ::close(fd_);
    fs::remove(path_);
  }
  bool bound() const { return bound_; }

 private:
  fs::path path_;
  int fd_;
  bool bound_ = false;
};

const test::TBoxText kBox = {"26.4", "26.5", "127.5", "127.51"};

class FileLocksTest : public ::testing::Test, protected test::TRunFixture {
 protected:
  void SetUp() override { test::WriteDisc(disc_.path(), {"392754,shuri"}, Cell); }

  TRunRequest Request() const { return TRunFixture::Request(TOutputFormat::ofXyzText, kBox); }
  fs::path Index() const { return disc_.path() / "zumei.csv"; }
  fs::path Out() const { return out_.path() / "out.txt"; }
};

// While another process holds the output with flock, the run fails at its
// create and leaves the bytes alone; while it holds the index exclusively,
// the run fails at the index's open. A shared flock on the index lets the
// run read it.
TEST_F(FileLocksTest, FileHeldWithFlockByAnotherProcess) {
  struct Case {
    const char* why;
    bool output;  // the output is held, else the index
    int operation;
    bool refused;
  };
  const Case cases[] = {
      {"the output, exclusively", true, LOCK_EX, true},
      {"the output, shared", true, LOCK_SH, true},
      {"the index, exclusively", false, LOCK_EX, true},
      {"the index, shared", false, LOCK_SH, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    test::WriteFile(Out(), "held");
    TFlockHolder holder(c.output ? Out() : Index(), c.operation);
    ASSERT_TRUE(holder.held());
    const test::TRunResult run = test::RunOnce(Request());
    if (!c.refused) {
      EXPECT_EQ(run.log.size(), 3u);
      continue;
    }
    EXPECT_TRUE(test::FailedWith(run, 11, "I/O ｴﾗｰ (11)"));
    EXPECT_EQ(run.log.size(), c.output ? 0u : 1u);
    EXPECT_EQ(test::ReadFile(Out()), c.output ? "held" : "");
  }
}

// An output that is a symbolic link to a missing file creates that file and
// writes there, the link left as it is; a link into a missing folder is a
// missing path.
TEST_F(FileLocksTest, DanglingSymbolicLinkAsOutput) {
  fs::create_symlink(out_.path() / "target.txt", Out());
  EXPECT_EQ(test::RunOnce(Request()).log.size(), 3u);
  EXPECT_TRUE(fs::is_symlink(Out()));
  EXPECT_NE(test::ReadFile(out_.path() / "target.txt"), "");

  fs::remove(Out());
  fs::create_symlink(out_.path() / "missing" / "target.txt", Out());
  EXPECT_TRUE(test::FailedWith(test::RunOnce(Request()), 3, "不正なﾌｧｲﾙ名です"));
}

// A socket is refused with access denied wherever it stands, as every file
// that is not a disk file is: as the index (after its path is logged) and as
// the output (before anything is logged).
TEST_F(FileLocksTest, SocketIsNoDiskFile) {
  for (const bool output : {false, true}) {
    SCOPED_TRACE(output ? "output" : "index");
    test::WriteDisc(disc_.path(), {"392754,shuri"}, Cell);
    const fs::path path = output ? Out() : Index();
    fs::remove(path);
    const TSocketFile socket(path);
    ASSERT_TRUE(socket.bound());
    const test::TRunResult run = test::RunOnce(Request());
    EXPECT_TRUE(test::FailedWith(run, 5, "ﾌｧｲﾙへのｱｸｾｽが拒否されました"));
    EXPECT_EQ(run.log.size(), output ? 0u : 1u);
  }
}

// Only a regular file is an output: a FIFO that nobody reads would hold the
// run forever, and the bytes written to a device would be gone while the run
// reported success. Both are refused before anything is written.
TEST_F(FileLocksTest, OutputThatIsNoRegularFileIsRefused) {
  const fs::path out = out_.path() / "out.txt";
  ASSERT_EQ(::mkfifo(out.c_str(), 0666), 0);
  const test::TRunResult fifo = test::RunOnce(Request());
  EXPECT_TRUE(test::FailedWith(fifo, 5, "ﾌｧｲﾙへのｱｸｾｽが拒否されました"));
  EXPECT_TRUE(fifo.log.empty());
  fs::remove(out);
  fs::create_symlink("/dev/null", out);
  const test::TRunResult device = test::RunOnce(Request());
  EXPECT_TRUE(test::FailedWith(device, 5, "ﾌｧｲﾙへのｱｸｾｽが拒否されました"));
  EXPECT_TRUE(device.log.empty());
}

}  // namespace
}  // namespace velmora
