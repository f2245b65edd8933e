/*
 * Ties the curves of a controller's animation set, and the nodes of an avatar's skeleton, to live
 * transforms and object properties, then writes evaluated values through those ties. Creation
 * walks the hierarchy once into path-hashed entries, looks bindings up in them, registers destroy
 * listeners and captures the scene's present values as defaults. The two forms, with a transform
 * hierarchy and with a skeleton only, share their last steps. Values are matched by position: the
 * nth position, rotation or scale binding uses the nth slot of its own array, so loops over
 * bindings must count kinds alike. Writing and sending change messages are mostly separate calls:
 * write first, then send the mask gathered at creation.
 */
#include "Runtime/Animation/Animator/AnimatorBindings.h"

#include "Runtime/Animation/AnimationBindingCache.h"
#include "Runtime/Animation/TransformPathHash.h"
#include "Runtime/Animation/motive/ControllerConstant.h"
#include "Runtime/Animation/motive/RecordAllocation.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/MeshRenderer/SkinnedMeshRenderer.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"

#include <cmath>
#include <cstring>

using namespace motive;

namespace
{
// A scene component closer than this to a constant curve's value counts as equal, which lets
// ConstantTransformCutoff drop the binding.
constexpr float kConstantTolerance = 0.00001f;
// The part numbers are the values of a transform binding's bindType. Less 1, they index the three
// running counters used throughout, so they must stay consecutive from 1.
constexpr int32_t kPositionPart = 1;
constexpr int32_t kRotationPart = 2;
constexpr int32_t kScalePart = 3;

// A transform with no game object hashes as an empty name. The returned pointer is the game
// object's own string, for immediate use.
const char* NameOf(const Transform& transform)
{
    const GameObject* gameObject = transform.GetGameObject();
    return gameObject != nullptr ? gameObject->GetName() : "";
}

// Adds the transform and then its descendants, depth first, so a parent's entry precedes its
// children's. The unfinished hash register travels down beside the finished path hash, because a
// child's path continues from the register; the finished value cannot be extended. The root's own
// path is 0.
void Collect(Transform& transform, uint32_t pathRegister, uint32_t path, const AvatarConstant& avatar,
             bool hasTransformHierarchy, std::vector<HierarchyEntry>& entries)
{
    // Stays -1 for a transform that the avatar doesn't know. Its entry is still added, since
    // curves can bind to it by path.
    int32_t node = -1;
    if (hasTransformHierarchy)
    {
        if (const Skeleton* skeleton = avatar.m_AvatarSkeleton.Get())
            node = FindSkeletonNode(*skeleton, path);
    }
    else
    {
        for (uint32_t i = 0; i < avatar.m_SkeletonNameIDArray.count && node < 0; ++i)
            if (avatar.m_SkeletonNameIDArray[i] == path)
                node = int32_t(i);
    }
    entries.push_back(HierarchyEntry{path, &transform, node});
    for (int i = 0; i < transform.GetChildCount(); ++i)
        if (Transform* child = transform.GetChild(i))
        {
            const uint32_t childRegister = HashChildPath(pathRegister, NameOf(*child));
            Collect(*child, childRegister, PathHashOfRegister(childRegister), avatar, hasTransformHierarchy, entries);
        }
}

// Returns the first match in depth-first order. Siblings with the same name share a path hash, so
// curves on that path bind to the first of them.
const HierarchyEntry* FindEntryByPath(const std::vector<HierarchyEntry>& entries, uint32_t path)
{
    for (const HierarchyEntry& entry : entries)
        if (entry.path == path)
            return &entry;
    return nullptr;
}

// Callers must not pass -1: it would match the first entry that has no skeleton node.
const HierarchyEntry* FindEntryByNode(const std::vector<HierarchyEntry>& entries, int32_t node)
{
    for (const HierarchyEntry& entry : entries)
        if (entry.skeletonNode == node)
            return &entry;
    return nullptr;
}

Vector3f ToVector(const float4& v)
{
    return Vector3f(v.x, v.y, v.z);
}

// q × 1/√(q·q); the exact reciprocal root gives the same result on every machine.
Quaternionf Normalized(const float4& q)
{
    const float length = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    // Written as a negated test so that a NaN length, as well as zero, gives the identity rotation
    // instead of a division that spoils the transform. For (0, 0, 0, 2) the squared length is 4,
    // the inverse 0.5 and the result (0, 0, 0, 1).
    if (!(length > 0.0f))
        return Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
    const float inverse = 1.0f / std::sqrt(length);
    return Quaternionf(q.x * inverse, q.y * inverse, q.z * inverse, q.w * inverse);
}

// Reads one part of the local transform as four floats. A part that is neither rotation nor scale
// reads as position, and the three-component parts get 0 in the fourth slot.
void SceneValue(const Transform& transform, int32_t part, float out[4])
{
    if (part == kRotationPart)
    {
        const Quaternionf& q = transform.GetLocalRotation();
        out[0] = q.x, out[1] = q.y, out[2] = q.z, out[3] = q.w;
        return;
    }
    const Vector3f& v = part == kScalePart ? transform.GetLocalScale() : transform.GetLocalPosition();
    out[0] = v.x, out[1] = v.y, out[2] = v.z, out[3] = 0.0f;
}

// The counterpart of SceneValue for a skeleton pose. The fourth float of a position or scale is
// copied as it stands, so callers compare just three components for those.
void PoseValue(const xform& x, int32_t part, float out[4])
{
    const float4& v = part == kRotationPart ? x.q : part == kScalePart ? x.s : x.t;
    out[0] = v.x, out[1] = v.y, out[2] = v.z, out[3] = v.w;
}

// Object event callbacks: a target's object is going, so its targets are unbound now.
void OnControllerTargetEvent(void* userData, Object* sender, int eventKind)
{
    if (eventKind != kWillDestroyEvent)
        return;
    auto* bindings = static_cast<ControllerBindings*>(userData);
    const std::pair<CurveTarget*, uint32_t> arrays[] = {{bindings->transformTargets, bindings->transformTargetCount},
                                                        {bindings->floatTargets, bindings->floatTargetCount},
                                                        {bindings->objectTargets, bindings->objectTargetCount}};
    for (const auto& [targets, count] : arrays)
        for (uint32_t i = 0; i < count; ++i)
            if (targets[i].targetObject == sender)
                targets[i] = CurveTarget{};
}

void OnAvatarTargetEvent(void* userData, Object* sender, int eventKind)
{
    if (eventKind != kWillDestroyEvent)
        return;
    auto* bindings = static_cast<AvatarBindings*>(userData);
    // Entries are nulled in place and the counts kept, because the index in nodeTransforms is the
    // skeleton node. WriteLocalSkeletonPose and WriteExposedTransforms pass over null transforms.
    for (uint32_t i = 0; i < bindings->nodeCount; ++i)
        if (bindings->nodeTransforms[i] == sender)
            bindings->nodeTransforms[i] = nullptr;
    for (uint32_t i = 0; i < bindings->exposedCount; ++i)
        if (bindings->exposedTransforms[i].transform == sender)
            bindings->exposedTransforms[i].transform = nullptr;
}

// One object is often the target of several curves, such as the position and rotation of one
// transform. The check keeps it to a single registration for each pair of callback and bindings
// record.
void Listen(Object* object, EventCallback callback, void* userData)
{
    if (object != nullptr && !object->HasEventCallback(callback, userData))
        object->AddEventCallback(callback, userData);
}

// The matching check for removal: when an object is visited again for a second curve, its callback
// has already gone and the visit does nothing.
void StopListening(Object* object, EventCallback callback, void* userData)
{
    if (object != nullptr && object->HasEventCallback(callback, userData))
        object->RemoveEventCallback(callback, userData);
}

// Visits the object of each target in the three arrays, null for unbound ones, with the bindings
// record itself as the callback's user data. The record must therefore keep its address while
// listening, and the same visit with StopListening must run before it is freed.
void ForEachTarget(ControllerBindings& bindings, void (*visit)(Object*, EventCallback, void*))
{
    const std::pair<CurveTarget*, uint32_t> arrays[] = {{bindings.transformTargets, bindings.transformTargetCount},
                                                        {bindings.floatTargets, bindings.floatTargetCount},
                                                        {bindings.objectTargets, bindings.objectTargetCount}};
    for (const auto& [targets, count] : arrays)
        for (uint32_t i = 0; i < count; ++i)
            visit(targets[i].targetObject, &OnControllerTargetEvent, &bindings);
}

void ForEachTransform(AvatarBindings& bindings, void (*visit)(Object*, EventCallback, void*))
{
    for (uint32_t i = 0; i < bindings.nodeCount; ++i)
        visit(bindings.nodeTransforms[i], &OnAvatarTargetEvent, &bindings);
    for (uint32_t i = 0; i < bindings.exposedCount; ++i)
        visit(bindings.exposedTransforms[i].transform, &OnAvatarTargetEvent, &bindings);
}

// Each dropped transform binding takes one value with it. With 10 values, 6 transform bindings and
// 4 kept, the result is 10 - (6 - 4) = 8. The subtraction is unsigned, so the list has to hold at
// least as many values as are dropped.
uint32_t KeptValueCount(const AnimationSetBindings& set, uint32_t keptTransforms)
{
    const ValueArrayConstant* all = set.animationSet->m_DynamicValuesConstant;
    const uint32_t count = all != nullptr ? all->m_ValueArray.count : 0;
    return count - (set.transformBindingCount - keptTransforms);
}

// The value list, its defaults' storage, the node indices and the layers' root flags.
BoundValueConstant* CreateBoundValueConstant(const ControllerConstant& controller, const AnimationSetBindings& set,
                                             uint32_t valueCount, const AvatarConstant& avatar,
                                             memory::Allocator& allocator)
{
    BoundValueConstant* bound = NewRecord<BoundValueConstant>(allocator, 4);
    if (bound == nullptr)
        return nullptr;
    // These three are borrowed: DestroyBoundValueConstant doesn't free them, so they must outlive
    // the record.
    bound->avatar = &avatar;
    bound->controller = &controller;
    bound->animationSet = set.animationSet;
    const ValueArrayConstant* all = set.animationSet->m_DynamicValuesConstant;
    // Stands in for the value list when the animation set has none, so that the record still gets
    // a list and default storage.
    ValueArrayConstant empty;
    bound->dynamicValuesConstant = CreateValueArrayConstant(all != nullptr ? *all : empty, valueCount, allocator);
    bool failed = bound->dynamicValuesConstant == nullptr;
    if (!failed)
    {
        bound->defaultValues = CreateValueArray(*bound->dynamicValuesConstant, allocator);
        failed = bound->defaultValues == nullptr;
    }
    const Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    const uint32_t nodes = skeleton != nullptr ? skeleton->m_NodeCount : 0;
    if (!failed && nodes > 0)
    {
        bound->skeletonValueIndices = NewArray(allocator, nodes, SkeletonValueIndices{}, 4);
        failed = bound->skeletonValueIndices == nullptr;
    }
    const uint32_t layers = controller.m_LayerArray.count;
    if (!failed && layers > 0)
    {
        bound->layerRootFlags = NewArray(allocator, layers, false, 4);
        failed = bound->layerRootFlags == nullptr;
    }
    // One exit for a failure at any step above. Later steps are skipped once one fails, so the
    // members released here are a mix of made and still unset ones.
    if (failed)
    {
        DestroyValueArray(bound->defaultValues, allocator);
        DestroyValueArrayConstant(bound->dynamicValuesConstant, allocator);
        allocator.Deallocate(bound->skeletonValueIndices);
        allocator.Deallocate(bound->layerRootFlags);
        allocator.Deallocate(bound);
        return nullptr;
    }
    // With no valid root motion bone the ID stays 0, which is also the path of the hierarchy's
    // root, so the masks are then searched for the root itself.
    uint32_t rootID = 0;
    if (avatar.m_RootMotionBoneIndex >= 0 && skeleton != nullptr && uint32_t(avatar.m_RootMotionBoneIndex) < nodes)
        rootID = skeleton->m_ID[uint32_t(avatar.m_RootMotionBoneIndex)];
    // A layer's flag tells whether its skeleton mask gives the root a weight above zero. The first
    // element with the root's ID decides. A layer without a mask, or whose mask doesn't list the
    // root, keeps false.
    for (uint32_t l = 0; l < layers; ++l)
    {
        const LayerConstant* layer = controller.m_LayerArray[l].Get();
        const SkeletonMask* mask = layer != nullptr ? layer->m_SkeletonMask.Get() : nullptr;
        if (mask == nullptr)
            continue;
        for (const SkeletonMaskElement& element : mask->m_Data)
            if (element.m_PathHash == rootID)
            {
                bound->layerRootFlags[l] = element.m_Weight > 0.0f;
                break;
            }
    }
    return bound;
}

void DestroyBoundValueConstant(BoundValueConstant* bound, memory::Allocator& allocator)
{
    if (bound == nullptr)
        return;
    DestroyValueArray(bound->defaultValues, allocator);
    DestroyValueArrayConstant(bound->dynamicValuesConstant, allocator);
    allocator.Deallocate(bound->skeletonValueIndices);
    allocator.Deallocate(bound->layerRootFlags);
    allocator.Deallocate(bound);
}

// Each kept transform binding's skeleton node takes the value's index of its kind.
void FillSkeletonValueIndices(const AnimationSetBindings& set, uint32_t kept, const std::vector<int32_t>& nodes,
                              BoundValueConstant& bound, uint32_t nodeCount)
{
    if (bound.skeletonValueIndices == nullptr)
        return;
    // The counters start at -1 and are raised before use, so the first binding of a kind gets 0.
    // Bindings of position, rotation, position get indices 0, 0 and 1.
    int32_t running[3] = {-1, -1, -1};
    for (uint32_t i = 0; i < kept; ++i)
    {
        const int32_t part = set.transformBindings[i].bindType;
        if (part < kPositionPart || part > kScalePart)
            continue;
        // Counted before the node is checked: a binding with no skeleton node still owns a slot in
        // the value array, and skipping it here would shift the indices of later bindings of that
        // kind.
        const int32_t index = ++running[part - 1];
        const int32_t node = nodes[i];
        if (node < 0 || uint32_t(node) >= nodeCount)
            continue;
        SkeletonValueIndices& slot = bound.skeletonValueIndices[node];
        (part == kPositionPart ? slot.position : part == kRotationPart ? slot.rotation : slot.scale) = index;
    }
}

// Fills the default values with what the scene holds at binding time, then overrides those driven
// as controller parameters. It reads through the targets and writes into the value constant's
// storage, so both have to exist first.
void FillDefaults(ControllerBindings& bindings, const AnimationSetBindings& set, const ControllerConstant& controller)
{
    ValueArray& defaults = *bindings.valueConstant->defaultValues;
    int32_t running[3] = {0, 0, 0};
    for (uint32_t i = 0; i < bindings.transformTargetCount; ++i)
    {
        const CurveTarget& target = bindings.transformTargets[i];
        const int32_t part = target.bindType;
        if (part < kPositionPart || part > kScalePart)
            continue;
        // The slot is taken before the null test because a binding that found no transform still
        // has a value of its own. That slot is left as CreateValueArray made it.
        const uint32_t index = uint32_t(running[part - 1]++);
        const auto* transform = static_cast<const Transform*>(target.targetObject);
        if (transform == nullptr)
            continue;
        float value[4];
        SceneValue(*transform, part, value);
        OffsetArray<float4>& array = part == kPositionPart   ? defaults.m_PositionValues
                                     : part == kRotationPart ? defaults.m_QuaternionValues
                                                             : defaults.m_ScaleValues;
        if (index < array.count)
            array[index] = float4(value[0], value[1], value[2], part == kRotationPart ? value[3] : 0.0f);
    }
    // Float binding i owns float value i, with no counter needed. A bindType of 0 marks a target
    // that was not bound, and its default is left alone.
    for (uint32_t i = 0; i < bindings.floatTargetCount && i < defaults.m_FloatValues.count; ++i)
        if (bindings.floatTargets[i].bindType != 0)
            defaults.m_FloatValues[i] = GetCurveFloatValue(bindings.floatTargets[i]);
    // Object references travel in the integer values, one for each object binding in order, the
    // same layout that WriteObjectValues reads.
    for (uint32_t j = 0; j < bindings.objectTargetCount && j < defaults.m_IntValues.count; ++j)
        if (bindings.objectTargets[j].bindType != 0)
            defaults.m_IntValues[j] = GetCurveObjectValue(bindings.objectTargets[j]);

    // Parameters that a curve on the animator drives start from the controller's defaults.
    const AnimationSet& animationSet = *set.animationSet;
    const ValueArrayConstant* parameters = controller.m_Values.Get();
    const ValueArray* parameterDefaults = controller.m_DefaultValues.Get();
    const ValueArrayConstant& values = *bindings.valueConstant->dynamicValuesConstant;
    if (parameters == nullptr || parameterDefaults == nullptr || animationSet.m_ParameterMap == nullptr)
        return;
    // The map leads from a controller parameter to a bound value, and each side then has its own
    // index within its type's array. If parameter 2 maps to value 7, both are floats, and their
    // indices are 1 and 3, the controller's float default 1 is copied to bound float 3. A negative
    // or too large map entry means that no value is driven, and a type mismatch is skipped. This
    // runs after the scene values are read, so the controller's default wins.
    for (uint32_t p = 0; p < animationSet.m_ParameterCount && p < parameters->m_ValueArray.count; ++p)
    {
        const int32_t mapped = animationSet.m_ParameterMap[p];
        if (mapped < 0 || uint32_t(mapped) >= values.m_ValueArray.count)
            continue;
        const ValueConstant& parameter = parameters->m_ValueArray[p];
        const ValueConstant& value = values.m_ValueArray[uint32_t(mapped)];
        if (parameter.m_Type != value.m_Type)
            continue;
        if (value.m_Type == kFloatType && parameter.m_Index < parameterDefaults->m_FloatValues.count &&
            value.m_Index < defaults.m_FloatValues.count)
            defaults.m_FloatValues[value.m_Index] = parameterDefaults->m_FloatValues[parameter.m_Index];
        else if (value.m_Type == kIntType && parameter.m_Index < parameterDefaults->m_IntValues.count &&
                 value.m_Index < defaults.m_IntValues.count)
            defaults.m_IntValues[value.m_Index] = parameterDefaults->m_IntValues[parameter.m_Index];
    }
}

// The steps both forms share once the transform targets are made: the float
// and object targets (bound against the transform each binding resolves to),
// the value constant, the node indices, the listeners and the defaults.
ControllerBindings* FinishControllerBindings(ControllerBindings* bindings, const AnimationSetBindings& set,
                                             const std::vector<const HierarchyEntry*>& floatEntries,
                                             const std::vector<const HierarchyEntry*>& objectEntries,
                                             const std::vector<int32_t>& transformNodes, uint32_t kept,
                                             const AvatarConstant& avatar, const ControllerConstant& controller,
                                             memory::Allocator& allocator)
{
    bindings->floatTargetCount = uint32_t(set.floatBindingCount);
    bindings->floatTargets = NewArray(allocator, bindings->floatTargetCount, CurveTarget{}, 8);
    bindings->objectTargetCount = uint32_t(set.objectBindingCount);
    bindings->objectTargets = NewArray(allocator, bindings->objectTargetCount, CurveTarget{}, 8);
    // Sized for the kept transforms only, so the value list, the default storage and the later
    // evaluation agree on how many values there are.
    bindings->valueConstant = CreateBoundValueConstant(controller, set, KeptValueCount(set, kept), avatar, allocator);
    if ((bindings->floatTargetCount > 0 && bindings->floatTargets == nullptr) ||
        (bindings->objectTargetCount > 0 && bindings->objectTargets == nullptr) || bindings->valueConstant == nullptr)
    {
        DestroyControllerBindings(bindings, allocator);
        return nullptr;
    }
    // Without the cache, or where a path led to no entry, a target stays in its empty state and
    // the write functions skip it. The entry lists run parallel to the bindings, with null for
    // such paths, so the same index serves both.
    if (AnimationBindingCache* cache = GetAnimationBindingCache())
    {
        for (uint32_t i = 0; i < bindings->floatTargetCount; ++i)
            if (floatEntries[i] != nullptr)
                cache->BindGenericBinding(set.floatBindings[i], *floatEntries[i]->transform, bindings->floatTargets[i]);
        for (uint32_t j = 0; j < bindings->objectTargetCount; ++j)
            if (objectEntries[j] != nullptr)
                cache->BindObjectReference(set.objectBindings[j], *objectEntries[j]->transform,
                                           bindings->objectTargets[j]);
    }
    const Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    FillSkeletonValueIndices(set, kept, transformNodes, *bindings->valueConstant,
                             skeleton != nullptr ? skeleton->m_NodeCount : 0);
    // Has to follow the binding above, since the target objects are not known before it. From here
    // on, a destroyed target object is cleared from the arrays by the callback.
    ForEachTarget(*bindings, &Listen);
    FillDefaults(*bindings, set, controller);
    return bindings;
}

// With childrenOnly the root is not sent the message; its direct children are each sent it
// instead. This suits a caller that reports the root's own change separately, as
// WriteRootTransformValues does.
void SendToRootOrChildren(Transform& root, bool childrenOnly, int32_t mask)
{
    if (!childrenOnly)
    {
        root.SendTransformChanged(mask);
        return;
    }
    for (int i = 0; i < root.GetChildCount(); ++i)
        if (Transform* child = root.GetChild(i))
            child->SendTransformChanged(mask);
}
} // namespace

