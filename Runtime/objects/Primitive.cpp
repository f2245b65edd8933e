/*
 * Builds a ready-made shape as a game object, driven by one table row per shape. CreatePrimitive
 * creates the object with its components, then assigns the mesh, adjusts the collider and assigns
 * the material, in that order. The helpers look their component up again and skip their step when
 * it or the needed service is absent, so a partial set-up still yields an object.
 */
#include "Runtime/objects/Primitive.h"

#include "Runtime/foundation/meshphysics/IPhysics.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/EngineClassIDs.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/PrimitiveServices.h"

#include <cstddef>
#include <iterator>

namespace
{
constexpr float kPrimitiveCapsuleHeight = 2.0f;
constexpr int kDefaultMaterialSlot = 0;

// What a row's collider needs after creation: nothing, a fixed capsule height, or a reset to its
// defaults.
enum class ColliderStep
{
    kNone,
    kSetCapsuleHeight,
    kReset,
};

struct PrimitiveRow
{
    const char* name;
    const char* collider;
    const char* meshFileName;
    ColliderStep colliderStep;
};

// Indexed by PrimitiveType. The cylinder carries a capsule collider.
const PrimitiveRow kPrimitiveRows[] = {
    {"Sphere", "SphereCollider", "New-Sphere.fbx", ColliderStep::kNone},
    {"Capsule", "CapsuleCollider", "New-Capsule.fbx", ColliderStep::kSetCapsuleHeight},
    {"Cylinder", "CapsuleCollider", "New-Cylinder.fbx", ColliderStep::kSetCapsuleHeight},
    {"Cube", "BoxCollider", "Cube.fbx", ColliderStep::kReset},
    {"Plane", "MeshCollider", "New-Plane.fbx", ColliderStep::kReset},
    {"Quad", "MeshCollider", "Quad.fbx", ColliderStep::kReset},
};

int32_t InstanceIDOrZero(const Object* object)
{
    return object != nullptr ? object->GetInstanceID() : 0;
}

void GiveBuiltinMesh(GameObject& gameObject, const char* meshFileName)
{
    const PrimitiveServices& services = PrimitiveLink::Current();
    Component* meshFilter = gameObject.QueryComponentDerived(kMeshFilterClassID);
    if (meshFilter == nullptr || services.setSharedMesh == nullptr)
        return;
    Object* mesh =
        services.getBuiltinResource != nullptr ? services.getBuiltinResource(kMeshClassID, meshFileName) : nullptr;
    // A mesh that cannot be found is stored as 0, the empty reference, rather than skipping the
    // call.
    services.setSharedMesh(*meshFilter, InstanceIDOrZero(mesh));
}

void ApplyColliderStep(GameObject& gameObject, ColliderStep step)
{
    switch (step)
    {
    case ColliderStep::kNone:
        break;
    case ColliderStep::kSetCapsuleHeight:
        // Without a physics module the capsule keeps the height it was created with.
        if (Component* capsule = gameObject.QueryComponentDerived(kCapsuleColliderClassID))
            if (IPhysics* physics = GetIPhysics())
                physics->SetCapsuleHeight(*capsule, kPrimitiveCapsuleHeight);
        break;
    // The lookup uses the general collider class, so this one case serves both the BoxCollider and
    // the MeshCollider rows.
    case ColliderStep::kReset:
        // After the mesh is in place, so a mesh collider fits itself to it.
        if (Component* collider = gameObject.QueryComponentDerived(kColliderClassID))
            ResetObjectToDefaults(*collider);
        break;
    }
}

void GiveDefaultMaterial(GameObject& gameObject)
{
    const PrimitiveServices& services = PrimitiveLink::Current();
    Component* renderer = gameObject.QueryComponentDerived(kRendererClassID);
    if (renderer == nullptr || services.setMaterial == nullptr)
        return;
    Object* material = services.getDefaultDiffuseMaterial != nullptr ? services.getDefaultDiffuseMaterial() : nullptr;
    // As with the mesh, a missing material is written to slot 0 as the empty reference.
    services.setMaterial(*renderer, InstanceIDOrZero(material), kDefaultMaterialSlot);
}
} // namespace

GameObject* CreatePrimitive(int type)
{
    // The sign is tested before the cast, which would turn -1 into a huge value. Six rows mean 0
    // to 5 pass, and 6 returns null.
    if (type < 0 || size_t(type) >= std::size(kPrimitiveRows))
        return nullptr;
    const PrimitiveRow& row = kPrimitiveRows[type];
    // The Transform arrives first, as the mesh filter's requirement.
    const char* const components[] = {"MeshFilter", row.collider, "MeshRenderer", nullptr};
    // The null entry ends the component list. Type 2, for example, gives an object named
    // "Cylinder" with a CapsuleCollider, which then receives New-Cylinder.fbx and a capsule height
    // of 2.
    GameObject* gameObject = CreateGameObject(row.name, components);
    if (gameObject == nullptr)
        return nullptr;
    GiveBuiltinMesh(*gameObject, row.meshFileName);
    ApplyColliderStep(*gameObject, row.colliderStep);
    GiveDefaultMaterial(*gameObject);
    return gameObject;
}
