#include "Runtime/objects/SceneHooks.h"

namespace
{
// Written at start-up on the main thread, read on the main thread.
SceneHooks s_SceneHooks;
} // namespace

SceneHooks SetSceneHooks(const SceneHooks& hooks)
{
    const SceneHooks previous = s_SceneHooks;
    s_SceneHooks = hooks;
    return previous;
}

const SceneHooks& GetSceneHooks()
{
    return s_SceneHooks;
}
