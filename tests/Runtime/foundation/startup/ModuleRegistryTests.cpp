#include "Runtime/foundation/startup/ModuleRegistry.h"

#include "tests/Runtime/foundation/startup/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> g_Calls;
ModuleRegistry* g_Registry = nullptr;

template <char kName> void RegisterClasses()
{
    g_Calls.push_back(std::string("classes ") + kName);
}

template <char kName> void InitializeModule()
{
    g_Calls.push_back(std::string("initialize ") + kName);
}

// A registrar as a module provides it: records the module in the registry.
template <char kName> void Registrar()
{
    g_Calls.push_back(std::string("register ") + kName);
    g_Registry->RegisterModule({RegisterClasses<kName>, InitializeModule<kName>});
}

void RegisterAllInternalCalls()
{
    g_Calls.push_back("internal calls");
}

class ModuleRegistryTest : public testing::Test
{
protected:
    void SetUp() override
    {
        g_Calls.clear();
        g_Registry = &m_Registry;
    }
    void TearDown() override { g_Registry = nullptr; }

    void InstallAllRegistrars()
    {
        ModuleRegistrars& registrars = m_Registry.GetRegistrars();
        // Installed out of order on purpose: the call order is fixed by the registry.
        registrars.registerUIModule = Registrar<'U'>;
        registrars.registerAudioModule = Registrar<'A'>;
        registrars.registerPhysics2DModule = Registrar<'2'>;
        registrars.registerTerrainModule = Registrar<'T'>;
        registrars.registerPhysicsModule = Registrar<'P'>;
        registrars.registerAnimationModule = Registrar<'N'>;
        registrars.registerNavMeshModule = Registrar<'M'>;
    }

    ModuleRegistry m_Registry;
};
} // namespace

TEST_F(ModuleRegistryTest, RegisterAllModulesCallsTheRegistrarsInModuleOrder)
{
    InstallAllRegistrars();
    m_Registry.RegisterAllModules();
    // Navigation, animation, physics, terrain, 2D physics, audio, UI.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"register M", "register N", "register P", "register T", "register 2",
                                                 "register A", "register U"}));
    EXPECT_EQ(m_Registry.GetModuleCount(), 7);
}

TEST_F(ModuleRegistryTest, ModulesNotBuiltAreSkipped)
{
    m_Registry.GetRegistrars().registerAudioModule = Registrar<'A'>;
    m_Registry.GetRegistrars().registerAnimationModule = Registrar<'N'>;
    m_Registry.RegisterAllModules();
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"register N", "register A"}));
    EXPECT_EQ(m_Registry.GetModuleCount(), 2);
}

TEST_F(ModuleRegistryTest, RunModuleCallbacksRegistersOnceAndInitializesInTableOrder)
{
    InstallAllRegistrars();
    m_Registry.RunModuleCallbacks();
    ASSERT_EQ(g_Calls.size(), 14u);
    EXPECT_EQ(std::vector<std::string>(g_Calls.begin() + 7, g_Calls.end()),
              (std::vector<std::string>{"initialize M", "initialize N", "initialize P", "initialize T", "initialize 2",
                                        "initialize A", "initialize U"}));

    g_Calls.clear();
    m_Registry.RunModuleCallbacks();
    EXPECT_EQ(m_Registry.GetModuleCount(), 7);
    ASSERT_EQ(g_Calls.size(), 7u);
    EXPECT_EQ(g_Calls.front(), "initialize M");
}

TEST_F(ModuleRegistryTest, ClassRegistrationIsNotCalledThroughTheTable)
{
    InstallAllRegistrars();
    m_Registry.RunModuleCallbacks();
    for (const std::string& call : g_Calls)
        EXPECT_NE(call.rfind("classes", 0), 0u) << call;
    EXPECT_EQ(m_Registry.GetModule(0).registerClasses, &RegisterClasses<'M'>);
}

TEST_F(ModuleRegistryTest, ModuleWithoutInitializeFunctionIsSkipped)
{
    EXPECT_EQ(m_Registry.RegisterModule({RegisterClasses<'a'>, nullptr}), 1);
    EXPECT_EQ(m_Registry.RegisterModule({nullptr, InitializeModule<'b'>}), 2);
    m_Registry.RunModuleCallbacks();
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"initialize b"}));
}

TEST_F(ModuleRegistryTest, ModuleBeyondCapacityIsRefusedAndLogged)
{
    for (int i = 0; i < ModuleRegistry::kMaxModules; ++i)
        ASSERT_EQ(m_Registry.RegisterModule({nullptr, InitializeModule<'x'>}), i + 1);

    ConsoleCapture console;
    EXPECT_EQ(m_Registry.RegisterModule({nullptr, InitializeModule<'y'>}), ModuleRegistry::kMaxModules);
    const std::string output = console.Finish();
    EXPECT_NE(output.find("Too many engine modules (at most 10); the module is not registered."), std::string::npos)
        << output;

    m_Registry.RunModuleCallbacks();
    EXPECT_EQ(g_Calls, std::vector<std::string>(ModuleRegistry::kMaxModules, "initialize x"));
}

TEST_F(ModuleRegistryTest, BindingsAreRegisteredBeforeTheModuleCallbacks)
{
    m_Registry.GetRegistrars().registerPhysicsModule = Registrar<'P'>;
    m_Registry.SetRegisterAllInternalCalls(RegisterAllInternalCalls);
    m_Registry.RegisterRuntimeBindingsAndModules();
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"internal calls", "register P", "initialize P"}));
}

TEST_F(ModuleRegistryTest, BindingsStepWithoutScriptingBridgeStillRunsModules)
{
    m_Registry.GetRegistrars().registerUIModule = Registrar<'U'>;
    m_Registry.RegisterRuntimeBindingsAndModules();
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"register U", "initialize U"}));
}

namespace
{
int g_ProcessModuleInitializations = 0;

void RegisterProcessModule()
{
    RegisterModule({nullptr, [] { ++g_ProcessModuleInitializations; }});
}
} // namespace

TEST(ProcessModuleRegistryTest, FreeFunctionsWorkOnTheProcessRegistry)
{
    ModuleRegistry& registry = GetModuleRegistry();
    registry.GetRegistrars().registerTerrainModule = RegisterProcessModule;
    RegisterRuntimeBindingsAndModules();
    EXPECT_EQ(registry.GetModuleCount(), 1);
    EXPECT_EQ(g_ProcessModuleInitializations, 1);
    RunModuleCallbacks();
    EXPECT_EQ(registry.GetModuleCount(), 1);
    EXPECT_EQ(g_ProcessModuleInitializations, 2);
}
