/*
 * Draws the registered terrains for one camera at a time. Each TerrainEntry keeps a set of patch,
 * tree and detail renderers per camera, made on demand and dropped when the terrain moves, its
 * asset goes or the set falls out of use. CullTerrainsForCamera works in a fixed order: refresh
 * the sets and choose patch levels, link neighbours, reconcile levels across borders, emit patches
 * and details, then trees. The manager also answers height and collider queries from the
 * heightmap. Its lists hold plain pointers to entries it does not own.
 */
#include "Runtime/Terrain/TerrainManager.h"

#include "Runtime/Player/TimeManager.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/LightManager.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"

#include <algorithm>

namespace
{
// An age of exactly 100 frames is still kept; 101 is dropped.
constexpr uint32_t kUnusedFrames = 100;

// Without a time manager the frame is 0, so sets stamped that way do not age.
uint32_t CurrentFrame()
{
    const TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? uint32_t(time->GetFrameCount()) : 0u;
}

bool DrawsHeightmap(const TerrainEntry& entry)
{
    return (entry.drawFlags & 1u) != 0;
}

// Needs bit 1, the switch shared with details and a distance above 0.001: drawFlags 7 with
// treeDistance 0 draws no trees.
bool DrawsTrees(const TerrainEntry& entry)
{
    return (entry.drawFlags & 2u) != 0 && entry.drawTreesAndDetails && entry.treeDistance > 0.001f;
}

bool DrawsDetails(const TerrainEntry& entry)
{
    return (entry.drawFlags & 4u) != 0 && entry.drawTreesAndDetails && entry.detailObjectDistance > 0.001f;
}

int LayerOf(const TerrainEntry& entry)
{
    return entry.gameObject != nullptr ? int(entry.gameObject->GetLayer()) : 0;
}

constexpr int kDirectionalLightType = 1;
} // namespace

Vector3f TerrainEntry::GetPosition() const
{
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    return transform != nullptr ? transform->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
}

// A terrain without a game object counts as layer 0. The range test comes first because shifting a
// 32-bit value by 32 or more is undefined.
bool TerrainEntry::IsSeenBy(const Camera& camera) const
{
    const uint32_t layer = gameObject != nullptr ? gameObject->GetLayer() : 0u;
    return layer < 32 && (camera.GetCullingMask() & (1u << layer)) != 0;
}

// The result points into cameraRenderers, so it holds only until that vector next changes. The
// renderers themselves sit behind unique_ptr and keep their addresses when the vector moves its
// elements.
TerrainCameraRenderers* TerrainEntry::GetCameraRenderers(Camera& camera)
{
    if (!IsSeenBy(camera))
        return nullptr;
    const uint32_t frame = CurrentFrame();
    for (TerrainCameraRenderers& set : cameraRenderers)
    {
        if (set.camera != &camera)
            continue;
        // The asset is resolved again on each request; only a set whose data still resolves gets a
        // fresh stamp.
        if (set.terrainRenderer->GetTerrainData() != nullptr)
        {
            set.lastUsedFrame = frame;
            return &set;
        }
        // The asset the sets were made for is gone.
        ClearCameraRenderers();
        // The clear has destroyed the elements being walked, so the loop must end here.
        break;
    }
    // Nothing is stored on failure, so a later request tries again.
    if (static_cast<TerrainData*>(terrainData) == nullptr)
        return nullptr;
    TerrainCameraRenderers set;
    set.camera = &camera;
    set.terrainRenderer = std::make_unique<TerrainPatchRenderer>(terrainData, GetPosition(), lightmapIndex);
    set.treeRenderer = std::make_unique<TreeInstanceRenderer>(static_cast<TerrainData*>(terrainData)->GetTreeDatabase(),
                                                              GetPosition(), lightmapIndex);
    set.detailRenderer = std::make_unique<DetailPatchRenderer>(terrainData, GetPosition(), lightmapIndex);
    set.lastUsedFrame = frame;
    cameraRenderers.push_back(std::move(set));
    return &cameraRenderers.back();
}

// Leaves lastUsedFrame alone, so being looked up as a neighbour does not keep a set alive.
TerrainPatchRenderer* TerrainEntry::GetTerrainPatchRendererForCamera(const Camera& camera)
{
    if (!IsSeenBy(camera))
        return nullptr;
    for (TerrainCameraRenderers& set : cameraRenderers)
        if (set.camera == &camera)
            return set.terrainRenderer.get();
    return nullptr;
}

void TerrainEntry::CollectUnusedCameraRenderers()
{
    // In 32-bit arithmetic a set last used at frame 4294967294 has age 5 at frame 3.
    const uint32_t frame = CurrentFrame();
    // Unsigned, so the frame counter's wrap keeps the age right.
    std::erase_if(cameraRenderers, [frame](const TerrainCameraRenderers& set)
                  { return set.camera == nullptr || frame - set.lastUsedFrame > kUnusedFrames; });
}

