// Natives of NexilEngine.SystemInfo: the graphics shader level and the
// device's identifier and model.
#include "bindings/SystemInfoBindings.h"

#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"

#include "Classes/Nexil/DeviceSettings.h"
#include "Runtime/Mono/ScriptingStrings.h"

#include <mono/metadata/object.h>

#include <atomic>

namespace
{
int NoGraphicsDevice()
{
    return 0;
}

std::atomic<GraphicsShaderLevelQuery> s_ShaderLevel{&NoGraphicsDevice};

int SystemInfo_get_graphicsShaderLevel()
{
    return s_ShaderLevel.load(std::memory_order_acquire)();
}

// "" when the identifier can be neither read nor stored.
MonoString* SystemInfo_get_deviceUniqueIdentifier()
{
    return CreateScriptingString(ShellDeviceUniqueIdentifier());
}

MonoString* SystemInfo_get_deviceModel()
{
    return CreateScriptingString(ShellDeviceModel());
}

NEXIL_REGISTER_INTERNAL_CALL(SystemInfo, get_graphicsShaderLevel)
NEXIL_REGISTER_INTERNAL_CALL(SystemInfo, get_deviceUniqueIdentifier)
NEXIL_REGISTER_INTERNAL_CALL(SystemInfo, get_deviceModel)
} // namespace

void SetGraphicsShaderLevelQuery(GraphicsShaderLevelQuery query)
{
    s_ShaderLevel.store(query != nullptr ? query : &NoGraphicsDevice, std::memory_order_release);
}

void RegisterSystemInfoBindings()
{
    Register_SystemInfo_get_graphicsShaderLevel();
    Register_SystemInfo_get_deviceUniqueIdentifier();
    Register_SystemInfo_get_deviceModel();
}
