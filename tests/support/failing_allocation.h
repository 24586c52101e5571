// Fails one allocation on purpose. The test executable that links
// failing_allocation.cpp replaces the global operator new (forwarding to
// malloc); while a TFailingAllocation lives, the `n`-th call of it on the
// thread that made the object throws std::bad_alloc, once. Other threads'
// allocations are left alone.
#pragma once

#include <cstddef>

namespace velmora::test {

class TFailingAllocation {
 public:
  explicit TFailingAllocation(std::size_t n);
  ~TFailingAllocation();
  TFailingAllocation(const TFailingAllocation&) = delete;
  TFailingAllocation& operator=(const TFailingAllocation&) = delete;

  // Whether the `n`-th allocation came (and failed).
  bool Failed() const;
};

}  // namespace velmora::test
