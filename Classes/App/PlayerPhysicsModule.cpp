#include "Classes/App/PlayerPhysicsModule.h"

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/MeshRenderer/MeshFilter.h"
#include "Runtime/Particles/LocalBounds.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsClasses.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/foundation/geometry/BoundingVolumes.h"
#include "Runtime/foundation/startup/ModuleRegistry.h"
#include "Runtime/objects/GameObject.h"

namespace
{
// The box of what the game object shows (a skinned renderer's bounds come
// into the object's space through its own placement).
bool LocalMeshBounds(GameObject& gameObject, Vector3f& centre, Vector3f& extents)
{
    AABB box;
    const bool found = CalculateLocalAABB(gameObject, box);
    centre = box.m_Center;
    extents = box.m_Extent;
    return found;
}

int MeshFilterMesh(GameObject& gameObject)
{
    const auto* filter = static_cast<MeshFilter*>(gameObject.QueryComponentDerived(MeshFilter::kClassID));
    return filter != nullptr ? filter->GetSharedMesh().GetInstanceID() : 0;
}
} // namespace

void InstallPhysicsModule()
{
    GetModuleRegistry().GetRegistrars().registerPhysicsModule = &RegisterPhysicsModule;
    ColliderMeshHooks hooks;
    hooks.localMeshBounds = &LocalMeshBounds;
    hooks.meshFilterMesh = &MeshFilterMesh;
    SetColliderMeshHooks(hooks);

    GetModuleRegistry().GetRegistrars().registerPhysics2DModule = &RegisterPhysics2DModule;
    Collider2DHooks hooks2D;
    hooks2D.localBounds = &LocalMeshBounds;
    SetCollider2DHooks(hooks2D);
}

void UninstallPhysicsModule()
{
    GetModuleRegistry().GetRegistrars().registerPhysicsModule = nullptr;
    SetColliderMeshHooks(ColliderMeshHooks());
    GetModuleRegistry().GetRegistrars().registerPhysics2DModule = nullptr;
    SetCollider2DHooks(Collider2DHooks());
}
