#pragma once

// The table in which the optional engine modules record themselves, and the
// start-up step that runs their initialize functions. Main thread only.

using ModuleRegisterClassesFunction = void (*)();
using ModuleInitializeFunction = void (*)();

struct ModuleRecord
{
    // Registers the module's engine classes. Nothing calls it through the table:
    // the engine's classes are registered from their own list.
    ModuleRegisterClassesFunction registerClasses;
    // Run by RunModuleCallbacks; may be null.
    ModuleInitializeFunction initialize;
};

// The module registration functions, in the order RegisterAllModules calls
// them. Each subsystem installs its own when it is built; a null entry (a module
// not built into this executable) is skipped. Each one calls RegisterModule.
struct ModuleRegistrars
{
    void (*registerNavMeshModule)() = nullptr;
    void (*registerAnimationModule)() = nullptr;
    void (*registerPhysicsModule)() = nullptr;
    void (*registerTerrainModule)() = nullptr;
    void (*registerPhysics2DModule)() = nullptr;
    void (*registerAudioModule)() = nullptr;
    void (*registerUIModule)() = nullptr;
};

class ModuleRegistry
{
public:
    static constexpr int kMaxModules = 10;

    constexpr ModuleRegistry() = default;

    // Appends the record and answers the new count; a full table refuses it
    // with an error in the log and answers the count unchanged.
    int RegisterModule(const ModuleRecord& record);
    // Calls every installed registrar, in the fixed module order.
    void RegisterAllModules();
    // Registers the modules when the table is empty, then calls every non-null
    // initialize function in table order.
    void RunModuleCallbacks();
    // Registers the managed API's internal calls, then RunModuleCallbacks.
    void RegisterRuntimeBindingsAndModules();

    ModuleRegistrars& GetRegistrars() { return m_Registrars; }
    // Installed by the scripting bridge; null until it exists.
    void SetRegisterAllInternalCalls(void (*registerAllInternalCalls)())
    {
        m_RegisterAllInternalCalls = registerAllInternalCalls;
    }

    int GetModuleCount() const { return m_Count; }
    const ModuleRecord& GetModule(int index) const { return m_Modules[index]; }

private:
    int m_Count = 0;
    ModuleRecord m_Modules[kMaxModules] = {};
    ModuleRegistrars m_Registrars;
    void (*m_RegisterAllInternalCalls)() = nullptr;
};

// The process-wide registry, and the operations over it.
ModuleRegistry& GetModuleRegistry();
int RegisterModule(const ModuleRecord& record);
void RegisterAllModules();
void RunModuleCallbacks();
// The scripting runtime's start calls this.
void RegisterRuntimeBindingsAndModules();
