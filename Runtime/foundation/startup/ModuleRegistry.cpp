/*
 * Collects the engine modules in a fixed table and runs their initialize functions. Registrars
 * installed by the subsystems call back into RegisterModule, which fills the table that
 * RunModuleCallbacks then walks. The free functions forward to one shared registry.
 */
#include "Runtime/foundation/startup/ModuleRegistry.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/FormatString.h"

namespace
{
// Initialised at compile time, so static constructors elsewhere can use it whatever order they run
// in.
constinit ModuleRegistry g_ModuleRegistry;

void CallIfInstalled(void (*function)())
{
    if (function != nullptr)
        function();
}
} // namespace

int ModuleRegistry::RegisterModule(const ModuleRecord& record)
{
    if (m_Count >= kMaxModules)
    {
        const std::string message =
            FormatString("Too many engine modules (at most %d); the module is not registered.", kMaxModules);
        LogString(message.c_str(), 0, "", __LINE__, kLogModeError);
        return m_Count;
    }
    m_Modules[m_Count++] = record;
    return m_Count;
}

void ModuleRegistry::RegisterAllModules()
{
    CallIfInstalled(m_Registrars.registerNavMeshModule);
    CallIfInstalled(m_Registrars.registerAnimationModule);
    CallIfInstalled(m_Registrars.registerPhysicsModule);
    CallIfInstalled(m_Registrars.registerTerrainModule);
    CallIfInstalled(m_Registrars.registerPhysics2DModule);
    CallIfInstalled(m_Registrars.registerAudioModule);
    CallIfInstalled(m_Registrars.registerUIModule);
}

void ModuleRegistry::RunModuleCallbacks()
{
    // Registers on demand, so an earlier RegisterAllModules call does not lead to duplicate
    // records. The initialize functions have no such guard: a second call runs them again.
    if (m_Count == 0)
        RegisterAllModules();
    for (int i = 0; i < m_Count; ++i)
        CallIfInstalled(m_Modules[i].initialize);
}

void ModuleRegistry::RegisterRuntimeBindingsAndModules()
{
    // Comes first so that the internal calls are already registered when a module's initialize
    // function runs.
    CallIfInstalled(m_RegisterAllInternalCalls);
    RunModuleCallbacks();
}

ModuleRegistry& GetModuleRegistry()
{
    return g_ModuleRegistry;
}

int RegisterModule(const ModuleRecord& record)
{
    return g_ModuleRegistry.RegisterModule(record);
}

void RegisterAllModules()
{
    g_ModuleRegistry.RegisterAllModules();
}

void RunModuleCallbacks()
{
    g_ModuleRegistry.RunModuleCallbacks();
}

void RegisterRuntimeBindingsAndModules()
{
    g_ModuleRegistry.RegisterRuntimeBindingsAndModules();
}
