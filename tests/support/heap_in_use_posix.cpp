// HeapInUse on POSIX: the sanitizer's count under AddressSanitizer, else
// glibc's bytes in use.
#include <malloc.h>

#include "support/heap_in_use.h"

#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_ASAN 1
#endif
#endif
#ifdef VELMORA_ASAN
// From the sanitizer runtime (GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace velmora::test {

std::size_t HeapInUse() {
#ifdef VELMORA_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

}  // namespace velmora::test
