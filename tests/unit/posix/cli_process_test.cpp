// velmora-cli started the ways a hostile user starts it: with standard streams
// closed, stdout on a full device or a closed pipe, on a terminal, under a
// file-size limit and under a memory limit. Each ends with a message and an
// exit status of its own, never a signal, and never mixes the log into an
// output file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli_run.h"
#include "run/messages.h"
#include "support/tiny_disc.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

const fs::path kDisc = fs::path(VELMORA_TEST_DATA) / "two-sheets";
const fs::path kExpected = fs::path(VELMORA_TEST_DATA) / "two-sheets-expected";

// Where the child's stdout goes.
enum class TStdout { kFile, kClosed, kDevFull, kClosedPipe, kTerminal };

struct TChildSetup {
  TStdout out = TStdout::kFile;
  bool closeInputAndError = false;  // stdin and stderr closed as well
  std::optional<rlim_t> fileSizeLimit;
  std::optional<rlim_t> addressSpaceLimit;
};

TChildSetup StdoutTo(TStdout out, bool closeInputAndError = false) {
  TChildSetup setup;
  setup.out = out;
  setup.closeInputAndError = closeInputAndError;
  return setup;
}

TChildSetup FileSizeLimit(rlim_t bytes) {
  TChildSetup setup;
  setup.fileSizeLimit = bytes;
  return setup;
}

TChildSetup AddressSpaceLimit(rlim_t bytes) {
  TChildSetup setup;
  setup.addressSpaceLimit = bytes;
  return setup;
}

struct TChildRun {
  int status = -1;  // exit status; -1 when ended by a signal
  int signal = 0;   // the signal that ended it
  std::string out;  // stdout, from the file or the terminal
  std::string err;
};

// In the child: stdout as `setup` says (`terminal` is the terminal's other
// side), stdin from /dev/null, stderr into stderr.txt; the signals the test
// process may ignore back at their defaults, as a shell starts a program, so
// that what the program does about them shows.
[[noreturn]] void BecomeChild(const fs::path& folder, const TChildSetup& setup, int terminal,
                              std::vector<char*>& argv) {
  std::signal(SIGXFSZ, SIG_DFL);
  std::signal(SIGPIPE, SIG_DFL);
  if (::chdir(folder.c_str()) != 0) ::_exit(120);
  ::dup2(::open("/dev/null", O_RDONLY), 0);
  ::dup2(::open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
  switch (setup.out) {
    case TStdout::kFile: ::dup2(::open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644), 1); break;
    case TStdout::kClosed: ::close(1); break;
    case TStdout::kDevFull: ::dup2(::open("/dev/full", O_WRONLY), 1); break;
    case TStdout::kClosedPipe: {
      int ends[2];
      if (::pipe(ends) != 0) ::_exit(121);
      ::close(ends[0]);
      ::dup2(ends[1], 1);
      break;
    }
    case TStdout::kTerminal: ::dup2(terminal, 1); break;
  }
  if (setup.closeInputAndError) {
    ::close(0);
    ::close(2);
  }
  for (int fd = 3; fd < 64; ++fd) ::close(fd);
  const auto limit = [](int resource, std::optional<rlim_t> bytes) {
    if (!bytes) return;
    const rlimit value{*bytes, *bytes};
    if (::setrlimit(resource, &value) != 0) ::_exit(122);
  };
  limit(RLIMIT_FSIZE, setup.fileSizeLimit);
  limit(RLIMIT_AS, setup.addressSpaceLimit);
  ::execv(argv[0], argv.data());
  ::_exit(123);
}

// A terminal for the child's stdout: the side the test reads, and the side
// the child writes, in raw mode (no CR added before a line feed).
struct TTerminal {
  int reading = -1;
  int writing = -1;

  TTerminal() {
    reading = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (reading < 0 || ::grantpt(reading) != 0 || ::unlockpt(reading) != 0) return;
    writing = ::open(::ptsname(reading), O_RDWR | O_NOCTTY);
    termios mode{};
    if (writing < 0 || ::tcgetattr(writing, &mode) != 0) return;
    ::cfmakeraw(&mode);
    ::tcsetattr(writing, TCSANOW, &mode);
  }
  ~TTerminal() {
    if (writing >= 0) ::close(writing);
    if (reading >= 0) ::close(reading);
  }

