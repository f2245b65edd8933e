#include "Runtime/Animation/AnimationModule.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Motion.h"

void RegisterAnimationClasses()
{
    Object::RegisterClassCallbacks(Motion::kClassID, &Motion::RegisterClass, nullptr, nullptr, nullptr);
    Object::RegisterClassCallbacks(AnimationClip::kClassID, &AnimationClip::RegisterClass,
                                   &AnimationClip::InitializeClass, nullptr, &AnimationClip::CleanupClass);
}
