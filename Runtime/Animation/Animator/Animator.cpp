/*
 * Drives one animator component: it builds the records that evaluation reads and writes, runs the
 * evaluation steps and carries the results back to the game object. CreateObject fills m_Set from
 * the avatar, then from the controller, and IsInitialized calls it on demand, so whatever clears
 * m_Set merely postpones the work. EvaluateJob, RetargetJob, IKJob and WriteSkeletonJob work on
 * those shared records, while WriteBack, ApplyRootMotion and FireAnimationEvents pass the outcome
 * to transforms, properties and scripts. The avatar's place in m_AvatarX links frames: evaluation
 * advances it, and the transform is read back into it. Recorded playback replaces the avatar
 * memory itself, and SampleAnimation uses a separate set of records.
 */
#include "Runtime/Animation/Animator/Animator.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator/AnimatorModule.h"
#include "Runtime/Animation/Animator/AnimatorManager.h"
#include "Runtime/Animation/Animator/AnimatorMemorySnapshot.h"
#include "Runtime/Animation/Animator/MotiveAnimation.h"
#include "Runtime/Animation/SampleAnimation.h"
#include "Runtime/Animation/TransformPathHash.h"
#include "Runtime/Animation/motive/AvatarConstant.h"
#include "Runtime/Animation/motive/AvatarRetargeting.h"
#include "Runtime/Animation/motive/HumanRootMotion.h"
#include "Runtime/Animation/motive/RecordAllocation.h"
#include "Runtime/Animation/motive/Skeleton.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/objects/AnimatorMoveRecord.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>
#include <cmath>

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(Animator)

using namespace motive;

namespace
{
// The supported-message bits of a game object whose scripts define the method.
constexpr uint32_t kHandlesAnimatorMove = 64;
constexpr uint32_t kHandlesAnimatorIK = 128;
// Block size in bytes (256 KiB) given to the allocator behind m_SampleSet, whose contents
// ClearSampleMemory drops all at once.
constexpr size_t kSampleBlockSize = 262144;

// The user data is the animator that registered itself. ClearRenderers must pass the same function
// and animator to take the registration back.
void RendererEventCallback(void* userData, Object* sender, int eventKind)
{
    static_cast<Animator*>(userData)->OnRendererEvent(*static_cast<Renderer*>(sender), eventKind);
}

// The message's integer is the mask of changed parts that OnTransformChanged tests bit by bit.
void OnTransformChangedMessage(Object* receiver, int, MessageData& data)
{
    static_cast<Animator*>(receiver)->OnTransformChanged(int(data.data));
}

// Shared by the controller, motion and avatar messages. It drops the records without rebuilding
// them; the next IsInitialized call builds them from the changed asset, so several messages in a
// row cost one rebuild.
void OnModifiedMessage(Object* receiver, int, MessageData&)
{
    static_cast<Animator*>(receiver)->ClearObject();
}

// The message carries the new component as a pointer in its data word. Anything but a renderer
// leaves the list of watched renderers as it is; a renderer makes the hierarchy be scanned again.
void OnDidAddComponentMessage(Object* receiver, int, MessageData& data)
{
    auto* added = reinterpret_cast<Object*>(data.data);
    if (added != nullptr && Object::IsDerivedFromClassID(added->GetClassID(), Renderer::kClassID))
        static_cast<Animator*>(receiver)->InitializeVisibilityCulling();
}

bool SampleAnimationHook(Component& animator, AnimationClip& clip, float time)
{
    return static_cast<Animator&>(animator).SampleAnimation(clip, time);
}

// Callers pass 0 as w for a position and 1 for a scale.
float4 ToFloat4(const Vector3f& v, float w)
{
    return float4(v.x, v.y, v.z, w);
}

float4 ToFloat4(const Quaternionf& q)
{
    return float4(q.x, q.y, q.z, q.w);
}

Vector3f ToVector3(const float4& v)
{
    return Vector3f(v.x, v.y, v.z);
}

Quaternionf ToQuaternion(const float4& q)
{
    return Quaternionf(q.x, q.y, q.z, q.w);
}

// The avatar memory's rotation, normalised; the identity without memory.
float4 RootRotation(const AvatarMemory* memory)
{
    return memory != nullptr ? QuatNormalize(memory->m_AvatarX.q) : kIdentityQuaternion;
}
} // namespace

