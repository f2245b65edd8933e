// Natives of NexilEngine.SkinnedMeshRenderer: bones and root bone, quality,
// mesh, bounds, baking and blend-shape weights.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/ScriptingObjectConversion.h"

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/MeshRenderer/SkinnedMeshRenderer.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/objects/Transform.h"

#include <vector>

namespace
{
// First step of the natives below. When the wrapper yields no renderer, the exception is only
// pending and native code keeps running, so each caller must test for null and return a neutral
// value at once.
SkinnedMeshRenderer* SkinnedOrRaise(MonoObject* self)
{
    return Bindings::ScriptingObjectToObjectOrRaise<SkinnedMeshRenderer>(self);
}

// An array of the managed Transform class; null where a bone is missing.
MonoArray* SkinnedMeshRenderer_get_bones(MonoObject* self)
{
    const SkinnedMeshRenderer* renderer = SkinnedOrRaise(self);
    if (renderer == nullptr)
        return nullptr;
    const std::vector<PPtr<Transform>>& bones = renderer->GetBones();
    // The array is as long as the bone list, so index i in the script is bone i of the renderer,
    // with missing bones keeping their slot.
    MonoArray* array = CreateScriptingArray(GetScriptingClassForClassID(Transform::kClassID), int(bones.size()));
    for (size_t i = 0; i < bones.size(); ++i)
        SetScriptingArrayElementPtr(array, int(i), GetScriptingWrapper(bones[i]));
    return array;
}

// A null array clears the bones; a null element (or any other object) leaves an empty bone.
void SkinnedMeshRenderer_set_bones(MonoObject* self, MonoArray* value)
{
    SkinnedMeshRenderer* renderer = SkinnedOrRaise(self);
    if (renderer == nullptr)
        return;
    const int count = GetScriptingArrayLength(value);
    // The new list is filled completely before SetBones, so the renderer is never handed a partly
    // converted one.
    std::vector<PPtr<Transform>> bones(static_cast<size_t>(count));
    // The conversion that does not raise is used, so one bad element does not abort the call.
    // Positions are kept: an array of hip, null, knee gives three bones with slot 1 empty and knee
    // still at index 2.
    for (int i = 0; i < count; ++i)
        bones[size_t(i)] = Bindings::ScriptingObjectToObject<Transform>(GetScriptingArrayObject(value, i));
    renderer->SetBones(bones);
}

MonoObject* SkinnedMeshRenderer_get_rootBone(MonoObject* self)
{
    const SkinnedMeshRenderer* renderer = SkinnedOrRaise(self);
    return renderer != nullptr ? GetScriptingWrapper(renderer->GetRootBone()) : nullptr;
}

// Only stored; the bounds and skinning follow it from their next refresh.
void SkinnedMeshRenderer_set_rootBone(MonoObject* self, MonoObject* value)
{
    // Only a missing renderer raises. A null value, or a wrapper of another class, converts to
    // null and so stores an empty root bone without an exception.
    if (SkinnedMeshRenderer* renderer = SkinnedOrRaise(self))
        renderer->SetRootBone(PPtr<Transform>(Bindings::ScriptingObjectToObject<Transform>(value)));
}

int SkinnedMeshRenderer_get_quality(MonoObject* self)
{
    const SkinnedMeshRenderer* renderer = SkinnedOrRaise(self);
    // The 0 returned for a missing renderer accompanies the pending exception and is not a quality
    // reading.
    return renderer != nullptr ? renderer->GetQuality() : 0;
}

void SkinnedMeshRenderer_set_quality(MonoObject* self, int value)
{
    // The number is passed on as the script gave it; no range is applied at this level.
    if (SkinnedMeshRenderer* renderer = SkinnedOrRaise(self))
        renderer->SetQuality(value);
}

MonoObject* SkinnedMeshRenderer_get_sharedMesh(MonoObject* self)
{
    const SkinnedMeshRenderer* renderer = SkinnedOrRaise(self);
    // Hands out the wrapper of the mesh the renderer refers to. No copy is made here, so a script
    // that edits it edits the mesh shared with other users.
    return renderer != nullptr ? GetScriptingWrapper(renderer->GetMesh()) : nullptr;
}

void SkinnedMeshRenderer_set_sharedMesh(MonoObject* self, MonoObject* value)
{
    // As with the root bone, null is an accepted value: it detaches the mesh and raises nothing.
    if (SkinnedMeshRenderer* renderer = SkinnedOrRaise(self))
        renderer->SetMesh(PPtr<Mesh>(Bindings::ScriptingObjectToObject<Mesh>(value)));
}

MonoBoolean SkinnedMeshRenderer_get_updateWhenOffscreen(MonoObject* self)
{
    const SkinnedMeshRenderer* renderer = SkinnedOrRaise(self);
    // The null test must come first: the short circuit keeps a missing renderer from being
    // dereferenced and reads as false.
    return renderer != nullptr && renderer->GetUpdateWhenOffscreen();
}

void SkinnedMeshRenderer_set_updateWhenOffscreen(MonoObject* self, MonoBoolean value)
{
    // MonoBoolean is an integer type, so any value other than 0 counts as true.
    if (SkinnedMeshRenderer* renderer = SkinnedOrRaise(self))
        renderer->SetUpdateWhenOffscreen(value != 0);
}

// Centre and extents, the layout of the managed Bounds.
void SkinnedMeshRenderer_INTERNAL_get_localBounds(MonoObject* self, AABB* value)
{
    // Without a renderer the output is left unwritten, and the caller's struct keeps what it held
    // while the exception is pending.
    if (SkinnedMeshRenderer* renderer = SkinnedOrRaise(self))
        *value = renderer->GetLocalAABB();
}

void SkinnedMeshRenderer_INTERNAL_set_localBounds(MonoObject* self, const AABB* value)
{
    if (SkinnedMeshRenderer* renderer = SkinnedOrRaise(self))
        renderer->SetLocalAABB(*value);
}

void SkinnedMeshRenderer_BakeMesh(MonoObject* self, MonoObject* mesh)
{
    // The renderer is resolved before the mesh, so when both are missing only the first lookup
    // raises and the mesh is not examined.
    SkinnedMeshRenderer* renderer = SkinnedOrRaise(self);
    if (renderer == nullptr)
        return;
    // The script supplies the mesh that receives the result; none is created here. Unlike the
    // sharedMesh setter, a null mesh is an error and raises.
    if (Mesh* target = Bindings::ScriptingObjectToObjectOrRaise<Mesh>(mesh))
        renderer->BakeMesh(*target);
}

float SkinnedMeshRenderer_GetBlendShapeWeight(MonoObject* self, int index)
{
    const SkinnedMeshRenderer* renderer = SkinnedOrRaise(self);
    // The index goes to the renderer unchecked by this function; 0 is returned here only for a
    // missing renderer.
    return renderer != nullptr ? renderer->GetBlendShapeWeight(index) : 0.0f;
}

void SkinnedMeshRenderer_SetBlendShapeWeight(MonoObject* self, int index, float value)
{
    if (SkinnedMeshRenderer* renderer = SkinnedOrRaise(self))
        renderer->SetBlendShapeWeight(index, value);
}

// Each line here pairs with a Register_ call of the same class and method name in the function
// below.
NEXIL_REGISTER_INTERNAL_CALL(SkinnedMeshRenderer, get_bones)
NEXIL_REGISTER_INTERNAL_CALL(SkinnedMeshRenderer, set_bones)
NEXIL_REGISTER_INTERNAL_CALL(SkinnedMeshRenderer, get_rootBone)
NEXIL_REGISTER_INTERNAL_CALL(SkinnedMeshRenderer, set_rootBone)
NEXIL_REGISTER_INTERNAL_CALL(SkinnedMeshRenderer, get_quality)
NEXIL_REGISTER_INTERNAL_CALL(SkinnedMeshRenderer, set_quality)
NEXIL_REGISTER_INTERNAL_CALL(SkinnedMeshRenderer, get_sharedMesh)
NEXIL_REGISTER_INTERNAL_CALL(SkinnedMeshRenderer, set_sharedMesh)
NEXIL_REGISTER_INTERNAL_CALL(SkinnedMeshRenderer, get_updateWhenOffscreen)
NEXIL_REGISTER_INTERNAL_CALL(SkinnedMeshRenderer, set_updateWhenOffscreen)
NEXIL_REGISTER_INTERNAL_CALL(SkinnedMeshRenderer, INTERNAL_get_localBounds)
NEXIL_REGISTER_INTERNAL_CALL(SkinnedMeshRenderer, INTERNAL_set_localBounds)
NEXIL_REGISTER_INTERNAL_CALL(SkinnedMeshRenderer, BakeMesh)
NEXIL_REGISTER_INTERNAL_CALL(SkinnedMeshRenderer, GetBlendShapeWeight)
NEXIL_REGISTER_INTERNAL_CALL(SkinnedMeshRenderer, SetBlendShapeWeight)
} // namespace

// Repeats the macro list above, one call for each entry. A new native needs its line in both
// lists, since one left out here is not registered by this function.
void RegisterSkinnedMeshRendererBindings()
{
    Register_SkinnedMeshRenderer_get_bones();
    Register_SkinnedMeshRenderer_set_bones();
    Register_SkinnedMeshRenderer_get_rootBone();
    Register_SkinnedMeshRenderer_set_rootBone();
    Register_SkinnedMeshRenderer_get_quality();
    Register_SkinnedMeshRenderer_set_quality();
    Register_SkinnedMeshRenderer_get_sharedMesh();
    Register_SkinnedMeshRenderer_set_sharedMesh();
    Register_SkinnedMeshRenderer_get_updateWhenOffscreen();
    Register_SkinnedMeshRenderer_set_updateWhenOffscreen();
    Register_SkinnedMeshRenderer_INTERNAL_get_localBounds();
    Register_SkinnedMeshRenderer_INTERNAL_set_localBounds();
    Register_SkinnedMeshRenderer_BakeMesh();
    Register_SkinnedMeshRenderer_GetBlendShapeWeight();
    Register_SkinnedMeshRenderer_SetBlendShapeWeight();
}
