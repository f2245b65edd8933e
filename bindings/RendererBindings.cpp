// Natives of NexilEngine.Renderer, for every renderer class: the enabled
// state, material slots and their subsets, lightmap data and the static
// batching data.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/ScriptingObjectConversion.h"

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/foundation/math/Vector4f.h"
#include "Runtime/objects/Transform.h"

#include <algorithm>

namespace
{
// The natives below resolve their wrapper through this. Null means there is no renderer to act on,
// and the caller then returns a neutral value or does nothing.
Renderer* RendererOrRaise(MonoObject* self)
{
    return Bindings::ScriptingObjectToObjectOrRaise<Renderer>(self);
}

MonoBoolean Renderer_get_enabled(MonoObject* self)
{
    const Renderer* renderer = RendererOrRaise(self);
    // A missing renderer reads as disabled.
    return renderer != nullptr && renderer->GetEnabled();
}

// Joins or leaves the culling scene to match.
void Renderer_set_enabled(MonoObject* self, MonoBoolean value)
{
    if (Renderer* renderer = RendererOrRaise(self))
        renderer->SetEnabled(value != 0);
}

// The renderer's own copy of the slot's material, made on first access.
MonoObject* Renderer_get_material(MonoObject* self)
{
    // Reading this can change the renderer, because the slot's material may be replaced by a copy.
    // Code that only wants to look should use the shared getter, which makes none.
    Renderer* renderer = RendererOrRaise(self);
    return renderer != nullptr ? GetScriptingWrapper(renderer->GetInstantiatedMaterial(0, false)) : nullptr;
}

// One own copy per slot.
MonoArray* Renderer_get_materials(MonoObject* self)
{
    Renderer* renderer = RendererOrRaise(self);
    if (renderer == nullptr)
        return nullptr;
    // The count fixes the array's length, so element i is the material of slot i.
    const int count = renderer->GetMaterialCount();
    MonoArray* materials = CreateScriptingArray(GetScriptingClassForClassID(Material::kClassID), count);
    for (int i = 0; i < count; ++i)
        SetScriptingArrayElementPtr(materials, i, GetScriptingWrapper(renderer->GetInstantiatedMaterial(i, false)));
    return materials;
}

// Replaces the first slot only, making it when there is none; a non-material
// object counts as null.
void Renderer_set_sharedMaterial(MonoObject* self, MonoObject* value)
{
    Renderer* renderer = RendererOrRaise(self);
    if (renderer == nullptr)
        return;
    // The slot has to exist before it is written. A count of 0 becomes 1, while a count of 3 stays
    // 3 and keeps the other slots.
    renderer->SetMaterialCount(std::max(renderer->GetMaterialCount(), 1));
    renderer->SetMaterial(PPtr<Material>(Bindings::ScriptingObjectToObject<Material>(value)), 0);
}

void Renderer_set_material(MonoObject* self, MonoObject* value)
{
    // Assigning makes no copy here, so this equals the shared setter; an own copy comes only from
    // reading the material back through get_material.
    Renderer_set_sharedMaterial(self, value);
}

// Null without a slot, and no slot is made.
MonoObject* Renderer_get_sharedMaterial(MonoObject* self)
{
    // The count is tested before element 0 is read, since a renderer may have no slots at all.
    const Renderer* renderer = RendererOrRaise(self);
    if (renderer == nullptr || renderer->GetMaterialCount() == 0)
        return nullptr;
    return GetScriptingWrapper(renderer->GetMaterials()[0]);
}

MonoArray* Renderer_get_sharedMaterials(MonoObject* self)
{
    const Renderer* renderer = RendererOrRaise(self);
    if (renderer == nullptr)
        return nullptr;
    const dynamic_array<PPtr<Material>>& slots = renderer->GetMaterials();
    // Sized by the slots, empty ones included, so that array indexes and slot indexes agree. The
    // wrappers are those of the slots' own materials, without instantiating them.
    MonoArray* materials = CreateScriptingArray(GetScriptingClassForClassID(Material::kClassID), int(slots.size()));
    for (size_t i = 0; i < slots.size(); ++i)
        SetScriptingArrayElementPtr(materials, int(i), GetScriptingWrapper(slots[i]));
    return materials;
}

// Exactly one slot per element, in order; a null element empties its slot.
void Renderer_set_sharedMaterials(MonoObject* self, MonoArray* value)
{
    Renderer* renderer = RendererOrRaise(self);
    if (renderer == nullptr)
        return;
    // A null array is an error and leaves the slots untouched, unlike an empty array, which is
    // valid and sets the count to 0. The renderer is checked first, so with both missing only that
    // check takes effect.
    if (value == nullptr)
    {
        SetPendingNullReferenceException("material array is null");
        return;
    }
    const int count = GetScriptingArrayLength(value);
    // Resizing comes first so that each index written below exists. It also drops surplus slots:
    // two elements given to a renderer with five slots leave two.
    renderer->SetMaterialCount(count);
    for (int i = 0; i < count; ++i)
        renderer->SetMaterial(PPtr<Material>(Bindings::ScriptingObjectToObject<Material>(GetScriptingArrayObject(value, i))),
                              i);
}

// The slots grow to hold the index first; the subsets start as the identity.
void Renderer_SetSubsetIndex(MonoObject* self, int index, int subSetIndexForMaterial)
{
    Renderer* renderer = RendererOrRaise(self);
    if (renderer == nullptr)
        return;
    // Only ever grows the list: index 4 with 2 slots gives max(2, 5) = 5, and index 1 with 3 slots
    // keeps 3. An index of -1 or lower adds no slot.
    renderer->SetMaterialCount(std::max(renderer->GetMaterialCount(), index + 1));
    renderer->SetSubsetIndex(index, subSetIndexForMaterial);
}

// Only stored: the renderer draws with it once static batching gave it subsets.
void Renderer_set_staticBatchRootTransform(MonoObject* self, MonoObject* value)
{
    // The value is converted by the variant that doesn't raise, so a null root is accepted and
    // stored as an empty reference; only self must be a live renderer.
    if (Renderer* renderer = RendererOrRaise(self))
        renderer->SetStaticBatchRoot(PPtr<Transform>(Bindings::ScriptingObjectToObject<Transform>(value)));
}

int Renderer_get_staticBatchIndex(MonoObject* self)
{
    const Renderer* renderer = RendererOrRaise(self);
    // The 0 for a missing renderer is a placeholder that comes with the failed lookup, not an
    // index to use.
    return renderer != nullptr ? int(renderer->GetStaticBatchIndex()) : 0;
}

int Renderer_get_lightmapIndex(MonoObject* self)
{
    const Renderer* renderer = RendererOrRaise(self);
    // As above, 0 stands in when there is no renderer to ask.
    return renderer != nullptr ? renderer->GetLightmapIndexInt() : 0;
}

void Renderer_INTERNAL_get_lightmapTilingOffset(MonoObject* self, Vector4f* value)
{
    // The result goes through the pointer, and without a renderer the caller's vector keeps what
    // it held.
    if (const Renderer* renderer = RendererOrRaise(self))
        *value = renderer->GetLightmapTilingOffset();
}

// The macro takes the class and method names as they appear in the functions above, Renderer_
// followed by the managed name, so renaming a function means changing its line here and its call
// below.
NEXIL_REGISTER_INTERNAL_CALL(Renderer, get_enabled)
NEXIL_REGISTER_INTERNAL_CALL(Renderer, set_enabled)
NEXIL_REGISTER_INTERNAL_CALL(Renderer, get_material)
NEXIL_REGISTER_INTERNAL_CALL(Renderer, set_material)
NEXIL_REGISTER_INTERNAL_CALL(Renderer, get_materials)
NEXIL_REGISTER_INTERNAL_CALL(Renderer, get_sharedMaterial)
NEXIL_REGISTER_INTERNAL_CALL(Renderer, set_sharedMaterial)
NEXIL_REGISTER_INTERNAL_CALL(Renderer, get_sharedMaterials)
NEXIL_REGISTER_INTERNAL_CALL(Renderer, set_sharedMaterials)
NEXIL_REGISTER_INTERNAL_CALL(Renderer, SetSubsetIndex)
NEXIL_REGISTER_INTERNAL_CALL(Renderer, set_staticBatchRootTransform)
NEXIL_REGISTER_INTERNAL_CALL(Renderer, get_staticBatchIndex)
NEXIL_REGISTER_INTERNAL_CALL(Renderer, get_lightmapIndex)
NEXIL_REGISTER_INTERNAL_CALL(Renderer, INTERNAL_get_lightmapTilingOffset)
} // namespace

void RegisterRendererBindings()
{
    // Nothing in these calls depends on their order, but each native needs its own.
    Register_Renderer_get_enabled();
    Register_Renderer_set_enabled();
    Register_Renderer_get_material();
    Register_Renderer_set_material();
    Register_Renderer_get_materials();
    Register_Renderer_get_sharedMaterial();
    Register_Renderer_set_sharedMaterial();
    Register_Renderer_get_sharedMaterials();
    Register_Renderer_set_sharedMaterials();
    Register_Renderer_SetSubsetIndex();
    Register_Renderer_set_staticBatchRootTransform();
    Register_Renderer_get_staticBatchIndex();
    Register_Renderer_get_lightmapIndex();
    Register_Renderer_INTERNAL_get_lightmapTilingOffset();
}
