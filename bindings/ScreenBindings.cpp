// Natives of NexilEngine.Screen: the screen's size and sleep time-out, from
// the engine's screen manager.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"

#include "Runtime/PlatformIOS/ScreenManager.h"

namespace
{
// 0 before the screen manager exists.
int Screen_get_width()
{
    const ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr ? screen->GetWidth() : 0;
}

int Screen_get_height()
{
    const ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr ? screen->GetHeight() : 0;
}

// -1 keeps the device awake; every other value lets it sleep.
void Screen_set_sleepTimeout(int value)
{
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->SetSleepTimeout(value);
}

NEXIL_REGISTER_INTERNAL_CALL(Screen, get_width)
NEXIL_REGISTER_INTERNAL_CALL(Screen, get_height)
NEXIL_REGISTER_INTERNAL_CALL(Screen, set_sleepTimeout)
} // namespace

void RegisterScreenBindings()
{
    Register_Screen_get_width();
    Register_Screen_get_height();
    Register_Screen_set_sleepTimeout();
}
