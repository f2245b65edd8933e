// Natives of NexilEngine.Light: the colour, which scripts read and set.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/ScriptingObjectConversion.h"

#include "Runtime/Rendering/Light.h"

namespace
{
void Light_INTERNAL_get_color(MonoObject* self, ColorRGBAf* value)
{
    if (Light* light = Bindings::ScriptingObjectToObjectOrRaise<Light>(self))
        *value = light->GetColor();
}

// Setting the colour refreshes the light's derived colour, halo and flare.
void Light_INTERNAL_set_color(MonoObject* self, const ColorRGBAf* value)
{
    if (Light* light = Bindings::ScriptingObjectToObjectOrRaise<Light>(self))
        light->SetColor(*value);
}

NEXIL_REGISTER_INTERNAL_CALL(Light, INTERNAL_get_color)
NEXIL_REGISTER_INTERNAL_CALL(Light, INTERNAL_set_color)
} // namespace

void RegisterLightBindings()
{
    Register_Light_INTERNAL_get_color();
    Register_Light_INTERNAL_set_color();
}
