/*
 * Destroys loaded objects that nothing live reaches, by mark and sweep over a flat array of
 * candidates. UnloadUnusedAssetsImmediate gathers the loaded objects, drops scene game objects and
 * transforms, marks the roots and then lets CollectorState map instance IDs to array positions.
 * References found by a transfer, by VisitReferences or by managed code end in MarkInstanceID,
 * which feeds a stack that is drained until empty. The array must stop changing before the map is
 * built, and the map must exist before a reference is followed. The queued operation runs this
 * same function.
 */
#include "Runtime/Loading/UnloadUnusedAssets.h"

#include "Runtime/Loading/KeptObjects.h"
#include "Runtime/Loading/LoadingHooks.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/memory/dynamic_array.h"
#include "Runtime/foundation/time/MonotonicClock.h"
#include "Runtime/objects/Component.h"
#include "Runtime/objects/EngineClassIDs.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/PersistentManager.h"
#include "Runtime/serialize/ReferenceRemapTransfer.h"

#include <unordered_map>
#include <vector>

namespace
{
// These masks share one 32-bit word per object. With class ID 28, a persistent object starts as
// 0x4000001C and becomes 0x6000001C once marked, and the ID still reads back as 28.
constexpr uint32_t kClassIDBits = 0x1FFFFFFFu;
constexpr uint32_t kMarkedBit = 1u << 29;
constexpr uint32_t kPersistentBit = 1u << 30;
// A largest instance ID of 63999 still gets the flat table, with 64000 entries; 64000 sends every
// ID to the hash map.
constexpr int32_t kDenseIndexLimit = 64000;
constexpr int kCollectorTransferFlags = 0x2002000;
constexpr double kMillisecondsPerSecond = 1000.0;


// Marked, but their own references are never visited: what asset bundles, the
// resource table and preload lists reference never keeps an asset alive.
bool IsLeafClass(int classID)
{
    // A class belongs here only if losing what it references is acceptable. Asset bundles are
    // roots and still stop here, so a bundle stays loaded while its unused contents go.
    switch (classID)
    {
    case 27:  // Texture
    case 28:  // Texture2D
    case 43:  // Mesh
    case 78:  // TagManager
    case 84:  // RenderTexture
    case 89:  // Cubemap
    case 94:  // ScriptMapper
    case 115: // MonoScript
    case 117: // Texture3D
    case 142: // AssetBundle
    case 147: // ResourceManager
    case 150: // PreloadData
    case 158: // WebCamTexture
        return true;
    default:
        return false;
    }
}

struct Candidate
{
    Object* object;
    uint32_t bits; // class ID, mark, persistent

    int ClassID() const { return int(bits & kClassIDBits); }
    bool IsMarked() const { return (bits & kMarkedBit) != 0; }
    bool IsPersistent() const { return (bits & kPersistentBit) != 0; }
};

class CollectorState;

// The reference visitor of the mark phase: marks each reference and leaves it unchanged.
class GenericSlowGarbageCollector : public GenerateIDFunctor
{
public:
    explicit GenericSlowGarbageCollector(CollectorState& state) : m_State(state) {}
    SInt32 RemapID(SInt32 instanceID, int metaFlags) override;

private:
    CollectorState& m_State;
};

// One run's state, on the calling thread's stack.
class CollectorState
{
public:
    // The functor refers to this object and the transfer points at the functor, so a state must
    // stay where it was constructed; a copy would mark into the original.
    CollectorState()
        : candidates(kMemGarbageCollector), dense(kMemGarbageCollector), markStack(kMemGarbageCollector),
          functor(*this), remap(kCollectorTransferFlags, false)
    {
        remap.SetGenerateIDFunctor(&functor);
    }

    // Sets the bit before pushing, so an index enters the stack at most once and reference cycles
    // end. It needs no ID map, which lets roots be marked before BuildIndex runs.
    void MarkIndex(int32_t index)
    {
        Candidate& candidate = candidates[size_t(index)];
        if (candidate.IsMarked())
            return;
        candidate.bits |= kMarkedBit;
        if (!IsLeafClass(candidate.ClassID()))
            markStack.push_back(index);
    }

