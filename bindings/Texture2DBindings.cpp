// Natives of NexilEngine.Texture2D: textures that scripts make.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/PendingScriptingException.h"

#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/graphics/textures/Texture2D.h"

#include <mono/metadata/object.h>

#include <cstdint>

namespace
{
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
        DeleteObjectImmediate(texture);
        SetPendingNexilException("Failed to create texture because of invalid parameters.");
        return;
    }
    texture->SetStoredColorSpaceAndApply(linear != 0 ? 0 : 1);
    if (self != nullptr)
        ConnectScriptingWrapperToObject(self, texture);
    texture->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

NEXIL_REGISTER_INTERNAL_CALL(Texture2D, Internal_Create)
} // namespace

void RegisterTexture2DBindings()
{
    Register_Texture2D_Internal_Create();
}
