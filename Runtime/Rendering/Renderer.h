#pragma once

#include "Runtime/Rendering/BaseRenderer.h"
#include "Runtime/Rendering/RendererScene.h"
#include "Runtime/Rendering/SceneNode.h"
#include "Runtime/foundation/startup/ServiceLink.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/objects/Component.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/LayerMessagesActiveChanges.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/objects/StructureChangeCount.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/SerializationTypes.h"

#include <cstdint>
#include <type_traits>

class LODGroup;

// A renderer's place in a queue of renderers waiting for their scene update:
// a ring through the queue's own link, both pointers null while the renderer
// waits in none. It is a base of Renderer, so that a link reaches its renderer
// by a fixed offset: a stored pointer back would be one more load for every
// moved renderer each frame, and 8 more bytes among the fields the scene update
// reads, which with them would span one more cache line more often.
struct RendererQueueLink
{
    RendererQueueLink* previousInQueue = nullptr;
    RendererQueueLink* nextInQueue = nullptr;
};

// The base of every drawable component. It keeps one node in the culling
// scene exactly while it should be seen (enabled, showing something, on an
// active game object), and keeps that node's box, layer and LOD data current
// with little work per frame: a change only marks the renderer dirty or
// queues it, and the queued renderers are refreshed in one pass per frame
// (UpdateQueuedRenderers). It never draws; subclasses implement Render.
// Main thread only.
class Renderer : public Component, public BaseRenderer, private RendererQueueLink
{
    NEXIL_DECLARE_OBJECT_CLASS(Renderer, Component, 25, true)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    // Bit of the game object's supported-messages mask for "OnWillRenderObject".
    static constexpr uint32_t kSupportsWillRenderObject = 1u << 4;

    Renderer(uint8_t rendererType, MemoryLabel label, ObjectCreationMode mode);
    ~Renderer() override;

    static void InitializeClass();
    static void PostInitializeClass();
    static void CleanupClass();
    static void ClassRegistrationStub();

    void AwakeAfterLoad(int awakeMode) override;
    void CheckConsistency() override;
    // A renderer made at run time has one empty material slot.
    void ResetToCreationDefaults() override;
    void HandledMessagesChanged(uint32_t supportedMessages) override;
    void Deactivate(int operation) override;

    // The render-facing side.
    void UpdateTransformInfo() override;
    void RendererBecameVisible() override;
    void RendererBecameInvisible() override;
    // The game object's layer (0 without one). Final: the scene update reads
    // it from the game object directly.
    int GetLayer() const final;
    int GetMaterialCount() const override { return int(m_Materials.size()); }
    // No bounds check: callers stay below the count.
    PPtr<Material> GetMaterial(int index) const override { return m_Materials[size_t(index)]; }
    int GetSubsetIndex(int slot) const override
    {
        return m_SubsetIndices.empty() ? slot : int(m_SubsetIndices[size_t(slot)]);
    }
    void SetSceneHandle(int handle) override { m_SceneHandle = handle; }

    // Subclasses compute m_LocalAABB here.
    virtual void UpdateLocalAABB() {}
    // Adds, refreshes or removes the scene node. Subclasses that extend it
    // call this last.
    virtual void UpdateRenderer();

    // Scene membership.
    bool ShouldBeInScene();
    bool IsInScene() const { return m_SceneHandle != kInvalidSceneHandle; }
    SceneHandle GetSceneHandle() const { return m_SceneHandle; }
    bool GetEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    bool GetVisible() const { return m_Visible; }
    // Re-evaluates membership: leaving happens at once, entering at the next
    // update of the queued renderers.
    void SetVisible(bool visible);
    // A placed renderer of a plain class waits as a mark on its scene node
    // (every moved one is queued each frame, and the pass then reads packed
    // arrays, not renderers); any other waits in the queue of renderers.
    void QueueSceneUpdate(bool add)
    {
        if (add && nextInQueue == nullptr && m_PlainSceneUpdate && m_SceneHandle != kInvalidSceneHandle)
        {
            if (RendererScene* scene = GetRendererScenePtr())
            {
                scene->QueuePlacement(m_SceneHandle);
                return;
            }
        }
        QueueInList(add);
    }
    bool IsQueuedForSceneUpdate() const
    {
        if (nextInQueue != nullptr)
            return true;
        const RendererScene* scene = GetRendererScenePtr();
        return m_SceneHandle != kInvalidSceneHandle && scene != nullptr && scene->IsPlacementQueued(m_SceneHandle);
    }
    // The renderer a queued link belongs to (every link but a queue's own).
    static Renderer& OfQueueLink(RendererQueueLink& link) { return static_cast<Renderer&>(link); }
    void RemoveFromScene();

