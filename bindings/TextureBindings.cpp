// Natives of NexilEngine.Texture and NexilEngine.RenderTexture: the sizes
// scripts read.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/ScriptingObjectConversion.h"

#include "Runtime/graphics/textures/RenderTexture.h"
#include "Runtime/graphics/textures/Texture.h"

namespace
{
// The size of the texture's data, whatever size the device was given.
int Texture_Internal_GetWidth(MonoObject* mono)
{
    Texture* texture = Bindings::ScriptingObjectToObjectOrRaise<Texture>(mono);
    return texture != nullptr ? texture->GetSourceWidth() : 0;
}

int Texture_Internal_GetHeight(MonoObject* mono)
{
    Texture* texture = Bindings::ScriptingObjectToObjectOrRaise<Texture>(mono);
    return texture != nullptr ? texture->GetSourceHeight() : 0;
}

// The size asked for, whether or not the surfaces exist yet.
int RenderTexture_Internal_GetWidth(MonoObject* mono)
{
    RenderTexture* texture = Bindings::ScriptingObjectToObjectOrRaise<RenderTexture>(mono);
    return texture != nullptr ? texture->GetWidth() : 0;
}

int RenderTexture_Internal_GetHeight(MonoObject* mono)
{
    RenderTexture* texture = Bindings::ScriptingObjectToObjectOrRaise<RenderTexture>(mono);
    return texture != nullptr ? texture->GetHeight() : 0;
}

NEXIL_REGISTER_INTERNAL_CALL(Texture, Internal_GetWidth)
NEXIL_REGISTER_INTERNAL_CALL(Texture, Internal_GetHeight)
NEXIL_REGISTER_INTERNAL_CALL(RenderTexture, Internal_GetWidth)
NEXIL_REGISTER_INTERNAL_CALL(RenderTexture, Internal_GetHeight)
} // namespace

void RegisterTextureBindings()
{
    Register_Texture_Internal_GetWidth();
    Register_Texture_Internal_GetHeight();
    Register_RenderTexture_Internal_GetWidth();
    Register_RenderTexture_Internal_GetHeight();
}
