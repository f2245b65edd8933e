#include "Classes/App/PlayerPhysicsModule.h"

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/MeshRenderer/MeshFilter.h"
#include "Runtime/Particles/LocalBounds.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsClasses.h"
#include "Runtime/Physics/SkinnedCloth.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/foundation/geometry/BoundingVolumes.h"
#include "Runtime/foundation/startup/ModuleRegistry.h"
#include "Runtime/objects/GameObject.h"

#include <optional>
#include <vector>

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

Component* FindSkinnedRenderer(GameObject& gameObject)
{
    return gameObject.QueryComponentDerived(SkinnedMeshRenderer::kClassID);
}

Mesh* SkinnedRendererMesh(Component& renderer)
{
    return static_cast<SkinnedMeshRenderer&>(renderer).GetMesh();
}

Transform* SkinnedRendererRootBone(Component& renderer)
{
    return static_cast<SkinnedMeshRenderer&>(renderer).GetActualRootBone();
}

void SetSkinnedRendererCloth(Component& renderer, Component* cloth)
{
    static_cast<SkinnedMeshRenderer&>(renderer).SetCloth(cloth);
}

// The cloth pass of the skinned meshes: skinned into their cloth copies and
// handed to their cloths before the cloth step, into their buffers after it.
void SkinClothMeshes(std::vector<Component*>& renderers)
{
    std::vector<SkinnedMeshRenderer*> skinned;
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(false, &skinned);
    renderers.assign(skinned.begin(), skinned.end());
}

void FinishClothSkinning(const std::vector<Component*>& renderers)
{
    std::vector<SkinnedMeshRenderer*> skinned;
    skinned.reserve(renderers.size());
    for (Component* renderer : renderers)
        skinned.push_back(static_cast<SkinnedMeshRenderer*>(renderer));
    SkinnedMeshRenderer::CopyClothVerticesToVertexBuffers(skinned);
}

int MeshFilterMesh(GameObject& gameObject)
{
    const auto* filter = static_cast<MeshFilter*>(gameObject.QueryComponentDerived(MeshFilter::kClassID));
    return filter != nullptr ? filter->GetSharedMesh().GetInstanceID() : 0;
}
// The colliders' and cloths' links to the renderers, made by InstallPhysicsModule.
struct PhysicsLinks
{
    std::optional<ColliderMeshLink> colliders;
    std::optional<SkinnedClothLink> cloths;
    std::optional<Collider2DLink> colliders2D;
};
// Main thread only.
PhysicsLinks s_PhysicsLinks;
} // namespace

void InstallPhysicsModule()
{
    GetModuleRegistry().GetRegistrars().registerPhysicsModule = &RegisterPhysicsModule;
    ColliderMeshHooks hooks;
    hooks.localMeshBounds = &LocalMeshBounds;
    hooks.meshFilterMesh = &MeshFilterMesh;
    s_PhysicsLinks.colliders.emplace(hooks);
    SkinnedClothHooks clothHooks;
    clothHooks.findRenderer = &FindSkinnedRenderer;
    clothHooks.rendererMesh = &SkinnedRendererMesh;
    clothHooks.rootBone = &SkinnedRendererRootBone;
    clothHooks.setCloth = &SetSkinnedRendererCloth;
    clothHooks.skinClothMeshes = &SkinClothMeshes;
    clothHooks.finishClothSkinning = &FinishClothSkinning;
    s_PhysicsLinks.cloths.emplace(clothHooks);

    GetModuleRegistry().GetRegistrars().registerPhysics2DModule = &RegisterPhysics2DModule;
    Collider2DHooks hooks2D;
    hooks2D.localBounds = &LocalMeshBounds;
    s_PhysicsLinks.colliders2D.emplace(hooks2D);
}

void UninstallPhysicsModule()
{
    GetModuleRegistry().GetRegistrars().registerPhysicsModule = nullptr;
    s_PhysicsLinks.cloths.reset();
    s_PhysicsLinks.colliders.reset();
    GetModuleRegistry().GetRegistrars().registerPhysics2DModule = nullptr;
    s_PhysicsLinks.colliders2D.reset();
}
