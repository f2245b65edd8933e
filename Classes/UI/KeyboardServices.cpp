#include "Classes/UI/KeyboardServices.h"

namespace
{
KeyboardServices s_Defaults;
// Main thread only.
KeyboardServices* s_Installed = nullptr;
} // namespace

void KeyboardServices::startReorientation() {}

void KeyboardServices::finishReorientation() {}

KeyboardServices& GetKeyboardServices()
{
    return s_Installed != nullptr ? *s_Installed : s_Defaults;
}

void SetKeyboardServices(KeyboardServices* services)
{
    s_Installed = services;
}
