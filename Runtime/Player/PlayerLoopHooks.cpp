/*
 * Keeps the single hook table that the frame reads; writes outside its slots are dropped, and
 * clearing assigns a fresh all-null table.
 */
#include "Runtime/Player/PlayerLoopHooks.h"

namespace
{
// Main thread only.
PlayerLoopHooks s_PlayerLoopHooks;
} // namespace

PlayerLoopHooks& GetPlayerLoopHooks()
{
    return s_PlayerLoopHooks;
}

void SetPlayerLoopHook(int slot, PlayerLoopHook hook)
{
    if (slot < 0 || slot >= kPlayerLoopHookCount)
        return;
    s_PlayerLoopHooks.hooks[slot] = hook;
}

void ClearPlayerLoopHooks()
{
    s_PlayerLoopHooks = PlayerLoopHooks();
}
