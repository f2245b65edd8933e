#include "Runtime/Rendering/Renderer.h"

#include "Runtime/Rendering/LODGroup.h"
#include "Runtime/Rendering/RendererAnimationBinding.h"
#include "Runtime/Rendering/RendererScene.h"
#include "Runtime/Rendering/ScenePlacementBounds.h"
#include "Runtime/foundation/geometry/BoundingVolumes.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/TagManager.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace
{
void UnlinkFromQueue(RendererQueueLink& link)
{
    link.previousInQueue->nextInQueue = link.nextInQueue;
    link.nextInQueue->previousInQueue = link.previousInQueue;
    link.previousInQueue = nullptr;
    link.nextInQueue = nullptr;
}

// Renderers in the order they were queued. The queue's own link closes the
// ring, so that queuing and taking the first renderer (done for every moved
// renderer each frame) test nothing about the ends. Its destructor unlinks
// whatever is left at exit.
class RendererQueue
{
public:
    constexpr RendererQueue() : m_Root{&m_Root, &m_Root} {}
    ~RendererQueue()
    {
        while (PopFront() != nullptr)
        {
        }
    }
    RendererQueue(const RendererQueue&) = delete;
    RendererQueue& operator=(const RendererQueue&) = delete;

    // The link waits in no queue.
    void PushBack(RendererQueueLink& link)
    {
        link.previousInQueue = m_Root.previousInQueue;
        link.nextInQueue = &m_Root;
        m_Root.previousInQueue->nextInQueue = &link;
        m_Root.previousInQueue = &link;
    }
    // The first link, taken out of the queue; null when it is empty.
    RendererQueueLink* PopFront()
    {
        RendererQueueLink* first = m_Root.nextInQueue;
        if (first == &m_Root)
            return nullptr;
        UnlinkFromQueue(*first);
        return first;
    }
    // Every link of other, in its order, ahead of this queue's own; other is
    // left empty.
    void TakeToFront(RendererQueue& other)
    {
        if (other.IsEmpty())
            return;
        RendererQueueLink* first = other.m_Root.nextInQueue;
        RendererQueueLink* last = other.m_Root.previousInQueue;
        last->nextInQueue = m_Root.nextInQueue;
        m_Root.nextInQueue->previousInQueue = last;
        first->previousInQueue = &m_Root;
        m_Root.nextInQueue = first;
        other.m_Root.previousInQueue = &other.m_Root;
        other.m_Root.nextInQueue = &other.m_Root;
    }
    bool IsEmpty() const { return m_Root.nextInQueue == &m_Root; }
    int Count() const
    {
        int count = 0;
        for (const RendererQueueLink* link = m_Root.nextInQueue; link != &m_Root; link = link->nextInQueue)
            ++count;
        return count;
    }

private:
    RendererQueueLink m_Root;
};

// The renderers whose scene node the next UpdateQueuedRenderers refreshes.
RendererQueue gRendererUpdateList;
// Renderers the culling scene refused while it was locked. They are not put
// back on the queue being drained (the pass would never end while the lock
// holds); the next pass takes them first.
RendererQueue gRefusedRenderers;
Transform* gDefaultBatchTransform = nullptr;
// Made by the class start-up, freed by its clean-up.
RendererAnimationBinding* gMaterialSlotBinding = nullptr;
RendererMaterialAnimationBinding* gMaterialPropertyBinding = nullptr;

// The hidden game object of the default batch transform: not saved, not
// shown, not editable.
constexpr int kDefaultBatchHideFlags = 13;

void OnRendererTransformChanged(Object* receiver, int, MessageData&)
{
    static_cast<Renderer*>(receiver)->TransformChanged();
}

void OnRendererLayersChanged(Object* receiver, int, MessageData&)
{
    static_cast<Renderer*>(receiver)->UpdateSceneNodeLayer();
}

int LayerOf(const GameObject* gameObject)
{
    return gameObject != nullptr ? int(gameObject->GetLayer()) : 0;
}

template <class T> T* CreateObjectFromCode(int classID)
{
    Object* object = Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
    if (object == nullptr)
        return nullptr;
    object->Reset();
    object->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return static_cast<T*>(object);
}
} // namespace

Renderer::Renderer(uint8_t rendererType, MemoryLabel label, ObjectCreationMode mode)
    : Component(label, mode), BaseRenderer(rendererType), m_SubsetIndices(label), m_Materials(label)
{
}

