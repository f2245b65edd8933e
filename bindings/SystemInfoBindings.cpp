// Natives of NexilEngine.SystemInfo: the graphics shader level and the
// device's identifier and model.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/ShellBindingHooks.h"

#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"

#include <mono/metadata/object.h>

namespace
{
// The level the graphics device recorded in its capabilities at start-up.
int SystemInfo_get_graphicsShaderLevel()
{
    return GetGraphicsCaps().shaderLevel;
}

// "" when the identifier can be neither read nor stored.
MonoString* SystemInfo_get_deviceUniqueIdentifier()
{
    const ShellBindingHooks& shell = ShellBindingLink::Current();
    return CreateScriptingString(shell.deviceUniqueIdentifier != nullptr ? shell.deviceUniqueIdentifier() : nullptr);
}

MonoString* SystemInfo_get_deviceModel()
{
    const ShellBindingHooks& shell = ShellBindingLink::Current();
    return CreateScriptingString(shell.deviceModel != nullptr ? shell.deviceModel() : nullptr);
}

NEXIL_REGISTER_INTERNAL_CALL(SystemInfo, get_graphicsShaderLevel)
NEXIL_REGISTER_INTERNAL_CALL(SystemInfo, get_deviceUniqueIdentifier)
NEXIL_REGISTER_INTERNAL_CALL(SystemInfo, get_deviceModel)
} // namespace

void RegisterSystemInfoBindings()
{
    Register_SystemInfo_get_graphicsShaderLevel();
    Register_SystemInfo_get_deviceUniqueIdentifier();
    Register_SystemInfo_get_deviceModel();
}
