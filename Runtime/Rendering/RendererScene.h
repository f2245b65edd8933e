#pragma once

#include "Runtime/Rendering/SceneNode.h"
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/memory/dynamic_array.h"
#include "Runtime/foundation/startup/ServiceLink.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class OcclusionData;
class OcclusionQuery;
class Transform;

// One bit per scene node, kept as long as the nodes (the last word's bits
// past the nodes clear), so that setting one is a single word's or.
class SceneNodeBits
{
public:
    void Set(size_t index)
    {
        m_Words[index / 64] |= uint64_t(1) << (index % 64);
        m_Any = true;
    }
    void Clear(size_t index) { m_Words[index / 64] &= ~(uint64_t(1) << (index % 64)); }
    bool Test(size_t index) const { return (m_Words[index / 64] >> (index % 64) & 1) != 0; }
    // The bit of from taken to to, from's cleared.
    void Move(size_t from, size_t to)
    {
        const bool set = Test(from);
        Clear(from);
        Clear(to);
        if (set)
            Set(to);
    }
    void Swap(size_t a, size_t b)
    {
        const bool setA = Test(a);
        const bool setB = Test(b);
        Clear(a);
        Clear(b);
        if (setA)
            Set(b);
        if (setB)
            Set(a);
    }
    // After a node was added or the last one removed (its bit cleared).
    void Fit(size_t nodeCount)
    {
        if (nodeCount > m_Words.size() * 64)
            m_Words.push_back(0);
        else if (m_Words.size() * 64 >= nodeCount + 64)
            m_Words.pop_back();
    }
    size_t WordCount() const { return m_Words.size(); }
    uint64_t Word(size_t word) const { return m_Words[word]; }
    void ClearBits(size_t word, uint64_t bits) { m_Words[word] &= ~bits; }
    size_t Count() const;
    // False once a pass found no bit left and said so; true after any Set since.
    bool MayHaveAny() const { return m_Any; }
    void SetNoneLeft() { m_Any = false; }

private:
    dynamic_array<uint64_t> m_Words{kMemDynamicArray};
    bool m_Any = false;
};

// What the renderers' queue pass needs to refresh a placed node's box without
// reading its renderer: the transform it follows and its local box. Kept by
// the scene beside the node, so that the pass streams through packed arrays;
// the renderer writes it when its own refresh leaves it placed plainly (see
// Renderer::UpdatePlainRenderer).
struct ScenePlacement
{
    Transform* transform = nullptr;
    AABB localAABB;
};

// How the culling scene reaches the level's occlusion portals, which are
// components of a later subsystem. bindGate tells the portal its gate index
// and answers its open state (1 open, 0 closed), or -1 when the instance ID
// names no live portal. Null: no gate is bound.
struct OcclusionPortalHooks
{
    int (*bindGate)(int32_t portalInstanceID, int gateIndex) = nullptr;
};
// The scene's link to it (ServiceLink.h); only tests make one so far. Main
// thread only.
using OcclusionPortalLink = ServiceLink<OcclusionPortalHooks>;

// The one flat registry of every renderer a camera may have to draw: packed
// nodes with parallel world boxes and per-node visibility bits. Removal moves
// the last node into the hole, so handles change; the moved renderer is told
// its new handle. While the scene is locked (a pass over the nodes is calling
// scripts) additions are refused and removals deferred, so that indices stay
// stable under the pass. Main thread only; the lock is a re-entrancy count,
// not a thread lock.
class RendererScene
{
public:
    // Visibility bits of a node.
    enum : uint8_t
    {
        kVisibleThisFrame = 1,
        kVisibleLastFrame = 2,
        kBecameVisibleSent = 4,
    };

    // Placement flags of a node.
    enum : uint8_t
    {
        // The node's placement record stands: the queue pass may refresh the
        // box from it alone.
        kPlacementKept = 2,
    };

    RendererScene();
    ~RendererScene();
    RendererScene(const RendererScene&) = delete;
    RendererScene& operator=(const RendererScene&) = delete;

