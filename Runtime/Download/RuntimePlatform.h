#pragma once

// The platform code of this player, as scripts and graphics start-up see it.
constexpr int kRuntimePlatformIPhonePlayer = 8;

// Always the iPhone player's code: the player keeps the platform it was made for.
int GetRuntimePlatform();