// The entries hold plain transform pointers and register no listeners, so they are meant for use
// during creation and go stale when the hierarchy changes.
std::vector<HierarchyEntry> CollectHierarchyEntries(Transform& root, const AvatarConstant& avatar,
                                                    bool hasTransformHierarchy)
{
    std::vector<HierarchyEntry> entries;
    Collect(root, kRootPathRegister, 0, avatar, hasTransformHierarchy, entries);
    return entries;
}

// Returns how many leading transform bindings must be kept. Animated ones come first and are
// always kept; the constant ones after them can go only from the end, as the result is a single
// count. With 5 animated bindings and constants at 5, 6 and 7, a difference at 6 alone gives 7:
// binding 5 stays although it matches, and 7 is dropped.
uint32_t ConstantTransformCutoff(const AnimationSetBindings& set, const std::vector<HierarchyEntry>& entries,
                                 const AvatarConstant& avatar, bool hasTransformHierarchy)
{
    uint32_t kept = set.animatedTransformCount;
    const Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    const SkeletonPose* pose = avatar.m_AvatarSkeletonPose.Get();
    uint32_t offset = 0;
    for (uint32_t i = set.animatedTransformCount; i < set.transformBindingCount; ++i)
    {
        const TransformBinding& binding = set.transformBindings[i];
        const uint32_t components = binding.bindType == kRotationPart ? 4 : 3;
        // The offset advances before any of the skips below, because the constant values are
        // packed with 4 floats for a rotation and 3 otherwise. Position, rotation, position start
        // at 0, 3 and 7.
        const uint32_t at = offset;
        offset += components;
        // Stops when the values run out; bindings from here on don't raise the count. The sum is
        // made in 64 bits so that it cannot wrap past the limit.
        if (uint64_t(at) + components > uint64_t(set.constantCurveValueCount))
            break;
        float scene[4];
        if (hasTransformHierarchy)
        {
            const HierarchyEntry* entry = FindEntryByPath(entries, binding.path);
            // A path that leads to nothing has no scene value to differ from, so it gives no
            // reason to keep the binding.
            if (entry == nullptr)
                continue;
            SceneValue(*entry->transform, binding.bindType, scene);
        }
        else
        {
            const int32_t node = skeleton != nullptr ? FindSkeletonNode(*skeleton, binding.path) : -1;
            if (node < 0 || pose == nullptr || uint32_t(node) >= pose->m_X.count)
                continue;
            PoseValue(pose->m_X[uint32_t(node)], binding.bindType, scene);
        }
        // One differing component is enough to keep the binding. The comparison is negated so that
        // a NaN on either side counts as a difference.
        for (uint32_t c = 0; c < components; ++c)
            if (!(std::fabs(scene[c] - set.constantCurveValues[at + c]) < kConstantTolerance))
            {
                kept = i + 1;
                break;
            }
    }
    return kept;
}

