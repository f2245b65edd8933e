/*
 * Keeps one function pointer in file scope, handing it back without ever calling it.
 */
#include "Runtime/Download/WWWCachedHooks.h"

namespace
{
// Main thread only.
PlatformRequestPump s_Pump = nullptr;
} // namespace

void SetPlatformRequestPump(PlatformRequestPump pump)
{
    s_Pump = pump;
}

PlatformRequestPump GetPlatformRequestPump()
{
    return s_Pump;
}
