/*
 * Turns what the liveness walk finds in managed memory into marks on engine objects, given by
 * instance ID to the collection's mark function. One state object is allocated per walk, handed
 * out as an opaque pointer, used by the from-statics and from-behaviour steps, and deleted by the
 * end call. A reported object normally marks the engine object behind its wrapper; an instance of
 * a marked class has its serialized references marked instead. Both step functions finish by
 * checking for a stale heap copy, where marking goes over to live wrappers.
 */
#include "Runtime/Mono/ManagedAssetReach.h"

#include "Runtime/Loading/LoadingHooks.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/LivenessState.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptFieldTransfer.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/serialize/GenerateIDFunctor.h"
#include "Runtime/serialize/ReferenceRemapTransfer.h"

#include <mono/metadata/object.h>

#include <vector>

namespace
{
constexpr int kHolderTransferFlags = 0x2002000;

// One collection's walk and where its findings go.
struct ManagedAssetReachState
{
    // Owned by this state: begun in BeginManagedReach and ended in EndManagedReach before the
    // state is deleted.
    LivenessState* liveness = nullptr;
    LoadingHooks::ManagedReachMark mark = nullptr;
    void* context = nullptr;
    // Set when a step first finds the copy stale, so the scan of loaded objects runs at most once
    // per walk although later steps find it stale too.
    bool fellBackToWrappers = false;
};

// Hands every reference of a holder's serialized fields to the collection.
class HolderReferenceMarker : public GenerateIDFunctor
{
public:
    explicit HolderReferenceMarker(ManagedAssetReachState& state) : m_State(state) {}
    // The remapping transfer serves as a visitor here: the ID is returned unchanged, so the target
    // is marked and the reference keeps its value.
    SInt32 RemapID(SInt32 instanceID, int) override
    {
        if (instanceID != 0)
            m_State.mark(instanceID, m_State.context);
        return instanceID;
    }

private:
    ManagedAssetReachState& m_State;
};

// The class comes from the holder itself, as there is no behaviour behind this call to supply a
// class or a method cache; hence the null last argument.
void MarkHolderReferences(ManagedAssetReachState& state, MonoObject* holder)
{
    HolderReferenceMarker marker(state);
    ReferenceRemapTransfer remap(kHolderTransferFlags, false);
    remap.SetGenerateIDFunctor(&marker);
    TransferScriptInstance(remap, holder, mono_object_get_class(holder), nullptr);
}

void OnReported(void** objects, int count, void* userData)
{
    ManagedAssetReachState& state = *static_cast<ManagedAssetReachState*>(userData);
    for (int i = 0; i < count; ++i)
    {
        // Bit 0 is a tag and has to be masked off before the address is used: 0x1001 is the tagged
        // object at 0x1000. An untagged wrapper with ID 0, the value ReleaseInstance writes, has
        // no engine object to mark.
        const uintptr_t value = reinterpret_cast<uintptr_t>(objects[i]);
        auto* object = reinterpret_cast<MonoObject*>(value & ~kLivenessMarkedClassBit);
        if ((value & kLivenessMarkedClassBit) != 0)
            MarkHolderReferences(state, object);
        else if (const int32_t instanceID = GetInstanceIDFromScriptingWrapper(object); instanceID != 0)
            state.mark(instanceID, state.context);
    }
}

// Once the heap copy no longer describes the heap, every object that has a
// live wrapper counts as reached: the rule used without the walk.
void FallBackToWrappersWhenStale(ManagedAssetReachState& state)
{
    if (state.fellBackToWrappers || !liveness_is_stale(state.liveness))
        return;
    state.fellBackToWrappers = true;
    std::vector<Object*> live;
    Object::FindAllDerivedObjectPointers(Object::kClassID, &live, false);
    for (Object* object : live)
        if (object->GetCachedScriptingObject() != nullptr)
            state.mark(object->GetInstanceID(), state.context);
}

// A null result means that no walk was begun and nothing was allocated, so there is no state to
// step or end.
void* BeginManagedReach(size_t expectedCount, LoadingHooks::ManagedReachMark mark, void* context)
{
    ScriptingClassPtr filter = GetScriptingClassForClassID(Object::kClassID);
    if (filter == nullptr || mark == nullptr)
        return nullptr;
    auto* state = new ManagedAssetReachState();
    state->mark = mark;
    state->context = context;
    // The state has to exist first, because its address is the user data that OnReported casts
    // back.
    state->liveness = liveness_begin(filter, int(expectedCount), &OnReported, state);
    return state;
}

void ManagedReachFromStatics(void* reach)
{
    auto& state = *static_cast<ManagedAssetReachState*>(reach);
    // The stale check follows the step, so whatever a stale walk left unreported is made up for by
    // the wrappers.
    liveness_from_statics(state.liveness);
    FallBackToWrappersWhenStale(state);
}

void ManagedReachFromBehaviour(void* reach, Object* object)
{
    auto& state = *static_cast<ManagedAssetReachState*>(reach);
    auto* behaviour = dynamic_cast<MonoBehaviour*>(object);
    // Objects of other classes have no script instance to start from and are passed over.
    if (behaviour == nullptr)
        return;
    liveness_from_root(behaviour->GetInstance(), state.liveness);
    IntrusiveList<Coroutine>& coroutines = behaviour->GetActiveCoroutines();
    for (IntrusiveListNode<Coroutine>* node = coroutines.first(); node != nullptr; node = coroutines.next(node))
    {
        // The locals of a suspended coroutine live in its enumerator, which the script instance
        // need not reference, so the enumerator is walked as a root of its own.
        const Coroutine& coroutine = *node->GetOwner();
        if (coroutine.m_EnumeratorHandle != 0)
            liveness_from_root(mono_gchandle_get_target(coroutine.m_EnumeratorHandle), state.liveness);
    }
    FallBackToWrappersWhenStale(state);
}

bool PrepareManagedReach(double seconds)
{
    return liveness_prepare_statics(seconds);
}

void EndManagedReach(void* reach)
{
    auto* state = static_cast<ManagedAssetReachState*>(reach);
    liveness_end(state->liveness);
    delete state;
}

void RegisterClassForAssetCollection(ScriptingObjectPtr object)
{
    // The object just names the class: its exact class is marked, and later instances of that
    // class are then treated as holders by OnReported.
    if (object != nullptr)
        liveness_mark_class(mono_object_get_class(ToMonoObject(object)));
}
} // namespace

void AddManagedAssetReach(LoadingHooks& hooks)
{
    hooks.beginManagedReach = &BeginManagedReach;
    hooks.managedReachFromStatics = &ManagedReachFromStatics;
    hooks.managedReachFromBehaviour = &ManagedReachFromBehaviour;
    hooks.endManagedReach = &EndManagedReach;
    hooks.prepareManagedReach = &PrepareManagedReach;
    hooks.registerClassForAssetCollection = &RegisterClassForAssetCollection;
}
