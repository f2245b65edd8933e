/*
 * Hooks the animation code into start-up. One function registers the clip classes and then the
 * Animation component; the other enters a module record pointing at the first. Both store the
 * network state provider from the same accessor.
 */
#include "Runtime/Animation/AnimationModule.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationStateNetworkProvider.h"
#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/foundation/startup/ModuleRegistry.h"

void RegisterAnimationClasses()
{
    RegisterAnimationClipClasses();
    Object::RegisterClassCallbacks(Animation::kClassID, &Animation::RegisterClass, &Animation::InitializeClass, nullptr,
                                   &Animation::CleanupClass);
    SetIAnimationStateNetworkProvider(&GetAnimationStateNetworkProvider());
}

void RegisterAnimationModule()
{
    RegisterModule(ModuleRecord{&RegisterAnimationClasses, nullptr});
    SetIAnimationStateNetworkProvider(&GetAnimationStateNetworkProvider());
}
