#include "Classes/UI/KeyboardServices.h"

#include "Classes/UI/KeyboardDelegate.h"

namespace
{
KeyboardServices s_Defaults;
// Main thread only.
KeyboardServices* s_Installed = nullptr;
} // namespace

void KeyboardServices::startReorientation()
{
    KeyboardDelegate::StartReorientation();
}

void KeyboardServices::finishReorientation()
{
    KeyboardDelegate::FinishReorientation();
}

KeyboardServices& GetKeyboardServices()
{
    return s_Installed != nullptr ? *s_Installed : s_Defaults;
}

void SetKeyboardServices(KeyboardServices* services)
{
    s_Installed = services;
}