// Binds the transforms that a human skeleton drives: the listed human bones, and the ancestors of
// the first one. Other skeleton nodes keep a null transform, so an avatar with no human bones
// binds none.
AvatarBindings* CreateAvatarBindings(Transform& root, const AvatarConstant& avatar, memory::Allocator& allocator)
{
    AvatarBindings* bindings = NewRecord<AvatarBindings>(allocator, 4);
    if (bindings == nullptr)
        return nullptr;
    const Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    bindings->nodeCount = skeleton != nullptr ? skeleton->m_NodeCount : 0;
    bindings->nodeTransforms = NewArray<Transform*>(allocator, bindings->nodeCount, nullptr, 8);
    if (bindings->nodeCount > 0 && bindings->nodeTransforms == nullptr)
    {
        allocator.Deallocate(bindings);
        return nullptr;
    }
    std::vector<bool> marked(bindings->nodeCount, false);
    const OffsetArray<int32_t>& human = avatar.m_HumanSkeletonIndexArray;
    for (uint32_t i = 0; i < human.count; ++i)
    {
        int32_t node = human[i];
        if (node < 0 || uint32_t(node) >= bindings->nodeCount)
            continue;
        marked[uint32_t(node)] = true;
        // The first human bone's ancestors follow too, up to the skeleton's root.
        for (uint32_t steps = 0; i == 0 && steps < bindings->nodeCount; ++steps)
        {
            node = skeleton->m_Node[uint32_t(node)].m_ParentId;
            if (node < 0 || uint32_t(node) >= bindings->nodeCount)
                break;
            marked[uint32_t(node)] = true;
        }
    }
    // The first entry found for a node keeps it, so a later transform with the same path doesn't
    // replace it. The changed mask is set only when at least one transform is bound, so otherwise
    // there is nothing to announce.
    for (const HierarchyEntry& entry : CollectHierarchyEntries(root, avatar, true))
    {
        const int32_t node = entry.skeletonNode;
        if (node < 0 || uint32_t(node) >= bindings->nodeCount || !marked[uint32_t(node)] ||
            bindings->nodeTransforms[node] != nullptr)
            continue;
        bindings->nodeTransforms[node] = entry.transform;
        bindings->changedMask = kPositionChanged | kRotationChanged;
    }
    ForEachTransform(*bindings, &Listen);
    return bindings;
}

