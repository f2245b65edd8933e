#include "Runtime/Rendering/RendererScene.h"

#include "Runtime/Rendering/BaseRenderer.h"
#include "Runtime/Rendering/IntermediateRenderer.h"
#include "Runtime/Rendering/Occlusion/OcclusionData.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Rendering/ScenePlacementBounds.h"
#include "Runtime/Rendering/SceneSettings.h"
#include "Runtime/foundation/geometry/BoundingVolumes.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/LayerMessagesActiveChanges.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/StructureChangeCount.h"
#include "Runtime/objects/Transform.h"

#include <algorithm>

RendererScene::RendererScene() = default;

RendererScene::~RendererScene()
{
    ClearIntermediateRenderers();
    m_OcclusionQuery.reset();
    m_OcclusionData = nullptr;
}

SceneHandle RendererScene::AddRenderer(BaseRenderer& renderer)
{
    if (IsLocked())
        return kInvalidSceneHandle;
    AABB bounds;
    renderer.GetWorldAABB(bounds);
    return AddNode(&renderer, renderer.GetLayer(), bounds);
}

SceneHandle RendererScene::AddNode(BaseRenderer* renderer, int layer, const AABB& bounds)
{
    SceneNode node;
    node.renderer = renderer;
    node.layer = layer;
    m_Nodes.push_back(node);
    m_Bounds.push_back(bounds);
    m_Visibility.push_back(0);
    m_BoundsDirty.push_back(0);
    m_PlacementFlags.push_back(0);
    m_Placements.push_back(ScenePlacement());
    m_QueuedBits.Fit(m_Nodes.size());
    m_MovedBits.Fit(m_Nodes.size());
    return SceneHandle(m_Nodes.size() - 1);
}

void RendererScene::MoveNode(size_t from, size_t to)
{
    m_Nodes[to] = m_Nodes[from];
    m_Bounds[to] = m_Bounds[from];
    m_Visibility[to] = m_Visibility[from];
    m_BoundsDirty[to] = m_BoundsDirty[from];
    // The old handle's dirty entry is dropped by UpdateDirtyBounds once it is
    // past the end; the node is listed again under its new handle.
    if (m_BoundsDirty[to] != 0)
        m_DirtyList.push_back(SceneHandle(to));
    // Likewise the queue mark and the record, which stands under the new
    // handle as it did under the old.
    m_PlacementFlags[to] = m_PlacementFlags[from];
    m_Placements[to] = m_Placements[from];
    m_QueuedBits.Move(from, to);
    m_MovedBits.Move(from, to);
    if (m_Nodes[to].renderer != nullptr)
        m_Nodes[to].renderer->SetSceneHandle(SceneHandle(to));
}

BaseRenderer* RendererScene::RemoveRenderer(SceneHandle handle)
{
    if (handle < 0 || size_t(handle) >= m_Nodes.size())
    {
        ErrorString("Invalid SceneHandle");
        return nullptr;
    }
    const size_t index = size_t(handle);
    SceneNode& node = m_Nodes[index];
    // Deferred as well while earlier removals wait: moving the last node
    // now could move a waiting one, whose handle on the list would then name
    // another node (and whose renderer may be gone).
    if (IsLocked() || !m_PendingRemovals.empty())
    {
        if (!node.pendingRemoval)
        {
            m_PendingRemovals.push_back(handle);
            node.pendingRemoval = true;
        }
        // The renderer leaves now, whatever waits of the node: the queue
        // pass must not reach it through the node.
        ForgetPlacement(index);
        return nullptr;
    }
    return RemoveNodeNow(index);
}

