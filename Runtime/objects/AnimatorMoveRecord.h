#pragma once

#include "Runtime/foundation/math/Quaternionf.h"
#include "Runtime/foundation/math/Vector3f.h"

// What the animation hands a body as root motion ("OnAnimatorMoveBuiltin",
// parameter kRootMotionParameter). A receiver that moves the body itself sets
// handled, so that the animator leaves the Transform alone.
struct AnimatorMoveRecord
{
    Vector3f deltaPosition;
    Quaternionf rotation;
    float gravityWeight;
    bool handled;
};