Animator::Animator(MemoryLabel label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_Allocator(kMemAnimation), m_SampleAllocator(kSampleBlockSize), m_AvatarUserNode(this),
      m_ControllerUserNode(this), m_Playback(label)
{
}

Animator::~Animator()
{
    // The object model deactivates a component before destroying it, which
    // frees the records and leaves the manager; an animator destroyed without
    // that must not stay in a list or keep its records.
    RemoveFromManager();
    // Does the work of ClearObject without its cleared event, so listeners are not called with a
    // half-destroyed animator.
    FreeMemorySet(m_Set, m_Allocator);
    m_ControllerUserNode.Clear();
    m_AvatarUserNode.Clear();
    ClearRenderers();
    ClearSampleMemory();
}

void Animator::InitializeClass()
{
    MessageHandler::RegisterMessageCallback(kClassID, kOnTransformChanged, &OnTransformChangedMessage,
                                            MessageIdentifier::kIntParameter);
    MessageHandler::RegisterMessageCallback(kClassID, kOnDidModifyAnimatorController, &OnModifiedMessage, 0);
    MessageHandler::RegisterMessageCallback(kClassID, kOnDidModifyMotion, &OnModifiedMessage, 0);
    MessageHandler::RegisterMessageCallback(kClassID, kOnDidModifyAvatar, &OnModifiedMessage, 0);
    MessageHandler::RegisterMessageCallback(kClassID, kOnDidAddComponent, &OnDidAddComponentMessage,
                                            Component::kClassID);
    CreateAnimatorManager();
    RegisterMotiveAnimation();
}

SampleAnimationHooks Animator::GetSampleAnimationHooks()
{
    SampleAnimationHooks hooks;
    hooks.animatorSampleAnimation = &SampleAnimationHook;
    return hooks;
}

void Animator::CleanupClass()
{
    // Undoes InitializeClass in reverse: the manager is created first there, so it goes last here.
    UnregisterMotiveAnimation();
    DestroyAnimatorManager();
}

void Animator::Reset()
{
    Super::Reset();
    m_CullingMode = kAlwaysAnimate;
    m_ApplyRootMotion = true;
    m_UpdateMode = kNormalUpdate;
    m_HasTransformHierarchy = true;
}

// ---- Life cycle ----

void Animator::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    // Tells whether the animator sits in the list its update mode asks for. If the mode changed
    // from normal to physics, m_PhysicsListIndex is still -1, so the animator leaves its old list
    // here and UpdateManagerMembership puts it into the right one at the end.
    const bool inMatchingList = m_UpdateMode == kPhysicsUpdate ? m_PhysicsListIndex != -1 : m_FrameListIndex != -1;
    if (!inMatchingList)
        RemoveFromManager();
    CreateObject();
    InitializeVisibilityCulling();
    UpdateManagerMembership();
}

void Animator::UpdateManagerMembership()
{
    // Acts just when the wanted and the actual state differ, so repeated calls neither list an
    // animator twice nor remove one that is not listed.
    const bool should = HasController() && IsAddedToManager();
    const bool listed = m_FrameListIndex != -1 || m_PhysicsListIndex != -1;
    if (should && !listed)
        AddToManager();
    else if (!should && listed)
        RemoveFromManager();
}

void Animator::Deactivate(int operation)
{
    Super::Deactivate(operation);
    ClearObject();
    ClearRenderers();
}

void Animator::AddToManager()
{
    if (AnimatorManager* manager = GetAnimatorManager())
        manager->AddAnimator(*this);
}

void Animator::RemoveFromManager()
{
    if (AnimatorManager* manager = GetAnimatorManager())
        manager->RemoveAnimator(*this);
}

Avatar* Animator::GetAvatar()
{
    return m_Avatar;
}

bool Animator::IsHuman()
{
    Avatar* avatar = GetAvatar();
    return avatar != nullptr && avatar->IsHumanoid();
}

Transform& Animator::GetAvatarRoot()
{
    Transform& own = *GetGameObject()->GetTransform();
    Avatar* avatar = GetAvatar();
    const AvatarConstant* constant = avatar != nullptr ? avatar->GetAvatarConstant() : nullptr;
    const Skeleton* skeleton = constant != nullptr ? constant->m_AvatarSkeleton.Get() : nullptr;
    if (skeleton == nullptr || skeleton->m_NodeCount == 0)
        return own;
    // SkeletonNodes takes the parents as one plain array, while the avatar keeps them inside its
    // nodes. The copy must outlive the search below, because nodes points into it.
    std::vector<int32_t> parents(skeleton->m_NodeCount);
    for (uint32_t i = 0; i < skeleton->m_NodeCount; ++i)
        parents[i] = skeleton->m_Node[i].m_ParentId;
    const SkeletonNodes nodes{int(skeleton->m_NodeCount), parents.data(), skeleton->m_ID.Get()};
    const uint32_t* names =
        constant->m_SkeletonNameIDArray.count > 0 ? constant->m_SkeletonNameIDArray.begin() : nullptr;
    // A search that finds nothing falls back to the animator's own transform, as an avatar without
    // a skeleton does above, so callers get a usable reference either way.
    Transform* found = FindAvatarRoot(nodes, names, own, m_HasTransformHierarchy);
    return found != nullptr ? *found : own;
}

