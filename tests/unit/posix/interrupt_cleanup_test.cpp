// The interrupt cleanup deletes every file registered when the signal comes,
// and none whose registration ended; more registrations than it holds are
// refused, never silently dropped. Each case runs in a child process that
// the signal ends.
#include "host/interrupt_cleanup.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <vector>

#include "support/tiny_disc.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

TEST(InterruptCleanup, EveryRegisteredFileIsDeleted) {
  for (const int signal : {SIGINT, SIGQUIT, SIGTERM}) {
    SCOPED_TRACE(::strsignal(signal));
    test::TTempFolder folder;
    const fs::path first = folder.path() / "first", second = folder.path() / "second",
                   kept = folder.path() / "kept";
    for (const fs::path& p : {first, second, kept}) test::WriteFile(p, "x");
    const pid_t child = ::fork();
    if (child == 0) {
      const rlimit noCore{0, 0};
      ::setrlimit(RLIMIT_CORE, &noCore);
      std::signal(signal, SIG_DFL);
      const TDeleteOnInterrupt one(first);
      std::optional<TDeleteOnInterrupt> ended(kept);
      const TDeleteOnInterrupt two(second);
      ended.reset();
      ::raise(signal);
      ::_exit(0);  // not reached: the signal ends the process
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    EXPECT_FALSE(fs::exists(first));
    EXPECT_FALSE(fs::exists(second));
    EXPECT_TRUE(fs::exists(kept));
  }
}

TEST(InterruptCleanup, MoreFilesThanItHoldsAreRefused) {
  std::vector<std::optional<TDeleteOnInterrupt>> registered(kInterruptFiles);
  for (auto& r : registered) r.emplace("/nonexistent/velmora-file");
  EXPECT_THROW(TDeleteOnInterrupt("/nonexistent/velmora-one-more"), std::length_error);
  registered.back().reset();
  EXPECT_NO_THROW(TDeleteOnInterrupt("/nonexistent/velmora-one-more"));
}

}  // namespace
}  // namespace velmora
