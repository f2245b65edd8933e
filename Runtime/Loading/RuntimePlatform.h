#pragma once

// The runtime platform code of this player (the iPhone player's number, which
// the data and the scripts know it by).
constexpr int kRuntimePlatformIPhonePlayer = 8;

inline int GetRuntimePlatform()
{
    return kRuntimePlatformIPhonePlayer;
}