// Fills the avatar half of a record set. CreateObject uses it for m_Set and SampleAnimation for
// m_SampleSet, so everything must come from the allocator passed in, the one the set is later
// released with.
void Animator::InitializeAvatar(const AvatarConstant* constant, memory::Allocator& allocator, MemorySet& set)
{
    set.avatarConstant = constant;
    if (constant == nullptr)
    {
        // With no avatar an empty constant is made, so that the later steps need no special case.
        // The set then owns it, and ownsAvatarConstant tells FreeMemorySet to destroy it; a
        // constant taken from an Avatar must not be destroyed there.
        set.avatarConstant =
            motive::CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, xform(), allocator);
        set.ownsAvatarConstant = set.avatarConstant != nullptr;
    }
    // Zero means that the avatar memory and its controller memory are separate allocations.
    // CompactAvatarMemory and RestoreAvatarMemory turn them into a single block and store its size
    // here, which decides how the memory is freed.
    set.memoryBlockSize = 0;
    if (set.avatarConstant == nullptr)
        return;
    const AvatarConstant& avatar = *set.avatarConstant;
    set.memory = CreateAvatarMemory(avatar, allocator);
    set.input = CreateAvatarFrameInput(avatar, allocator);
    set.scratch = CreateAvatarScratch(avatar, allocator);
    set.output = CreateAvatarFrameOutput(avatar, m_HasTransformHierarchy, allocator);
    Transform& root = GetAvatarRoot();
    set.avatarBindings = m_HasTransformHierarchy ? CreateAvatarBindings(root, avatar, allocator)
                                                 : CreateExposedAvatarBindings(root, avatar, allocator);
    if (set.memory != nullptr)
    {
        const Transform& own = *GetGameObject()->GetTransform();
        // Root motion starts from where the object stands now. This uses the animator's own
        // transform, which may differ from the avatar root found above.
        set.memory->m_AvatarX.t = ToFloat4(own.GetPosition(), 0.0f);
        set.memory->m_AvatarX.q = ToFloat4(own.GetRotation());
        set.memory->m_AvatarX.s = ToFloat4(own.GetLossyScale(), 1.0f);
    }
}

// Adds the controller half to a set that InitializeAvatar has filled. An early return leaves the
// controller memory null, and that is the state IsInitialized reports as not ready.
void Animator::InitializeController(const ControllerConstant& constant, const AnimationSetBindings& animationSet,
                                    memory::Allocator& allocator, MemorySet& set)
{
    set.controllerConstant = &constant;
    set.animationSet = animationSet.animationSet;
    if (set.avatarConstant == nullptr || set.memory == nullptr || set.scratch == nullptr || set.output == nullptr ||
        set.animationSet == nullptr)
        return;
    const AvatarConstant& avatar = *set.avatarConstant;
    Transform& root = GetAvatarRoot();
    set.controllerBindings = m_HasTransformHierarchy
                                 ? CreateControllerBindings(animationSet, root, avatar, constant,
                                                            m_AllowConstantClipSamplingOptimization, allocator)
                                 : CreateSkeletonControllerBindings(animationSet, root, avatar, constant,
                                                                    m_AllowConstantClipSamplingOptimization, allocator);
    if (set.controllerBindings == nullptr || set.controllerBindings->valueConstant == nullptr)
        return;
    // The bindings must exist before the records below, because this layout of the dynamic values
    // is what the controller memory, the scratch and the output array are all made from.
    const ValueArrayConstant& values = *set.controllerBindings->valueConstant->dynamicValuesConstant;
    set.memory->m_ControllerMemory.Set(CreateControllerMemory(constant, avatar, *set.animationSet, values, allocator));
    set.setMemory =
        CreateAnimationSetMemory(*set.animationSet, set.controllerBindings->usesBoundCurveCounts, allocator);
    set.scratch->m_ControllerScratch = CreateControllerScratch(constant, avatar, *set.animationSet, values, allocator);
    set.output->m_DynamicValues = CreateValueArray(values, allocator);
    const uint32_t layers = constant.m_LayerArray.count;
    // One pending state change per layer; a controller without layers gets no array.
    set.input->m_GotoStateArray =
        layers > 0 ? NewArray(allocator, layers, GotoStateInfo{}, alignof(GotoStateInfo)) : nullptr;
    // A record that could not be made leaves the animator unbound.
    if (set.setMemory == nullptr || set.scratch->m_ControllerScratch == nullptr ||
        set.output->m_DynamicValues == nullptr)
    {
        // The controller memory is the mark of a bound animator, so dropping it alone is enough to
        // make IsInitialized fail. The other records stay in the set until FreeMemorySet releases
        // them.
        DestroyControllerMemory(set.memory->m_ControllerMemory.Get(), allocator);
        set.memory->m_ControllerMemory.Set(nullptr);
    }
}

void Animator::CreateObject()
{
    GameObject* gameObject = GetGameObject();
    // An inactive object returns before ClearObject, so the call neither builds nor frees anything
    // for it.
    if (gameObject == nullptr || !gameObject->IsActive())
        return;
    ClearObject();
    const AvatarConstant* avatarConstant = nullptr;
    if (Avatar* avatar = GetAvatar())
    {
        avatarConstant = avatar->GetAvatarConstant();
        m_AvatarUserNode.SetTarget(&avatar->GetUserList());
    }
    InitializeAvatar(avatarConstant, m_Allocator, m_Set);
    if (RuntimeAnimatorController* controller = m_Controller)
    {
        m_ControllerUserNode.SetTarget(&controller->GetUserList());
        const ControllerConstant* constant = controller->GetControllerConstant();
        const AnimationSetBindings* animationSet = controller->GetAnimationSetBindings();
        // Without a usable controller the set keeps just its avatar records. GetAvatarConstant
        // works in that state, while IsInitialized returns false and tries to build again at each
        // call.
        if (constant != nullptr && animationSet != nullptr)
            InitializeController(*constant, *animationSet, m_Allocator, m_Set);
    }
}

