// How an Animation component turns its playing states into values: the bound
// curves (one per distinct animated property of the hierarchy), the states'
// order by layer, the weights of each state per bound curve, and the blended
// values written through the legacy bindings.
#include "Runtime/Animation/Animation.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/foundation/memory/dynamic_array.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/LayerMessagesActiveChanges.h"
#include "Runtime/objects/StructureChangeCount.h"
#include "Runtime/objects/Transform.h"

#include <algorithm>
#include <cmath>

namespace
{
// Scratch arrays up to this many entries live on the stack.
constexpr int kStackEntries = 496;
constexpr int kPhysicsChangeBit = 0x10;
constexpr int kAwakeAfterBlend = 0;
constexpr float kNoContribution = -1.0f;

// Stack room for the usual counts, the temporary allocator beyond them.
template <class T> class ScratchArray
{
public:
    explicit ScratchArray(int count) : m_Heap(kMemTempAlloc)
    {
        if (count > kStackEntries)
        {
            m_Heap.resize_uninitialized(size_t(count));
            m_Data = m_Heap.data();
        }
        std::fill(m_Data, m_Data + count, T());
    }
    T& operator[](int index) { return m_Data[index]; }
    T* data() { return m_Data; }

private:
    T m_Stack[kStackEntries];
    dynamic_array<T> m_Heap;
    T* m_Data = m_Stack;
};

LegacyCurveKey TransformKey(const std::string& path, const char* attribute, UInt32& cachedHash)
{
    LegacyCurveKey key;
    key.path = path.c_str();
    key.classID = Transform::kClassID;
    key.attribute = attribute;
    if (cachedHash == 0)
    {
        key.ComputeHash();
        cachedHash = key.hash;
    }
    key.hash = cachedHash;
    return key;
}

LegacyCurveKey FloatKey(const FloatCurve& curve)
{
    LegacyCurveKey key;
    key.path = curve.path.c_str();
    key.classID = curve.classID;
    key.attribute = curve.attribute.c_str();
    key.script = curve.script;
    if (curve.hash == 0)
    {
        key.ComputeHash();
        curve.hash = key.hash;
    }
    key.hash = curve.hash;
    return key;
}

// Every curve identity of the clip, each kind in the clip's order; the
// visitor gets the key and the curve (null for curves too short to animate).
template <class Visitor> void VisitClipCurves(AnimationClip& clip, Visitor&& visit)
{
    for (QuaternionCurve& entry : clip.GetRotationCurves())
        visit(TransformKey(entry.path, "m_LocalRotation", entry.hash),
              entry.curve.GetKeyCount() >= 2 ? &entry.curve : nullptr);
    for (Vector3Curve& entry : clip.GetPositionCurves())
        visit(TransformKey(entry.path, "m_LocalPosition", entry.hash),
              entry.curve.GetKeyCount() >= 2 ? &entry.curve : nullptr);
    for (Vector3Curve& entry : clip.GetScaleCurves())
        visit(TransformKey(entry.path, "m_LocalScale", entry.hash),
              entry.curve.GetKeyCount() >= 2 ? &entry.curve : nullptr);
    for (FloatCurve& entry : clip.GetFloatCurves())
        visit(FloatKey(entry), entry.curve.GetKeyCount() >= 2 ? &entry.curve : nullptr);
}

// The weights by layer precedence over the states that take part; the group
// of a state is the run of equal layers it belongs to in the sorted list.
template <class Participates>
void CalculateWeights(const AnimationState* const* states, int count, float* weights, Participates participates)
{
    if (count <= 0)
        return;
    ScratchArray<float> sums(count);
    ScratchArray<int> groups(count);
    int group = 0;
    int previousLayer = states[0]->GetLayer();
    for (int j = 0; j < count; ++j)
    {
        const AnimationState& state = *states[j];
        // Every change of layer starts a group, whether or not the state
        // before took part: a state that does not drive the curve must not
        // merge two layers' groups.
        if (state.GetLayer() != previousLayer)
            ++group;
        previousLayer = state.GetLayer();
        groups[j] = group;
        weights[j] = participates(j, state) ? state.GetWeight() : 0.0f;
        sums[group] += weights[j];
    }
    ScratchArray<float> scales(group + 1);
    float remaining = 1.0f;
    for (int g = 0; g <= group; ++g)
    {
        scales[g] = remaining / std::max(sums[g], 1.0f);
        remaining = std::max(remaining - remaining * sums[g], 0.0f);
    }
    float total = 0.0f;
    for (int j = 0; j < count; ++j)
    {
        weights[j] *= scales[groups[j]];
        total += weights[j];
    }
    for (int j = 0; j < count; ++j)
        weights[j] = total > AnimationState::kMinimumWeight ? weights[j] / total : 0.0f;
}

// The blend of one bound curve over the states that contribute, written to
// its target; false when nothing contributed. weightOf(k) answers the
// state's weight, or a negative number when it does not contribute.
template <class States, class Weight>
bool BlendBoundCurve(const LegacyCurveTarget& target, int curveIndex, const States& states, int count, Weight weightOf)
{
    bool any = false;
    switch (target.Kind())
    {
    case kLegacyLocalPosition:
    case kLegacyLocalScale:
    {
        Vector3f sum(0, 0, 0);
        for (int k = 0; k < count; ++k)
        {
            const float w = weightOf(k);
            if (w < 0.0f)
                continue;
            auto* curve = static_cast<AnimationCurveVec3*>(states[k]->GetCurves()[curveIndex]);
            sum = sum + curve->Evaluate(states[k]->GetWrappedTime()) * w;
            any = true;
        }
        if (!any)
            return false;
        *static_cast<Vector3f*>(target.targetPtr) = sum;
        if (target.Kind() == kLegacyLocalScale)
            static_cast<Transform*>(target.targetObject)->RecalculateScaleType();
        return true;
    }
    case kLegacyLocalRotation:
    {
        Quaternionf sum(0, 0, 0, 0);
        for (int k = 0; k < count; ++k)
        {
            const float w = weightOf(k);
            if (w < 0.0f)
                continue;
            auto* curve = static_cast<AnimationCurveQuat*>(states[k]->GetCurves()[curveIndex]);
            Quaternionf sample = curve->Evaluate(states[k]->GetWrappedTime());
            // q and -q are one rotation: each joins the sum on its side.
            if (Dot(sum, sample) < 0.0f)
                sample = -sample;
            sum = sum + sample * w;
            any = true;
        }
        if (!any)
            return false;
        *static_cast<Quaternionf*>(target.targetPtr) = NormalizeSampledRotation(sum);
        return true;
    }
    default:
    {
        float sum = 0.0f;
        for (int k = 0; k < count; ++k)
        {
            const float w = weightOf(k);
            if (w < 0.0f)
                continue;
            auto* curve = static_cast<AnimationCurve*>(states[k]->GetCurves()[curveIndex]);
            sum += curve->EvaluateClamp(states[k]->GetWrappedTime()) * w;
            any = true;
        }
        if (!any)
            return false;
        SetLegacyCurveValue(target, sum);
        return true;
    }
    }
}

bool IsTransformKind(const LegacyCurveTarget& target)
{
    const int kind = target.Kind();
    return kind == kLegacyLocalPosition || kind == kLegacyLocalRotation || kind == kLegacyLocalScale;
}

template <class T> void SortAndRemoveDuplicates(std::vector<T>& values)
{
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
}

// While the blend marks the transforms it drives: every driven transform,
// whether or not a state wrote it this time, as the notification would.
void MarkDriven(const LegacyCurveTarget& target, bool markWhileWriting)
{
    if (markWhileWriting && IsTransformKind(target))
        static_cast<Transform*>(target.targetObject)->MarkChangedByWriter();
}

// Field curves tell their object once per run of writes to it.
class FieldWriteNotifier
{
public:
    void Wrote(const LegacyCurveTarget& target)
    {
        if (target.Kind() != kLegacyFloat && target.Kind() != kLegacyBool)
            return;
        if (target.targetObject == m_Last)
            return;
        Flush();
        m_Last = target.targetObject;
    }
    void Flush()
    {
        if (m_Last != nullptr)
            m_Last->AwakeAfterLoad(kAwakeAfterBlend);
        m_Last = nullptr;
    }

private:
    Object* m_Last = nullptr;
};
} // namespace