BaseRenderer* RendererScene::RemoveNodeNow(size_t index)
{
    SceneNode& node = m_Nodes[index];
    BaseRenderer* removed = node.renderer;
    ForgetMark(index);
    ForgetPlacement(index);
    if (index < m_StaticNodeCount)
    {
        // A static slot keeps its place: its index is the occlusion object's.
        node.renderer = nullptr;
        node.pendingRemoval = false;
        m_Visibility[index] = 0;
        m_BoundsDirty[index] = 0;
        return removed;
    }
    const size_t last = m_Nodes.size() - 1;
    if (index != last)
    {
        if (m_Nodes[last].renderer != nullptr)
            MoveNode(last, index);
        else
        {
            m_Nodes[index] = SceneNode();
            m_Visibility[index] = 0;
            m_BoundsDirty[index] = 0;
            ForgetMark(last);
            ForgetPlacement(last);
        }
    }
    m_Nodes.pop_back();
    m_Bounds.pop_back();
    m_Visibility.pop_back();
    m_BoundsDirty.pop_back();
    m_PlacementFlags.pop_back();
    m_Placements.pop_back();
    // The last word's bits past the nodes are clear: the node that went
    // left no mark behind.
    m_QueuedBits.Fit(m_Nodes.size());
    m_MovedBits.Fit(m_Nodes.size());
    return removed;
}

[[gnu::noinline]] void RendererScene::ListDirtyGrowing(SceneHandle handle)
{
    m_DirtyList.push_back(handle);
}

size_t SceneNodeBits::Count() const
{
    size_t count = 0;
    for (uint64_t word : m_Words)
        count += size_t(__builtin_popcountll(word));
    return count;
}

uint64_t RendererScene::CurrentPlacementCount()
{
    return StructureChangeCount() + LayerMessagesActiveChanges::Count();
}

void RendererScene::DropAllPlacements(uint64_t count)
{
    for (uint8_t& flags : m_PlacementFlags)
        flags &= uint8_t(~kPlacementKept);
    m_PlacementCount = count;
}

// When every marked node was refreshed by its own renderer's update already
// (renderers queued for their scene update write their own boxes), the walk
// would find nothing left to do.
void RendererScene::UpdateDirtyBounds()
{
    if (m_MovedBits.MayHaveAny())
        RefreshMovedNodes();
    if (m_DirtyNodeCount != 0)
        RefreshListedNodes();
    m_DirtyList.clear();
}

// The marked nodes with kept records: the box from the record and the
// transform's world matrix while both stand and the matrix carries no scale,
// else from the renderer, as for a listed node.
void RendererScene::RefreshMovedNodes()
{
    KeepPlacementsUnder(CurrentPlacementCount());
    for (size_t word = 0; word < m_MovedBits.WordCount(); ++word)
    {
        uint64_t bits = m_MovedBits.Word(word);
        m_MovedBits.ClearBits(word, bits);
        for (; bits != 0; bits &= bits - 1)
        {
            const size_t index = word * 64 + size_t(__builtin_ctzll(bits));
            PrefetchPlacementAhead(*this, index);
            if ((m_PlacementFlags[index] & kPlacementKept) != 0 &&
                PlaceFromRecord(m_Placements[index], m_Bounds[index]))
                continue;
            const SceneNode& node = m_Nodes[index];
            if (node.renderer != nullptr && !node.pendingRemoval)
                node.renderer->GetWorldAABB(m_Bounds[index]);
        }
    }
    m_MovedBits.SetNoneLeft();
}

void RendererScene::RefreshListedNodes()
{
    for (SceneHandle handle : m_DirtyList)
    {
        if (handle < 0 || size_t(handle) >= m_Nodes.size())
            continue;
        if (m_BoundsDirty[size_t(handle)] == 0)
            continue;
        // A node waiting for removal keeps its box: its renderer may already
        // be on its way out.
        const SceneNode& node = m_Nodes[size_t(handle)];
        if (node.renderer != nullptr && !node.pendingRemoval)
            node.renderer->GetWorldAABB(m_Bounds[size_t(handle)]);
        m_BoundsDirty[size_t(handle)] = 0;
        --m_DirtyNodeCount;
    }
}

void RendererScene::NotifyVisible(const int* staticVisible, size_t staticCount, const int* dynamicVisible,
                                  size_t dynamicCount)
{
    const size_t nodeCount = m_Nodes.size();
    for (size_t i = 0; i < staticCount; ++i)
    {
        if (staticVisible[i] >= 0 && size_t(staticVisible[i]) < nodeCount)
            m_Visibility[size_t(staticVisible[i])] |= kVisibleThisFrame;
    }
    for (size_t i = 0; i < dynamicCount; ++i)
    {
        const size_t index = m_StaticNodeCount + size_t(dynamicVisible[i]);
        if (dynamicVisible[i] >= 0 && index < nodeCount)
            m_Visibility[index] |= kVisibleThisFrame;
    }
    SetLocked(true);
    // Removals from the callbacks are deferred, so the count cannot change.
    for (size_t i = 0; i < nodeCount; ++i)
    {
        if (m_Visibility[i] != kVisibleThisFrame)
            continue;
        m_Visibility[i] |= kBecameVisibleSent;
        SceneNode& node = m_Nodes[i];
        if (node.renderer != nullptr && !node.pendingRemoval)
            node.renderer->RendererBecameVisible();
    }
    SetLocked(false);
}

