/*
 * Forwards the start and end of a re-orientation to the keyboard delegate, unless KeyboardLink
 * holds an object that takes the calls instead.
 */
#include "Classes/UI/KeyboardServices.h"

#include "Classes/UI/KeyboardDelegate.h"

namespace
{
KeyboardServices s_Defaults;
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
    KeyboardServices* linked = KeyboardLink::Current();
    return linked != nullptr ? *linked : s_Defaults;
}
