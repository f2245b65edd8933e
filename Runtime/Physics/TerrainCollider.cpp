/*
 * Ties three things to one terrain asset: the height-field shape, the listing in the asset's
 * heightmap and the tree actors. Create clears the old set before building the new one, and
 * Cleanup takes all three down. The heightmap calls back through the listing to have the shape
 * made again or released, and the terrain message leads to Cleanup when the asset goes. The listed
 * asset is remembered apart from m_TerrainData, because that can be set to another asset in
 * between.
 */
#include "Runtime/Physics/TerrainCollider.h"

#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kMinimumTreeDimension = 0.00001f;
constexpr uint32_t kTerrainHoleMaterial = 1;
constexpr uint32_t kHeightFieldMeshFlags = 1;

bool IsFinitePoint(const Vector3f& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The cast holds because the callback is registered for this class's ID; the integer parameter
// carries the change flags.
void OnTerrainChangedMessage(Object* receiver, int, MessageData& data)
{
    static_cast<TerrainCollider*>(receiver)->OnTerrainChanged(int(data.data));
}
} // namespace

TerrainCollider::TerrainCollider(MemoryLabel label, ObjectCreationMode mode) : Collider(label, mode) {}

// The tree actors are known only to this class's list, and the heightmap would otherwise keep a
// pointer to a destroyed collider.
TerrainCollider::~TerrainCollider()
{
    ReleaseTreeActors();
    Unlink();
}

void TerrainCollider::InitializeClass()
{
    MessageHandler::RegisterMessageCallback(kClassID, kOnTerrainChanged, &OnTerrainChangedMessage,
                                            MessageIdentifier::kIntParameter);
}

void TerrainCollider::Create(Rigidbody* ignoreRigidbody)
{
    // This also frees the old trees and the old listing, so a repeated Create doubles neither.
    Cleanup();
    TerrainData* terrain = m_TerrainData;
    ITerrainManager* manager = GetITerrainManager();
    if (terrain == nullptr || manager == nullptr)
        return;
    Heightmap& heightmap = terrain->GetHeightmap();
    void* heightField = manager->GetPhysicsHeightField(heightmap);
    if (heightField == nullptr)
        return;
    KitShapeDesc desc = DefaultShapeDesc(kKitShapeHeightField);
    desc.heightField = static_cast<KitHeightField*>(heightField);
    // Turns height samples into units: a sample equal to the divisor stands m_Scale.y high.
    desc.heightScale = heightmap.m_Scale.y / Heightmap::kHeightDivisor;
    desc.rowScale = heightmap.m_Scale.x;
    desc.columnScale = heightmap.m_Scale.z;
    // Only the part of the index above its low 7 bits goes here: 300 is 2 * 128 + 44, so 2 is
    // passed.
    desc.materialIndexHighBits = uint16_t(uint32_t(manager->GetPhysicsMaterialIndex(heightmap)) >> 7);
    desc.holeMaterial = kTerrainHoleMaterial;
    desc.meshFlags = kHeightFieldMeshFlags;
    const Vector3f size = manager->GetTerrainSize(heightmap);
    m_InverseSize = Vector3f(1.0f / size.x, 1.0f / size.y, 1.0f / size.z);
    FinalizeCreate(desc, true, ignoreRigidbody);
    // Listed only once a shape exists; the remembered asset is the one Unlink goes back to.
    if (m_Shape != nullptr)
    {
        heightmap.AddCollider(*this);
        m_LinkedTerrain = m_TerrainData;
    }
    if (m_CreateTreeColliders && IsGameRunning())
        CreateTreeColliders();
}

void TerrainCollider::Cleanup()
{
    Collider::Cleanup();
    ReleaseTreeActors();
    Unlink();
}

void TerrainCollider::ReleaseTreeActors()
{
    // Each tree has an actor of its own, reached through its shape. The scene comes from the
    // actor, so this does not depend on the manager's current one.
    for (KitShape* shape : m_TreeShapes)
        shape->GetActor().GetScene().ReleaseActor(&shape->GetActor());
    m_TreeShapes.clear();
}

void TerrainCollider::Unlink()
{
    // Only an asset still in memory lists the collider: nothing is loaded to unlist it.
    if (auto* linked = static_cast<TerrainData*>(Object::FindLoadedObject(m_LinkedTerrain.GetInstanceID())))
        linked->GetHeightmap().RemoveCollider(*this);
    // Forgotten once unlisted, so that a second call has no asset to go back to.
    m_LinkedTerrain = PPtr<TerrainData>();
}

