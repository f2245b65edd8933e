#pragma once

#include "Runtime/objects/Object.h"

// The hide flag that keeps an object across scene unloads and unused-asset
// collections (bit 17 of the object's flag word). The level switch sets it on
// the objects that survive a level change and clears it again afterwards.
constexpr int kKeptObjectHideFlag = 1 << 2;

inline bool IsMarkedAsKept(const Object& object)
{
    return (object.GetHideFlags() & kKeptObjectHideFlag) != 0;
}
