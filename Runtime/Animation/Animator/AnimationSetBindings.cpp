/*
 * Merges the bindings of a controller's clips into one list of dynamic values and builds the
 * tables that connect the clips' curves to those values. The clips are first merged into a map
 * keyed by binding, which settles what is animated and what is constant. The entries are then put
 * in order and get a type and an index within that type. Clip tables, layer masks, the parameter
 * map and the gravity index come last, because they read the finished values. A failed step sets a
 * flag that skips the later ones, and the caller gets null.
 */
#include "Runtime/Animation/Animator/AnimationSetBindings.h"

#include "Runtime/Animation/AnimationBindingCache.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/motive/ControllerConstant.h"
#include "Runtime/Animation/motive/RecordAllocation.h"
#include "Runtime/Animation/motive/ValueNames.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>
#include <vector>

using namespace motive;

namespace
{
constexpr uint32_t kPositionAttribute = 1;
constexpr uint32_t kRotationAttribute = 2;
constexpr uint32_t kScaleAttribute = 3;

// How far the merge has come with one binding. The state only rises: a first constant curve makes
// it kConstantSoFar, a differing constant or an animated curve makes it kAnimated, and nothing
// lowers it again. A clip without the binding leaves the state alone.
enum MergeState : int32_t
{
    kNewBinding = 0,
    kConstantSoFar = 2,
    kAnimated = 3,
};

// Transforms first (by part, then path); the rest by class, then the other fields.
struct BindingOrder
{
    // std::map takes two keys as equal when neither sorts before the other, so the fields compared
    // here decide which bindings share an entry. Two Transform bindings with the same attribute
    // and path are one entry, whatever their other fields hold.
    bool operator()(const GenericBinding& a, const GenericBinding& b) const
    {
        if (a.classID == uint16_t(Transform::kClassID) && b.classID == uint16_t(Transform::kClassID))
        {
            if (a.attribute != b.attribute)
                return a.attribute < b.attribute;
            return a.path < b.path;
        }
        // Transform counts as -1, which puts it ahead of the class IDs from 0 up.
        const int32_t classA = a.classID == uint16_t(Transform::kClassID) ? -1 : int32_t(a.classID);
        const int32_t classB = b.classID == uint16_t(Transform::kClassID) ? -1 : int32_t(b.classID);
        if (classA != classB)
            return classA < classB;
        if (a.isPPtrCurve != b.isPPtrCurve)
            return a.isPPtrCurve < b.isPPtrCurve;
        if (a.customType != b.customType)
            return a.customType < b.customType;
        if (a.path != b.path)
            return a.path < b.path;
        if (a.script != b.script)
            return a.script < b.script;
        return a.attribute < b.attribute;
    }
};

// What is known of one binding across the clips. MergeClip sets the state and the constants; type,
// index and curveCount follow once all clips are merged. The index counts within the value type,
// and -1 means no value. Four constants are enough for a rotation, the widest binding; they count
// only while the state is kConstantSoFar.
struct MergeEntry
{
    int32_t type = kNoValueType;
    int32_t index = -1;
    int32_t curveCount = -1;
    int32_t state = kNewBinding;
    float constants[4] = {};
};

using MergeMap = std::map<GenericBinding, MergeEntry, BindingOrder>;

bool IsTransformPart(const GenericBinding& binding)
{
    return binding.classID == uint16_t(Transform::kClassID) && binding.attribute >= kPositionAttribute &&
           binding.attribute <= kScaleAttribute;
}

// How many consecutive float curves of a clip the binding takes up. MergeClip and FillClipTables
// add these counts up to find where the next binding starts, so a wrong count would shift every
// binding after it.
uint32_t CurveCountOf(const GenericBinding& binding)
{
    if (binding.classID != uint16_t(Transform::kClassID))
        return 1;
    if (binding.attribute == kRotationAttribute)
        return 4;
    return binding.attribute == kPositionAttribute || binding.attribute == kScaleAttribute ? 3 : 1;
}

// Expects one of the three part attributes; a value other than scale or rotation comes out as a
// position.
uint32_t TransformValueType(uint32_t attribute)
{
    return attribute == kScaleAttribute ? kScaleType : attribute == kRotationAttribute ? kQuaternionType
                                                                                        : kPositionType;
}

// Picks the table of AnimationSetClip::m_Bindings for a value type. With -1, FillClipTables enters
// nothing for the binding, as for humanoid channels.
int BindingKindOf(int32_t type)
{
    switch (type)
    {
    case kPositionType:
        return kPositionBinding;
    case kQuaternionType:
        return kRotationBinding;
    case kScaleType:
        return kScaleBinding;
    case kFloatType:
        return kFloatBinding;
    case kIntType:
        return kIntBinding;
    default:
        return -1;
    }
}

// One resolved clip slot: its compiled constant and its bindings.
struct SlotClip
{
    const ClipMuscleConstant* constant = nullptr;
    const Clip* clip = nullptr;
    const AnimationClipBindingConstant* bindings = nullptr;
};

// Curve numbers below this sum belong to the streamed and dense data; from the sum on they count
// through the constant values.
uint32_t SampledCurveCount(const Clip& clip)
{
    return clip.m_StreamedClip.curveCount + clip.m_DenseClip.m_CurveCount;
}

uint32_t TotalCurveCount(const Clip& clip)
{
    return SampledCurveCount(clip) + clip.m_ConstantClip.data.count;
}

// Step one clip through its bindings: which are animated, which constant so far.
void MergeClip(const SlotClip& slot, MergeMap& merged)
{
    const uint32_t sampled = SampledCurveCount(*slot.clip);
    const OffsetArray<float>& constants = slot.clip->m_ConstantClip.data;
    // The clip's curve number at which the current binding starts. With 7 sampled curves and 3
    // constant values, the bindings position, rotation, position start at 0, 3 and 7: the first
    // two are animated, the third reads constants 0 to 2.
    uint64_t d = 0;
    for (const GenericBinding& binding : slot.bindings->genericBindings)
    {
        const uint32_t n = CurveCountOf(binding);
        MergeEntry& entry = merged[binding];
        // Curves past the clip's constant values have nothing to compare: they count as animated.
        if (d < sampled || binding.classID != uint16_t(Transform::kClassID) || d - sampled + n > constants.count)
            entry.state = kAnimated;
        else
        {
            // The subtraction cannot wrap, as d is at least sampled here, and the test above has
            // made sure that n values follow.
            const float* values = constants.begin() + (d - sampled);
            if (entry.state == kNewBinding)
            {
                entry.state = kConstantSoFar;
                // Later clips are compared with these bytes, not as numbers: 0.0 in one clip and
                // -0.0 in another make the binding animated.
                std::memcpy(entry.constants, values, n * sizeof(float));
            }
            else if (entry.state == kConstantSoFar && std::memcmp(entry.constants, values, n * sizeof(float)) != 0)
                entry.state = kAnimated;
        }
        // Has to advance for animated and constant bindings alike, or the next one would be read
        // at the wrong curve.
        d += n;
    }
}

// An empty source is no failure, even if it yields a null array. The flag is set but never
// cleared, so a caller can make several copies and test it once.
template <class T> T* CopyToArray(const std::vector<T>& source, memory::Allocator& allocator, bool& failed)
{
    T* copy = NewArray(allocator, source.size(), T{}, 4);
    if (!source.empty() && copy == nullptr)
        failed = true;
    else if (copy != nullptr)
        std::copy(source.begin(), source.end(), copy);
    return copy;
}

// The clip's tables: which of its curves feeds each dynamic value, and how
// far its animated curves reach.
bool FillClipTables(const SlotClip& slot, const MergeMap& merged, const ValueKindCounts& counts,
                    AnimationSetClip& record, memory::Allocator& allocator)
{
    // Names the value kind whose count sizes each table, so its order has to match the binding
    // kinds that BindingKindOf returns.
    static constexpr ValueKind kKindOfBinding[kAnimationSetBindingKindCount] = {
        kPositionKind, kQuaternionKind, kScaleKind, kFloatKind, kIntKind};
    for (int kind = 0; kind < kAnimationSetBindingKindCount; ++kind)
    {
        const uint32_t count = counts.counts[kKindOfBinding[kind]];
        // A value that no curve of this clip feeds keeps -1. The table is as long as the whole
        // set's count of that kind, not the clip's own.
        record.m_Bindings[kind] = NewArray(allocator, count, int16_t(-1), 4);
        if (count > 0 && record.m_Bindings[kind] == nullptr)
            return false;
    }
    const uint64_t total = TotalCurveCount(*slot.clip);
    uint64_t d = 0;
    uint64_t animatedEnd = 0;
    for (const GenericBinding& binding : slot.bindings->genericBindings)
    {
        // The lookup cannot miss: MergeClip has entered all bindings of this clip into the same
        // map.
        const MergeEntry& entry = merged.find(binding)->second;
        const int kind = BindingKindOf(entry.type);
        // A binding past the clip's curves (or past what a table entry can
        // name) feeds nothing: the evaluation would read past the clip's output.
        if (kind >= 0 && d + uint64_t(entry.curveCount) <= total && d <= uint64_t(INT16_MAX))
            record.m_Bindings[kind][entry.index] = int16_t(d);
        // Bindings that feed nothing still take up curves in the clip, so the offset moves past
        // them too.
        d += uint64_t(entry.curveCount);
        // The offsets rise, so the last animated binding sets the end. The state is that of the
        // merge: a curve that is constant in this clip counts as animated if another clip made it
        // so.
        if (entry.state == kAnimated)
            animatedEnd = std::min(d, total);
    }
    // The channel table can reach past the last animated curve, and the bound count has to cover
    // both: an animated end of 7 and a highest channel index of 9 give 10. Starting at -1 lets a
    // table without any curve add 0.
    int64_t lastChannel = -1;
    for (const int32_t index : slot.constant->m_IndexArray)
        lastChannel = std::max<int64_t>(lastChannel, index);
    record.m_BoundCurveCount = uint32_t(std::max<uint64_t>(animatedEnd, uint64_t(lastChannel + 1)));
    return true;
}

// Which dynamic values a layer may write: every float, and the others its
// skeleton mask names with a weight above 0; everything without a mask.
void FillLayerMask(const LayerConstant* layer, const ValueArrayConstant& values, ValueArrayMask& mask)
{
    const SkeletonMask* skeletonMask = layer != nullptr ? layer->m_SkeletonMask.Get() : nullptr;
    if (skeletonMask == nullptr || skeletonMask->m_Data.count == 0)
    {
        SetValueMask(mask, true);
        return;
    }
    SetValueMask(mask, false);
    // Indexed by ValueKind, so the order has to follow that enum.
    OffsetArray<bool>* slots[kValueKindCount] = {&mask.m_BoolValues,     &mask.m_IntValues,
                                                 &mask.m_FloatValues,    &mask.m_PositionValues,
                                                 &mask.m_QuaternionValues, &mask.m_ScaleValues};
    for (const ValueConstant& value : values.m_ValueArray)
    {
        // The value's m_Index counts within its own kind and so picks the flag in that kind's
        // array. Values of no known kind or beyond the array are passed over.
        const ValueKind kind = KindOfValueType(value.m_Type);
        if (kind == kNoValueKind || value.m_Index >= slots[kind]->count)
            continue;
        // A float's ID is its attribute and not a path, so floats start switched on instead of
        // depending on a match with the mask's path hashes.
        bool on = kind == kFloatKind;
        for (const SkeletonMaskElement& element : skeletonMask->m_Data)
            on = on || (element.m_Weight > 0.0f && element.m_PathHash == value.m_ID);
        (*slots[kind])[value.m_Index] = on;
    }
}
} // namespace

