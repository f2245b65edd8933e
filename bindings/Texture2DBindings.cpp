// Natives of NexilEngine.Texture2D: textures that scripts make, write pixels
// into and upload.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/PendingScriptingException.h"
#include "bindings/ScriptingObjectConversion.h"

#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/foundation/math/ColorRGBAf.h"
#include "Runtime/graphics/textures/Texture2D.h"

#include <mono/metadata/object.h>

#include <cstdint>

namespace
{
// Carries script calls over to the engine's Texture2D. Creation builds and initialises a native
// texture, then ties it to the managed object; pixel writes and uploads find it again through that
// object and share one readability check. Failures are left as a pending scripting exception and
// the native simply returns, so callers of the check must stop on null.
void Texture2D_Internal_Create(MonoObject* self, int width, int height, int format, MonoBoolean mipmap,
                               MonoBoolean linear, void* nativeTexture)
{
    auto* texture = static_cast<Texture2D*>(
        Object::Produce(Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    if (texture == nullptr)
        return;
    texture->Reset();
    if (!texture->InitTextureData(width, height, TextureFormat(format), mipmap != 0 ? kTextureInitMipMap : 0, 1,
                                  uintptr_t(nativeTexture)))
    {
        // No wrapper is connected yet, so a refused texture can be deleted without leaving self
        // bound to it.
        DeleteObjectImmediate(texture);
        SetPendingNexilException("Failed to create texture because of invalid parameters.");
        return;
    }
    texture->SetStoredColorSpaceAndApply(linear != 0 ? kTexColorSpaceLinear : kTexColorSpaceSRGB);
    if (self != nullptr)
        ConnectScriptingWrapperToObject(self, texture);
    // Comes last, so the texture wakes with its data, colour space and wrapper already in place.
    texture->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

// The texture, when scripts may reach its pixels; otherwise raises.
Texture2D* ReadableTextureOrRaise(MonoObject* self)
{
    Texture2D* texture = Bindings::ScriptingObjectToObjectOrRaise<Texture2D>(self);
    // Null passes straight through: the conversion has already raised, and a second exception here
    // would be redundant.
    if (texture == nullptr || texture->IsReadable())
        return texture;
    SetPendingNexilException("Texture '%s' is not readable, the texture memory can not be accessed from scripts. "
                             "You can make the texture readable in the Texture Import Settings.",
                             texture->GetName());
    return nullptr;
}

// The texture checks the block against the level and the array's length.
void Texture2D_SetPixels(MonoObject* self, int x, int y, int blockWidth, int blockHeight, MonoArray* colors,
                         int miplevel)
{
    Texture2D* texture = ReadableTextureOrRaise(self);
    if (texture == nullptr)
        return;
    const int count = GetScriptingArrayLength(colors);
    // An empty array has no element 0 to point at, so it goes on as count 0 with a null pointer.
    const auto* elements =
        count > 0 ? static_cast<const ColorRGBAf*>(GetScriptingArrayElementPtr(colors, 0, sizeof(ColorRGBAf)))
                  : nullptr;
    texture->SetPixels(x, y, blockWidth, blockHeight, count, elements, miplevel, 0);
}

void Texture2D_Apply(MonoObject* self, MonoBoolean updateMipmaps, MonoBoolean makeNoLongerReadable)
{
    // An unreadable texture raises here and nothing is uploaded.
    if (Texture2D* texture = ReadableTextureOrRaise(self))
        texture->Apply(updateMipmaps != 0, makeNoLongerReadable != 0);
}

// Each line supplies the Register_Texture2D_ function of that name, which
// RegisterTexture2DBindings calls below; a new native needs both.
NEXIL_REGISTER_INTERNAL_CALL(Texture2D, Internal_Create)
NEXIL_REGISTER_INTERNAL_CALL(Texture2D, SetPixels)
NEXIL_REGISTER_INTERNAL_CALL(Texture2D, Apply)
} // namespace

void RegisterTexture2DBindings()
{
    Register_Texture2D_Internal_Create();
    Register_Texture2D_SetPixels();
    Register_Texture2D_Apply();
}
