#pragma once

// The table through which engine modules join the frame: 16 optional
// functions, each called at its fixed point of the player loop when not null.
// Modules fill their slots when they start and clear them at shut-down, on
// the main thread.
using PlayerLoopHook = void (*)();

enum PlayerLoopHookSlot : int
{
    kHookAnimatorFixedUpdate = 0,
    kHookAnimatorSecondPass = 1,
    kHookAnimatorFirstPass = 2,
    kHookAnimatorFixedStep = 3,
    kHookPhysicsFixedUpdate = 4,
    kHookPhysicsAfterFixedSteps = 5,
    kHookPhysicsPaused = 6,
    kHookPhysicsLateUpdate = 7,
    kHookPhysicsBeforeFirstFixedStep = 8,
    kHookPhysics2DInterpolation = 9,
    kHookPhysics2DFixedUpdate = 10,
    kHookNavigationUpdate = 11,
    kHookLegacyAnimationUpdate = 12,
    kHookCanvasCameraUpdate = 13,
    kHookCanvasOverlayRender = 14,
    kHookCanvasLayoutUpdate = 15,
    kPlayerLoopHookCount = 16,
};

struct PlayerLoopHooks
{
    PlayerLoopHook hooks[kPlayerLoopHookCount] = {};
};

PlayerLoopHooks& GetPlayerLoopHooks();
// Slots outside 0..15 are ignored.
void SetPlayerLoopHook(int slot, PlayerLoopHook hook);
// Every slot back to null.
void ClearPlayerLoopHooks();

// Calls the slot when it is filled; costs one test when it is not.
inline void CallPlayerLoopHook(int slot)
{
    const PlayerLoopHook hook = GetPlayerLoopHooks().hooks[slot];
    if (hook != nullptr)
        hook();
}