void Animation::CalculateLayerWeights(const AnimationState* const* states, int count, float* weights,
                                      uint32_t participation)
{
    CalculateWeights(states, count, weights,
                     [participation](int j, const AnimationState&) { return j < 32 && ((participation >> j) & 1u); });
}

void Animation::CalculateCurveWeights(const AnimationState* const* states, int count, int boundCurve, float* weights)
{
    CalculateWeights(states, count, weights,
                     [boundCurve](int, const AnimationState& state) {
                         return state.ShouldSample() && state.GetCurves() != nullptr &&
                                state.GetCurves()[boundCurve] != nullptr;
                     });
}

void Animation::SampleInternal()
{
    ++m_WalkDepth;
    // A target destroyed since the binding makes every binding suspect.
    if (m_BoundTargetDestroyed && !m_BoundCurves.empty())
    {
        m_BoundCurves.clear();
        m_DirtyMask |= AnimationState::kDirtyRebind;
    }
    m_BoundTargetDestroyed = false;
    if ((m_DirtyMask & AnimationState::kDirtyRebind) != 0)
        RebuildBindings();
    if ((m_DirtyMask & AnimationState::kDirtySort) != 0)
        SortStates();

    if (!m_BoundCurves.empty())
    {
        bool blended = true;
        if (!RebuildActiveStateMasks())
            BlendGeneric();
        else if (m_ActiveStateCount > 0)
            BlendMasked();
        else
            blended = false;
        SendTransformChanges(blended && m_MarkWhileWriting);
    }
    --m_WalkDepth;
}

