// A GeoTIFF run ended by a signal (Ctrl+C, Ctrl+\, kill, a closed terminal)
// leaves no new file and an earlier BASE.tif as it was, or no BASE.tif where
// there was none; the process still ends by that signal. Where the file
// system offers files without a name, that holds for signals the program
// cannot catch or does not handle too (SIGKILL, SIGUSR1, SIGALRM), except
// that a run with no earlier BASE.tif leaves the empty one it held the name
// with. The run is held mid-way by its own log: its stdout is a pipe that
// nobody reads once the first line came, and the index lines are long
// enough to fill it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "support/tiny_disc.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Starts velmora-cli with `args`, stdout into the returned pipe.
pid_t StartCli(const std::vector<std::string>& args, int& stdoutPipe) {
  int ends[2];
  if (::pipe(ends) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    const rlimit noCore{0, 0};  // SIGQUIT would dump one
    ::setrlimit(RLIMIT_CORE, &noCore);
    ::dup2(ends[1], STDOUT_FILENO);
    ::close(ends[0]);
    ::close(ends[1]);
    std::vector<char*> argv = {const_cast<char*>(VELMORA_CLI_PATH)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(VELMORA_CLI_PATH, argv.data());
    ::_exit(127);
  }
  ::close(ends[1]);
  stdoutPipe = ends[0];
  return child;
}

// Whether `folder`'s file system offers files without a name (O_TMPFILE).
bool OffersAnonymousFiles(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// The names in `folder`.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  return names;
}

// Whether the program deletes its files on `signal` itself.
bool Handled(int signal) {
  return signal == SIGINT || signal == SIGQUIT || signal == SIGTERM || signal == SIGHUP;
}

TEST(RasterInterrupt, SignalLeavesNoTemporaryFile) {
  test::TTempFolder disc, out;
  std::vector<std::string> index;
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 8; ++column)
      index.push_back("5339" + std::to_string(row) + std::to_string(column) + "," +
                      std::string(8000, 'a'));
  test::WriteDisc(disc.path(), index, [](int r, int c) { return std::to_string(r + c); });
  const fs::path tif = out.path() / "out.tif";
  std::vector<int> signals = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};
  if (OffersAnonymousFiles(out.path())) signals.insert(signals.end(), {SIGKILL, SIGUSR1, SIGALRM});

  for (const int signal : signals) {
    for (const bool earlier : {true, false}) {
      SCOPED_TRACE(std::string(::strsignal(signal)) + (earlier ? ", earlier raster" : ", none"));
      fs::remove(tif);
      if (earlier) test::WriteFile(tif, "earlier");
      int pipe = -1;
      const pid_t child = StartCli(
          {"--root", disc.str(), "--out", (out.path() / "out").string(), "--south", "35.34",
           "--north", "35.57", "--west", "139.01", "--east", "139.99", "--format", "geotiff"},
          pipe);
      ASSERT_GT(child, 0);
      char first[64];
      ASSERT_GT(::read(pipe, first, sizeof first), 0);  // the index path: the run is under way
      ::kill(child, signal);
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ::close(pipe);
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
      if (earlier) {
        EXPECT_EQ(Names(out.path()), std::vector<std::string>{"out.tif"});
        EXPECT_EQ(test::ReadFile(tif), "earlier");
      } else if (Handled(signal)) {
        EXPECT_EQ(Names(out.path()), std::vector<std::string>{});
      } else {  // the empty file the run held the name with
        EXPECT_EQ(Names(out.path()), std::vector<std::string>{"out.tif"});
        EXPECT_EQ(fs::file_size(tif), 0u);
      }
    }
  }
}

}  // namespace
}  // namespace velmora
