// Natives of NexilEngine.MeshFilter: the mesh a filter shares with others and
// the filter's own copy of it.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/ScriptingObjectConversion.h"

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/MeshRenderer/MeshFilter.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/objects/GameObject.h"

namespace
{
MeshFilter* FilterOrRaise(MonoObject* self)
{
    return Bindings::ScriptingObjectToObjectOrRaise<MeshFilter>(self);
}

// Copies the shared mesh on first use, so that changing it leaves the other users alone.
MonoObject* MeshFilter_get_mesh(MonoObject* self)
{
    MeshFilter* filter = FilterOrRaise(self);
    return filter != nullptr ? GetScriptingWrapper(filter->GetInstantiatedMesh()) : nullptr;
}

void MeshFilter_set_mesh(MonoObject* self, MonoObject* mesh)
{
    if (MeshFilter* filter = FilterOrRaise(self))
        filter->SetInstantiatedMesh(Bindings::ScriptingObjectToObject<Mesh>(mesh));
}

// Loaded on demand; null when unset or gone.
MonoObject* MeshFilter_get_sharedMesh(MonoObject* self)
{
    MeshFilter* filter = FilterOrRaise(self);
    return filter != nullptr ? GetScriptingWrapper(static_cast<Mesh*>(filter->GetSharedMesh())) : nullptr;
}

// By instance ID, so that a wrapper whose mesh is not loaded yet still names it;
// the mesh renderer beside the filter gets the same mesh.
void MeshFilter_set_sharedMesh(MonoObject* self, MonoObject* mesh)
{
    if (MeshFilter* filter = FilterOrRaise(self))
        filter->SetSharedMesh(PPtr<Mesh>(GetInstanceIDFromScriptingWrapper(mesh)));
}

NEXIL_REGISTER_INTERNAL_CALL(MeshFilter, get_mesh)
NEXIL_REGISTER_INTERNAL_CALL(MeshFilter, set_mesh)
NEXIL_REGISTER_INTERNAL_CALL(MeshFilter, get_sharedMesh)
NEXIL_REGISTER_INTERNAL_CALL(MeshFilter, set_sharedMesh)
} // namespace

void RegisterMeshFilterBindings()
{
    Register_MeshFilter_get_mesh();
    Register_MeshFilter_set_mesh();
    Register_MeshFilter_get_sharedMesh();
    Register_MeshFilter_set_sharedMesh();
}