    // An ID without an entry is ignored: its object is already marked as a root, was dropped as a
    // scene object or was not among the gathered objects.
    void MarkInstanceID(int32_t instanceID)
    {
        if (instanceID == 0)
            return;
        int32_t index = -1;
        // Negative IDs cannot index the table, so they go to the hash map even in dense mode.
        if (instanceID > 0 && useDense)
        {
            if (size_t(instanceID) < dense.size())
                index = dense[size_t(instanceID)];
        }
        else
        {
            auto found = sparse.find(instanceID);
            if (found != sparse.end())
                index = found->second;
        }
        if (index >= 0)
            MarkIndex(index);
    }

    void MarkObject(Object* object)
    {
        if (object != nullptr)
            MarkInstanceID(object->GetInstanceID());
    }

    void BuildIndex()
    {
        // Starting at 0 keeps the table size valid when no ID is positive: it then has one entry,
        // and the hash map holds the candidates.
        int32_t largest = 0;
        for (const Candidate& candidate : candidates)
            largest = std::max(largest, candidate.object->GetInstanceID());
        useDense = largest < kDenseIndexLimit;
        if (useDense)
            dense.resize_initialized(size_t(largest) + 1, -1);
        for (size_t i = 0; i < candidates.size(); ++i)
        {
            // A root marked earlier is on the stack or is a leaf, so another reference to it adds
            // nothing and it needs no entry.
            if (candidates[i].IsMarked())
                continue;
            const int32_t id = candidates[i].object->GetInstanceID();
            if (id > 0 && useDense)
                dense[size_t(id)] = int32_t(i);
            else
                sparse[id] = int32_t(i);
        }
    }

    void VisitReferences(const Candidate& candidate)
    {
        Object* object = candidate.object;
        switch (candidate.ClassID())
        {
        // Together with the Transform case this keeps a persistent hierarchy whole: a game object
        // leads to its components, and a transform to its game object, children and parent.
        case GameObject::kClassID:
        {
            GameObject& gameObject = static_cast<GameObject&>(*object);
            for (int i = 0; i < gameObject.GetComponentCount(); ++i)
                MarkObject(gameObject.GetComponentAtIndex(i));
            return;
        }
        case Transform::kClassID:
        {
            Transform& transform = static_cast<Transform&>(*object);
            MarkObject(transform.GetGameObject());
            for (int i = 0; i < transform.GetChildCount(); ++i)
                MarkObject(transform.GetChild(i));
            MarkObject(transform.GetParent());
            return;
        }
        case kMonoBehaviourClassID:
            // Its game object, its script and its serialized fields, then what
            // its managed instance and its coroutines still reach.
            object->VirtualRedirectTransfer(remap);
            if (managedReach != nullptr && GetLoadingHooks().managedReachFromBehaviour != nullptr)
                GetLoadingHooks().managedReachFromBehaviour(managedReach, object);
            return;
        default:
            // Every other class, components included, through its own transfer,
            // which names its game object and every other reference it holds.
            object->VirtualRedirectTransfer(remap);
            return;
        }
    }

    // Static, so that it can be passed to beginManagedReach as a plain callback, with the state
    // travelling as the context pointer.
    static void MarkReachedByManagedCode(int32_t instanceID, void* context)
    {
        static_cast<CollectorState*>(context)->MarkInstanceID(instanceID);
    }

