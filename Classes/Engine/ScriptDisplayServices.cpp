/*
 * Hands display-list rebuilds to the installed service or to a default; the choice is made at each
 * lookup, so installing affects later lookups only.
 */
#include "Classes/Engine/ScriptDisplayServices.h"

namespace
{
ScriptDisplayServices s_Defaults;
// Main thread only.
ScriptDisplayServices* s_Installed = nullptr;
} // namespace

void ScriptDisplayServices::recreateDisplayList(const std::vector<void*>&) {}

ScriptDisplayServices& GetScriptDisplayServices()
{
    return s_Installed != nullptr ? *s_Installed : s_Defaults;
}

void SetScriptDisplayServices(ScriptDisplayServices* services)
{
    s_Installed = services;
}