    // The renderer's world box and layer go into a new node; -1 while locked.
    SceneHandle AddRenderer(BaseRenderer& renderer);
    // Appends a node with visibility 0 and returns its index.
    SceneHandle AddNode(BaseRenderer* renderer, int layer, const AABB& bounds);
    // Logs "Invalid SceneHandle" for a handle outside the nodes. Deferred
    // while the scene is locked or other removals wait for the flush. Returns
    // the removed node's renderer (null when deferred or invalid).
    BaseRenderer* RemoveRenderer(SceneHandle handle);
    // Puts a node on the dirty list once; its box is refreshed by the next
    // UpdateDirtyBounds. Inline: every moved renderer is marked each frame.
    // A node with a kept placement record is marked by a bit instead (see
    // KeepPlacement), and the flush refreshes it from the record.
    void MarkBoundsDirty(SceneHandle handle)
    {
        if (handle < 0 || size_t(handle) >= m_Nodes.size())
            return;
        if ((m_PlacementFlags[size_t(handle)] & kPlacementKept) != 0)
        {
            m_MovedBits.Set(size_t(handle));
            return;
        }
        uint8_t& dirty = m_BoundsDirty[size_t(handle)];
        if (dirty != 0)
            return;
        dirty = 1;
        ++m_DirtyNodeCount;
        // The growth is kept out of line so that the common mark needs no call.
        if (m_DirtyList.size() == m_DirtyList.capacity())
        {
            ListDirtyGrowing(handle);
            return;
        }
        m_DirtyList.push_back(handle);
    }
    // A renderer's own update has just written the node's box: the node is
    // clean again. It stays listed; UpdateDirtyBounds passes over it.
    void MarkBoundsClean(size_t index)
    {
        ForgetMark(index);
        m_BoundsDirty[index] = 0;
        m_MovedBits.Clear(index);
    }
    // The node's handle is on the dirty list (listed once per flush), or its
    // bit is set.
    bool IsBoundsDirty(SceneHandle handle) const
    {
        return m_BoundsDirty[size_t(handle)] != 0 || m_MovedBits.Test(size_t(handle));
    }
    // The marks of nodes with kept records, which the queue pass clears for
    // the nodes it refreshes.
    SceneNodeBits& GetMovedBits() { return m_MovedBits; }
    void UpdateDirtyBounds();

    // The queue of placed renderers: one bit per node, so that queuing a
    // placed renderer (done for every moved one each frame) is one word's
    // or, and the pass over them reads no renderer. The caller passes a
    // handle inside the nodes.
    void QueuePlacement(SceneHandle handle) { m_QueuedBits.Set(size_t(handle)); }
    void UnqueuePlacement(SceneHandle handle) { m_QueuedBits.Clear(size_t(handle)); }
    bool IsPlacementQueued(SceneHandle handle) const { return m_QueuedBits.Test(size_t(handle)); }
    size_t GetQueuedPlacementCount() const { return m_QueuedBits.Count(); }
    SceneNodeBits& GetQueuedBits() { return m_QueuedBits; }
    // The sum of the counts the records stand under while it does not move:
    // the structure count and the game objects' layer, messages and activity
    // (the sum the renderers keep their game object values under).
    static uint64_t CurrentPlacementCount();
    uint8_t GetPlacementFlags(size_t index) const { return m_PlacementFlags[index]; }
    const ScenePlacement& GetPlacement(size_t index) const { return m_Placements[index]; }
    // Every record stands under one sum of the structure and game object
    // counts: a new sum drops them all first. Keeping one then stands exactly
    // while the sum does not move.
    void KeepPlacementsUnder(uint64_t count)
    {
        if (count != m_PlacementCount)
            DropAllPlacements(count);
    }
    uint64_t GetPlacementCount() const { return m_PlacementCount; }
    // The caller has called KeepPlacementsUnder with the current sum.
    void KeepPlacement(SceneHandle handle, Transform* transform, const AABB& localAABB)
    {
        m_Placements[size_t(handle)] = ScenePlacement{transform, localAABB};
        m_PlacementFlags[size_t(handle)] |= kPlacementKept;
    }
    void DropPlacement(SceneHandle handle)
    {
        if (handle >= 0 && size_t(handle) < m_PlacementFlags.size())
            m_PlacementFlags[size_t(handle)] &= uint8_t(~kPlacementKept);
    }

    size_t GetNodeCount() const { return m_Nodes.size(); }
    size_t GetStaticNodeCount() const { return m_StaticNodeCount; }
    size_t GetDynamicNodeCount() const { return m_Nodes.size() - m_StaticNodeCount; }
    SceneNode* GetNodes() { return m_Nodes.data(); }
    const SceneNode* GetNodes() const { return m_Nodes.data(); }
    AABB* GetBounds() { return m_Bounds.data(); }
    const AABB* GetBounds() const { return m_Bounds.data(); }
    const SceneNode* GetDynamicNodes() const { return m_Nodes.data() + m_StaticNodeCount; }
    const AABB* GetDynamicBounds() const { return m_Bounds.data() + m_StaticNodeCount; }
    uint8_t GetVisibility(SceneHandle handle) const { return m_Visibility[size_t(handle)]; }
    const dynamic_array<SceneHandle>& GetDirtyList() const { return m_DirtyList; }

    void SetLocked(bool locked) { m_LockCount += locked ? 1 : -1; }
    bool IsLocked() const { return m_LockCount > 0; }