void Animator::FreeMemorySet(MemorySet& set, memory::Allocator& allocator)
{
    // Records held by other records go before their holders: the controller scratch before the
    // scratch that points to it, and the controller memory before the avatar memory.
    DestroyAnimationSetMemory(set.setMemory, allocator);
    DestroyControllerBindings(set.controllerBindings, allocator);
    DestroyAvatarBindings(set.avatarBindings, allocator);
    if (set.scratch != nullptr)
        DestroyControllerScratch(set.scratch->m_ControllerScratch, allocator);
    DestroyAvatarFrameOutput(set.output, allocator);
    DestroyAvatarFrameInput(set.input, allocator);
    // In a single block the controller memory lies inside the avatar memory's allocation, so
    // freeing it on its own would hand the allocator a pointer it never gave out.
    if (set.memory != nullptr && set.memoryBlockSize == 0)
        DestroyControllerMemory(set.memory->m_ControllerMemory.Get(), allocator);
    DestroyAvatarMemory(set.memory, allocator);
    DestroyAvatarScratch(set.scratch, allocator);
    if (set.ownsAvatarConstant)
        DestroyAvatarConstant(const_cast<AvatarConstant*>(set.avatarConstant), allocator);
    // Empties every pointer, so that freeing the same set again, as the destructor does after a
    // Deactivate, finds nothing left to destroy.
    set = MemorySet();
}

void Animator::ClearObject()
{
    // Listeners holding pointers into the records drop them first.
    InvokeEventCallbacks(kAnimatorClearedEvent);
    FreeMemorySet(m_Set, m_Allocator);
    m_ControllerUserNode.Clear();
    m_AvatarUserNode.Clear();
    ClearSampleMemory();
}

void Animator::ClearSampleMemory()
{
    // The chained allocator frees nothing piecewise: destroying the bindings
    // only unhooks them from the objects they watch.
    DestroyAvatarBindings(m_SampleSet.avatarBindings, m_SampleAllocator);
    // Both kinds of bindings must be unhooked before the set is emptied and the allocator reset,
    // since afterwards their memory can no longer be read.
    DestroyControllerBindings(m_SampleSet.controllerBindings, m_SampleAllocator);
    m_SampleSet = MemorySet();
    m_SampleAllocator.Reset();
}

bool Animator::IsInitialized()
{
    // Not a plain query: missing records are built here, which fires the cleared event through
    // CreateObject. Pointers taken from m_Set before a call that returns false, or that had to
    // rebuild, are stale.
    if (m_Set.memory == nullptr || m_Set.memory->m_ControllerMemory.IsNull())
        CreateObject();
    return m_Set.memory != nullptr && !m_Set.memory->m_ControllerMemory.IsNull();
}

const AvatarConstant* Animator::GetAvatarConstant()
{
    // Looks at the avatar memory alone, so an animator without a controller still gets its
    // constant. The result can be null if the records could not be built.
    if (m_Set.memory == nullptr)
        CreateObject();
    return m_Set.avatarConstant;
}

const SkeletonPose* Animator::GetGlobalSkeletonPose() const
{
    // The pose buffer is also working space during evaluation, so it is handed out just while the
    // ready flag says that it holds finished global transforms.
    if (m_Set.avatarConstant == nullptr || m_Set.memory == nullptr || !m_Set.memory->m_SkeletonPoseOutputReady ||
        m_Set.output == nullptr)
        return nullptr;
    return m_Set.output->m_SkeletonPose;
}

// ---- Culling ----

void Animator::ClearRenderers()
{
    for (Renderer* renderer : m_Renderers)
        renderer->RemoveEventCallback(&RendererEventCallback, this);
    m_Renderers.clear();
}

void Animator::InitializeVisibilityCulling()
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActive())
        return;
    ClearRenderers();
    // In the other culling modes no renderer is watched, and the animator counts as visible
    // throughout.
    if (m_CullingMode != kBasedOnRenderers)
    {
        m_Visible = true;
        return;
    }
    // Depth first from the animator's transform, children in order.
    std::vector<Transform*> pending{gameObject->GetTransform()};
    while (!pending.empty())
    {
        Transform* transform = pending.back();
        pending.pop_back();
        if (transform == nullptr)
            continue;
        // One query per game object, so each object adds at most one renderer to the list.
        if (GameObject* owner = transform->GetGameObject())
            if (auto* renderer = static_cast<Renderer*>(owner->QueryComponentDerived(Renderer::kClassID)))
            {
                m_Renderers.push_back(renderer);
                renderer->AddEventCallback(&RendererEventCallback, this);
            }
        // Pushed last to first because the stack pops from its end: children 0, 1, 2 go on as 2,
        // 1, 0, and child 0 with its whole subtree is visited before child 1.
        for (int i = transform->GetChildCount(); i-- > 0;)
            pending.push_back(transform->GetChild(i));
    }
    // With nothing to be seen the animator counts as hidden. If renderers were found, m_Visible
    // keeps its value until one of them reports an event.
    if (m_Renderers.empty())
        m_Visible = false;
}