// The flags are cleared only after every camera's set has seen them. With changedFlags 3 the trees
// are rebuilt once, and the details and patches are reloaded as well.
void TerrainEntry::ApplyChangedFlags()
{
    for (TerrainCameraRenderers& set : cameraRenderers)
    {
        if ((changedFlags & kChangedDelayedHeightmapUpdate) != 0)
            set.terrainRenderer->ReloadPrecomputedError();
        if ((changedFlags & (kChangedHeightmap | kChangedTreeInstances)) != 0)
            set.treeRenderer->RebuildTrees();
        if ((changedFlags & kChangedHeightmap) != 0)
        {
            set.detailRenderer->ReloadAllDetails();
            set.terrainRenderer->ReloadAll();
        }
    }
    changedFlags = 0;
}

// Swapping with an empty temporary destroys the sets at the end of the statement and also gives up
// the vector's storage, which clear() would keep.
void TerrainEntry::ClearCameraRenderers()
{
    std::vector<TerrainCameraRenderers>().swap(cameraRenderers);
}

// The entry keeps the index too, so sets made later start with it.
void TerrainEntry::SetLightmapIndex(int index)
{
    lightmapIndex = index;
    for (TerrainCameraRenderers& set : cameraRenderers)
    {
        set.terrainRenderer->SetLightmapIndex(index);
        set.treeRenderer->SetLightmapIndex(index);
        set.detailRenderer->SetLightmapIndex(index);
    }
}

void* TerrainManager::GetPhysicsHeightField(Heightmap& heightmap)
{
    return heightmap.GetHeightField();
}

int TerrainManager::GetPhysicsMaterialIndex(const Heightmap& heightmap)
{
    return heightmap.GetMaterialIndex();
}

Vector3f TerrainManager::GetTerrainSize(const Heightmap& heightmap)
{
    return heightmap.GetSize();
}

// Turns the point into fractions from 0 to 1 along both sides of the terrain. The height is
// written only on success.
bool TerrainManager::SampleHeight(const Object* object, const Vector3f& terrainPosition, const Vector3f& worldPosition,
                                  float& height) const
{
    if (object == nullptr || !Object::IsDerivedFromClassID(object->GetCachedClassID(), TerrainData::kClassID))
        return false;
    const Heightmap& heightmap = static_cast<const TerrainData*>(object)->GetHeightmap();
    // The last sample lies width - 1 steps from the first: 513 samples 2 units apart span 1024, so
    // a point 256 units past the terrain's x gives u = 0.25.
    const float u = (worldPosition.x - terrainPosition.x) / (heightmap.m_Scale.x * (float(heightmap.m_Width) - 1.0f));
    // Written as a negated range so that NaN fails too, for example 0 / 0 from a heightmap one
    // sample wide.
    if (!(u >= 0.0f && u <= 1.0f))
        return false;
    const float v = (worldPosition.z - terrainPosition.z) / (heightmap.m_Scale.z * (float(heightmap.m_Height) - 1.0f));
    if (!(v >= 0.0f && v <= 1.0f))
        return false;
    height = terrainPosition.y + heightmap.GetInterpolatedHeight(u, v);
    return true;
}

void TerrainManager::SetLightmapIndexForAll(int index)
{
    for (TerrainEntry* entry : m_ActiveTerrains)
        entry->SetLightmapIndex(index);
}

void TerrainManager::RegisterTerrain(TerrainEntry& entry)
{
    if (std::find(m_ActiveTerrains.begin(), m_ActiveTerrains.end(), &entry) == m_ActiveTerrains.end())
        m_ActiveTerrains.push_back(&entry);
    m_ActiveTerrain = &entry;
}

void TerrainManager::UnregisterTerrain(TerrainEntry& entry)
{
    m_ActiveTerrains.remove(&entry);
    if (m_ActiveTerrain == &entry)
        m_ActiveTerrain = nullptr;
}