void RendererScene::NotifyInvisible()
{
    // Locked as well, and flushed after: a script that disables or destroys
    // renderers from "OnBecameInvisible" would otherwise move nodes under the
    // pass, so that one is skipped, told twice, or called after it is gone.
    SetLocked(true);
    for (size_t i = 0; i < m_Nodes.size(); ++i)
    {
        const uint8_t state = m_Visibility[i];
        SceneNode& node = m_Nodes[i];
        if (state == kVisibleLastFrame && node.renderer != nullptr && !node.pendingRemoval)
            node.renderer->RendererBecameInvisible();
        m_Visibility[i] = uint8_t((m_Visibility[i] << 1) & kVisibleLastFrame);
    }
    SetLocked(false);
    if (!IsLocked())
        FlushPendingRemovals();
}

void RendererScene::FlushPendingRemovals()
{
    if (m_PendingRemovals.empty())
        return;
    std::sort(m_PendingRemovals.begin(), m_PendingRemovals.end());
    for (size_t i = m_PendingRemovals.size(); i-- > 0;)
    {
        const SceneHandle handle = m_PendingRemovals[i];
        if (i + 1 < m_PendingRemovals.size() && m_PendingRemovals[i + 1] == handle)
            continue;
        // Every waiting node above this one is gone already, so the node
        // moved into its place is never a waiting one.
        if (size_t(handle) < m_Nodes.size())
        {
            m_Nodes[size_t(handle)].pendingRemoval = false;
            RemoveNodeNow(size_t(handle));
        }
    }
    m_PendingRemovals.clear();
}

void RendererScene::ClearIntermediateRenderers()
{
    // The scene's list of this frame's component-less renderers.
    GetGlobalIntermediateRenderers().Clear(0);
}

void RendererScene::SwapNodes(size_t a, size_t b)
{
    std::swap(m_Nodes[a], m_Nodes[b]);
    std::swap(m_Bounds[a], m_Bounds[b]);
    std::swap(m_Visibility[a], m_Visibility[b]);
    std::swap(m_BoundsDirty[a], m_BoundsDirty[b]);
    std::swap(m_PlacementFlags[a], m_PlacementFlags[b]);
    std::swap(m_Placements[a], m_Placements[b]);
    m_QueuedBits.Swap(a, b);
    m_MovedBits.Swap(a, b);
    if (m_Nodes[a].renderer != nullptr)
        m_Nodes[a].renderer->SetSceneHandle(SceneHandle(a));
    if (m_Nodes[b].renderer != nullptr)
        m_Nodes[b].renderer->SetSceneHandle(SceneHandle(b));
}

void RendererScene::InvalidateOcclusion()
{
    ClearOcclusion();
    m_OcclusionRebuildPending = true;
}

void RendererScene::ClearOcclusion()
{
    m_OcclusionData = nullptr;
    m_OcclusionQuery.reset();
    m_GateStates.clear();
    if (!IsLocked())
        FlushPendingRemovals();
    m_StaticNodeCount = 0;
    for (SceneNode& node : m_Nodes)
        node.occlusionIndex = -1;
    // The empty static slots go. A removal that is only deferred (the scene
    // is locked) leaves the node in place, so it is looked at once, not again.
    for (size_t i = 0; i < m_Nodes.size();)
    {
        if (m_Nodes[i].renderer == nullptr && !m_Nodes[i].pendingRemoval)
        {
            const size_t before = m_Nodes.size();
            RemoveRenderer(SceneHandle(i));
            if (m_Nodes.size() < before)
                continue;
        }
        ++i;
    }
}

