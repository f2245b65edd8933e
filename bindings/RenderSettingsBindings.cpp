// Natives of NexilEngine.RenderSettings: the scene's fog switch.
#include "Runtime/Rendering/RenderSettings.h"
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"

#include <mono/metadata/object.h>

namespace
{
// Without a loaded level's settings the switch changes nothing.
void RenderSettings_set_fog(MonoBoolean value)
{
    if (RenderSettings* settings = GetRenderSettingsPtr())
        settings->SetUseFog(value != 0);
}

NEXIL_REGISTER_INTERNAL_CALL(RenderSettings, set_fog)
} // namespace

void RegisterRenderSettingsBindings()
{
    Register_RenderSettings_set_fog();
}
