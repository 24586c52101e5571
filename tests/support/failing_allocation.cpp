#include "support/failing_allocation.h"

#include <cstdlib>
#include <new>

namespace {

thread_local std::size_t tCountdown = 0;  // 0: no allocation is to fail
thread_local bool tFailed = false;

}  // namespace

void* operator new(std::size_t size) {
  if (tCountdown != 0 && --tCountdown == 0) {
    tFailed = true;
    throw std::bad_alloc();
  }
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

// Every other form without an alignment goes the same way, so that no block
// is given by one allocator and taken back by another (the sanitizers'
// runtime brings its own).
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return ::operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept {
  return ::operator new(size, nothrow);
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

namespace velmora::test {

TFailingAllocation::TFailingAllocation(std::size_t n) {
  tCountdown = n;
  tFailed = false;
}

TFailingAllocation::~TFailingAllocation() { tCountdown = 0; }

bool TFailingAllocation::Failed() const { return tFailed; }

}  // namespace velmora::test
