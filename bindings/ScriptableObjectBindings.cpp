// Natives of NexilEngine.ScriptableObject: the managed constructor reports each
// new script object, so one made with new still gets its native half.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"

#include "Runtime/Mono/ObjectScriptServices.h"

#include <mono/metadata/object.h>

namespace
{
void ScriptableObject_Internal_CreateScriptableObject(MonoObject* self)
{
    CreateScriptableObjectFromScript(self);
}

NEXIL_REGISTER_INTERNAL_CALL(ScriptableObject, Internal_CreateScriptableObject)
} // namespace

void RegisterScriptableObjectBindings()
{
    Register_ScriptableObject_Internal_CreateScriptableObject();
}