void Animator::OnRendererEvent(Renderer& renderer, int eventKind)
{
    auto anyVisible = [this]
    { return std::any_of(m_Renderers.begin(), m_Renderers.end(), [](const Renderer* r) { return r->GetVisible(); }); };
    switch (eventKind)
    {
    case kBecameVisibleEvent:
        SetVisible(true);
        break;
    // One renderer going out of view does not hide the animator while another in the list is still
    // visible.
    case kBecameInvisibleEvent:
        SetVisible(anyVisible());
        break;
    case kWillDestroyEvent:
    {
        // The list order has no meaning, so the last entry fills the gap. The renderer must leave
        // the list before visibility is worked out below, or the one being destroyed would still
        // be asked and counted.
        const auto found = std::find(m_Renderers.begin(), m_Renderers.end(), &renderer);
        if (found != m_Renderers.end())
        {
            *found = m_Renderers.back();
            m_Renderers.pop_back();
        }
        SetVisible(anyVisible());
        break;
    }
    default:
        break;
    }
}

void Animator::SetVisible(bool visible)
{
    // Compared with the old value before it is overwritten; just the step from hidden to visible
    // leads to an evaluation.
    const bool becameVisible = visible && !m_Visible;
    m_Visible = visible;
    const bool listed = m_FrameListIndex != -1 || m_PhysicsListIndex != -1;
    const float delta = GetAnimatorFrameTimes().deltaTime;
    // The order of the tests matters: IsInitialized may build all the records, so it is asked
    // last, once the animator is known to be listed and time to have passed.
    if (!becameVisible || !listed || delta == 0.0f || !IsInitialized())
        return;
    // Back in view: the pose is brought up to date before it is drawn.
    const bool firstPass = m_Set.memory->m_FirstEval;
    // The old flag was saved above because it is overwritten here and still has to be passed to
    // the batch update. Clearing the ready flag stops GetGlobalSkeletonPose from giving out the
    // pose from before the animator was hidden.
    m_Set.memory->m_FirstEval = true;
    m_Set.memory->m_SkeletonPoseOutputReady = false;
    Animator* self = this;
    UpdateAnimatorBatch(&self, 1, delta, firstPass, true, 0.0f);
}

// ---- Evaluation ----

bool Animator::IsPlayingBack() const
{
    // Recording at a negative speed counts as playback: the animator then walks back through its
    // own recording instead of evaluating backwards.
    return m_RecorderMode == kRecorderPlayback || (m_RecorderMode == kRecorderRecord && m_Speed < 0.0f);
}

void Animator::SetupDeltaTime(float deltaTime)
{
    if (!IsPlayingBack())
    {
        // Needs an existing input record, so callers must have made sure that the animator is
        // initialized.
        m_Set.input->m_DeltaTime = m_Speed * deltaTime;
        return;
    }
    // Reverse playback of the recording: back from the frame last played.
    if (m_RecorderMode == kRecorderRecord)
        SeekPlayback(m_Playback.CursorTime() + m_Speed * deltaTime);
    // After a seek to 0.98 that restored a frame at 0.97, the evaluation advances by the remaining
    // 0.01. The remainder is then zeroed, so a second update without a new seek advances by
    // nothing.
    m_Set.input->m_DeltaTime = m_PlaybackRemainder;
    m_PlaybackRemainder = 0.0f;
}

void Animator::RecordFrame(float deltaTime)
{
    // The recording runs in animator time: a frame of 0.02 s at speed 2 is stored as 0.04 s.
    // Negative speeds are left out because SetupDeltaTime is then reading the recording back.
    if (m_RecorderMode == kRecorderRecord && m_Speed >= 0.0f && m_Set.memory != nullptr)
        m_Playback.RecordFrame(deltaTime * m_Speed, *m_Set.memory);
}

// Turns separately allocated avatar memory into one block, the form RestoreAvatarMemory can
// overwrite in place. It does nothing if that has already happened, and a failed allocation leaves
// the old memory in use.
void Animator::CompactAvatarMemory()
{
    if (m_Set.memory == nullptr || m_Set.memoryBlockSize != 0)
        return;
    const std::vector<uint8_t> snapshot = SnapshotAvatarMemory(*m_Set.memory);
    void* block = m_Allocator.Allocate(snapshot.size(), 16);
    if (block == nullptr)
        return;
    AvatarMemory* old = m_Set.memory;
    m_Set.memory = PlaceAvatarMemorySnapshot(snapshot, block);
    m_Set.memoryBlockSize = uint32_t(snapshot.size());
    // The old controller memory is reached through the old avatar memory, so it goes first. The
    // snapshot was copied out before, so nothing in the new block depends on either.
    DestroyControllerMemory(old->m_ControllerMemory.Get(), m_Allocator);
    DestroyAvatarMemory(old, m_Allocator);
}

void Animator::RestoreAvatarMemory(const AvatarMemory& recorded)
{
    if (m_Set.memory == nullptr)
        return;
    // The recorded state laid out again for this system, then copied over.
    const std::vector<uint8_t> snapshot = SnapshotAvatarMemory(recorded);
    // Reuses the current block when the snapshot fits. Memory that is still in separate pieces has
    // size 0, so it fails this test and is replaced below.
    if (snapshot.size() <= m_Set.memoryBlockSize)
    {
        m_Set.memory = PlaceAvatarMemorySnapshot(snapshot, m_Set.memory);
        // The stored size is that of the snapshot, not of the allocation: after a 500-byte state
        // goes into a 600-byte block, a 550-byte one gets a new block.
        m_Set.memoryBlockSize = uint32_t(snapshot.size());
        return;
    }
    void* block = m_Allocator.Allocate(snapshot.size(), 16);
    if (block == nullptr)
        return;
    // The old memory is released according to its form: a single block in one call, separate
    // records each by its own function. This comes after the allocation, so that running out of
    // memory keeps the current state.
    if (m_Set.memoryBlockSize != 0)
        m_Allocator.Deallocate(m_Set.memory);
    else
    {
        DestroyControllerMemory(m_Set.memory->m_ControllerMemory.Get(), m_Allocator);
        DestroyAvatarMemory(m_Set.memory, m_Allocator);
    }
    m_Set.memory = PlaceAvatarMemorySnapshot(snapshot, block);
    m_Set.memoryBlockSize = uint32_t(snapshot.size());
}

