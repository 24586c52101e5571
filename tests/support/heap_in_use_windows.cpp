// HeapInUse on Windows: the C runtime's heap, block by block.
#include <malloc.h>

#include "support/heap_in_use.h"

namespace velmora::test {

std::size_t HeapInUse() {
  std::size_t used = 0;
  _HEAPINFO block{};
  while (_heapwalk(&block) == _HEAPOK)
    if (block._useflag == _USEDENTRY) used += block._size;
  return used;
}

}  // namespace velmora::test
