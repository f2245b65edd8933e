#include "Runtime/Mono/InternalCallRegistry.h"

#include <mono/metadata/loader.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
// Main thread only: filled before the runtime starts, run once at its start.
std::vector<InternalCallRegistrar>& Registrars()
{
    static std::vector<InternalCallRegistrar> registrars;
    return registrars;
}
int s_RegisteredCount = 0;

// The runtime wraps a call into a plain internal call in a switch to the GC-safe
// state and back. Under preemptive suspend (what StartManagedRuntime chooses)
// the collector stops a thread by signal in any state, so the switch changes
// nothing but costs a thread-local lookup and two calls on every call: a frame
// of script updates makes thousands. Under cooperative or hybrid suspend the
// switch is what lets a collection run past a native that blocks, so there the
// calls keep it.
bool SuspendsPreemptively()
{
    const char* policy = std::getenv("MONO_THREADS_SUSPEND");
    return policy != nullptr && std::strcmp(policy, "preemptive") == 0;
}
} // namespace

void AddInternalCall(const char* name, const void* function)
{
    if (SuspendsPreemptively())
        mono_dangerous_add_raw_internal_call(name, function);
    else
        mono_add_internal_call(name, function);
    ++s_RegisteredCount;
}

void AddInternalCallRegistrar(InternalCallRegistrar registrar)
{
    std::vector<InternalCallRegistrar>& registrars = Registrars();
    if (registrar == nullptr || std::find(registrars.begin(), registrars.end(), registrar) != registrars.end())
        return;
    registrars.push_back(registrar);
}

void RegisterAllInternalCalls()
{
    for (InternalCallRegistrar registrar : Registrars())
        registrar();
}

int GetRegisteredInternalCallCount()
{
    return s_RegisteredCount;
}