void Animator::SeekPlayback(float time)
{
    float frameTime = 0.0f;
    const AvatarMemory* recorded = m_Playback.PlayFrame(time, frameTime);
    if (recorded == nullptr)
    {
        // With no recorded frame to show, the avatar memory stays as it is and both playback times
        // return to zero.
        m_PlaybackRemainder = 0.0f;
        m_PlaybackTime = 0.0f;
        return;
    }
    // Compacted first, so that later seeks can usually write over the same block instead of
    // allocating for each frame.
    CompactAvatarMemory();
    m_PlaybackTime = time;
    RestoreAvatarMemory(*recorded);
    // The next evaluation advances the restored state by what is left.
    m_PlaybackRemainder = time - frameTime;
}

EvaluationBindings Animator::PipelineBindings() const
{
    // Dereferences the controller bindings without a test, so it may be called just for an
    // animator that IsInitialized has confirmed.
    const BoundValueConstant& bound = *m_Set.controllerBindings->valueConstant;
    return EvaluationBindings{bound.dynamicValuesConstant, bound.defaultValues, bound.layerRootFlags,
                              bound.skeletonValueIndices, m_Set.avatarConstant, m_Set.controllerConstant,
                              m_Set.animationSet};
}

void Animator::EvaluateJob()
{
    // Cleared before anything else, because the return below for avatars without root motion would
    // otherwise leave the last frame's delta in place.
    m_DeltaPosition = Vector3f(0.0f, 0.0f, 0.0f);
    const EvaluationBindings bindings = PipelineBindings();
    EvaluateAnimatorFirstPass(bindings, *m_Set.input, *m_Set.output, *m_Set.memory, *m_Set.scratch, *m_Set.setMemory);
    // Root motion: the frame's delta in world space for the built-in record,
    // then the avatar's transform moved by it.
    const AvatarConstant& avatar = *m_Set.avatarConstant;
    MotionResult* motion = m_Set.output->m_Motion;
    const bool human = IsHumanAvatar(avatar);
    if (motion == nullptr || (!human && !HasRootMotion(avatar)))
        return;
    // The motion is scaled by the object's size and, for a human, by the avatar's own scale: a
    // step of 0.1 on an object scaled by 2 with a human scale of 0.9 becomes 0.18.
    float4 step = motion->m_DX.t * m_Set.memory->m_AvatarX.s;
    if (human)
    {
        const float scale = avatar.m_Human->m_Scale;
        motion->m_TargetX.t = motion->m_TargetX.t * scale;
        step = step * scale;
    }
    // The step is in the avatar's own space, so it is turned by the rotation held before this
    // frame's motion is added. AccumulateRootMotion changes m_AvatarX and therefore has to come
    // after.
    m_DeltaPosition = ToVector3(QuatRotate(RootRotation(m_Set.memory), step));
    AccumulateRootMotion(avatar, *m_Set.input, *m_Set.output, *m_Set.memory);
}

void Animator::RetargetJob()
{
    EvaluateRetarget(*m_Set.avatarConstant, *m_Set.input, *m_Set.output, *m_Set.memory, *m_Set.scratch,
                     m_Set.controllerConstant);
}

void Animator::IKJob()
{
    // The flag is a request for a single pass and is cleared before the work, so calling the job
    // again without a new request does nothing.
    if (!m_Set.scratch->m_ControllerScratch->m_IKPassPending)
        return;
    m_Set.scratch->m_ControllerScratch->m_IKPassPending = false;
    EvaluateIK(*m_Set.avatarConstant, *m_Set.input, *m_Set.output, *m_Set.memory, *m_Set.scratch,
               m_Set.controllerConstant);
    // The skeleton is evaluated again after the IK, so that the pose written out includes what the
    // IK changed.
    EvaluateHumanSkeleton(*m_Set.avatarConstant, *m_Set.input, *m_Set.output, *m_Set.memory, *m_Set.scratch,
                          m_Set.controllerConstant);
}

