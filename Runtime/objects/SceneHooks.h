#pragma once

#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/foundation/startup/ServiceLink.h"

#include <cstddef>
#include <cstdint>

class Component;

// The room a RectTransform keeps across a change of parent.
struct RectTransformParentChangeRecord
{
    uint8_t bytes[16];
};

// What later subsystems provide to the scene graph. Every entry may be null
// until its subsystem installs it; the null behaviour is stated per entry.
struct SceneHooks
{
    // Told before and after a game object carrying a RectTransform changes parent
    // with the world placement kept. Null: nothing is told.
    void (*rectTransformBeforeParentChange)(Component* rectTransform, const Vector3f& worldPosition,
                                            RectTransformParentChangeRecord& record) = nullptr;
    void (*rectTransformAfterParentChange)(Component* rectTransform, const Vector3f& worldPosition,
                                           const RectTransformParentChangeRecord& record) = nullptr;
};

// The scene graph's link to it (ServiceLink.h), made by the RectTransform
// class's set-up for as long as the class is set up. Main thread only.
using SceneLink = ServiceLink<SceneHooks>;