// For an avatar without a transform hierarchy: binds the root's direct children that stand for a
// skeleton node. Deeper transforms are passed over, and a child that yields no pose node is left
// out of the list.
AvatarBindings* CreateExposedAvatarBindings(Transform& root, const AvatarConstant& avatar,
                                            memory::Allocator& allocator)
{
    AvatarBindings* bindings = NewRecord<AvatarBindings>(allocator, 4);
    if (bindings == nullptr)
        return nullptr;
    const Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    std::vector<ExposedTransform> exposed;
    for (const HierarchyEntry& entry : CollectHierarchyEntries(root, avatar, false))
    {
        if (entry.transform->GetParent() != &root)
            continue;
        ExposedTransform record{entry.transform, entry.skeletonNode, entry.skeletonNode};
        // A skinned mesh follows the bone its mesh names as its root.
        GameObject* gameObject = entry.transform->GetGameObject();
        auto* skin = gameObject != nullptr ? dynamic_cast<SkinnedMeshRenderer*>(gameObject->QueryComponentDerived(
                                                 SkinnedMeshRenderer::kClassID))
                                           : nullptr;
        const Mesh* mesh = skin != nullptr ? static_cast<Mesh*>(skin->GetMesh()) : nullptr;
        if (mesh != nullptr && mesh->GetRootBoneNameHash() != 0 && skeleton != nullptr)
        {
            // The mesh's root bone overrides just the pose node to follow. If the skeleton lacks
            // that bone, the node found by the child's own path remains.
            const int32_t bone = FindSkeletonNode(*skeleton, mesh->GetRootBoneNameHash());
            if (bone >= 0)
                record.poseNode = bone;
        }
        if (record.poseNode >= 0)
            exposed.push_back(record);
    }
    bindings->exposedCount = uint32_t(exposed.size());
    bindings->exposedTransforms = NewArray(allocator, exposed.size(), ExposedTransform{}, 8);
    if (!exposed.empty() && bindings->exposedTransforms == nullptr)
    {
        allocator.Deallocate(bindings);
        return nullptr;
    }
    std::copy(exposed.begin(), exposed.end(), bindings->exposedTransforms);
    ForEachTransform(*bindings, &Listen);
    return bindings;
}

