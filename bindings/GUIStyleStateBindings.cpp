// Natives of NexilEngine.GUIStyleState: a style state record (background,
// text colour) that the managed state owns (made by Init) or that lies inside
// its owning style.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/PendingScriptingException.h"
#include "bindings/WrapperRecordField.h"

#include "Runtime/Mono/ManagedOwnedRecords.h"
#include "Runtime/Mono/ScriptFieldValues.h"

#include <mono/metadata/object.h>

namespace
{
constexpr const char* kMissingState = "GetRef";
// The wrapper's record pointer.
WrapperRecordField s_StateRecord;

void GUIStyleState_Init(MonoObject* self)
{
    auto* state = new GUIStyleState;
    s_StateRecord.Set(self, state);
    AdoptManagedOwnedRecord(state);
}

void GUIStyleState_Cleanup(MonoObject* self)
{
    auto* state = static_cast<GUIStyleState*>(s_StateRecord.Get(self));
    if (state == nullptr)
        return;
    s_StateRecord.Set(self, nullptr);
    ReleaseManagedOwnedRecord(state);
    delete state;
}

void GUIStyleState_INTERNAL_set_textColor(MonoObject* self, const ColorRGBAf* value)
{
    auto* state = static_cast<GUIStyleState*>(s_StateRecord.Get(self));
    if (state == nullptr)
    {
        SetPendingNullReferenceException("%s", kMissingState);
        return;
    }
    state->textColor = *value;
}

NEXIL_REGISTER_INTERNAL_CALL(GUIStyleState, Init)
NEXIL_REGISTER_INTERNAL_CALL(GUIStyleState, Cleanup)
NEXIL_REGISTER_INTERNAL_CALL(GUIStyleState, INTERNAL_set_textColor)
} // namespace

void RegisterGUIStyleStateBindings()
{
    Register_GUIStyleState_Init();
    Register_GUIStyleState_Cleanup();
    Register_GUIStyleState_INTERNAL_set_textColor();
}
