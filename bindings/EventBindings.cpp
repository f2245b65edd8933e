// Natives of NexilEngine.Event: the managed event owns one engine event
// record through its pointer field (made by Init, InitCopy or taken over by
// InitPtr, freed by Cleanup); the members read and write its fields.
#include "bindings/GUIBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/PendingScriptingException.h"
#include "bindings/WrapperRecordField.h"

#include "Runtime/IMGUI/GUIControls.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/InputEventQueue.h"
#include "Runtime/Mono/ManagedOwnedRecords.h"
#include "Runtime/Mono/ScriptFieldValues.h"
#include "Runtime/Mono/ScriptingStrings.h"

#include <mono/metadata/object.h>

namespace
{
// The message of the null reference exception, the same for every member that finds no record.
constexpr const char* kMissingEvent = "GetRef";
// The wrapper's record pointer.
WrapperRecordField s_EventRecord;

// Returns null with an exception left pending, either because the wrapper is null or because its
// record pointer is, as after Cleanup. The exception does not unwind this native code: the caller
// carries on, so it has to test the result and return a neutral value itself.
InputEvent* EventOrRaise(MonoObject* self)
{
    auto* event = self != nullptr ? static_cast<InputEvent*>(s_EventRecord.Get(self)) : nullptr;
    if (event == nullptr)
        SetPendingNullReferenceException("%s", kMissingEvent);
    return event;
}

// Events read outside a GUI pass see their stored kind.
int FilteredType(const InputEvent& event, int controlID, bool forControl)
{
    // With a GUI state, the kind is worked out from the state and the event, and for one control
    // when forControl is set. The control ID is ignored otherwise, which is why get_type can pass
    // 0.
    const GUIState* state = GetGUIStatePtr();
    if (state == nullptr)
        return event.type;
    return forControl ? GetEventTypeForControl(*state, event, controlID) : GetEventType(*state, event);
}

// The record is allocated here and belongs to the managed event until Cleanup deletes it.
void Event_Init(MonoObject* self)
{
    auto* event = new InputEvent;
    s_EventRecord.Set(self, event);
    AdoptManagedOwnedRecord(event);
}

void Event_InitCopy(MonoObject* self, MonoObject* other)
{
    // The source is checked before anything is allocated, so a failed copy leaves self as it was.
    // A missing source raises; a null self only returns.
    InputEvent* source = EventOrRaise(other);
    if (source == nullptr || self == nullptr)
        return;
    auto* copy = new InputEvent(*source);
    s_EventRecord.Set(self, copy);
    AdoptManagedOwnedRecord(copy);
}

// Stores the pointer as it is, without copying the record. Cleanup will later delete it, so it has
// to be a record made with new that no other wrapper will free. A null pointer is stored too, and
// the members then raise as for a missing record.
void Event_InitPtr(MonoObject* self, void* pointer)
{
    s_EventRecord.Set(self, pointer);
}

// On the finalizer thread: only the record is touched.
void Event_Cleanup(MonoObject* self)
{
    // Reads the field directly instead of through EventOrRaise: an event with no record is normal
    // here and must not raise.
    if (self == nullptr)
        return;
    auto* event = static_cast<InputEvent*>(s_EventRecord.Get(self));
    if (event == nullptr)
        return;
    // Cleared before the delete, so a second Cleanup or a later member call finds null and not a
    // freed record.
    s_EventRecord.Set(self, nullptr);
    ReleaseManagedOwnedRecord(event);
    delete event;
}

// The stored kind, unfiltered by the GUI state; it can differ from what get_type returns for the
// same event.
int Event_get_rawType(MonoObject* self)
{
    const InputEvent* event = EventOrRaise(self);
    return event != nullptr ? event->type : 0;
}

int Event_get_type(MonoObject* self)
{
    const InputEvent* event = EventOrRaise(self);
    return event != nullptr ? FilteredType(*event, 0, false) : 0;
}

// Writes the stored kind. get_type filters on each read, so it need not give back the value set
// here.
void Event_set_type(MonoObject* self, int type)
{
    if (InputEvent* event = EventOrRaise(self))
        event->type = type;
}

int Event_GetTypeForControl(MonoObject* self, int controlID)
{
    const InputEvent* event = EventOrRaise(self);
    return event != nullptr ? FilteredType(*event, controlID, true) : 0;
}

// The result goes out through the pointer, which is written in both cases: a missing record gives
// (0, 0) beside the pending exception.
void Event_Internal_GetMousePosition(MonoObject* self, Vector2f* value)
{
    const InputEvent* event = EventOrRaise(self);
    *value = event != nullptr ? event->mousePosition : Vector2f(0, 0);
}

void Event_INTERNAL_CALL_Internal_SetMousePosition(MonoObject* self, const Vector2f* value)
{
    if (InputEvent* event = EventOrRaise(self))
        event->mousePosition = *value;
}

void Event_Internal_GetMouseDelta(MonoObject* self, Vector2f* value)
{
    const InputEvent* event = EventOrRaise(self);
    *value = event != nullptr ? event->mouseDelta : Vector2f(0, 0);
}

void Event_INTERNAL_CALL_Internal_SetMouseDelta(MonoObject* self, const Vector2f* value)
{
    if (InputEvent* event = EventOrRaise(self))
        event->mouseDelta = *value;
}

// One getter for the plain fields. Field is the type in the record and Managed the type scripts
// see, so modifiers, stored as uint32_t, are read as int, while character stays 16 bits wide on
// both sides. A missing record gives zero.
template <class Field, Field InputEvent::*Member, class Managed> Managed GetField(MonoObject* self)
{
    const InputEvent* event = EventOrRaise(self);
    return event != nullptr ? Managed(event->*Member) : Managed{};
}

// The value is converted to the stored width. The key code is an int to scripts but a uint16_t in
// the record, so setting 65633 stores 97 (65633 - 65536), and the getter then returns 97.
template <class Field, Field InputEvent::*Member, class Managed> void SetField(MonoObject* self, Managed value)
{
    if (InputEvent* event = EventOrRaise(self))
        event->*Member = Field(value);
}

MonoString* Event_get_commandName(MonoObject* self)
{
    const InputEvent* event = EventOrRaise(self);
    if (event == nullptr)
        return nullptr;
    // A record without a command name reads as an empty string; null is returned only together
    // with the pending exception.
    return CreateScriptingString(event->commandName != nullptr ? event->commandName : "");
}

void Event_set_commandName(MonoObject* self, MonoString* value)
{
    InputEvent* event = EventOrRaise(self);
    if (event == nullptr)
        return;
    const std::string text = ScriptingStringToStdString(value);
    event->SetCommandName(text.c_str());
}

// Overwrites the stored kind, so get_rawType reports the event as used as well and the earlier
// kind is lost. The other fields keep their values.
void Event_Use(MonoObject* self)
{
    if (InputEvent* event = EventOrRaise(self))
        event->type = kGUIUsed;
}

// Fills the target's existing record instead of making a new one, so a script can drain the queue
// with a single event object. Without a record the queue is not touched and no event is lost; the
// result is then 0, as when Pop yields nothing.
MonoBoolean Event_PopEvent(MonoObject* target)
{
    InputEvent* event = EventOrRaise(target);
    return event != nullptr && GetInputEventQueue().Pop(*event) ? 1 : 0;
}

// Makes the given record the GUI state's current event by address. The cast is unchecked, so the
// pointer has to be an InputEvent. A null pointer, or no GUI state, leaves the current event
// unchanged.
void Event_Internal_SetNativeEvent(void* pointer)
{
    if (GUIState* state = GetGUIStatePtr(); state != nullptr && pointer != nullptr)
        state->SetCurrentEventPointer(static_cast<InputEvent*>(pointer));
}

// The plain form of the macro finds its function by name, as Class_Method. The FUNCTION form names
// it explicitly, which the template accessors need; their extra parentheses keep the commas
// between template arguments from splitting the macro's own arguments.
NEXIL_REGISTER_INTERNAL_CALL(Event, Init)
NEXIL_REGISTER_INTERNAL_CALL(Event, InitCopy)
NEXIL_REGISTER_INTERNAL_CALL(Event, InitPtr)
NEXIL_REGISTER_INTERNAL_CALL(Event, Cleanup)
NEXIL_REGISTER_INTERNAL_CALL(Event, get_rawType)
NEXIL_REGISTER_INTERNAL_CALL(Event, get_type)
NEXIL_REGISTER_INTERNAL_CALL(Event, set_type)
NEXIL_REGISTER_INTERNAL_CALL(Event, GetTypeForControl)
NEXIL_REGISTER_INTERNAL_CALL(Event, Internal_GetMousePosition)
NEXIL_REGISTER_INTERNAL_CALL(Event, INTERNAL_CALL_Internal_SetMousePosition)
NEXIL_REGISTER_INTERNAL_CALL(Event, Internal_GetMouseDelta)
NEXIL_REGISTER_INTERNAL_CALL(Event, INTERNAL_CALL_Internal_SetMouseDelta)
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(Event, get_button, (&GetField<int32_t, &InputEvent::button, int>))
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(Event, set_button, (&SetField<int32_t, &InputEvent::button, int>))
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(Event, get_modifiers, (&GetField<uint32_t, &InputEvent::modifiers, int>))
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(Event, set_modifiers, (&SetField<uint32_t, &InputEvent::modifiers, int>))
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(Event, get_pressure, (&GetField<float, &InputEvent::pressure, float>))
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(Event, set_pressure, (&SetField<float, &InputEvent::pressure, float>))
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(Event, get_clickCount, (&GetField<int32_t, &InputEvent::clickCount, int>))
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(Event, set_clickCount, (&SetField<int32_t, &InputEvent::clickCount, int>))
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(Event, get_character,
                                      (&GetField<uint16_t, &InputEvent::character, uint16_t>))
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(Event, set_character,
                                      (&SetField<uint16_t, &InputEvent::character, uint16_t>))
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(Event, get_keyCode, (&GetField<uint16_t, &InputEvent::keyCode, int>))
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(Event, set_keyCode, (&SetField<uint16_t, &InputEvent::keyCode, int>))
NEXIL_REGISTER_INTERNAL_CALL(Event, get_commandName)
NEXIL_REGISTER_INTERNAL_CALL(Event, set_commandName)
NEXIL_REGISTER_INTERNAL_CALL(Event, Use)
NEXIL_REGISTER_INTERNAL_CALL(Event, PopEvent)
NEXIL_REGISTER_INTERNAL_CALL(Event, Internal_SetNativeEvent)
} // namespace

// Every member needs both its macro line above and its call here. Leaving out the call still
// compiles, but the member is then not registered.
void RegisterEventBindings()
{
    Register_Event_Init();
    Register_Event_InitCopy();
    Register_Event_InitPtr();
    Register_Event_Cleanup();
    Register_Event_get_rawType();
    Register_Event_get_type();
    Register_Event_set_type();
    Register_Event_GetTypeForControl();
    Register_Event_Internal_GetMousePosition();
    Register_Event_INTERNAL_CALL_Internal_SetMousePosition();
    Register_Event_Internal_GetMouseDelta();
    Register_Event_INTERNAL_CALL_Internal_SetMouseDelta();
    Register_Event_get_button();
    Register_Event_set_button();
    Register_Event_get_modifiers();
    Register_Event_set_modifiers();
    Register_Event_get_pressure();
    Register_Event_set_pressure();
    Register_Event_get_clickCount();
    Register_Event_set_clickCount();
    Register_Event_get_character();
    Register_Event_set_character();
    Register_Event_get_keyCode();
    Register_Event_set_keyCode();
    Register_Event_get_commandName();
    Register_Event_set_commandName();
    Register_Event_Use();
    Register_Event_PopEvent();
    Register_Event_Internal_SetNativeEvent();
}
