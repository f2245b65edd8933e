#pragma once

#include "Runtime/Animation/motive/ClipConstant.h"
#include "Runtime/Animation/motive/ClipSampling.h"
#include "Runtime/Animation/motive/Memory.h"
#include "Runtime/Animation/motive/ValueArray.h"

#include <cstdint>

// The per-controller table that turns the leaf clips of every state into
// clips: one clip slot per leaf position, numbered across the controller's
// layers and states by the leaves' index offsets, each slot with the tables
// that say which of its curves feeds which animated value. The controller
// side builds and owns it, and every animator playing the controller shares
// it; each animator keeps its own clip caches in an AnimationSetMemory.
namespace motive
{
struct ControllerConstant;

// The kinds of the dynamic values a clip's curves feed, in the order of a
// clip slot's binding tables.
enum AnimationSetBindingKind : int
{
    kPositionBinding = 0,
    kRotationBinding,
    kScaleBinding,
    kFloatBinding,
    kIntBinding,
    kAnimationSetBindingKindCount
};

struct AnimationSetClip
{
    // The slot's compiled clip; null when the clip is missing.
    const ClipMuscleConstant* m_Constant = nullptr;
    // The slot's position in the set: the clip ID reported for what it plays.
    int32_t m_ClipIndex = -1;
    // The curves the clip produces when the animator drops the constant transforms.
    uint32_t m_BoundCurveCount = 0;
    // Per kind, one entry per dynamic value of that kind: the clip curve that
    // feeds it (the first of three or four for a transform), or -1. Null for
    // a missing clip.
    int16_t* m_Bindings[kAnimationSetBindingKindCount] = {};
    // The object references the clip's int values index, and their count.
    const void* m_PPtrMapping = nullptr;
    uint32_t m_PPtrMappingCount = 0;
};

struct AnimationSet
{
    // Twice the most clips one blend tree can blend at once, at least 2: the
    // size of every blend-tree and state-machine output.
    uint32_t m_MaxBlendedClipCount = 2;
    uint32_t m_LayerCount = 0;
    uint32_t m_ClipCount = 0;
    AnimationSetClip* m_ClipArray = nullptr;
    // One entry per controller parameter: the dynamic value (a curve on the
    // animator itself) that animates it, or -1.
    uint32_t m_ParameterCount = 0;
    int32_t* m_ParameterMap = nullptr;
    // The values the set's clips animate.
    ValueArrayConstant* m_DynamicValuesConstant = nullptr;
    // Per layer: which dynamic values it may write.
    ValueArrayMask** m_LayerMaskArray = nullptr;
    // The float index of the dynamic value "GravityWeight", or -1.
    int32_t m_GravityWeightIndex = -1;
    // The size of one object reference of a clip's mapping, -1 until built.
    int32_t m_PPtrMappingElementSize = -1;
};

// The clips of every blend tree played by a layer, at their most at once:
// twice the largest blend's count, and 2 when no tree blends more than one.
uint32_t ComputeMaxBlendedClipCount(const ControllerConstant& controller);

// A set for the controller's layers with clipCount empty slots, every
// parameter unmapped and no layer masks. Null (having freed what it made)
// when the allocator runs out.
AnimationSet* CreateAnimationSet(const ControllerConstant& controller, uint32_t clipCount, memory::Allocator& allocator);
// Frees the layer masks, every slot's tables, the slots, the parameter map,
// the mask array, the dynamic values' constant and the set. Null does nothing.
void DestroyAnimationSet(AnimationSet* set, memory::Allocator& allocator);

// The compiled clip of a slot, or null when the slot is missing or past the set's clips.
inline const ClipMuscleConstant* GetAnimationSetClip(const AnimationSet* set, uint64_t slot)
{
    if (set == nullptr || slot >= set->m_ClipCount)
        return nullptr;
    return set->m_ClipArray[slot].m_Constant;
}

// One animator's sampling state of a set: a clip cache per slot that has a
// clip, and one output with room for the largest clip.
struct AnimationSetMemory
{
    uint32_t m_ClipCount = 0;
    ClipMemory** m_ClipMemoryArray = nullptr;
    ClipOutput* m_ClipOutput = nullptr;
};

// With useBoundCurveCounts a clip is sampled up to its bound curve count, else all its curves.
AnimationSetMemory* CreateAnimationSetMemory(const AnimationSet& set, bool useBoundCurveCounts,
                                             memory::Allocator& allocator);
void DestroyAnimationSetMemory(AnimationSetMemory* memory, memory::Allocator& allocator);

} // namespace motive
