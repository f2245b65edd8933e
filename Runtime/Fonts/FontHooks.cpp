#include "Runtime/Fonts/FontHooks.h"

#include "Runtime/Player/PlayerState.h"

FontHooks& GetFontHooks()
{
    static FontHooks s_Hooks;
    return s_Hooks;
}

int GetFontFrameCounter()
{
    if (GetFontHooks().frameCounter != nullptr)
        return GetFontHooks().frameCounter();
    return GetGlobalFrameCount();
}
