#pragma once

#include <atomic>
#include <cstdint>

// Grows whenever something a search for components by type reads may have
// changed: a game object's component list or an entry's class, a transform's
// children or father, the game object a component names, an object's script
// twin, a behaviour's script class or the scripting type table; and whenever
// any object is deleted. A search that kept its answer may hand it back while
// the count is unchanged. Each change notes itself after its write, so a search
// run between a write and its note is still seen as stale. Activation is not
// counted: only searches that include inactive objects may reuse an answer.
// Relaxed atomics: loading threads delete and read objects too.
inline std::atomic<uint64_t> g_StructureChangeCount{0};

inline void NoteStructureChange()
{
    g_StructureChangeCount.fetch_add(1, std::memory_order_relaxed);
}

inline uint64_t StructureChangeCount()
{
    return g_StructureChangeCount.load(std::memory_order_relaxed);
}
