#include "Runtime/objects/ScriptingHooks.h"

namespace
{
// Written at start-up on the main thread before any object has a managed twin.
ScriptingHooks s_ScriptingHooks;
} // namespace

ScriptingHooks SetScriptingHooks(const ScriptingHooks& hooks)
{
    const ScriptingHooks previous = s_ScriptingHooks;
    s_ScriptingHooks = hooks;
    return previous;
}

const ScriptingHooks& GetScriptingHooks()
{
    return s_ScriptingHooks;
}
