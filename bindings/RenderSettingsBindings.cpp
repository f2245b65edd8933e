// Natives of NexilEngine.RenderSettings: the scene's fog switch.
#include "bindings/RenderSettingsBindings.h"

#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"

#include <mono/metadata/object.h>

namespace
{
// Main thread, like every script call.
RenderSettingsFogSwitch s_FogSwitch = nullptr;

void RenderSettings_set_fog(MonoBoolean value)
{
    if (s_FogSwitch != nullptr)
        s_FogSwitch(value != 0);
}

NEXIL_REGISTER_INTERNAL_CALL(RenderSettings, set_fog)
} // namespace

void SetRenderSettingsFogSwitch(RenderSettingsFogSwitch fogSwitch)
{
    s_FogSwitch = fogSwitch;
}

void RegisterRenderSettingsBindings()
{
    Register_RenderSettings_set_fog();
}