Renderer::~Renderer()
{
    if (m_OwnedProperties != nullptr)
    {
        if (m_CustomProperties == m_OwnedProperties)
            m_CustomProperties = nullptr;
        delete m_OwnedProperties;
        m_OwnedProperties = nullptr;
    }
    m_CustomProperties = nullptr;
    if (m_LODGroup != nullptr)
        m_LODGroup->RemoveRenderer(*this);
    m_LODGroup = nullptr;
    // A renderer destroyed without being deactivated first would leave the
    // scene pointing at freed memory; its node goes quietly (no script hears
    // of a dying object).
    if (m_SceneHandle != kInvalidSceneHandle)
    {
        if (RendererScene* scene = GetRendererScenePtr())
            scene->RemoveRenderer(m_SceneHandle);
        m_SceneHandle = kInvalidSceneHandle;
    }
    if (IsInQueueList())
        UnlinkFromQueue(QueueLink());
}

void Renderer::InitializeClass()
{
    MessageHandler::RegisterMessageCallback(kClassID, kOnTransformChanged, &OnRendererTransformChanged,
                                            MessageIdentifier::kIntParameter);
    MessageHandler::RegisterMessageCallback(kClassID, kOnLayersChanged, &OnRendererLayersChanged,
                                            MessageIdentifier::kNoParameter);
    gMaterialSlotBinding = new RendererAnimationBinding();
    gMaterialPropertyBinding = new RendererMaterialAnimationBinding();
    RegisterAnimationBinding(kClassID, RendererAnimationBinding::kCustomBindingType, gMaterialSlotBinding);
    RegisterAnimationBinding(kClassID, RendererMaterialAnimationBinding::kCustomBindingType, gMaterialPropertyBinding);
}

void Renderer::PostInitializeClass()
{
    GameObject* gameObject = CreateObjectFromCode<GameObject>(GameObject::kClassID);
    Transform* transform = CreateObjectFromCode<Transform>(Transform::kClassID);
    if (gameObject == nullptr || transform == nullptr)
        return;
    gDefaultBatchTransform = transform;
    gameObject->AddComponentInternal(*transform);
    gameObject->SetHideFlags(kDefaultBatchHideFlags);
}

void Renderer::CleanupClass()
{
    gDefaultBatchTransform = nullptr;
    RegisterAnimationBinding(kClassID, RendererAnimationBinding::kCustomBindingType, nullptr);
    RegisterAnimationBinding(kClassID, RendererMaterialAnimationBinding::kCustomBindingType, nullptr);
    delete gMaterialSlotBinding;
    gMaterialSlotBinding = nullptr;
    delete gMaterialPropertyBinding;
    gMaterialPropertyBinding = nullptr;
}

void Renderer::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &Renderer::RegisterClass, &Renderer::InitializeClass,
                                   &Renderer::PostInitializeClass, &Renderer::CleanupClass);
}

Transform* GetDefaultBatchTransform()
{
    return gDefaultBatchTransform;
}

int SortingLayerIndexOf(UInt32 sortingLayerID)
{
    const TagManager* tags = GetTagManagerPtr();
    return tags != nullptr ? tags->SortingLayerIndexFromUniqueID(sortingLayerID) : 0;
}

// ---- Lifecycle ----

void Renderer::AwakeAfterLoad(int awakeMode)
{
    Component::AwakeAfterLoad(awakeMode);
    // Loaded values (subsets, the batch root) may change what the node's
    // placement record stands for: the next refresh goes through the renderer.
    if (RendererScene* scene = GetRendererScenePtr())
        scene->DropPlacement(m_SceneHandle);
    if ((awakeMode & kDidLoadFromDisk) == 0)
        SetVisible(m_Visible);
    GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr && gameObject->IsActive())
        QueueSceneUpdate(true);
    m_SortingKey = ComputeSortKey(m_SortingOrder, m_SortingLayerIndex);
}

void Renderer::CheckConsistency()
{
    Component::CheckConsistency();
    FixSubsetIndices();
}

void Renderer::ResetToCreationDefaults()
{
    SetMaterialCount(1);
}

void Renderer::HandledMessagesChanged(uint32_t)
{
    if (!IsInScene())
        return;
    GameObject* gameObject = GetGameObject();
    GetRendererScene().GetNodes()[m_SceneHandle].needsWillRenderObject =
        gameObject != nullptr && (gameObject->GetSupportedMessages() & kSupportsWillRenderObject) != 0;
}

