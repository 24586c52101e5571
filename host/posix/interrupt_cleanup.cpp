#include "host/interrupt_cleanup.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <stdexcept>

namespace velmora {

namespace {

constexpr int kSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE};

// A slot of the table the handler reads. Its path is written only while the
// slot is kFree and taken by the registration, then published by kRegistered;
// the handler claims a registered slot (kDeleting) before it reads the path,
// so a registration that ends meanwhile waits for it instead of reusing it.
enum TSlotState : int { kFree, kTaken, kRegistered, kDeleting };

struct TSlot {
  std::atomic<int> state{kFree};
  char path[4096] = {};
};

TSlot gSlots[kInterruptFiles];
std::mutex gInstalling;  // registrations, not the handler
std::size_t gRegistrations = 0;
struct sigaction gPrevious[std::size(kSignals)];

void OnSignal(int signal) {
  for (TSlot& slot : gSlots) {
    int registered = kRegistered;
    if (slot.state.compare_exchange_strong(registered, kDeleting)) {
      ::unlink(slot.path);
      slot.state.store(kFree);
    }
  }
  for (std::size_t k = 0; k < std::size(kSignals); ++k)
    if (kSignals[k] == signal) ::sigaction(signal, &gPrevious[k], nullptr);
  ::raise(signal);
}

// The handler for every signal of kSignals that the process does not ignore.
void InstallHandler() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  for (const int signal : kSignals) sigaddset(&action.sa_mask, signal);  // one handler at a time
  for (std::size_t k = 0; k < std::size(kSignals); ++k) {
    struct sigaction previous {};
    ::sigaction(kSignals[k], nullptr, &previous);
    if (previous.sa_handler == SIG_IGN) continue;  // a signal the process ignores stays ignored
    ::sigaction(kSignals[k], &action, &gPrevious[k]);
  }
}

void RemoveHandler() {
  for (std::size_t k = 0; k < std::size(kSignals); ++k) {
    struct sigaction current {};
    ::sigaction(kSignals[k], nullptr, &current);
    if (current.sa_handler == OnSignal) ::sigaction(kSignals[k], &gPrevious[k], nullptr);
  }
}

sigset_t HandledSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal : kSignals) sigaddset(&signals, signal);
  return signals;
}

}  // namespace

TDeleteOnInterrupt::TDeleteOnInterrupt(const std::filesystem::path& path) {
  const std::string& text = path.native();
  if (text.size() >= sizeof gSlots[0].path)
    throw std::length_error(
        "path too long to delete on interrupt");  // longer than the system opens
  const std::lock_guard<std::mutex> installing(gInstalling);
  for (slot_ = 0; slot_ < kInterruptFiles; ++slot_) {
    int free = kFree;
    if (gSlots[slot_].state.compare_exchange_strong(free, kTaken)) break;
  }
  if (slot_ == kInterruptFiles) throw std::length_error("too many files to delete on interrupt");
  std::memcpy(gSlots[slot_].path, text.c_str(), text.size() + 1);
  if (gRegistrations++ == 0) InstallHandler();
  gSlots[slot_].state.store(kRegistered);
}

TDeleteOnInterrupt::~TDeleteOnInterrupt() {
  TSlot& slot = gSlots[slot_];
  int registered = kRegistered;
  while (!slot.state.compare_exchange_weak(registered, kFree)) {
    if (registered == kFree) break;  // a handler deleted it (and the process is ending)
    registered = kRegistered;        // a handler on another thread is deleting it: wait
  }
  const std::lock_guard<std::mutex> installing(gInstalling);
  if (--gRegistrations == 0) RemoveHandler();
}

TInterruptsHeld::TInterruptsHeld() {
  static_assert(sizeof(sigset_t) <= sizeof saved_);
  const sigset_t signals = HandledSignals();
  ::pthread_sigmask(SIG_BLOCK, &signals, reinterpret_cast<sigset_t*>(saved_));
}

TInterruptsHeld::~TInterruptsHeld() {
  ::pthread_sigmask(SIG_SETMASK, reinterpret_cast<sigset_t*>(saved_), nullptr);
}

}  // namespace velmora
