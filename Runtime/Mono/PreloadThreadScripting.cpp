/*
 * Supplies the loading code with callbacks that read the current managed domain, attach a thread
 * to it and detach that thread again.
 */
#include "Runtime/Mono/PreloadThreadScripting.h"

#include "Runtime/Loading/LoadingHooks.h"
#include "Runtime/Mono/MonoRuntime.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/threads.h>

namespace
{
void* CurrentScriptingDomain()
{
    // Null before the runtime starts; attaching then yields a null thread and detaching does
    // nothing, so loading can run without scripting.
    return IsManagedRuntimeStarted() ? mono_domain_get() : nullptr;
}

void* AttachPreloadThread(void* domain)
{
    return domain != nullptr ? mono_thread_attach(static_cast<MonoDomain*>(domain)) : nullptr;
}

void DetachPreloadThread(void* thread)
{
    if (thread != nullptr)
        mono_thread_detach(static_cast<MonoThread*>(thread));
}
} // namespace

void AddPreloadThreadScripting(LoadingHooks& hooks)
{
    hooks.getCurrentDomain = &CurrentScriptingDomain;
    hooks.attachThread = &AttachPreloadThread;
    hooks.detachThread = &DetachPreloadThread;
}