void Renderer::Deactivate(int)
{
    RemoveFromScene();
    QueueSceneUpdate(false);
}

// ---- Scene membership ----

bool Renderer::ShouldBeInScene()
{
    return ShownGameObject() != nullptr;
}

GameObject* Renderer::ShownGameObject()
{
    if (!m_Enabled || !m_Visible)
        return nullptr;
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr)
        return nullptr;
    KeepGameObjectValues(*gameObject);
    return (m_KeptGameObjectFlags & kKeptActive) != 0 ? gameObject : nullptr;
}

[[gnu::noinline]] void Renderer::ReadGameObjectValues(GameObject& gameObject)
{
    // Read before the values: a change noted meanwhile leaves them stale.
    const uint64_t count = GameObjectValuesCount();
    const bool active = gameObject.IsKnownActive() || gameObject.IsActive();
    const bool willRenderObject = (gameObject.GetSupportedMessages() & kSupportsWillRenderObject) != 0;
    m_KeptLayer = uint8_t(gameObject.GetLayer());
    m_KeptGameObjectFlags = uint8_t((active ? kKeptActive : 0) | (willRenderObject ? kKeptWillRenderObject : 0));
    m_KeptGameObjectCount = count;
}

void Renderer::SetEnabled(bool enabled)
{
    m_Enabled = enabled;
    SetVisible(m_Visible);
}

void Renderer::SetVisible(bool visible)
{
    m_Visible = visible;
    const bool shouldBeInScene = ShouldBeInScene();
    if (shouldBeInScene == IsInScene())
        return;
    if (!shouldBeInScene)
    {
        RemoveFromScene();
        QueueSceneUpdate(false);
        InvokeEventCallbacks(kBecameInvisibleEvent);
        return;
    }
    // The node is made by the next UpdateRenderer.
    QueueSceneUpdate(true);
}

void Renderer::QueueInList(bool add)
{
    if (add)
    {
        if (!IsInQueueList())
            gRendererUpdateList.PushBack(QueueLink());
        return;
    }
    if (IsInQueueList())
        UnlinkFromQueue(QueueLink());
    if (m_SceneHandle != kInvalidSceneHandle)
    {
        if (RendererScene* scene = GetRendererScenePtr())
            scene->UnqueuePlacement(m_SceneHandle);
    }
}

void Renderer::RemoveFromScene()
{
    if (m_SceneHandle == kInvalidSceneHandle)
        return;
    const bool wasSeen = m_SeenByCamera;
    bool wasQueued = false;
    if (RendererScene* scene = GetRendererScenePtr())
    {
        wasQueued = scene->IsPlacementQueued(m_SceneHandle);
        scene->RemoveRenderer(m_SceneHandle);
    }
    m_SceneHandle = kInvalidSceneHandle;
    // Its mark went with the node: it waits on in the queue of renderers.
    if (wasQueued)
        QueueInList(true);
    if (wasSeen)
        RendererBecameInvisible();
}

// Runs for every moved renderer each frame, inside the update pass: the
// game object is the one the membership test found, and the node is filled
// in one go with the layer and will-render-object interest that test kept
// (GetLayer is final, so its value is the game object's layer). Like the
// game object itself, they are taken as they stood before the refresh: the
// refresh reads transforms, meshes and bones and changes nothing of the game
// object. The scene's arrays are read after the refresh, so that no pointer
// into them is held across it.
[[gnu::always_inline]] inline void Renderer::UpdateSceneNode()
{
    const size_t index = size_t(m_SceneHandle);
    RefreshTransformInfo();
    RendererScene& scene = GetRendererScene();
    scene.GetBounds()[index] = m_TransformInfo.worldAABB;
    scene.MarkBoundsClean(index);
    SceneNode& node = scene.GetNodes()[index];
    node.needsWillRenderObject = (m_KeptGameObjectFlags & kKeptWillRenderObject) != 0;
    node.layer = int(m_KeptLayer);
    WriteLODGroupSceneData(node);
}

void Renderer::UpdateRenderer()
{
    if (ShownGameObject() == nullptr)
    {
        RemoveFromScene();
        return;
    }
    RendererScene* scene = GetRendererScenePtr();
    if (scene == nullptr)
        return;
    if (m_SceneHandle == kInvalidSceneHandle)
    {
        m_SceneHandle = scene->AddRenderer(*this);
        // Refused (-1) while the scene is locked: outside for now, and tried
        // again by the next pass instead of being lost.
        if (m_SceneHandle == kInvalidSceneHandle)
        {
            // A subclass may have queued it again before this.
            if (IsInQueueList())
                UnlinkFromQueue(QueueLink());
            gRefusedRenderers.PushBack(QueueLink());
            return;
        }
    }
    UpdateSceneNode();
    if (m_PlainSceneUpdate)
        KeepScenePlacement(*scene);
}

