// Natives of NexilEngine.LayerMask: layer numbers by name.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"

#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/objects/TagManager.h"

#include <mono/metadata/object.h>

namespace
{
// The exact name (case-sensitive); -1 when no layer has it.
int LayerMask_NameToLayer(MonoString* layerName)
{
    return TagManager::NameToLayer(ScriptingStringToStdString(layerName));
}

NEXIL_REGISTER_INTERNAL_CALL(LayerMask, NameToLayer)
} // namespace

void RegisterLayerMaskBindings()
{
    Register_LayerMask_NameToLayer();
}