    // Dirtiness. Inline: every moved renderer is marked each frame.
    void TransformChanged()
    {
        // Written only when it changes: a moved renderer nobody sees stays
        // marked from frame to frame (the queue pass leaves its own cache
        // stale), and a line left clean need not be written back.
        if (!m_TransformInfoDirty)
            m_TransformInfoDirty = true;
        // A plain class's local box does not follow the transform: its
        // refresh takes the box again wherever a scale is involved.
        if (!m_PlainSceneUpdate)
            m_BoundsDirty = true;
        if (m_SceneHandle != kInvalidSceneHandle)
            GetRendererScene().MarkBoundsDirty(m_SceneHandle);
    }
    // Lists the scene node once on the scene's dirty list.
    void BoundsChanged()
    {
        m_BoundsDirty = true;
        if (m_SceneHandle != kInvalidSceneHandle)
        {
            // The kept local box is stale: the next pass refreshes through the renderer.
            GetRendererScene().DropPlacement(m_SceneHandle);
            GetRendererScene().MarkBoundsDirty(m_SceneHandle);
        }
    }
    void UpdateSceneNodeLayer();

    // Materials and subsets.
    void SetMaterialCount(int count);
    // The caller guarantees index < the count.
    void SetMaterial(PPtr<Material> material, int index) { m_Materials[size_t(index)] = material; }
    // The slot's material replaced by this renderer's own copy (a null slot
    // stands for the default material); the slot count grows to hold it.
    Material* GetInstantiatedMaterial(int index, bool noWarning);
    const dynamic_array<PPtr<Material>>& GetMaterials() const { return m_Materials; }
    const dynamic_array<UInt32>& GetSubsetIndices() const { return m_SubsetIndices; }
    // Fills the identity first when there are no subsets; a slot outside the
    // array changes nothing. Marks the bounds changed either way.
    virtual void SetSubsetIndex(int slot, int subset);
    void ClearSubsetIndices();
    // A non-empty array follows the material count (new entry i = i).
    void FixSubsetIndices();

    // The transform drawn with: the game object's own without subsets,
    // otherwise the static batch root, or the default batch transform when
    // that root is gone.
    Transform* GetRenderTransform();
    PPtr<Transform> GetStaticBatchRoot() const { return m_StaticBatchRoot; }
    void SetStaticBatchRoot(PPtr<Transform> root) { m_StaticBatchRoot = root; }
    // The light probe anchor's world position, else the given point.
    void GetLightProbePosition(Vector3f& out, const Vector3f& defaultPoint) const;
    bool GetUseLightProbes() const { return m_UseLightProbes; }
    void SetUseLightProbes(bool use) { m_UseLightProbes = use; }
    PPtr<Transform> GetLightProbeAnchor() const { return m_LightProbeAnchor; }
    void SetLightProbeAnchor(PPtr<Transform> anchor) { m_LightProbeAnchor = anchor; }
    int GetLastLightProbeTetIndex() const { return m_LastLightProbeTetIndex; }
    void SetLastLightProbeTetIndex(int index) { m_LastLightProbeTetIndex = index; }
    // The renderer's own block, made on first use and used as its custom properties.
    MaterialPropertyBlock& GetOrCreateCustomProperties();

    void SetCastShadows(bool cast) { m_CastShadows = cast; }
    void SetReceiveShadows(bool receive) { m_ReceiveShadows = receive; }

    // Sorting: the key is the order in the high half and the layer index in the low half.
    UInt32 GetSortingLayerID() const { return m_SortingLayerID; }
    SInt16 GetSortingOrder() const { return m_SortingOrder; }
    UInt16 GetSortingLayerIndex() const { return m_SortingLayerIndex; }
    static uint32_t ComputeSortKey(SInt16 order, UInt16 layerIndex)
    {
        return (uint32_t(UInt16(order)) << 16) | uint32_t(layerIndex);
    }