void Renderer::KeepScenePlacement(RendererScene& scene)
{
    const SceneHandle handle = m_SceneHandle;
    if (handle == kInvalidSceneHandle)
        return;
    Transform* transform = nullptr;
    if (m_LODGroup == nullptr && m_SubsetIndices.empty() && m_TransformInfo.transformType == 0 &&
        !m_TransformInfoDirty && !m_BoundsDirty && m_KeptGameObjectCount == GameObjectValuesCount())
        transform = FindGameObjectTransform();
    if (transform == nullptr)
    {
        scene.DropPlacement(handle);
        return;
    }
    scene.KeepPlacementsUnder(m_KeptGameObjectCount);
    scene.KeepPlacement(handle, transform, m_TransformInfo.localAABB);
}

// The same as UpdateRenderer for a renderer of a plain class that stays in
// the scene: the kept game object values stand while their counts have not
// moved (the game object link is among what they cover), so neither the game
// object nor the scene's membership needs a look. The transform refresh is
// this class's own, called directly.
[[gnu::always_inline]] inline void Renderer::UpdatePlainRenderer()
{
    RendererScene* scene = GetRendererScenePtr();
    if (scene == nullptr || m_SceneHandle == kInvalidSceneHandle || !m_Enabled || !m_Visible ||
        m_KeptGameObjectCount != GameObjectValuesCount() || (m_KeptGameObjectFlags & kKeptActive) == 0)
    {
        UpdateRenderer();
        return;
    }
    if (m_TransformInfoDirty || m_BoundsDirty)
    {
        Renderer::UpdateTransformInfo();
        m_TransformInfoDirty = false;
        m_BoundsDirty = false;
    }
    const size_t index = size_t(m_SceneHandle);
    scene->GetBounds()[index] = m_TransformInfo.worldAABB;
    scene->MarkBoundsClean(index);
    // The node is written only where it changed: most moves change nothing
    // of it, and a line left clean need not be written back.
    SceneNode& node = scene->GetNodes()[index];
    const bool needsWillRenderObject = (m_KeptGameObjectFlags & kKeptWillRenderObject) != 0;
    if (node.needsWillRenderObject != needsWillRenderObject)
        node.needsWillRenderObject = needsWillRenderObject;
    if (node.layer != int(m_KeptLayer))
        node.layer = int(m_KeptLayer);
    if (m_LODGroup != nullptr)
        WriteLODGroupSceneData(node);
    else if (node.lodGroupIndex != 0 || node.lodMask != 0)
    {
        node.lodGroupIndex = 0;
        node.lodMask = 0;
    }
    KeepScenePlacement(*scene);
}

void Renderer::UpdateLODGroupSceneData()
{
    if (IsInScene())
        WriteLODGroupSceneData(GetRendererScene().GetNodes()[size_t(m_SceneHandle)]);
}

// The group writes straight into the node (it reads nothing of it), so the
// scene update keeps no values of its own across the call.
void Renderer::WriteLODGroupSceneData(SceneNode& node) const
{
    if (m_LODGroup != nullptr)
    {
        m_LODGroup->GetLODGroupIndexAndMask(*this, node.lodGroupIndex, node.lodMask);
        return;
    }
    node.lodGroupIndex = 0;
    node.lodMask = 0;
}

void Renderer::RendererBecameVisible()
{
    m_SeenByCamera = true;
    InvokeEventCallbacks(kBecameVisibleEvent);
    MessageData data;
    SendMessageAny(kOnBecameVisible, data);
}

void Renderer::RendererBecameInvisible()
{
    m_SeenByCamera = false;
    MessageData data;
    SendMessageAny(kOnBecameInvisible, data);
    InvokeEventCallbacks(kBecameInvisibleEvent);
}

int Renderer::GetLayer() const
{
    return LayerOf(GetGameObject());
}

// ---- Dirtiness ----

void Renderer::UpdateSceneNodeLayer()
{
    if (IsInScene())
        GetRendererScene().GetNodes()[size_t(m_SceneHandle)].layer = GetLayer();
}