    dynamic_array<Candidate> candidates;
    std::unordered_map<int32_t, int32_t> sparse;
    dynamic_array<int32_t> dense;
    bool useDense = false;
    // Marked candidates whose references are still to be visited. Marking is complete when this is
    // empty.
    dynamic_array<int32_t> markStack;
    GenericSlowGarbageCollector functor;
    ReferenceRemapTransfer remap;
    // The managed walk, from the start of the managed step to the end of marking.
    void* managedReach = nullptr;
};

SInt32 GenericSlowGarbageCollector::RemapID(SInt32 instanceID, int)
{
    m_State.MarkInstanceID(instanceID);
    return instanceID;
}

// Decides what survives without being referenced. A scene component is a root by itself, but a
// script object without a game object must be kept explicitly or be reached from elsewhere.
// Persistent objects, components included, are roots only as asset bundles or when kept.
bool IsRoot(const Candidate& candidate)
{
    Object& object = *candidate.object;
    const int classID = candidate.ClassID();
    if (!candidate.IsPersistent() && Object::IsDerivedFromClassID(classID, Component::kClassID))
    {
        if (classID == kMonoBehaviourClassID && static_cast<Component&>(object).GetGameObject() == nullptr)
            return IsMarkedAsKept(object);
        return true;
    }
    if (classID == kAssetBundleClassID)
        return true;
    return IsMarkedAsKept(object);
}

// Without the managed walk: anything with a live wrapper may be held by a
// script, so it is kept.
bool HasLiveWrapper(Object* object)
{
    return object->GetCachedScriptingObject() != nullptr;
}

int CountLiveObjects()
{
    return Object::FindAllDerivedObjects(Object::kClassID, nullptr, false);
}

double Milliseconds(double from, double to)
{
    return (to - from) * kMillisecondsPerSecond;
}
} // namespace

