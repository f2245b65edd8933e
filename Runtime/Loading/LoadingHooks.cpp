#include "Runtime/Loading/LoadingHooks.h"

namespace
{
// Written at start-up on the main thread, before the preload thread first runs.
LoadingHooks s_LoadingHooks;
} // namespace

LoadingHooks SetLoadingHooks(const LoadingHooks& hooks)
{
    const LoadingHooks previous = s_LoadingHooks;
    s_LoadingHooks = hooks;
    return previous;
}

const LoadingHooks& GetLoadingHooks()
{
    return s_LoadingHooks;
}