void Animator::WriteSkeletonJob()
{
    ControllerScratch* scratch = m_Set.scratch->m_ControllerScratch;
    if (!scratch->m_SkeletonWritePending)
        return;
    // Taken down before the early returns below, so a frame that has no skeleton to write is not
    // tried again.
    scratch->m_SkeletonWritePending = false;
    const AvatarConstant& avatar = *m_Set.avatarConstant;
    const bool human = IsHumanAvatar(avatar);
    const ValueArray& values = *m_Set.output->m_DynamicValues;
    if (m_HasTransformHierarchy)
    {
        // The human skeleton as the retarget and the IK left it, then the
        // generic transform values; the animator's own transform is root
        // motion's, moved on the main thread.
        if (human && m_Set.output->m_SkeletonPose != nullptr)
            WriteLocalSkeletonPose(*m_Set.avatarBindings, *m_Set.output->m_SkeletonPose);
        WriteTransformValues(*m_Set.controllerBindings, values, GetGameObject()->GetTransform());
        return;
    }
    const Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    SkeletonPose* pose = m_Set.output->m_SkeletonPose;
    const SkeletonPose* rest = avatar.m_AvatarSkeletonPose.Get();
    if (skeleton == nullptr || skeleton->m_NodeCount == 0 || pose == nullptr || rest == nullptr)
        return;
    // A human's own nodes are the ones EvaluateHumanSkeleton wrote; the others come from the values.
    SkeletonPoseFromValues(*skeleton, *rest, values, m_Set.controllerBindings->valueConstant->skeletonValueIndices,
                           *pose, human ? avatar.m_HumanSkeletonReverseIndexArray.begin() : nullptr, 1);
    // A non-human skeleton's root takes the avatar's world placement. Since the next step
    // multiplies each node by its parent, the whole pose ends up in world space.
    if (!human)
        pose->m_X[0] = m_Set.memory->m_AvatarX;
    // In place: each node's parent is already global when the node is reached.
    LocalToGlobalPose(*skeleton, *pose, *pose);
    // Set last, because until the conversion is done the buffer holds local transforms that
    // GetGlobalSkeletonPose must not return.
    m_Set.memory->m_SkeletonPoseOutputReady = true;
}

void Animator::WriteBack()
{
    Transform& own = *GetGameObject()->GetTransform();
    // With a hierarchy WriteSkeletonJob has already written the transforms, and what is left is to
    // announce the change. Without one, the exposed transforms get their values here, provided the
    // global pose is ready.
    if (m_HasTransformHierarchy)
        SendControllerBindingsChanged(own, *m_Set.controllerBindings, m_Set.avatarBindings, true);
    else if (const SkeletonPose* pose = GetGlobalSkeletonPose())
        WriteExposedTransforms(*m_Set.avatarBindings, *pose);
    WriteFloatValues(*m_Set.controllerBindings, *m_Set.output->m_DynamicValues);
    WriteObjectValues(*m_Set.controllerBindings, *m_Set.output->m_DynamicValues);
}

// ---- Root motion ----

void Animator::ReadAvatarX()
{
    // A script called during root motion may have cleared the records, in which case there is
    // nothing to update. The scale is not read here; OnTransformChanged keeps it current.
    if (m_Set.memory == nullptr)
        return;
    const Transform& own = *GetGameObject()->GetTransform();
    m_Set.memory->m_AvatarX.t = ToFloat4(own.GetPosition(), 0.0f);
    m_Set.memory->m_AvatarX.q = ToFloat4(own.GetRotation());
}

void Animator::ApplyRootMotion()
{
    GameObject& gameObject = *GetGameObject();
    // A game object that lost its Transform (damaged data) has no place to move.
    if (gameObject.GetTransform() == nullptr)
        return;
    Transform& own = *gameObject.GetTransform();
    const AvatarConstant* avatar = m_Set.avatarConstant;
    const bool rootMotion = avatar != nullptr && (IsHumanAvatar(*avatar) || HasRootMotion(*avatar));
    // Used when root motion does not drive the object: a clip may still animate the root transform
    // as ordinary values, and these are written if such values are bound.
    auto writeRootValues = [&]
    {
        if (m_Set.controllerBindings != nullptr && m_Set.output->m_DynamicValues != nullptr &&
            HasRootTransformValues(*m_Set.controllerBindings))
            WriteRootTransformValues(*m_Set.controllerBindings, *m_Set.output->m_DynamicValues, own);
    };
    // Playback shows the recorded placement, so it returns before any script is asked to move the
    // object and before the transform is read back into the restored memory.
    if (IsPlayingBack())
    {
        // The recorded place, as it was.
        if (!m_ApplyRootMotion || !rootMotion)
            writeRootValues();
        else
            own.SetPositionAndRotation(ToVector3(m_Set.memory->m_AvatarX.t), ToQuaternion(RootRotation(m_Set.memory)));
        return;
    }
    // A script with this method takes over completely, whatever m_ApplyRootMotion says; the
    // built-in motion and the root values are both skipped.
    if ((gameObject.GetSupportedMessages() & kHandlesAnimatorMove) != 0)
    {
        // A script moves the object itself.
        MessageData none;
        gameObject.SendMessageAny(kOnAnimatorMove, none);
    }
    else if (!m_ApplyRootMotion || !rootMotion)
        writeRootValues();
    else
        ApplyBuiltinRootMotion();
    // Root motion continues from wherever the transform ended up.
    ReadAvatarX();
}