void UnloadUnusedAssetsImmediate()
{
    const double startTime = GetMonotonicSeconds();
    const int liveAtStart = CountLiveObjects();

    CollectorState state;
    const double findStart = GetMonotonicSeconds();
    std::vector<Object*> live;
    Object::FindAllDerivedObjectPointers(Object::kClassID, &live, false);
    state.candidates.reserve(live.size());
    for (Object* object : live)
    {
        const uint32_t bits = (uint32_t(object->GetCachedClassID()) & kClassIDBits) |
                              (object->IsPersistent() ? kPersistentBit : 0u);
        state.candidates.push_back(Candidate{object, bits});
    }

    // Removal never disturbs an index already on the mark stack, because only the unmarked entry i
    // is overwritten. With entries A, B, C and A dropped, C moves to 0 and is tested next.
    for (size_t i = 0; i < state.candidates.size();)
    {
        const Candidate& candidate = state.candidates[i];
        const int classID = candidate.ClassID();
        if (!candidate.IsPersistent() && (classID == GameObject::kClassID || classID == Transform::kClassID))
        {
            // Scene objects are never collected: the last entry moves here and is examined next.
            state.candidates[i] = state.candidates[state.candidates.size() - 1];
            state.candidates.pop_back();
            continue;
        }
        if (IsRoot(candidate))
            state.MarkIndex(int32_t(i));
        ++i;
    }
    const double findEnd = GetMonotonicSeconds();

    const double mappingStart = findEnd;
    state.BuildIndex();
    const double mappingEnd = GetMonotonicSeconds();

    const double markStart = mappingEnd;
    // Managers are found by ID, so this has to wait for the map. An empty slot yields null, which
    // MarkObject accepts.
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
        state.MarkObject(GetManagerFromSlotIfExists(slot));

    const LoadingHooks& hooks = GetLoadingHooks();
    // The managed walk stays open until the stack is empty, because VisitReferences uses it for
    // each MonoBehaviour it meets. The leave call below must pair with this one.
    GetMemoryManager().EnterLivenessWalk();
    if (hooks.beginManagedReach != nullptr)
        state.managedReach =
            hooks.beginManagedReach(state.candidates.size(), &CollectorState::MarkReachedByManagedCode, &state);
    if (state.managedReach != nullptr)
    {
        if (hooks.managedReachFromStatics != nullptr)
            hooks.managedReachFromStatics(state.managedReach);
    }
    else
    {
        for (size_t i = 0; i < state.candidates.size(); ++i)
        {
            if (!state.candidates[i].IsMarked() && HasLiveWrapper(state.candidates[i].object))
                state.MarkIndex(int32_t(i));
        }
    }
    // The index is popped before the visit, which pushes onto the same stack. The candidate array
    // does not change size here, so the reference passed along stays valid.
    while (state.markStack.size() != 0)
    {
        const int32_t index = state.markStack[state.markStack.size() - 1];
        state.markStack.pop_back();
        state.VisitReferences(state.candidates[size_t(index)]);
    }
    if (state.managedReach != nullptr && hooks.endManagedReach != nullptr)
        hooks.endManagedReach(state.managedReach);
    state.managedReach = nullptr;
    GetMemoryManager().LeaveLivenessWalk();
    const double markEnd = GetMonotonicSeconds();

    // A changed count is only reported; the sweep still goes ahead with the marks it has.
    if (CountLiveObjects() != liveAtStart)
        ErrorString("UnloadUnusedAssets incorrect caused some assets to load. This can easily cause deadlocks or "
                    "crashes.");

    const double deleteStart = markEnd;
    // IDs are collected before any notification runs, and the candidates' pointers are not used
    // after this loop. A behaviour that is gone by its turn fails the lookup and is skipped.
    dynamic_array<int32_t> unused(kMemGarbageCollector);
    dynamic_array<int32_t> unusedBehaviours(kMemGarbageCollector);
    for (const Candidate& candidate : state.candidates)
    {
        if (candidate.IsMarked())
            continue;
        unused.push_back(candidate.object->GetInstanceID());
        if (candidate.ClassID() == kMonoBehaviourClassID)
            unusedBehaviours.push_back(candidate.object->GetInstanceID());
    }
    // Script notifications run after the walk has let the managed world go on.
    if (hooks.willUnloadScriptObject != nullptr)
    {
        for (size_t i = 0; i < unusedBehaviours.size(); ++i)
            if (Object* behaviour = Object::FindLoadedObject(unusedBehaviours[i]))
                hooks.willUnloadScriptObject(behaviour);
    }
    DestroyObjectsBatch(unused.data(), unused.size());
    const double deleteEnd = GetMonotonicSeconds();

    if (PersistentManager* persistentManager = GetPersistentManagerPtr())
        persistentManager->UnloadUnusedSerializedFiles();
    const double endTime = GetMonotonicSeconds();

    const int liveNow = CountLiveObjects();
    // The first number is the net change, not the size of the batch: 5000 objects at the start and
    // 4200 now print 800.
    PrintConsole("\nUnloading %d unused Assets to reduce memory usage. Loaded Objects now: %d.\n", liveAtStart - liveNow,
                 liveNow);
    PrintConsole("Total: %f ms (FindLiveObjects: %f ms CreateObjectMapping: %f ms MarkObjects: %f ms  DeleteObjects: "
                 "%f ms)\n\n",
                 Milliseconds(startTime, endTime), Milliseconds(findStart, findEnd),
                 Milliseconds(mappingStart, mappingEnd), Milliseconds(markStart, markEnd),
                 Milliseconds(deleteStart, deleteEnd));
}

void RegisterObjectForAssetGarbageCollection(ScriptingObjectPtr object)
{
    if (object != nullptr && GetLoadingHooks().registerClassForAssetCollection != nullptr)
        GetLoadingHooks().registerClassForAssetCollection(object);
}

UnloadUnusedAssetsOperation* UnloadUnusedAssetsOperation::Create()
{
    UnloadUnusedAssetsOperation* operation = new UnloadUnusedAssetsOperation();
    GetPreloadManager().AddToQueue(operation);
    return operation;
}

// Completion comes last, so the operation counts as done only after the unused objects have been
// destroyed.
void UnloadUnusedAssetsOperation::IntegrateMainThread()
{
    UnloadUnusedAssetsImmediate();
    Complete(1.0f);
}
