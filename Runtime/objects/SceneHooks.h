#pragma once

#include "Runtime/foundation/math/Vector3f.h"

#include <cstddef>
#include <cstdint>

class Object;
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
    // Wakes the components an activation collected (children's before their
    // parent's) in the awake queue's order: class bucket, then script execution
    // order. Null: AwakeAfterLoad(awakeMode) on each, in collection order.
    // Handlers may destroy later objects of the list: the hook looks each one
    // up by its instance ID (instanceIDs parallel to objects) before waking it.
    void (*awakeInExecutionOrder)(Object* const* objects, const int32_t* instanceIDs, size_t count,
                                  int awakeMode) = nullptr;
    // The tag manager's number for a tag name; -1 when undefined. Null: every name is undefined.
    int (*stringToTag)(const char* name) = nullptr;
    // A Behaviour's enabled flag. Null: every behaviour counts as enabled.
    bool (*isBehaviourEnabled)(const Object* behaviour) = nullptr;
    // Told before and after a game object carrying a RectTransform changes parent
    // with the world placement kept. Null: nothing is told.
    void (*rectTransformBeforeParentChange)(Component* rectTransform, const Vector3f& worldPosition,
                                            RectTransformParentChangeRecord& record) = nullptr;
    void (*rectTransformAfterParentChange)(Component* rectTransform, const Vector3f& worldPosition,
                                           const RectTransformParentChangeRecord& record) = nullptr;
};

// Main thread only, at start-up (or in tests); returns the previous table.
SceneHooks SetSceneHooks(const SceneHooks& hooks);
const SceneHooks& GetSceneHooks();
