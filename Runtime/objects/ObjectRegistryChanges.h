#pragma once

#include <atomic>
#include <cstdint>

// Grows each time an object leaves the registry (destroyed or unloaded) and
// when the registry is cleaned up. While it is unchanged, every object that
// was live at an earlier reading still is, under the same instance ID. Any
// thread may read it; it grows under the registry lock or on the main thread.
// Read inline: the awake queue checks it once per object it wakes.
extern std::atomic<uint32_t> g_ObjectRegistryDepartures;
inline uint32_t GetObjectRegistryDepartures()
{
    return g_ObjectRegistryDepartures.load(std::memory_order_relaxed);
}