  // Everything written to the terminal, once no one holds the writing side.
  std::string Drain() {
    ::close(std::exchange(writing, -1));
    std::string bytes;
    char buffer[4096];
    for (ssize_t n; (n = ::read(reading, buffer, sizeof buffer)) > 0;)
      bytes.append(buffer, static_cast<std::size_t>(n));
    return bytes;
  }
};

// Runs the real velmora-cli in `folder` with `args`.
TChildRun RunChild(const fs::path& folder, const std::vector<std::string>& args,
                   const TChildSetup& setup = {}) {
  std::string program = VELMORA_CLI_PATH;
  std::vector<std::string> texts = args;
  std::vector<char*> argv = {program.data()};
  for (auto& t : texts) argv.push_back(t.data());
  argv.push_back(nullptr);
  std::optional<TTerminal> terminal;
  if (setup.out == TStdout::kTerminal && terminal.emplace().writing < 0) {
    ADD_FAILURE() << "no pseudo-terminal";
    return {};
  }
  const pid_t child = ::fork();
  if (child == 0) BecomeChild(folder, setup, terminal ? terminal->writing : -1, argv);
  int raw = 0;
  ::waitpid(child, &raw, 0);
  TChildRun run;
  if (WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
  if (WIFSIGNALED(raw)) run.signal = WTERMSIG(raw);
  run.out = terminal ? terminal->Drain() : test::ReadFile(folder / "stdout.txt");
  run.err = test::ReadFile(folder / "stderr.txt");
  return run;
}

std::vector<std::string> Args(const fs::path& disc, const std::string& format) {
  return {"--root", disc.string(), "--out",    "out",    "--south",  "26.45",    "--north",
          "26.452", "--west",      "127.6225", "--east", "127.6275", "--format", format};
}

std::string LogOf(const fs::path& disc, const std::vector<std::string>& sheetLines) {
  std::string log = disc.string() + "\\zumei.csv\n";
  for (const auto& l : sheetLines) log += l + "\n";
  return log + "処理終了しました。\n";
}

// With standard streams closed at start, no output file takes their
// numbers: the file holds the conversion's bytes alone, and the run
// completes (its log went nowhere, as with >/dev/null).
TEST(CliProcess, ClosedStandardStreamsNeverReachAnOutput) {
  const struct {
    const char* why;
    TChildSetup setup;
  } cases[] = {
      {"stdout closed", StdoutTo(TStdout::kClosed)},
      {"stdin, stdout and stderr closed", StdoutTo(TStdout::kClosed, true)},
  };
  const std::string want = test::ReadFile(kExpected / "out.txt");
  ASSERT_FALSE(want.empty());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    test::TTempFolder folder;
    const TChildRun run = RunChild(folder.path(), Args(kDisc, "xyz"), c.setup);
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.status, kExitCompleted);
    EXPECT_TRUE(test::ReadFile(folder.path() / "out.txt") == want);
    EXPECT_EQ(run.err, "");
  }
}