void DestroyAvatarBindings(AvatarBindings* bindings, memory::Allocator& allocator)
{
    if (bindings == nullptr)
        return;
    // Comes first, since the arrays freed below are the only list of the objects being listened
    // to. A callback left behind would later be called with a freed record.
    ForEachTransform(*bindings, &StopListening);
    allocator.Deallocate(bindings->nodeTransforms);
    allocator.Deallocate(bindings->exposedTransforms);
    allocator.Deallocate(bindings);
}

// The form for an animator with a transform hierarchy: each kept transform binding gets a target
// found by path, along with its skeleton node and, for the root, its value index.
ControllerBindings* CreateControllerBindings(const AnimationSetBindings& set, Transform& root,
                                             const AvatarConstant& avatar, const ControllerConstant& controller,
                                             bool dropConstantTransforms, memory::Allocator& allocator)
{
    ControllerBindings* bindings = NewRecord<ControllerBindings>(allocator, 4);
    if (bindings == nullptr)
        return nullptr;
    const std::vector<HierarchyEntry> entries = CollectHierarchyEntries(root, avatar, true);
    const uint32_t kept = dropConstantTransforms ? ConstantTransformCutoff(set, entries, avatar, true)
                                                 : set.transformBindingCount;
    // True only when dropping was asked for and every constant transform went, leaving exactly the
    // animated ones. If even one constant binding is kept, it is false.
    bindings->usesBoundCurveCounts = dropConstantTransforms && kept == set.animatedTransformCount;
    bindings->transformTargetCount = kept;
    bindings->transformTargets = NewArray(allocator, kept, CurveTarget{}, 8);
    if (kept > 0 && bindings->transformTargets == nullptr)
    {
        DestroyControllerBindings(bindings, allocator);
        return nullptr;
    }
    std::vector<int32_t> nodes(kept, -1);
    int32_t running[3] = {0, 0, 0};
    int32_t* rootIndex[3] = {&bindings->rootPositionIndex, &bindings->rootRotationIndex, &bindings->rootScaleIndex};
    for (uint32_t i = 0; i < kept; ++i)
    {
        const TransformBinding& binding = set.transformBindings[i];
        CurveTarget& target = bindings->transformTargets[i];
        // Stored even if no transform is found below, so that WriteTransformValues and
        // FillDefaults can still count this binding's slot.
        target.bindType = binding.bindType;
        const HierarchyEntry* entry = FindEntryByPath(entries, binding.path);
        if (binding.bindType < kPositionPart || binding.bindType > kScalePart)
            continue;
        const int32_t index = running[binding.bindType - 1]++;
        if (entry == nullptr)
            continue;
        target.targetObject = entry->transform;
        nodes[i] = entry->skeletonNode;
        // Gathers what SendControllerBindingsChanged will announce. A scale curve adds all three
        // bits, while a position or rotation curve adds position and rotation together.
        bindings->changedMask |= binding.bindType == kScalePart ? (kPositionChanged | kRotationChanged | kScaleChanged)
                                                                : (kPositionChanged | kRotationChanged);
        // Remembers which slot of its kind holds the root's value, so WriteRootTransformValues can
        // read it directly. If the root has the second position binding, its position index is 1.
        if (entry->transform == &root)
            *rootIndex[binding.bindType - 1] = index;
    }
    std::vector<const HierarchyEntry*> floatEntries, objectEntries;
    for (int32_t i = 0; i < set.floatBindingCount; ++i)
        floatEntries.push_back(FindEntryByPath(entries, set.floatBindings[i].path));
    for (int32_t j = 0; j < set.objectBindingCount; ++j)
        objectEntries.push_back(FindEntryByPath(entries, set.objectBindings[j].path));
    return FinishControllerBindings(bindings, set, floatEntries, objectEntries, nodes, kept, avatar, controller,
                                    allocator);
}

