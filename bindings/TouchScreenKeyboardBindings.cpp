// Natives of NexilEngine.TouchScreenKeyboard and its older twin
// NexilEngine.iPhoneKeyboard: each managed keyboard owns one OnScreenKeyboard
// record through its pointer field; all of them drive the shell's single
// on-screen keyboard. A null object or an empty record makes every native
// do nothing (or answer "" or false) without an exception: the finalizer
// destroys the record while the object may still be read.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"

#include "Runtime/Mono/ScriptFieldValues.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/PlatformIOS/OnScreenKeyboard.h"

#include <mono/metadata/object.h>

#include <cstdint>

namespace
{
// NexilEngine.TouchScreenKeyboard_InternalConstructorHelperArguments: 1 for true, 0 for false.
struct KeyboardArguments
{
    uint32_t keyboardType;
    uint32_t autocorrection;
    uint32_t multiline;
    uint32_t secure;
    uint32_t alert;
};

OnScreenKeyboard* KeyboardOf(MonoObject* self)
{
    return static_cast<OnScreenKeyboard*>(GetScriptingNativePointer(self));
}

void TouchScreenKeyboard_TouchScreenKeyboard_InternalConstructorHelper(MonoObject* self,
                                                                       const KeyboardArguments* arguments,
                                                                       MonoString* text, MonoString* textPlaceholder)
{
    if (self == nullptr || arguments == nullptr)
        return;
    OnScreenKeyboard::Options options;
    options.keyboardType = int(arguments->keyboardType);
    options.autocorrection = arguments->autocorrection != 0;
    options.multiline = arguments->multiline != 0;
    options.secure = arguments->secure != 0;
    options.alert = arguments->alert != 0;
    options.placeholder = ScriptingStringToStdString(textPlaceholder);
    // A second construction on the same object replaces its record.
    delete KeyboardOf(self);
    SetScriptingNativePointer(self, new OnScreenKeyboard(ScriptingStringToStdString(text), options));
}

// The record only; the keyboard stays as it is.
void DestroyKeyboardRecord(MonoObject* self)
{
    if (self == nullptr)
        return;
    OnScreenKeyboard* keyboard = KeyboardOf(self);
    SetScriptingNativePointer(self, nullptr);
    delete keyboard;
}

void TouchScreenKeyboard_Destroy(MonoObject* self)
{
    DestroyKeyboardRecord(self);
}

void iPhoneKeyboard_Destroy(MonoObject* self)
{
    DestroyKeyboardRecord(self);
}

MonoString* TouchScreenKeyboard_get_text(MonoObject* self)
{
    const OnScreenKeyboard* keyboard = self != nullptr ? KeyboardOf(self) : nullptr;
    return CreateScriptingStringFromStdString(keyboard != nullptr ? keyboard->GetText() : std::string());
}

void TouchScreenKeyboard_set_text(MonoObject* self, MonoString* value)
{
    if (OnScreenKeyboard* keyboard = self != nullptr ? KeyboardOf(self) : nullptr)
        keyboard->SetText(ScriptingStringToStdString(value));
}

void TouchScreenKeyboard_set_active(MonoObject* self, MonoBoolean value)
{
    if (OnScreenKeyboard* keyboard = self != nullptr ? KeyboardOf(self) : nullptr)
        keyboard->SetActive(value != 0);
}

MonoBoolean TouchScreenKeyboard_get_done(MonoObject* self)
{
    const OnScreenKeyboard* keyboard = self != nullptr ? KeyboardOf(self) : nullptr;
    return keyboard != nullptr && keyboard->IsDone();
}

NEXIL_REGISTER_INTERNAL_CALL(TouchScreenKeyboard, TouchScreenKeyboard_InternalConstructorHelper)
NEXIL_REGISTER_INTERNAL_CALL(TouchScreenKeyboard, Destroy)
NEXIL_REGISTER_INTERNAL_CALL(TouchScreenKeyboard, get_text)
NEXIL_REGISTER_INTERNAL_CALL(TouchScreenKeyboard, set_text)
NEXIL_REGISTER_INTERNAL_CALL(TouchScreenKeyboard, set_active)
NEXIL_REGISTER_INTERNAL_CALL(TouchScreenKeyboard, get_done)
NEXIL_REGISTER_INTERNAL_CALL(iPhoneKeyboard, Destroy)
} // namespace

void RegisterTouchScreenKeyboardBindings()
{
    Register_TouchScreenKeyboard_TouchScreenKeyboard_InternalConstructorHelper();
    Register_TouchScreenKeyboard_Destroy();
    Register_TouchScreenKeyboard_get_text();
    Register_TouchScreenKeyboard_set_text();
    Register_TouchScreenKeyboard_set_active();
    Register_TouchScreenKeyboard_get_done();
    Register_iPhoneKeyboard_Destroy();
}
