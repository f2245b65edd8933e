/*
 * Instantiates the heap over LowLevelAllocator, matching the header's extern declaration.
 */
#include "Runtime/foundation/memory/NexilDefaultAllocator.h"

template class NexilDefaultAllocator<LowLevelAllocator>;
