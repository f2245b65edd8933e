#pragma once

#include "Runtime/Animation/Animator/RuntimeAnimatorController.h"
#include "Runtime/Animation/motive/AnimationSet.h"
#include "Runtime/objects/IAnimationBinding.h"

#include <cstdint>

namespace motive
{
struct ControllerConstant;
}

// A transform value a controller's clips animate: the path hash of the
// transform and which of its parts (1 position, 2 rotation, 3 scale).
struct TransformBinding
{
    uint32_t path = 0;
    int32_t bindType = 0;
};

// The union of what a controller's clips animate, built once per controller
// and shared by every animator playing it: float value i is bound by float
// binding i, int value j by object binding j, transform value k by transform
// binding k. The transforms that some clip really animates come first; the
// rest are constant, with the same values in every clip that has them, and
// those values follow one another in constantCurveValues (3 for a position
// or scale, 4 for a rotation), so an animator can drop the ones the scene
// already holds. The record owns the animation set that maps every clip
// slot's curves onto these values.
struct AnimationSetBindings
{
    int32_t floatBindingCount = 0;
    GenericBinding* floatBindings = nullptr;
    int32_t objectBindingCount = 0;
    GenericBinding* objectBindings = nullptr;
    uint32_t animatedTransformCount = 0;
    uint32_t transformBindingCount = 0;
    TransformBinding* transformBindings = nullptr;
    int32_t constantCurveValueCount = 0;
    float* constantCurveValues = nullptr;
    motive::AnimationSet* animationSet = nullptr;
};

// Merges the bindings of the clips (in the controller's clip-slot order)
// and fills the animation set. A clip that does not resolve, or has no
// compiled constant, keeps its slot empty. Null for a null constant, or when
// the allocator runs out (having freed what it made).
AnimationSetBindings* CreateAnimationSetBindings(const motive::ControllerConstant* constant,
                                                 const RuntimeAnimatorController::ClipList& clips,
                                                 motive::memory::Allocator& allocator);
// Null does nothing.
void DestroyAnimationSetBindings(AnimationSetBindings* bindings, motive::memory::Allocator& allocator);