void Animation::SendTransformChanges(bool markedWhileWriting)
{
    const int mask = m_TransformChangeMask | (m_AnimatePhysics ? kPhysicsChangeBit : 0);
    if (!markedWhileWriting)
    {
        // A write above may have deactivated the object and dropped the list.
        for (size_t i = 0; i < m_AffectedTransforms.size(); ++i)
            m_AffectedTransforms[i]->SendTransformChanged(mask);
        return;
    }
    // Read before the messages go: a listener may change the hierarchy.
    const uint64_t structure = StructureChangeCount();
    const uint64_t messages = LayerMessagesActiveChanges::Count();
    if (m_NotificationPlanned && structure == m_PlannedStructureCount && messages == m_PlannedMessageCount)
    {
        for (Transform* transform : m_NotifiedTransforms)
            transform->SendTransformChanged(mask);
        return;
    }
    m_NotifiedTransforms.clear();
    for (Transform* transform : m_AffectedTransforms)
    {
        if (!SubtreeMarkedWhileWriting(*transform))
            m_NotifiedTransforms.push_back(transform);
        transform->SendTransformChanged(mask);
    }
    m_NotificationPlanned = true;
    m_PlannedStructureCount = structure;
    m_PlannedMessageCount = messages;
}

// What a change notification over the subtree does when every transform of it
// is driven (and so marked by the blend) and none has a listener: only those
// marks. A child that does not name its father would be reached as well.
bool Animation::SubtreeMarkedWhileWriting(Transform& transform) const
{
    if (transform.HasTransformChangedListener() ||
        !std::binary_search(m_DrivenTransforms.begin(), m_DrivenTransforms.end(), &transform))
        return false;
    for (int i = 0; i < transform.GetChildCount(); ++i)
    {
        Transform* child = transform.GetChild(i);
        if (child == nullptr)
            continue;
        if (child->GetParent() != &transform || !SubtreeMarkedWhileWriting(*child))
            return false;
    }
    return true;
}

void Animation::BoundTargetEvent(void* userData, Object* sender, int eventKind)
{
    if (eventKind != kWillDestroyEvent)
        return;
    auto& animation = *static_cast<Animation*>(userData);
    std::vector<Object*>& targets = animation.m_BoundTargets;
    const auto found = std::lower_bound(targets.begin(), targets.end(), sender);
    if (found != targets.end() && *found == sender)
        targets.erase(found);
    animation.m_BoundTargetDestroyed = true;
}