// A log line that stdout refuses ends the run with a message and status 74,
// also on a pipe whose reader has gone (`velmora-cli ... | head -1`), never
// by SIGPIPE;
// the outputs are left as a run that fails at its first log line leaves
// them: created, and empty (the .mif header is still held when the run ends).
TEST(CliProcess, LostLogIsAFailure) {
  const struct {
    const char* why;
    TStdout out;
    std::string reason;
  } cases[] = {
      {"full device", TStdout::kDevFull, "No space left on device"},
      {"pipe whose reader has gone", TStdout::kClosedPipe, "Broken pipe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    for (const char* format : {"xyz", "point"}) {
      SCOPED_TRACE(format);
      test::TTempFolder folder;
      const TChildRun run = RunChild(folder.path(), Args(kDisc, format), StdoutTo(c.out));
      EXPECT_EQ(run.signal, 0);
      EXPECT_EQ(run.status, kExitOutputLost);
      EXPECT_EQ(run.err, "velmora-cli: the run log could not be written to standard output: " +
                             c.reason + "; the run ended there as a failed run\n");
      for (const char* name : std::string(format) == "xyz" ? std::vector{"out.txt"}
                                                           : std::vector{"out.mif", "out.mid"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(fs::exists(folder.path() / name));
        EXPECT_EQ(fs::file_size(folder.path() / name), 0u);
      }
    }
    test::TTempFolder folder;
    const TChildRun help = RunChild(folder.path(), {"--help"}, StdoutTo(c.out));
    EXPECT_EQ(help.status, kExitOutputLost);
    EXPECT_EQ(help.err, "velmora-cli: standard output could not be written: " + c.reason + "\n");
  }
}

// A write past the file-size limit fails with EFBIG (27) instead of a signal
// ending the program; the .mif holds the bytes up to the limit.
TEST(CliProcess, FileSizeLimitIsAFailureMessage) {
  test::TTempFolder folder;
  const std::vector<std::string> wholeSheets = {
      "--root", kDisc.string(), "--out",  "out",    "--south", "26.42",    "--north",
      "26.49",  "--west",       "127.51", "--east", "127.74",  "--format", "region"};
  const TChildRun run = RunChild(folder.path(), wholeSheets, FileSizeLimit(1024));
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.status, kExitRunFailure);
  EXPECT_EQ(run.err, "I/O ｴﾗｰ (27)\n");
  EXPECT_EQ(run.out, kDisc.string() + "\\zumei.csv\n");
  EXPECT_EQ(fs::file_size(folder.path() / "out.mif"), 1024u);
}

