#include "Runtime/Mono/InternalCallRegistry.h"

#include <mono/metadata/loader.h>

#include <algorithm>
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
} // namespace

void AddInternalCall(const char* name, const void* function)
{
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