    LODGroup* GetLODGroup() const { return m_LODGroup; }
    // Set and cleared by the LOD group that lists the renderer.
    void SetLODGroup(LODGroup* group)
    {
        m_LODGroup = group;
        // The node's LOD data is written by the renderer's own refresh.
        if (RendererScene* scene = GetRendererScenePtr())
            scene->DropPlacement(m_SceneHandle);
    }
    void UpdateLODGroupSceneData();

protected:
    // Called from the constructor of a final class that keeps this class's
    // scene update and transform refresh (it may still compute its own local
    // box): the per-frame pass then refreshes a placed renderer of it inline,
    // without the two virtual calls. The checks make an override that the
    // pass would skip a compile error.
    template <class T> void UsePlainSceneUpdate()
    {
        static_assert(std::is_final_v<T>, "a subclass could override the scene update");
        static_assert(std::is_same_v<decltype(&T::UpdateRenderer), void (Renderer::*)()>,
                      "the class has a scene update of its own");
        static_assert(std::is_same_v<decltype(&T::UpdateTransformInfo), void (Renderer::*)()>,
                      "the class has a transform refresh of its own");
        m_PlainSceneUpdate = true;
    }

    // From the queue link (the base just before) to m_SubsetIndices: what
    // the scene update reads of the renderer besides its cached placement,
    // together so that it touches few cache lines.
    SceneHandle m_SceneHandle = kInvalidSceneHandle;
    // Set by UsePlainSceneUpdate. Beside the handle: with the queue link and
    // the transform-info flag just before it, they are all that marking and
    // queuing a moved renderer read, and they lie within 24 bytes, which a
    // renderer (16-byte aligned) holds in one cache line three times in four.
    bool m_PlainSceneUpdate = false;
    bool m_Enabled = true;
    bool m_Visible = true;
    // What was last read of the game object (see KeepGameObjectValues).
    uint8_t m_KeptLayer = 0;
    uint8_t m_KeptGameObjectFlags = 0;
    // The game object's transform as last found, and the structure count it
    // was found under (see FindGameObjectTransform).
    Transform* m_FoundTransform = nullptr;
    uint64_t m_FoundTransformCount = 0;
    // The counts the kept game object values were read under: at first a sum
    // the counts never reach, so a new renderer reads them first.
    uint64_t m_KeptGameObjectCount = UINT64_MAX;
    LODGroup* m_LODGroup = nullptr;
    dynamic_array<UInt32> m_SubsetIndices;
    dynamic_array<PPtr<Material>> m_Materials;
    PPtr<Transform> m_StaticBatchRoot;
    MaterialPropertyBlock* m_OwnedProperties = nullptr;
    bool m_UseLightProbes = false;
    PPtr<Transform> m_LightProbeAnchor;
    int m_LastLightProbeTetIndex = -1;
    UInt32 m_SortingLayerID = 0;
    SInt16 m_SortingOrder = 0;
    UInt16 m_SortingLayerIndex = 0;

private:
    static constexpr uint8_t kKeptActive = 1;
    static constexpr uint8_t kKeptWillRenderObject = 2;

    RendererQueueLink& QueueLink() { return *this; }
    bool IsInQueueList() const { return nextInQueue != nullptr; }
    // Into or out of the queue of renderers; out of a scene node's mark too.
    void QueueInList(bool add);
    // After a refresh through the renderer: keeps the node's placement record
    // when the box follows the game object's unscaled transform and the
    // local box alone, else drops it.
    void KeepScenePlacement(RendererScene& scene);
    // The pass over the scene's queued placements: a node whose record
    // stands and whose transform carries no scale gets its box from the
    // record and the transform's world matrix; any other is refreshed
    // through its renderer (UpdatePlainRenderer). The renderer's own cached
    // placement is left marked stale, and refreshed when it is next read
    // (culling refreshes every visible renderer).
    static void UpdateQueuedPlacements(RendererScene& scene);

