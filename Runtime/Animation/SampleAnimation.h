#pragma once

#include "Runtime/foundation/startup/ServiceLink.h"

class AnimationClip;
class Component;
class GameObject;

// What posing an object with a clip needs of the state-machine animator: its
// own sampling of a clip it accepts. Null until the animator is built: every
// clip then takes the legacy path.
struct SampleAnimationHooks
{
    // The animator component (class 95 or derived) samples the clip at the
    // unwrapped time; false when it does not take the clip.
    bool (*animatorSampleAnimation)(Component& animator, AnimationClip& clip, float time) = nullptr;
};

// Posing's link to it (ServiceLink.h), made by the player's modules with the
// animator's table; tests make their own.
using SampleAnimationLink = ServiceLink<SampleAnimationHooks>;

// Poses the game object's hierarchy with the clip at the time (wrapped by the
// clip's wrap mode), once, without a playing component: through an animator
// that takes the clip, else by binding and writing every legacy curve anew.
// Curves whose target is missing are skipped; nothing is reported.
void SampleAnimation(GameObject& gameObject, AnimationClip& clip, float time);