    // Marks the indices of one culling pass visible this frame (dynamic ones
    // counted from the first dynamic node) and announces, under the lock,
    // every node that became visible: once per frame however many cameras
    // see it.
    void NotifyVisible(const int* staticVisible, size_t staticCount, const int* dynamicVisible, size_t dynamicCount);
    // End of frame: announces the nodes no longer visible and shifts this
    // frame's bit into last frame's.
    void NotifyInvisible();
    // Removes the deferred handles from the highest down, so that a move from
    // the end never disturbs a handle still waiting.
    void FlushPendingRemovals();
    size_t GetPendingRemovalCount() const { return m_PendingRemovals.size(); }

    // Deletes this frame's component-less renderers.
    void ClearIntermediateRenderers();

    // Occlusion: the scene settings' data is bound to the nodes before the
    // next camera once it is invalidated (a level was loaded or unloaded).
    // Bound, nodes [0, static count) stand for the data's objects, node i
    // for object i.
    void InvalidateOcclusion();
    void ClearOcclusion();
    // Binds the data of the scene settings (nothing without them or their
    // data): every object gets the node of the live renderer its user ID
    // names, or an empty node, and the nodes are put in object order.
    void RebuildOcclusion();
    // Before each camera: rebuilds when invalidated. While the scene is
    // locked the rebuild waits, since it moves nodes.
    void RebuildOcclusionIfNeeded();
    bool IsOcclusionRebuildPending() const { return m_OcclusionRebuildPending; }
    const OcclusionData* GetOcclusionData() const { return m_OcclusionData; }
    OcclusionQuery* GetOcclusionQuery() const { return m_OcclusionQuery.get(); }
    // A portal opened or closed its gate.
    void SetGateState(int gate, bool open);

private:
    void MoveNode(size_t from, size_t to);
    BaseRenderer* RemoveNodeNow(size_t index);
    void SwapNodes(size_t a, size_t b);
    // MarkBoundsDirty's push when the dirty list is full.
    void ListDirtyGrowing(SceneHandle handle);
    void DropAllPlacements(uint64_t count);
    // A node's placement bits and record left behind when it goes: its
    // queue mark goes with it.
    void ForgetPlacement(size_t index)
    {
        m_QueuedBits.Clear(index);
        m_MovedBits.Clear(index);
        m_PlacementFlags[index] = 0;
    }
    void RefreshListedNodes();
    void RefreshMovedNodes();
    // A node leaves the scene: its mark goes with it.
    void ForgetMark(size_t index) { m_DirtyNodeCount -= size_t(m_BoundsDirty[index]); }

    dynamic_array<SceneHandle> m_PendingRemovals{kMemDynamicArray};
    dynamic_array<SceneNode> m_Nodes{kMemDynamicArray};
    dynamic_array<AABB> m_Bounds{kMemDynamicArray};
    dynamic_array<uint8_t> m_Visibility{kMemDynamicArray};
    // 1 when the node's box is marked dirty, else 0; parallel to the nodes.
    dynamic_array<uint8_t> m_BoundsDirty{kMemDynamicArray};
    dynamic_array<SceneHandle> m_DirtyList{kMemDynamicArray};
    // The nodes whose dirty flag is set.
    size_t m_DirtyNodeCount = 0;
    // Parallel to the nodes (see QueuePlacement and KeepPlacement).
    dynamic_array<uint8_t> m_PlacementFlags{kMemDynamicArray};
    dynamic_array<ScenePlacement> m_Placements{kMemDynamicArray};
    SceneNodeBits m_QueuedBits;
    SceneNodeBits m_MovedBits;
    // The sum every kept record stands under (see KeepPlacementsUnder).
    uint64_t m_PlacementCount = 0;
    // Nodes [0, m_StaticNodeCount) stand for the bound occlusion objects;
    // 0 while no occlusion data is bound.
    size_t m_StaticNodeCount = 0;
    int m_LockCount = 0;
    const OcclusionData* m_OcclusionData = nullptr;
    std::unique_ptr<OcclusionQuery> m_OcclusionQuery;
    std::vector<uint32_t> m_GateStates;
    bool m_OcclusionRebuildPending = false;
};

// The scene exists from the scene settings' class start-up to their clean-up.
// Reached inline: marking a moved renderer dirty goes through it each frame.
namespace renderer_scene_detail
{
// Set only by CreateRendererScene and DestroyRendererScene.
inline RendererScene* gScene = nullptr;
} // namespace renderer_scene_detail
inline RendererScene& GetRendererScene()
{
    return *renderer_scene_detail::gScene;
}
inline RendererScene* GetRendererScenePtr()
{
    return renderer_scene_detail::gScene;
}
// Creating twice keeps the first.
void CreateRendererScene();
void DestroyRendererScene();
