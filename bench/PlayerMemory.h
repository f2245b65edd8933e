#pragma once

#include "Runtime/foundation/memory/MemoryManager.h"

// The memory of a started player: its main thread's set-up creates the
// default allocators, the thread-cached heaps the labels route to. Before
// that every request goes to the start-up heap, under one lock, which the
// player leaves as it starts; a benchmark of the engine's work calls this
// (on the main thread) before it makes its objects, so that it times the
// allocators the game runs on.
inline void UsePlayerMemory()
{
    if (!GetMemoryManager().AreDefaultAllocatorsCreated())
        InitializeThreadMemory(0);
}
