#pragma once

#include <atomic>
#include <cstdint>

// Grows whenever some game object's layer or supported messages change, or
// IsActive's kept answer turns from one answer to the other (an answer first
// worked out is not a change). Together with StructureChangeCount, which
// covers the game object a component names, a pass that kept what it read of
// a game object's layer, messages and activity may use its copy while both
// counts stand. Each change notes itself after its write. A relaxed atomic:
// loading threads read game objects in.
class LayerMessagesActiveChanges
{
public:
    static void Note() { s_Count.fetch_add(1, std::memory_order_relaxed); }
    static uint64_t Count() { return s_Count.load(std::memory_order_relaxed); }

private:
    static inline std::atomic<uint64_t> s_Count{0};
};
