// Natives of NexilEngine.Renderer, for every renderer class: the enabled
// state, material slots and their subsets, lightmap data and the static
// batching data.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/ScriptingObjectConversion.h"

#include "Runtime/Rendering/Renderer.h"
#include "Runtime/foundation/math/Vector4f.h"
#include "Runtime/objects/Transform.h"

#include <algorithm>

namespace
{
Renderer* RendererOrRaise(MonoObject* self)
{
    return Bindings::ScriptingObjectToObjectOrRaise<Renderer>(self);
}

MonoBoolean Renderer_get_enabled(MonoObject* self)
{
    const Renderer* renderer = RendererOrRaise(self);
    return renderer != nullptr && renderer->GetEnabled();
}

// Joins or leaves the culling scene to match.
void Renderer_set_enabled(MonoObject* self, MonoBoolean value)
{
    if (Renderer* renderer = RendererOrRaise(self))
        renderer->SetEnabled(value != 0);
}

// The slots grow to hold the index first; the subsets start as the identity.
void Renderer_SetSubsetIndex(MonoObject* self, int index, int subSetIndexForMaterial)
{
    Renderer* renderer = RendererOrRaise(self);
    if (renderer == nullptr)
        return;
    renderer->SetMaterialCount(std::max(renderer->GetMaterialCount(), index + 1));
    renderer->SetSubsetIndex(index, subSetIndexForMaterial);
}

// Only stored: the renderer draws with it once static batching gave it subsets.
void Renderer_set_staticBatchRootTransform(MonoObject* self, MonoObject* value)
{
    if (Renderer* renderer = RendererOrRaise(self))
        renderer->SetStaticBatchRoot(PPtr<Transform>(Bindings::ScriptingObjectToObject<Transform>(value)));
}

int Renderer_get_staticBatchIndex(MonoObject* self)
{
    const Renderer* renderer = RendererOrRaise(self);
    return renderer != nullptr ? int(renderer->GetStaticBatchIndex()) : 0;
}

int Renderer_get_lightmapIndex(MonoObject* self)
{
    const Renderer* renderer = RendererOrRaise(self);
    return renderer != nullptr ? renderer->GetLightmapIndexInt() : 0;
}

void Renderer_INTERNAL_get_lightmapTilingOffset(MonoObject* self, Vector4f* value)
{
    if (const Renderer* renderer = RendererOrRaise(self))
        *value = renderer->GetLightmapTilingOffset();
}

NEXIL_REGISTER_INTERNAL_CALL(Renderer, get_enabled)
NEXIL_REGISTER_INTERNAL_CALL(Renderer, set_enabled)
NEXIL_REGISTER_INTERNAL_CALL(Renderer, SetSubsetIndex)
NEXIL_REGISTER_INTERNAL_CALL(Renderer, set_staticBatchRootTransform)
NEXIL_REGISTER_INTERNAL_CALL(Renderer, get_staticBatchIndex)
NEXIL_REGISTER_INTERNAL_CALL(Renderer, get_lightmapIndex)
NEXIL_REGISTER_INTERNAL_CALL(Renderer, INTERNAL_get_lightmapTilingOffset)
} // namespace

void RegisterRendererBindings()
{
    Register_Renderer_get_enabled();
    Register_Renderer_set_enabled();
    Register_Renderer_SetSubsetIndex();
    Register_Renderer_set_staticBatchRootTransform();
    Register_Renderer_get_staticBatchIndex();
    Register_Renderer_get_lightmapIndex();
    Register_Renderer_INTERNAL_get_lightmapTilingOffset();
}
