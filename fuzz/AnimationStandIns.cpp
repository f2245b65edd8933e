// The clip fuzz build reads clips without the scripting runtime: firing an
// event calls no script.
#include "Runtime/Animation/AnimationEvent.h"

bool FireAnimationEvent(const AnimationEvent&, AnimationState*, Component&)
{
    return false;
}