// Runs for every moved renderer each frame. The box transform is its last
// call, so that the common case (no scale in the world matrix) needs no
// frame of its own; the scaled case works out of line.
void Renderer::UpdateTransformInfo()
{
    Transform* transform = GetRenderTransform();
    TransformInfo& info = m_TransformInfo;
    // The scaled case leaves the matrix without its scale and, for a
    // non-uniform one, the scale in the local box: with a scale before or
    // after, both are taken again from the start.
    const bool wasScaled = info.transformType != 0;
    if (m_TransformInfoDirty || wasScaled)
    {
        info.invScale = 1.0f;
        info.transformType = transform != nullptr ? transform->GetLocalToWorldMatrix(info.worldMatrix) : 0;
    }
    // A plain class's local box does not follow its transform
    // (TransformChanged leaves it), so an unscaled move keeps it.
    if (m_BoundsDirty || wasScaled || info.transformType != 0)
        UpdateLocalAABB();
    if (info.transformType != 0 && transform != nullptr)
    {
        UpdateScaledTransformInfo(*transform);
        return;
    }
    TransformAABB(info.localAABB, info.worldMatrix, info.worldAABB);
}

// First the world box, from the whole world matrix. Then the matrix and the
// inverse scale are taken again with the scale type: a non-uniform scale
// leaves only position and rotation in the matrix and moves into the local box.
[[gnu::noinline]] void Renderer::UpdateScaledTransformInfo(Transform& transform)
{
    TransformInfo& info = m_TransformInfo;
    TransformAABB(info.localAABB, info.worldMatrix, info.worldAABB);
    Matrix4x4f scaleMatrix;
    float uniformScale = 1.0f;
    const TransformScaleType type =
        transform.GetLocalToWorldMatrixAndScaleType(info.worldMatrix, scaleMatrix, uniformScale);
    info.invScale = 1.0f / uniformScale;
    if ((type & 2) != 0)
    {
        UpdateLocalAABB();
        AABB scaled;
        TransformAABB(info.localAABB, scaleMatrix, scaled);
        info.localAABB = scaled;
    }
}

// ---- Materials and subsets ----

void Renderer::SetMaterialCount(int count)
{
    if (count < 0 || size_t(count) == m_Materials.size())
        return;
    m_Materials.resize_initialized(size_t(count), PPtr<Material>());
    FixSubsetIndices();
    BoundsChanged();
}

Material* Renderer::GetInstantiatedMaterial(int index, bool noWarning)
{
    Material* stored =
        index >= 0 && size_t(index) < m_Materials.size() ? static_cast<Material*>(m_Materials[size_t(index)]) : nullptr;
    Material* instance = Material::GetInstantiatedMaterial(stored, this, noWarning);
    if (instance != stored && index >= 0)
    {
        if (size_t(index) >= m_Materials.size())
            SetMaterialCount(index + 1);
        m_Materials[size_t(index)] = instance;
    }
    return instance;
}

void Renderer::SetSubsetIndex(int slot, int subset)
{
    if (m_SubsetIndices.empty())
    {
        m_SubsetIndices.resize_uninitialized(m_Materials.size());
        for (size_t i = 0; i < m_SubsetIndices.size(); ++i)
            m_SubsetIndices[i] = UInt32(i);
    }
    if (slot >= 0 && size_t(slot) < m_SubsetIndices.size())
        m_SubsetIndices[size_t(slot)] = UInt32(subset);
    BoundsChanged();
}

void Renderer::ClearSubsetIndices()
{
    m_SubsetIndices.clear();
    BoundsChanged();
}

void Renderer::FixSubsetIndices()
{
    if (m_SubsetIndices.empty() || m_SubsetIndices.size() == m_Materials.size())
        return;
    const size_t old = m_SubsetIndices.size();
    m_SubsetIndices.resize_uninitialized(m_Materials.size());
    for (size_t i = old; i < m_SubsetIndices.size(); ++i)
        m_SubsetIndices[i] = UInt32(i);
    BoundsChanged();
}

// ---- Drawing support ----

Transform* Renderer::GetRenderTransform()
{
    if (m_SubsetIndices.empty())
        return FindGameObjectTransform();
    if (Transform* root = m_StaticBatchRoot)
        return root;
    return gDefaultBatchTransform;
}

