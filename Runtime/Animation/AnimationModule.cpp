#include "Runtime/Animation/AnimationModule.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationStateNetworkProvider.h"
#include "Runtime/Animation/Motion.h"
#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/foundation/startup/ModuleRegistry.h"

void RegisterAnimationClasses()
{
    Object::RegisterClassCallbacks(Motion::kClassID, &Motion::RegisterClass, nullptr, nullptr, nullptr);
    Object::RegisterClassCallbacks(AnimationClip::kClassID, &AnimationClip::RegisterClass,
                                   &AnimationClip::InitializeClass, nullptr, &AnimationClip::CleanupClass);
    Object::RegisterClassCallbacks(Animation::kClassID, &Animation::RegisterClass, &Animation::InitializeClass, nullptr,
                                   &Animation::CleanupClass);
    SetIAnimationStateNetworkProvider(&GetAnimationStateNetworkProvider());
}

void RegisterAnimationModule()
{
    RegisterModule(ModuleRecord{&RegisterAnimationClasses, nullptr});
    SetIAnimationStateNetworkProvider(&GetAnimationStateNetworkProvider());
}