// The form for an animator without a transform hierarchy. No transform targets are made: transform
// bindings are recorded just as skeleton value indices, while float and object bindings still
// reach the exposed transforms through their nodes.
ControllerBindings* CreateSkeletonControllerBindings(const AnimationSetBindings& set, Transform& root,
                                                     const AvatarConstant& avatar,
                                                     const ControllerConstant& controller,
                                                     bool dropConstantTransforms, memory::Allocator& allocator)
{
    ControllerBindings* bindings = NewRecord<ControllerBindings>(allocator, 4);
    if (bindings == nullptr)
        return nullptr;
    const std::vector<HierarchyEntry> entries = CollectHierarchyEntries(root, avatar, false);
    const uint32_t kept = dropConstantTransforms ? ConstantTransformCutoff(set, entries, avatar, false)
                                                 : set.transformBindingCount;
    bindings->usesBoundCurveCounts = dropConstantTransforms && kept == set.animatedTransformCount;
    const Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    auto nodeOf = [&](uint32_t path) { return skeleton != nullptr ? FindSkeletonNode(*skeleton, path) : -1; };
    // A binding whose path is no skeleton node stays unbound, whatever transforms exist.
    auto entryOf = [&](uint32_t path) -> const HierarchyEntry* {
        // The sign test is needed because entries unknown to the avatar carry -1, and a failed
        // lookup would otherwise bind to the first of those.
        const int32_t node = nodeOf(path);
        return node >= 0 ? FindEntryByNode(entries, node) : nullptr;
    };
    std::vector<int32_t> nodes(kept);
    for (uint32_t i = 0; i < kept; ++i)
        nodes[i] = nodeOf(set.transformBindings[i].path);
    std::vector<const HierarchyEntry*> floatEntries, objectEntries;
    for (int32_t i = 0; i < set.floatBindingCount; ++i)
        floatEntries.push_back(entryOf(set.floatBindings[i].path));
    for (int32_t j = 0; j < set.objectBindingCount; ++j)
        objectEntries.push_back(entryOf(set.objectBindings[j].path));
    return FinishControllerBindings(bindings, set, floatEntries, objectEntries, nodes, kept, avatar, controller,
                                    allocator);
}