void Animator::ApplyBuiltinRootMotion()
{
    GameObject& gameObject = *GetGameObject();
    const MotionResult* motion = m_Set.output != nullptr ? m_Set.output->m_Motion : nullptr;
    // The record lives on the stack and its address travels in the message, so a receiver may use
    // it during the call but must not keep it.
    AnimatorMoveRecord record{m_DeltaPosition, ToQuaternion(RootRotation(m_Set.memory)),
                              motion != nullptr ? motion->m_GravityWeight : 0.0f, false};
    MessageData data;
    data.type = MessageIdentifier::kRootMotionParameter;
    data.data = reinterpret_cast<uintptr_t>(&record);
    gameObject.SendMessageAny(kOnAnimatorMoveBuiltin, data);
    // A receiver that moved the object itself sets this, and the transform must then not be
    // written a second time.
    if (record.handled)
        return;
    const Vector3f position = m_Set.memory != nullptr ? ToVector3(m_Set.memory->m_AvatarX.t) : Vector3f(0, 0, 0);
    // The rotation is read back from the record rather than from the memory, so a change made by a
    // receiver that left handled unset still counts.
    gameObject.GetTransform()->SetPositionAndRotation(position, record.rotation);
}

void Animator::OnTransformChanged(int mask)
{
    // Without a bound controller the change can be ignored, because InitializeAvatar reads the
    // whole transform when the records are next built.
    if (m_Set.memory == nullptr || m_Set.memory->m_ControllerMemory.IsNull())
        return;
    const Transform& own = *GetGameObject()->GetTransform();
    // Keeps m_AvatarX in step with moves made from outside; without this, the next root motion
    // would start from the old place and pull the object back. Each part is copied only if its bit
    // is set, leaving the others as evaluation left them.
    if ((mask & kPositionChanged) != 0)
        m_Set.memory->m_AvatarX.t = ToFloat4(own.GetPosition(), 0.0f);
    if ((mask & kRotationChanged) != 0)
        m_Set.memory->m_AvatarX.q = ToFloat4(own.GetRotation());
    if ((mask & kScaleChanged) != 0)
        m_Set.memory->m_AvatarX.s = ToFloat4(own.GetLossyScale(), 1.0f);
}

// ---- Messages and events ----

void Animator::SendOnAnimatorIK(int layerIndex)
{
    GameObject& gameObject = *GetGameObject();
    // Objects whose scripts do not define the method are spared the message.
    if ((gameObject.GetSupportedMessages() & kHandlesAnimatorIK) == 0)
        return;
    MessageData data;
    data.type = MessageIdentifier::kIntParameter;
    data.data = uintptr_t(layerIndex);
    gameObject.SendMessageAny(kOnAnimatorIK, data);
}

void Animator::FireAnimationEvents()
{
    RuntimeAnimatorController* controller = m_Controller;
    if (controller == nullptr)
        return;
    // A handler may clear the animator: it is checked again before every record.
    for (int32_t i = 0; IsInitialized() && i < m_Set.scratch->m_ControllerScratch->m_BlendedClipCount; ++i)
    {
        // Copied, not referenced: a handler called by FireEvents may clear the animator and free
        // the scratch that holds the array.
        const BlendedClipInfo info = m_Set.scratch->m_ControllerScratch->m_BlendedClips[i];
        // The clip ID indexes the controller's clips, so a negative or too large one is passed
        // over, as is a slot without a clip.
        if (info.m_ClipID < 0 || size_t(info.m_ClipID) >= controller->GetAnimationClipCount())
            continue;
        AnimationClip* clip = controller->GetAnimationClip(size_t(info.m_ClipID));
        if (clip == nullptr || !clip->HasEvents())
            continue;
        // In reverse the two times are swapped: playing back from 1.2 to 1.0 gives FireEvents the
        // range 1.0 to 1.2, the same as playing forward over it.
        if (info.m_Reverse)
            clip->FireEvents(info.m_Time, info.m_PreviousTime, *this);
        else
            clip->FireEvents(info.m_PreviousTime, info.m_Time, *this);
    }
}

bool Animator::SampleAnimation(AnimationClip& clip, float time)
{
    if (!clip.IsAnimatorClip())
        return false;
    // Sampling works in its own set, so the playing state in m_Set is untouched. The records of
    // the previous sample are dropped at the start, and the new ones stay until the next sample or
    // ClearObject.
    ClearSampleMemory();
    Avatar* avatar = GetAvatar();
    InitializeAvatar(avatar != nullptr ? avatar->GetAvatarConstant() : nullptr, m_SampleAllocator, m_SampleSet);
    if (clip.GetMuscleClip() == nullptr || m_SampleSet.memory == nullptr)
        return false;
    return SampleAnimatorClip(clip, time);
}

Animator* FindAnimatorInParents(GameObject& gameObject)
{
    // Starts with the object itself and climbs, so the nearest animator wins; null means that
    // neither it nor a parent has one.
    for (Transform* transform = gameObject.GetTransform(); transform != nullptr; transform = transform->GetParent())
        if (GameObject* owner = transform->GetGameObject())
            if (Component* animator = owner->QueryComponentDerived(Animator::kClassID))
                return static_cast<Animator*>(animator);
    return nullptr;
}

// In the component's own file, so that asset tools registering only the asset
// classes need none of the component's code.
void RegisterAnimatorClasses()
{
    RegisterAnimatorAssetClasses();
    Object::RegisterClassCallbacks(Animator::kClassID, &Animator::RegisterClass, &Animator::InitializeClass, nullptr,
                                   &Animator::CleanupClass);
}