void RendererScene::RebuildOcclusionIfNeeded()
{
    if (!m_OcclusionRebuildPending || IsLocked())
        return;
    m_OcclusionRebuildPending = false;
    RebuildOcclusion();
}

void RendererScene::RebuildOcclusion()
{
    if (IsLocked())
    {
        m_OcclusionRebuildPending = true;
        return;
    }
    // Handles are about to change: nothing may wait under an old one.
    FlushPendingRemovals();
    UpdateDirtyBounds();
    ClearOcclusion();
    const SceneSettings* settings =
        static_cast<const SceneSettings*>(GetManagerFromSlotIfExists(ManagerContext::kSceneSettings));
    const OcclusionData* data = settings != nullptr ? settings->GetOcclusionData() : nullptr;
    if (data == nullptr)
        return;

    const std::vector<PPtr<Renderer>>& renderers = settings->GetPVSObjects();
    const size_t objectCount = data->GetObjectCount();
    for (size_t i = 0; i < objectCount; ++i)
    {
        const uint32_t userID = data->GetObjectUserID(i);
        SceneHandle node = kInvalidSceneHandle;
        if (userID < renderers.size())
        {
            // Live objects only: the rebuild loads nothing.
            Object* object = Object::FindLoadedObject(renderers[userID].GetInstanceID());
            if (object != nullptr && Object::IsDerivedFromClassID(object->GetCachedClassID(), Renderer::kClassID))
            {
                const SceneHandle handle = static_cast<Renderer*>(object)->GetSceneHandle();
                // A renderer named by two objects stands for the first only.
                if (handle >= 0 && size_t(handle) < m_Nodes.size() && m_Nodes[size_t(handle)].occlusionIndex < 0)
                    node = handle;
            }
        }
        if (node == kInvalidSceneHandle)
            node = AddNode(nullptr, 0, AABB::zero);
        m_Nodes[size_t(node)].occlusionIndex = int32_t(i);
    }
    // Every object index is held by exactly one node, so each swap puts one
    // node in its final place.
    for (size_t i = 0; i < m_Nodes.size(); ++i)
    {
        while (m_Nodes[i].occlusionIndex >= 0 && size_t(m_Nodes[i].occlusionIndex) != i)
            SwapNodes(i, size_t(m_Nodes[i].occlusionIndex));
    }
    m_StaticNodeCount = objectCount;
    m_OcclusionData = data;
    m_OcclusionQuery = std::make_unique<OcclusionQuery>(*data);

    const std::vector<PVSPortalReference>& portals = settings->GetPVSPortals();
    const size_t gateCount = data->GetGateCount();
    if (gateCount == 0 || portals.empty())
        return;
    // Gates start open: until a portal binds its gate there is nothing that
    // could open it again, and a closed one would hide what lies behind it.
    m_GateStates.assign(OcclusionGateWordCount(gateCount), ~0u);
    m_OcclusionQuery->SetGateStates(m_GateStates.data());
    for (size_t g = 0; g < gateCount; ++g)
    {
        // Portal user IDs follow the object IDs.
        const uint64_t userID = data->GetGateUserID(g);
        if (userID < renderers.size() || userID - renderers.size() >= portals.size())
            continue;
        const OcclusionPortalHooks& portalHooks = OcclusionPortalLink::Current();
        const int open = portalHooks.bindGate != nullptr
                             ? portalHooks.bindGate(portals[size_t(userID - renderers.size())].m_InstanceID, int(g))
                             : -1;
        if (open >= 0)
            SetGateState(int(g), open != 0);
    }
}

void RendererScene::SetGateState(int gate, bool open)
{
    if (gate < 0 || size_t(gate) / 32 >= m_GateStates.size())
        return;
    const uint32_t bit = 1u << (gate % 32);
    if (open)
        m_GateStates[size_t(gate) / 32] |= bit;
    else
        m_GateStates[size_t(gate) / 32] &= ~bit;
}

void CreateRendererScene()
{
    if (renderer_scene_detail::gScene == nullptr)
        renderer_scene_detail::gScene = new RendererScene();
}

void DestroyRendererScene()
{
    delete renderer_scene_detail::gScene;
    renderer_scene_detail::gScene = nullptr;
}
