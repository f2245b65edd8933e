/*
 * Reads the frame number from the connected hook, else from the player loop.
 */
#include "Runtime/Fonts/FontHooks.h"

#include "Runtime/Player/PlayerState.h"

int GetFontFrameCounter()
{
    const FontHooks& hooks = FontLink::Current();
    if (hooks.frameCounter != nullptr)
        return hooks.frameCounter();
    return GetGlobalFrameCount();
}
