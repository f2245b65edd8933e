#include "Runtime/PlatformIOS/IdleTimer.h"

#include <SDL.h>

namespace
{
// Both without SDL video initialised are harmless: SDL then has no screen saver to change.
void ApplyToScreenSaver(bool disabled)
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return;
    if (disabled)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

// Main thread only.
bool s_Disabled = false;
IdleTimerApplyFunction s_Apply = &ApplyToScreenSaver;
} // namespace

bool IsIdleTimerDisabled()
{
    return s_Disabled;
}

void SetIdleTimerDisabled(bool disabled)
{
    s_Disabled = disabled;
    s_Apply(disabled);
}

void SetIdleTimerApplyFunction(IdleTimerApplyFunction apply)
{
    s_Apply = apply != nullptr ? apply : &ApplyToScreenSaver;
}
