#pragma once

#include <cstdint>

// Grows each time an object leaves the registry (destroyed or unloaded) and
// when the registry is cleaned up. While it is unchanged, every object that
// was live at an earlier reading still is, under the same instance ID. Any
// thread may read it; it grows under the registry lock or on the main thread.
uint32_t GetObjectRegistryDepartures();