void DestroyControllerBindings(ControllerBindings* bindings, memory::Allocator& allocator)
{
    if (bindings == nullptr)
        return;
    // Listeners go first, while the target arrays that name them still exist.
    ForEachTarget(*bindings, &StopListening);
    DestroyBoundValueConstant(bindings->valueConstant, allocator);
    allocator.Deallocate(bindings->transformTargets);
    allocator.Deallocate(bindings->floatTargets);
    allocator.Deallocate(bindings->objectTargets);
    allocator.Deallocate(bindings);
}

// Writes to targets in plain memory don't tell their object, so it is notified once after a run of
// writes. For targets on A, A, B, A notices its two writes when B comes up, and B after the loop.
// Curves on one object therefore cost one notice when they are adjacent.
void WriteFloatValues(const ControllerBindings& bindings, const ValueArray& values)
{
    Object* last = nullptr;
    const uint32_t count = std::min(bindings.floatTargetCount, values.m_FloatValues.count);
    for (uint32_t i = 0; i < count; ++i)
    {
        const CurveTarget& target = bindings.floatTargets[i];
        if (target.bindType == 0)
            continue;
        // Only a change of object ends a run. Targets that aren't plain memory neither start nor
        // end one.
        if (IsDirectMemoryTarget(target) && target.targetObject != last)
        {
            if (last != nullptr)
                NotifyTargetWritten(*last);
            last = target.targetObject;
        }
        SetCurveFloatValue(target, values.m_FloatValues[i]);
    }
    if (last != nullptr)
        NotifyTargetWritten(*last);
}

// The smaller of the two counts bounds the loop, so a value array shorter than the target list
// leaves the last targets untouched.
void WriteObjectValues(const ControllerBindings& bindings, const ValueArray& values)
{
    const uint32_t count = std::min(bindings.objectTargetCount, values.m_IntValues.count);
    for (uint32_t j = 0; j < count; ++j)
        if (bindings.objectTargets[j].bindType != 0)
            SetCurveObjectValue(bindings.objectTargets[j], values.m_IntValues[j]);
}