// A log line refused after the GeoTIFF took its name, the last one
// ("処理終了しました。", here over the file-size limit, which the raster
// itself stays under): the status is still 74, but stderr says that the
// run completed and its file is written, as it is.
TEST(CliProcess, LastLineLostAfterTheRasterWasWritten) {
  test::TTempFolder disc, folder;
  const std::vector<std::string> sheets = {"392754," + std::string(100'000, 'a'),
                                           "392755," + std::string(100'000, 'b')};
  test::WriteDisc(disc.path(), sheets,
                  [](int row, int column) { return std::to_string(row + column); });
  const std::vector<std::string> args = {"--root", disc.str(), "--out",    "out",    "--south",
                                         "26.42",  "--north",  "26.49",    "--west", "127.51",
                                         "--east", "127.7",    "--format", "geotiff"};
  ASSERT_EQ(RunChild(folder.path(), args).status, kExitCompleted);
  const std::string raster = test::ReadFile(folder.path() / "out.tif");
  test::WriteFile(folder.path() / "out.tif", "earlier");
  const std::string beforeLast = disc.str() + "\\zumei.csv\n" + sheets[0] + "\n" + sheets[1] + "\n";
  ASSERT_LT(raster.size(), beforeLast.size());
  const TChildRun run = RunChild(folder.path(), args, FileSizeLimit(beforeLast.size() + 3));
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.status, kExitOutputLost);
  EXPECT_EQ(run.err,
            "velmora-cli: the run completed and its output files were written, but its last log "
            "line could not be written to standard output: File too large\n");
  EXPECT_EQ(run.out.substr(0, beforeLast.size()), beforeLast);
  EXPECT_TRUE(test::ReadFile(folder.path() / "out.tif") == raster);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLimitedAddressSpaceWorks = false;  // the sanitizer's shadow memory needs it all
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kLimitedAddressSpaceWorks = false;
#else
constexpr bool kLimitedAddressSpaceWorks = true;
#endif
#else
constexpr bool kLimitedAddressSpaceWorks = true;
#endif

constexpr rlim_t kAddressSpace = 64u << 20;
constexpr std::uintmax_t kHuge = std::uintmax_t{4} << 30;

// An index line of 4 GiB (a sparse file: the bytes after the code are NUL)
// cannot be held in 64 MiB: the run fails with the system's out-of-memory
// number, after the index path was logged, with its output created and
// nothing deleted; no abort.
TEST(CliProcess, LineTooLongToHoldIsAFailureMessage) {
  if (!kLimitedAddressSpaceWorks) GTEST_SKIP() << "no address-space limit under AddressSanitizer";
  test::TTempFolder folder;
  const fs::path disc = folder.path() / "disc";
  test::WriteDisc(disc, {"392754,a"}, [](int, int) { return "1"; });
  fs::resize_file(disc / "zumei.csv", kHuge);
  const TChildRun run =
      RunChild(folder.path(), Args(disc, "xyz"), AddressSpaceLimit(kAddressSpace));
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.status, kExitRunFailure);
  EXPECT_EQ(run.err, "I/O ｴﾗｰ (12)\n");
  EXPECT_EQ(run.out, disc.string() + "\\zumei.csv\n392754,a\n");
  EXPECT_TRUE(fs::exists(folder.path() / "out.txt"));
  EXPECT_EQ(fs::file_size(disc / "zumei.csv"), kHuge);
}

// A grid row of 256 MiB (NUL bytes after its 1009 characters) is read past
// within 64 MiB: the run completes with the output of the same grid
// without them.
TEST(CliProcess, LongGridRowIsReadInBoundedMemory) {
  if (!kLimitedAddressSpaceWorks) GTEST_SKIP() << "no address-space limit under AddressSanitizer";
  test::TTempFolder plainFolder, paddedFolder;
  const auto cell = [](int row, int column) { return std::to_string(row * 3 - column); };
  const fs::path plain = plainFolder.path() / "disc", padded = paddedFolder.path() / "disc";
  test::WriteDisc(plain, {"392754,a"}, cell);
  const std::string grid = test::GridFileBytes("392754", cell);
  const std::size_t rowOneEnd = grid.find("\r\n", grid.find("\r\n") + 2);
  const fs::path gridPath = padded / "data" / "3927" / "392754.mem";
  test::WriteDisc(padded, {"392754,a"}, cell);
  test::WriteFile(gridPath, grid.substr(0, rowOneEnd));
  fs::resize_file(gridPath, std::uintmax_t{256} << 20);
  {
    const int fd = ::open(gridPath.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(fd, 0);
    const std::string rest = grid.substr(rowOneEnd);
    ASSERT_EQ(::write(fd, rest.data(), rest.size()), static_cast<ssize_t>(rest.size()));
    ::close(fd);
  }
  const TChildRun want = RunChild(plainFolder.path(), Args(plain, "xyz"));
  const TChildRun run =
      RunChild(paddedFolder.path(), Args(padded, "xyz"), AddressSpaceLimit(kAddressSpace));
  ASSERT_EQ(want.status, kExitCompleted);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.status, kExitCompleted);
  EXPECT_EQ(run.err, "");
  const std::string wantOut = test::ReadFile(plainFolder.path() / "out.txt");
  EXPECT_FALSE(wantOut.empty());
  EXPECT_TRUE(test::ReadFile(paddedFolder.path() / "out.txt") == wantOut);
}

// On a terminal the control characters of an index line (a title and a
// clear-screen sequence, a bell, a lone line feed that would fake a
// completion line of its own, DEL) show as caret marks; into a file the
// bytes stay as they are.
TEST(CliProcess, DiscTextCannotDriveTheTerminal) {
  test::TTempFolder folder;
  const fs::path disc = folder.path() / "disc";
  const std::string controls = "\x1b]0;title\x07\x1b[2J\n";
  test::WriteDisc(disc, {"392754," + controls + std::string(messages::kRunFinished), "392755,\x7f"},
                  [](int, int) { return "1"; });
  const TChildRun run = RunChild(folder.path(), Args(disc, "xyz"), StdoutTo(TStdout::kTerminal));
  EXPECT_EQ(run.status, kExitCompleted);
  EXPECT_EQ(run.out, LogOf(disc, {"392754,^[]0;title^G^[[2J^J処理終了しました。", "392755,^?"}));

  const TChildRun filed = RunChild(folder.path(), Args(disc, "xyz"));
  EXPECT_EQ(filed.status, kExitCompleted);
  EXPECT_EQ(filed.out, LogOf(disc, {"392754," + controls + "処理終了しました。", "392755,\x7f"}));
}

}  // namespace
}  // namespace velmora