    // The game object while the renderer should be in the scene, else null.
    GameObject* ShownGameObject();
    // The sum of the counts under which a game object's layer, supported
    // messages and kept active answer stand, and the game object a
    // component names. Both only grow, so the sum stands exactly while both do.
    static uint64_t GameObjectValuesCount() { return StructureChangeCount() + LayerMessagesActiveChanges::Count(); }
    // Brings m_KeptLayer and m_KeptGameObjectFlags up to date with the game
    // object. The scene update reads them for every moved renderer, so they
    // are read again only when the counts moved: the game object's line is
    // then left untouched from frame to frame.
    void KeepGameObjectValues(GameObject& gameObject)
    {
        if (m_KeptGameObjectCount != GameObjectValuesCount())
            ReadGameObjectValues(gameObject);
    }
    // The reading itself, keeping the counts it was done under.
    void ReadGameObjectValues(GameObject& gameObject);
    // Refreshes the cached placement and writes it, the kept layer and
    // will-render-object interest and the LOD data into the renderer's node.
    void UpdateSceneNode();
    // The queue pass's step for a renderer of a plain class: UpdateRenderer
    // without its virtual calls while the renderer stays placed as it is,
    // else UpdateRenderer itself.
    void UpdatePlainRenderer();
    friend void UpdateQueuedRenderers();
    // UpdateTransformInfo's end when the world matrix carries a scale.
    void UpdateScaledTransformInfo(Transform& transform);
    void WriteLODGroupSceneData(SceneNode& node) const;
    // The game object's transform (null without one). The scene update asks
    // for it for every moved renderer, so a found transform is handed back
    // while the structure count is unchanged: every change that could give
    // another answer (the game object link, the component list, any deletion)
    // moves that count. The transform is then read without going through the
    // game object and its component list.
    Transform* FindGameObjectTransform()
    {
        if (m_FoundTransform != nullptr && m_FoundTransformCount == StructureChangeCount())
            return m_FoundTransform;
        return SearchGameObjectTransform();
    }
    // The search itself, keeping its answer.
    Transform* SearchGameObjectTransform();
};

// Refreshes every queued renderer, from the head: one queued during the pass
// is refreshed in the same pass, one unqueued meanwhile is not.
void UpdateQueuedRenderers();
// The renderers left for the next pass, in queue order (tests and tools).
int GetQueuedRendererCount();

// What the per-frame renderer update waits for first: the threaded particle
// updates. Null skips it.
struct RendererUpdateHooks
{
    void (*syncParticleJobs)() = nullptr;
};
// The update's link to it (ServiceLink.h), made by the player's particle
// module; tests make their own. Main thread only.
using RendererUpdateLink = ServiceLink<RendererUpdateHooks>;
// The frame's renderer update: the particle jobs, then the queued renderers.
void UpdateAllRenderers();

// Statically batched renderers whose root is gone are drawn with this: a
// transform on a hidden game object made when the class starts. Null before.
Transform* GetDefaultBatchTransform();

// The stored form's reading needs the sorting layer index of the layer ID.
int SortingLayerIndexOf(UInt32 sortingLayerID);

template <class TransferFunction> void Renderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Enabled, "m_Enabled", kHideInEditorMask);
    transfer.Transfer(m_CastShadows, "m_CastShadows");
    transfer.Transfer(m_ReceiveShadows, "m_ReceiveShadows");
    transfer.Transfer(m_LightmapIndex, "m_LightmapIndex", 0x800001);
    transfer.Transfer(m_LightmapTilingOffset, "m_LightmapTilingOffset", 0x800001);
    transfer.Transfer(m_Materials, "m_Materials");
    transfer.Transfer(m_SubsetIndices, "m_SubsetIndices", kHideInEditorMask);
    transfer.Transfer(m_StaticBatchRoot, "m_StaticBatchRoot", kHideInEditorMask);
    transfer.Transfer(m_UseLightProbes, "m_UseLightProbes");
    transfer.Align();
    transfer.Transfer(m_LightProbeAnchor, "m_LightProbeAnchor");
    transfer.Align();
    transfer.Transfer(m_SortingLayerID, "m_SortingLayerID", kHideInEditorMask);
    transfer.Transfer(m_SortingOrder, "m_SortingOrder", kHideInEditorMask);
    transfer.Align();
    if constexpr (TransferFunction::IsReading())
        m_SortingLayerIndex = UInt16(SortingLayerIndexOf(m_SortingLayerID));
}
