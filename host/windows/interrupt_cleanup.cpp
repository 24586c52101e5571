#include "host/interrupt_cleanup.h"

namespace velmora {

// The files registered here are CreateNew's, which the system deletes when
// their handle closes, also when the process ends by a console event or is
// ended from outside: no console handler is needed, and none touches a
// handle the run still owns.
TDeleteOnInterrupt::TDeleteOnInterrupt(const std::filesystem::path&) {}

TDeleteOnInterrupt::~TDeleteOnInterrupt() = default;

TInterruptsHeld::TInterruptsHeld() : saved_{} {}

TInterruptsHeld::~TInterruptsHeld() = default;

}  // namespace velmora