void TerrainManager::CullTerrainsForCamera(Camera& camera, uint32_t cullingMask)
{
    // Refilled for each camera, so the later phases walk only the terrains whose layer passed the
    // mask.
    m_CulledTerrains.clear();
    for (TerrainEntry* entry : m_ActiveTerrains)
    {
        const uint32_t layer = entry->gameObject != nullptr ? entry->gameObject->GetLayer() : 0u;
        if (layer >= 32 || (cullingMask & (1u << layer)) == 0)
            continue;
        m_CulledTerrains.push_back(entry);
        // The renderers hold the position they were made at.
        const Vector3f position = entry->GetPosition();
        // The comparison is exact: a move of any size discards the sets of every camera, not just
        // this one.
        if (position.x != entry->cachedPosition.x || position.y != entry->cachedPosition.y ||
            position.z != entry->cachedPosition.z)
        {
            entry->cachedPosition = position;
            entry->ClearCameraRenderers();
        }
        // Stale sets go first so that ApplyChangedFlags does not reload renderers about to be
        // dropped. The camera's set is fetched last, so a new one is not built and then reloaded
        // at once.
        entry->CollectUnusedCameraRenderers();
        entry->ApplyChangedFlags();
        TerrainCameraRenderers* set = entry->GetCameraRenderers(camera);
        if (set == nullptr || !DrawsHeightmap(*entry))
            continue;
        // Tests for equality, not for bit 0: drawFlags 1 gets the huge distance, while 5
        // (heightmap and details) keeps the entry's own.
        const float basemapDistance = entry->drawFlags == 1u ? kHeightmapOnlyBasemapDistance : entry->basemapDistance;
        set->terrainRenderer->SelectLevelOfDetail(camera, entry->heightmapMaximumLOD, entry->heightmapPixelError,
                                                  basemapDistance);
    }

    // Each phase over every culled terrain before the next, so the fix-up sees
    // the choice of every adjoining terrain for this camera.
    const auto rendererOf = [&camera](TerrainEntry* entry) -> TerrainPatchRenderer*
    { return entry != nullptr ? entry->GetTerrainPatchRendererForCamera(camera) : nullptr; };
    // Links are renewed for each camera because a neighbour's renderer belongs to that camera's
    // set. A neighbour that is absent, hidden from the camera or without a set is passed as null.
    for (TerrainEntry* entry : m_CulledTerrains)
    {
        TerrainPatchRenderer* renderer = rendererOf(entry);
        if (renderer != nullptr && DrawsHeightmap(*entry))
            renderer->SetNeighbours(rendererOf(entry->leftNeighbour), rendererOf(entry->topNeighbour),
                                    rendererOf(entry->rightNeighbour), rendererOf(entry->bottomNeighbour));
    }
    for (TerrainEntry* entry : m_CulledTerrains)
    {
        TerrainPatchRenderer* renderer = rendererOf(entry);
        if (renderer != nullptr && DrawsHeightmap(*entry))
            renderer->EnforceNeighbourLevels();
    }
    for (TerrainEntry* entry : m_CulledTerrains)
    {
        TerrainCameraRenderers* set = entry->GetCameraRenderers(camera);
        if (set == nullptr)
            continue;
        const int layer = LayerOf(*entry);
        if (DrawsHeightmap(*entry))
        {
            // The base map is brought up to date before Render fetches the base material.
            if (TerrainData* data = set->terrainRenderer->GetTerrainData())
                data->GetSplatDatabase().RecalculateBasemapIfDirty();
            const MaterialRef& material = entry->materialTemplate;
            // A template that does not resolve becomes instance ID 0, the null reference, rather
            // than an ID that leads nowhere.
            const PPtr<Material> templateMaterial(material.Resolve() != nullptr ? material.instanceID : 0);
            set->terrainRenderer->Render(&camera, layer, entry->castShadows, templateMaterial);
        }
        if (DrawsDetails(*entry))
            set->detailRenderer->Render(camera, entry->detailObjectDistance, layer, entry->detailObjectDensity,
                                        entry->detailRenderFlag);
    }
    // The trees after every terrain's patches, each with the directional
    // lights that reach its layer.
    std::vector<Light*> lights;
    for (TerrainEntry* entry : m_CulledTerrains)
    {
        TerrainCameraRenderers* set = DrawsTrees(*entry) ? entry->GetCameraRenderers(camera) : nullptr;
        if (set == nullptr)
            continue;
        const int layer = LayerOf(*entry);
        // One vector serves all the terrains, so it is emptied each time; without a light manager
        // the trees get an empty list.
        lights.clear();
        if (const LightManager* manager = GetLightManagerPtr())
            manager->FindLightsOfType(lights, kDirectionalLightType, layer);
        set->treeRenderer->RenderTrees(camera, lights, entry->treeBillboardDistance, entry->treeDistance,
                                       entry->treeCrossFadeLength, entry->treeMaximumFullLODCount, layer);
    }
}

// Walks the active list rather than the culled one and leaves the layer test to
// GetCameraRenderers, which can also make a set here.
void TerrainManager::CollectNearTreeRenderers(Camera& camera, dynamic_array<SceneNode>& nodes,
                                              dynamic_array<AABB>& bounds)
{
    for (TerrainEntry* entry : m_ActiveTerrains)
    {
        if (!DrawsTrees(*entry))
            continue;
        if (TerrainCameraRenderers* set = entry->GetCameraRenderers(camera))
            set->treeRenderer->CollectNearTreeRenderers(nodes, bounds);
    }
}

// Reaches the sets of every camera. The sets and their patch trees survive, with the patches
// flagged for refilling.
void TerrainManager::ReleaseTerrainBuffers()
{
    for (TerrainEntry* entry : m_ActiveTerrains)
        for (TerrainCameraRenderers& set : entry->cameraRenderers)
            set.terrainRenderer->UnloadVertexBuffers();
}
