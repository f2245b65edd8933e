// Natives of NexilEngine.Behaviour: the own enabled flag.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/ScriptingObjectConversion.h"

#include "Runtime/objects/Behaviour.h"
#include "Runtime/objects/GameObject.h"

namespace
{
// The stored flag, not whether the game object is active.
MonoBoolean Behaviour_get_enabled(MonoObject* self)
{
    Behaviour* behaviour = Bindings::ScriptingObjectToObjectOrRaise<Behaviour>(self);
    return behaviour != nullptr && behaviour->GetEnabled() ? 1 : 0;
}

void Behaviour_set_enabled(MonoObject* self, MonoBoolean value)
{
    if (Behaviour* behaviour = Bindings::ScriptingObjectToObjectOrRaise<Behaviour>(self))
        behaviour->SetEnabled(value != 0);
}

NEXIL_REGISTER_INTERNAL_CALL(Behaviour, get_enabled)
NEXIL_REGISTER_INTERNAL_CALL(Behaviour, set_enabled)
} // namespace

void RegisterBehaviourBindings()
{
    Register_Behaviour_get_enabled();
    Register_Behaviour_set_enabled();
}