// Writes the local transforms but sends no change message; SendControllerBindingsChanged does that
// afterwards with the gathered mask. Passing the root as skip leaves it for
// WriteRootTransformValues.
void WriteTransformValues(const ControllerBindings& bindings, const ValueArray& values, const Transform* skip)
{
    uint32_t running[3] = {0, 0, 0};
    for (uint32_t i = 0; i < bindings.transformTargetCount; ++i)
    {
        const CurveTarget& target = bindings.transformTargets[i];
        const int32_t part = target.bindType;
        if (part < kPositionPart || part > kScalePart)
            continue;
        // Counted ahead of the null and skip tests, so that leaving out one transform doesn't hand
        // its value to the next one of the same kind.
        const uint32_t index = running[part - 1]++;
        auto* transform = static_cast<Transform*>(target.targetObject);
        if (transform == nullptr || transform == skip)
            continue;
        if (part == kPositionPart && index < values.m_PositionValues.count)
            *transform->GetLocalPositionForWriting() = ToVector(values.m_PositionValues[index]);
        else if (part == kRotationPart && index < values.m_QuaternionValues.count)
            *transform->GetLocalRotationForWriting() = Normalized(values.m_QuaternionValues[index]);
        else if (part == kScalePart && index < values.m_ScaleValues.count)
        {
            *transform->GetLocalScaleForWriting() = ToVector(values.m_ScaleValues[index]);
            // The transform keeps a classification derived from its scale, which a direct write to
            // the scale doesn't refresh.
            transform->RecalculateScaleType();
        }
    }
}

// Unlike WriteTransformValues, this sends its own message, once after the last write and with just
// the parts that were written. An index of -1 means that no curve drives that part, which then
// keeps its present value.
void WriteRootTransformValues(const ControllerBindings& bindings, const ValueArray& values, Transform& root)
{
    int32_t mask = 0;
    if (bindings.rootPositionIndex >= 0 && uint32_t(bindings.rootPositionIndex) < values.m_PositionValues.count)
    {
        *root.GetLocalPositionForWriting() = ToVector(values.m_PositionValues[uint32_t(bindings.rootPositionIndex)]);
        mask |= kPositionChanged;
    }
    if (bindings.rootRotationIndex >= 0 && uint32_t(bindings.rootRotationIndex) < values.m_QuaternionValues.count)
    {
        *root.GetLocalRotationForWriting() =
            Normalized(values.m_QuaternionValues[uint32_t(bindings.rootRotationIndex)]);
        mask |= kRotationChanged;
    }
    if (bindings.rootScaleIndex >= 0 && uint32_t(bindings.rootScaleIndex) < values.m_ScaleValues.count)
    {
        *root.GetLocalScaleForWriting() = ToVector(values.m_ScaleValues[uint32_t(bindings.rootScaleIndex)]);
        root.RecalculateScaleType();
        mask |= kScaleChanged;
    }
    root.SendTransformChanged(mask);
}

bool HasRootTransformValues(const ControllerBindings& bindings)
{
    return bindings.rootPositionIndex != -1 || bindings.rootRotationIndex != -1 || bindings.rootScaleIndex != -1;
}

void SendControllerBindingsChanged(Transform& root, const ControllerBindings& bindings,
                                   const AvatarBindings* avatarBindings, bool childrenOnly)
{
    const int32_t mask = bindings.changedMask;
    if (mask != 0)
        SendToRootOrChildren(root, childrenOnly, mask);
    // The avatar's message leaves out the bits already sent. If the controller sent position and
    // rotation and the avatar has the same two, nothing more goes out; if the controller's mask is
    // 0, the complement lets all the avatar's bits through.
    if (avatarBindings != nullptr)
        SendAvatarBindingsChanged(root, *avatarBindings, childrenOnly, ~mask);
}

void SendAvatarBindingsChanged(Transform& root, const AvatarBindings& bindings, bool childrenOnly, int32_t mask)
{
    mask &= bindings.changedMask;
    if (mask != 0)
        SendToRootOrChildren(root, childrenOnly, mask);
}

// Starts at 1, so skeleton node 0 is never written here even when a transform is bound to it.
// Scale is left alone, and no message is sent: SendAvatarBindingsChanged follows for that.
void WriteLocalSkeletonPose(const AvatarBindings& bindings, const SkeletonPose& localPose)
{
    const uint32_t count = std::min(bindings.nodeCount, localPose.m_X.count);
    for (uint32_t i = 1; i < count; ++i)
        if (Transform* transform = bindings.nodeTransforms[i])
        {
            *transform->GetLocalPositionForWriting() = ToVector(localPose.m_X[i].t);
            *transform->GetLocalRotationForWriting() = Normalized(localPose.m_X[i].q);
        }
}

// Takes values from the global pose, as the transforms between an exposed one and its bone need
// not exist. A target cleared by the destroy callback, or a node outside the pose, is skipped;
// scale is not written.
void WriteExposedTransforms(const AvatarBindings& bindings, const SkeletonPose& globalPose)
{
    for (uint32_t i = 0; i < bindings.exposedCount; ++i)
    {
        const ExposedTransform& exposed = bindings.exposedTransforms[i];
        if (exposed.transform == nullptr || exposed.poseNode < 0 || uint32_t(exposed.poseNode) >= globalPose.m_X.count)
            continue;
        const xform& x = globalPose.m_X[uint32_t(exposed.poseNode)];
        exposed.transform->SetPositionAndRotation(ToVector(x.t), Normalized(x.q));
    }
}