void Animation::HookBoundTargets()
{
    for (Object* target : m_BoundTargets)
        target->AddEventCallback(&BoundTargetEvent, this);
}

void Animation::UnhookBoundTargets()
{
    for (Object* target : m_BoundTargets)
        target->RemoveEventCallback(&BoundTargetEvent, this);
    m_BoundTargets.clear();
}

void Animation::RebuildBindings()
{
    LegacyCurveKeyMap keys;
    GameObject* gameObject = GetGameObject();
    Transform* root = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    AnimationBinder* binder = GetAnimationBinder();
    if (root != nullptr && binder != nullptr)
    {
        for (AnimationState* state : m_States)
            if (AnimationClip* clip = state->GetClip())
                VisitClipCurves(*clip, [&](const LegacyCurveKey& key, void*) { keys.Insert(key); });
        binder->BindCurves(keys, *root, m_BoundCurves, m_AffectedTransforms, m_TransformChangeMask);
    }
    else
    {
        m_BoundCurves.clear();
        m_AffectedTransforms.clear();
        m_TransformChangeMask = 0;
    }

    UnhookBoundTargets();
    m_DrivenTransforms.clear();
    m_MarkWhileWriting = true;
    for (const LegacyCurveTarget& target : m_BoundCurves)
    {
        if (target.targetObject != nullptr)
            m_BoundTargets.push_back(target.targetObject);
        if (IsTransformKind(target))
            m_DrivenTransforms.push_back(static_cast<Transform*>(target.targetObject));
        else if (target.Kind() != kLegacyUnbound)
            m_MarkWhileWriting = false;
    }
    SortAndRemoveDuplicates(m_BoundTargets);
    SortAndRemoveDuplicates(m_DrivenTransforms);
    HookBoundTargets();
    m_NotificationPlanned = false;

    const int slots = int(m_BoundCurves.size());
    for (AnimationState* state : m_States)
    {
        state->ReleaseCurves();
        state->AllocateCurves(slots);
        AnimationClip* clip = state->GetClip();
        if (clip == nullptr || slots == 0)
            continue;
        void** curves = state->GetCurves();
        VisitClipCurves(*clip,
                        [&](const LegacyCurveKey& key, void* curve)
                        {
                            if (curve != nullptr)
                                curves[keys.Insert(key)] = curve;
                        });
    }
    m_ActiveStateCount = 0;
    m_DirtyMask &= ~AnimationState::kDirtyRebind;
}

void Animation::SortStates()
{
    // Higher layers first, and on one layer the greater name first.
    std::stable_sort(m_States.begin(), m_States.end(),
                     [](const AnimationState* a, const AnimationState* b)
                     {
                         if (a->GetLayer() != b->GetLayer())
                             return a->GetLayer() > b->GetLayer();
                         return a->GetName().compare(b->GetName()) > 0;
                     });
    m_ActiveStateCount = 0;
    m_DirtyMask &= ~AnimationState::kDirtySort;
}

bool Animation::RebuildActiveStateMasks()
{
    int count = 0;
    bool changed = false;
    for (AnimationState* state : m_States)
    {
        if (!state->ShouldSample())
            continue;
        if (count == kMaxActiveStates)
            return false;
        changed = changed || m_ActiveStates[count] != state;
        m_ActiveStates[count++] = state;
    }
    if (!changed && count == m_ActiveStateCount)
        return true;
    m_ActiveStateCount = count;
    for (size_t i = 0; i < m_BoundCurves.size(); ++i)
    {
        uint32_t mask = 0;
        for (int k = 0; k < count; ++k)
        {
            void** curves = m_ActiveStates[k]->GetCurves();
            if (curves != nullptr && curves[i] != nullptr)
                mask |= 1u << k;
        }
        m_BoundCurves[i].stateMask = mask;
    }
    return true;
}