[[gnu::noinline]] Transform* Renderer::SearchGameObjectTransform()
{
    // Read before the search: a change noted meanwhile leaves the answer stale.
    const uint64_t count = StructureChangeCount();
    GameObject* gameObject = GetGameObject();
    m_FoundTransform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    m_FoundTransformCount = count;
    return m_FoundTransform;
}

void Renderer::GetLightProbePosition(Vector3f& out, const Vector3f& defaultPoint) const
{
    if (Transform* anchor = m_LightProbeAnchor)
        out = anchor->GetPosition();
    else
        out = defaultPoint;
}

MaterialPropertyBlock& Renderer::GetOrCreateCustomProperties()
{
    if (m_OwnedProperties == nullptr)
    {
        m_OwnedProperties = new MaterialPropertyBlock(kMemShader);
        m_CustomProperties = m_OwnedProperties;
    }
    return *m_OwnedProperties;
}

// ---- The update list ----

void Renderer::UpdateQueuedPlacements(RendererScene& scene)
{
    // Word by word, over the bits a word holds at its start. Only a refresh
    // through a renderer can change what the scene holds (it may unqueue,
    // move or remove nodes, or move the counts), so the bits this word has
    // seen refreshed are cleared before such a refresh, and after it the
    // word's remaining bits are those still set. Nodes queued meanwhile (in
    // a word already passed, too) are found by another round, so they are
    // refreshed in this pass. A node refreshed from its record is clean: its
    // mark as moved goes too (a node with a kept record is never listed).
    SceneNodeBits& queued = scene.GetQueuedBits();
    SceneNodeBits& moved = scene.GetMovedBits();
    bool found = true;
    while (found)
    {
        found = false;
        scene.KeepPlacementsUnder(GameObjectValuesCount());
        for (size_t word = 0; word < queued.WordCount(); ++word)
        {
            uint64_t bits = queued.Word(word);
            if (bits == 0)
                continue;
            found = true;
            uint64_t done = 0;
            AABB* bounds = scene.GetBounds();
            while (bits != 0)
            {
                const uint64_t bit = bits & (~bits + 1);
                bits &= bits - 1;
                const size_t index = word * 64 + size_t(__builtin_ctzll(bit));
                PrefetchPlacementAhead(scene, index);
                if ((scene.GetPlacementFlags(index) & RendererScene::kPlacementKept) != 0 &&
                    PlaceFromRecord(scene.GetPlacement(index), bounds[index]))
                {
                    done |= bit;
                    continue;
                }
                queued.ClearBits(word, done | bit);
                moved.ClearBits(word, done);
                done = 0;
                // A node waiting for removal may name a renderer already gone.
                const SceneNode& node = scene.GetNodes()[index];
                if (node.renderer != nullptr && !node.pendingRemoval)
                {
                    static_cast<Renderer*>(node.renderer)->UpdatePlainRenderer();
                    scene.KeepPlacementsUnder(GameObjectValuesCount());
                    if (word >= queued.WordCount())
                        break;
                    bits &= queued.Word(word);
                    bounds = scene.GetBounds();
                }
            }
            if (word < queued.WordCount())
            {
                queued.ClearBits(word, done);
                moved.ClearBits(word, done);
            }
        }
    }
    queued.SetNoneLeft();
}

void UpdateQueuedRenderers()
{
    // The refused renderers go to the front, in their order.
    gRendererUpdateList.TakeToFront(gRefusedRenderers);
    for (;;)
    {
        while (RendererQueueLink* link = gRendererUpdateList.PopFront())
        {
            Renderer& renderer = Renderer::OfQueueLink(*link);
            if (renderer.m_PlainSceneUpdate)
                renderer.UpdatePlainRenderer();
            else
                renderer.UpdateRenderer();
        }
        RendererScene* scene = GetRendererScenePtr();
        if (scene == nullptr || !scene->GetQueuedBits().MayHaveAny())
            return;
        Renderer::UpdateQueuedPlacements(*scene);
        if (gRendererUpdateList.IsEmpty())
            return;
    }
}

int GetQueuedRendererCount()
{
    const RendererScene* scene = GetRendererScenePtr();
    return gRendererUpdateList.Count() + gRefusedRenderers.Count() +
           (scene != nullptr ? int(scene->GetQueuedPlacementCount()) : 0);
}

void UpdateAllRenderers()
{
    const RendererUpdateHooks& hooks = RendererUpdateLink::Current();
    if (hooks.syncParticleJobs != nullptr)
        hooks.syncParticleJobs();
    UpdateQueuedRenderers();
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(Renderer)