void TerrainCollider::UpdatePose()
{
    GameObject* gameObject = GetGameObject();
    if (m_Shape == nullptr || gameObject == nullptr || gameObject->GetTransform() == nullptr)
        return;
    const Vector3f position = gameObject->GetTransform()->GetPosition();
    // A position with NaN or infinity leaves the shape where it was.
    if (IsFinitePoint(position))
        m_Shape->SetGlobalPose(position, Quaternionf::identity());
}

void TerrainCollider::TransformChanged(int flags)
{
    Collider::TransformChanged(flags);
    if (m_Shape != nullptr)
        UpdatePose();
}

void TerrainCollider::OnTerrainChanged(int flags)
{
    // Other flags are ignored here; a rebuilt height field comes in through RecreateForHeightmap.
    if (flags == TerrainData::kWillBeDestroyed)
        Cleanup();
}

void TerrainCollider::RecreateForHeightmap()
{
    RecreateIfActive(nullptr);
}

void TerrainCollider::CreateTreeColliders()
{
    TerrainData* terrain = m_TerrainData;
    KitScene* scene = PhysicsManager::GetScene();
    GameObject* gameObject = GetGameObject();
    ITerrainManager* manager = GetITerrainManager();
    if (terrain == nullptr || scene == nullptr || gameObject == nullptr || manager == nullptr ||
        gameObject->GetTransform() == nullptr)
        return;
    const TreeStore& trees = terrain->GetTreeDatabase();
    // One description serves all trees; the loop changes only its dimensions and group. The user
    // data names this collider, not the prefab's capsule.
    KitShapeDesc capsule = DefaultShapeDesc(kKitShapeCapsule);
    capsule.dimensions = Vector3f(1.0f, 1.0f, 0.0f);
    capsule.materialIndex = GetMaterialIndex();
    capsule.userData = this;
    const int actorGroup = StaticActorGroup(gameObject->GetSupportedMessages());
    const Vector3f origin = gameObject->GetTransform()->GetPosition();
    const Vector3f size = manager->GetTerrainSize(terrain->GetHeightmap());
    for (const TreeInstance& tree : trees.m_TreeInstances)
    {
        // A tree whose index has no prototype is passed over, as is one whose prefab lacks a
        // capsule; neither counts as a failure.
        if (tree.index < 0 || size_t(tree.index) >= trees.m_TreePrototypes.size())
            continue;
        GameObject* prefab = trees.m_TreePrototypes[size_t(tree.index)].prefab;
        auto* prefabCapsule = prefab != nullptr ? static_cast<CapsuleCollider*>(
                                                      prefab->QueryComponentDerived(CapsuleCollider::kClassID))
                                                : nullptr;
        if (prefabCapsule == nullptr)
            continue;
        const float width = std::fabs(tree.widthScale) * prefabCapsule->GetRadius();
        const Vector3f& centre = prefabCapsule->GetCenter();
        capsule.dimensions.x = std::max(kMinimumTreeDimension, width);
        // The kit takes the length between the caps, so both radii come off: height 4 scaled by
        // 1.5 with radius 0.5 gives 6 - 1 = 5. When the caps use up the height, the outer floor
        // keeps the result positive.
        capsule.dimensions.y = std::max(
            kMinimumTreeDimension,
            std::max(kMinimumTreeDimension, std::fabs(prefabCapsule->GetHeight() * tree.heightScale)) - 2.0f * width);
        capsule.group = int(prefab->GetLayer());
        KitActorDesc actorDesc;
        // Tree positions are fractions of the terrain's size. With origin 10, position 0.25, size
        // 200, centre 1 and width scale 2, x is 10 + 50 + 2 = 62.
        actorDesc.position = Vector3f(origin.x + tree.position.x * size.x + centre.x * tree.widthScale,
                                      origin.y + tree.position.y * size.y + centre.y * tree.heightScale,
                                      origin.z + tree.position.z * size.z + centre.z * tree.widthScale);
        KitActor* actor = IsFinitePoint(actorDesc.position) ? scene->CreateActor(actorDesc) : nullptr;
        KitShape* shape = actor != nullptr ? actor->CreateShape(capsule) : nullptr;
        if (shape == nullptr)
        {
            // This actor is not in m_TreeShapes yet, so ReleaseTreeActors would miss it. One
            // failure, a non-finite position included, drops the trees already made as well.
            if (actor != nullptr)
                scene->ReleaseActor(actor);
            ErrorString(kTreeCollidersFailed);
            ReleaseTreeActors();
            return;
        }
        actor->SetGroup(actorGroup);
        m_TreeShapes.push_back(shape);
    }
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(TerrainCollider)
