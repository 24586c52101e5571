// The heap the test program holds now, in bytes: what a test compares before
// and after many runs to see that nothing is kept. Host-specific
// (heap_in_use_posix.cpp, heap_in_use_windows.cpp).
#pragma once

#include <cstddef>

namespace velmora::test {

std::size_t HeapInUse();

}  // namespace velmora::test
