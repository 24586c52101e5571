#include "host/interrupt_cleanup.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace velmora {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// The registered path, for the handler; it reads only what a completed
// registration wrote.
char gPath[4096];
std::atomic<bool> gRegistered{false};
struct sigaction gPrevious[sizeof kSignals / sizeof kSignals[0]];

void OnSignal(int signal) {
  if (gRegistered.exchange(false)) ::unlink(gPath);
  for (std::size_t k = 0; k < std::size(kSignals); ++k)
    if (kSignals[k] == signal) ::sigaction(signal, &gPrevious[k], nullptr);
  ::raise(signal);
}

}  // namespace

void DeleteOnInterrupt(const std::filesystem::path& path, TFileHandle /*handle*/) {
  const std::string& text = path.native();
  if (text.size() >= sizeof gPath) return;  // longer than any path the system opens
  std::memcpy(gPath, text.c_str(), text.size() + 1);
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  for (std::size_t k = 0; k < std::size(kSignals); ++k) {
    struct sigaction previous {};
    ::sigaction(kSignals[k], nullptr, &previous);
    if (previous.sa_handler == SIG_IGN) continue;  // a signal the process ignores stays ignored
    ::sigaction(kSignals[k], &action, &gPrevious[k]);
  }
  gRegistered = true;
}

void KeepOnInterrupt() {
  gRegistered = false;
  for (std::size_t k = 0; k < std::size(kSignals); ++k) {
    struct sigaction current {};
    ::sigaction(kSignals[k], nullptr, &current);
    if (current.sa_handler == OnSignal) ::sigaction(kSignals[k], &gPrevious[k], nullptr);
  }
}

}  // namespace velmora