// The set points at the clips' muscle constants and object mappings instead of copying them, so
// the clips have to stay alive and unchanged as long as the result is in use.
AnimationSetBindings* CreateAnimationSetBindings(const ControllerConstant* constant,
                                                 const RuntimeAnimatorController::ClipList& clips,
                                                 memory::Allocator& allocator)
{
    if (constant == nullptr)
        return nullptr;
    AnimationSet* set = CreateAnimationSet(*constant, uint32_t(clips.size()), allocator);
    if (set == nullptr)
        return nullptr;
    set->m_PPtrMappingElementSize = 4;

    std::vector<SlotClip> slots(clips.size());
    for (size_t j = 0; j < clips.size(); ++j)
    {
        AnimationSetClip& record = set->m_ClipArray[j];
        record.m_ClipIndex = int32_t(j);
        // A slot without a usable clip keeps its record, so record j still belongs to clip j. Its
        // constant in slots stays null, and the later loops skip it by that.
        const AnimationClip* clip = clips[j];
        const ClipMuscleConstant* muscle = clip != nullptr ? clip->GetMuscleClip() : nullptr;
        if (muscle == nullptr || muscle->m_Clip.IsNull())
            continue;
        record.m_Constant = muscle;
        const std::vector<PPtr<Object>>& mapping = clip->GetBindingConstant().pptrCurveMapping;
        record.m_PPtrMapping = mapping.empty() ? nullptr : mapping.data();
        record.m_PPtrMappingCount = uint32_t(mapping.size());
        slots[j] = SlotClip{muscle, muscle->m_Clip.Get(), &clip->GetBindingConstant()};
    }

    // All clips have to be merged before an index is given out: a later clip can still turn a
    // constant binding into an animated one, which changes its place in the order.
    MergeMap merged;
    for (const SlotClip& slot : slots)
        if (slot.constant != nullptr)
            MergeClip(slot, merged);

    // The animated entries in binding order, then the constant ones.
    std::vector<std::pair<const GenericBinding, MergeEntry>*> order;
    // The pointers into the map stay valid, because std::map does not move its entries when others
    // are added.
    order.reserve(merged.size());
    // Animated transforms thus fill the front of the transform list, and animatedTransformCount
    // marks where the constant ones begin. If path A's position is constant and path B's is
    // animated, B gets position index 0 and A gets 1, even when A sorts first.
    for (const int32_t state : {int32_t(kAnimated), int32_t(kConstantSoFar)})
        for (auto& item : merged)
            if (item.second.state == state)
                order.push_back(&item);

    std::vector<GenericBinding> floats;
    std::vector<GenericBinding> objects;
    std::vector<TransformBinding> transforms;
    std::vector<float> constantValues;
    uint32_t animatedTransforms = 0;
    int32_t floatCount = 0, intCount = 0, transformIndex[3] = {};
    for (auto* item : order)
    {
        const GenericBinding& binding = item->first;
        MergeEntry& entry = item->second;
        entry.curveCount = int32_t(CurveCountOf(binding));
        if (IsTransformPart(binding))
        {
            entry.type = int32_t(TransformValueType(binding.attribute));
            // Positions, rotations and scales are counted apart. IsTransformPart has limited the
            // attribute to 1 to 3, which keeps the array index within 0 to 2.
            entry.index = transformIndex[binding.attribute - 1]++;
            transforms.push_back(TransformBinding{binding.path, int32_t(binding.attribute)});
            // Constant values are appended in the order of their transform bindings, 4 floats for
            // a rotation and 3 otherwise, so a reader can walk both lists together.
            if (entry.state == kAnimated)
                ++animatedTransforms;
            else
                constantValues.insert(constantValues.end(), entry.constants, entry.constants + entry.curveCount);
        }
        else if (binding.isPPtrCurve != 0)
        {
            entry.type = kIntType;
            entry.index = intCount++;
            objects.push_back(binding);
        }
        else if (IsMuscleBinding(binding))
        {
            // A humanoid channel is read through the clip's channel table, never as a value.
            entry.type = kNoValueType;
            entry.index = -1;
        }
        else
        {
            entry.type = kFloatType;
            entry.index = floatCount++;
            floats.push_back(binding);
        }
    }

    // The dynamic values: floats, then objects, then transforms (the gather
    // map relies on floats coming first).
    std::vector<uint32_t> types;
    // Runs parallel to types: ids[i] becomes the ID of value i. Floats and objects go by their
    // attribute, transforms by their path, so the position, rotation and scale of one path share
    // an ID and differ in type.
    std::vector<uint32_t> ids;
    for (const GenericBinding& binding : floats)
        types.push_back(kFloatType), ids.push_back(binding.attribute);
    for (const GenericBinding& binding : objects)
        types.push_back(kIntType), ids.push_back(binding.attribute);
    for (const TransformBinding& binding : transforms)
        types.push_back(TransformValueType(uint32_t(binding.bindType))), ids.push_back(binding.path);

    bool failed = false;
    set->m_DynamicValuesConstant = CreateValueArrayConstantFromTypes(types.data(), uint32_t(types.size()), allocator);
    // The later steps dereference these values, so the flag has to keep them from running without
    // them.
    failed = set->m_DynamicValuesConstant == nullptr;
    if (!failed)
    {
        for (size_t i = 0; i < ids.size(); ++i)
            set->m_DynamicValuesConstant->m_ValueArray[i].m_ID = ids[i];
        const ValueKindCounts counts = CountValueKinds(*set->m_DynamicValuesConstant);
        for (size_t j = 0; j < slots.size() && !failed; ++j)
            if (slots[j].constant != nullptr)
                failed = !FillClipTables(slots[j], merged, counts, set->m_ClipArray[j], allocator);
    }
    for (uint32_t l = 0; l < set->m_LayerCount && !failed; ++l)
    {
        set->m_LayerMaskArray[l] = CreateValueArrayMask(*set->m_DynamicValuesConstant, allocator);
        failed = set->m_LayerMaskArray[l] == nullptr;
        if (!failed)
            FillLayerMask(constant->m_LayerArray[l].Get(), *set->m_DynamicValuesConstant, *set->m_LayerMaskArray[l]);
    }
    if (!failed)
    {
        // A float binding of the Animator class drives the controller parameter with the same ID.
        // The position j serves as the float's value index, because floats was filled in step with
        // floatCount.
        for (size_t j = 0; j < floats.size(); ++j)
        {
            if (floats[j].classID != kAnimatorClassID)
                continue;
            const int32_t parameter = FindValueIndex(constant->m_Values.Get(), floats[j].attribute);
            if (parameter >= 0 && uint32_t(parameter) < set->m_ParameterCount)
                set->m_ParameterMap[parameter] = int32_t(j);
        }
        const int32_t gravity =
            FindValueIndex(set->m_DynamicValuesConstant, GetValueNameID(kGravityWeightValueName));
        // The search gives the place among all values; m_Index is the place within the value's own
        // kind, which is what gets stored.
        set->m_GravityWeightIndex =
            gravity >= 0 ? int32_t(set->m_DynamicValuesConstant->m_ValueArray[gravity].m_Index) : -1;
    }

    AnimationSetBindings* bindings = failed ? nullptr : NewRecord<AnimationSetBindings>(allocator, 4);
    if (bindings != nullptr)
    {
        // From here the record owns the set, and destroying the record releases both. Without a
        // record, the set is destroyed by itself at the end.
        bindings->animationSet = set;
        bindings->floatBindingCount = int32_t(floats.size());
        bindings->floatBindings = CopyToArray(floats, allocator, failed);
        bindings->objectBindingCount = int32_t(objects.size());
        bindings->objectBindings = CopyToArray(objects, allocator, failed);
        bindings->animatedTransformCount = animatedTransforms;
        bindings->transformBindingCount = uint32_t(transforms.size());
        bindings->transformBindings = CopyToArray(transforms, allocator, failed);
        bindings->constantCurveValueCount = int32_t(constantValues.size());
        bindings->constantCurveValues = CopyToArray(constantValues, allocator, failed);
        // The flag was clear when the record was made, so it can be set here only by one of the
        // four copies.
        if (!failed)
            return bindings;
        DestroyAnimationSetBindings(bindings, allocator);
        return nullptr;
    }
    DestroyAnimationSet(set, allocator);
    return nullptr;
}

// Needs the allocator that the bindings were created with; null is accepted. The record goes last,
// since the pointers to the arrays and the set are read from it.
void DestroyAnimationSetBindings(AnimationSetBindings* bindings, memory::Allocator& allocator)
{
    if (bindings == nullptr)
        return;
    allocator.Deallocate(bindings->floatBindings);
    allocator.Deallocate(bindings->objectBindings);
    allocator.Deallocate(bindings->transformBindings);
    allocator.Deallocate(bindings->constantCurveValues);
    DestroyAnimationSet(bindings->animationSet, allocator);
    allocator.Deallocate(bindings);
}
