/*
 * Instantiates the heap template once, matching the header's extern template declaration.
 */
#include "Runtime/foundation/memory/DynamicHeapAllocator.h"

template class DynamicHeapAllocator<LowLevelAllocator>;