void Animation::BlendMasked()
{
    float weights[kMaxActiveStates] = {};
    const int activeCount = m_ActiveStateCount;
    const AnimationState* const* active = m_ActiveStates;
    FieldWriteNotifier notifier;
    uint32_t weightsMask = 0;
    const bool markWhileWriting = m_MarkWhileWriting;
    const auto blendAll = [&](int count)
    {
        // Indexed anew each turn: a write may deactivate the object and drop the curves.
        for (size_t i = 0; i < m_BoundCurves.size(); ++i)
        {
            const LegacyCurveTarget& slot = m_BoundCurves[i];
            if (i == 0 || slot.stateMask != weightsMask)
            {
                CalculateLayerWeights(active, count, weights, slot.stateMask);
                weightsMask = slot.stateMask;
            }
            MarkDriven(slot, markWhileWriting);
            if (slot.stateMask == 0 || slot.Kind() == kLegacyUnbound)
                continue;
            // A copy: the write may drop the list it came from.
            const LegacyCurveTarget target = slot;
            const uint32_t mask = target.stateMask;
            const bool wrote =
                BlendBoundCurve(target, int(i), m_ActiveStates, count,
                                [&](int k) { return ((mask >> k) & 1u) != 0 ? weights[k] : kNoContribution; });
            if (wrote)
                notifier.Wrote(target);
        }
    };
    if (activeCount != 1)
    {
        blendAll(activeCount);
        notifier.Flush();
        return;
    }
    // A lone state, the usual case: every curve it drives takes the one
    // weight, its value the first and only term of the sums above.
    const AnimationState& state = *active[0];
    CalculateLayerWeights(active, 1, weights, 1u);
    const float w = weights[0];
    const float time = state.GetWrappedTime();
    for (size_t i = 0; i < m_BoundCurves.size(); ++i)
    {
        const LegacyCurveTarget& slot = m_BoundCurves[i];
        MarkDriven(slot, markWhileWriting);
        if (slot.stateMask == 0 || slot.Kind() == kLegacyUnbound)
            continue;
        void* curve = state.GetCurves()[i];
        switch (slot.Kind())
        {
        case kLegacyLocalPosition:
        case kLegacyLocalScale:
            *static_cast<Vector3f*>(slot.targetPtr) =
                Vector3f(0, 0, 0) + static_cast<AnimationCurveVec3*>(curve)->Evaluate(time) * w;
            if (slot.Kind() == kLegacyLocalScale)
                static_cast<Transform*>(slot.targetObject)->RecalculateScaleType();
            break;
        case kLegacyLocalRotation:
            *static_cast<Quaternionf*>(slot.targetPtr) = NormalizeSampledRotation(
                Quaternionf(0, 0, 0, 0) + static_cast<AnimationCurveQuat*>(curve)->Evaluate(time) * w);
            break;
        default:
        {
            // A copy: the write may drop the list it came from.
            const LegacyCurveTarget target = slot;
            SetLegacyCurveValue(target, 0.0f + static_cast<AnimationCurve*>(curve)->EvaluateClamp(time) * w);
            notifier.Wrote(target);
            break;
        }
        }
    }
    notifier.Flush();
}

void Animation::BlendGeneric()
{
    const int count = int(m_States.size());
    ScratchArray<float> weights(count);
    FieldWriteNotifier notifier;
    for (size_t i = 0; i < m_BoundCurves.size(); ++i)
    {
        const LegacyCurveTarget target = m_BoundCurves[i];
        MarkDriven(target, m_MarkWhileWriting);
        if (target.Kind() == kLegacyUnbound)
            continue;
        CalculateCurveWeights(m_States.data(), count, int(i), weights.data());
        const bool wrote = BlendBoundCurve(target, int(i), m_States, count,
                                           [&](int k)
                                           {
                                               void** curves = m_States[size_t(k)]->GetCurves();
                                               const bool drives = curves != nullptr && curves[i] != nullptr;
                                               return drives && weights[k] > AnimationState::kMinimumWeight
                                                          ? weights[k]
                                                          : kNoContribution;
                                           });
        if (wrote)
            notifier.Wrote(target);
    }
    notifier.Flush();
}
