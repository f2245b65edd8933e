#include "Classes/Engine/ScriptDisplayServices.h"
#include "Classes/Nexil/DisplayManager.h"
#include "Classes/Platform/PlatformScreen.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/PlatformIOS/IdleTimer.h"
#include "Runtime/PlatformIOS/ScreenManagerIPhone.h"
#include "bindings/DisplayBindings.h"
#include "bindings/RenderSettingsBindings.h"
#include "tests/Classes/support/FakeScreens.h"
#include "tests/bindings/RenderingFixture.h"

#include <sstream>

namespace
{
// The shell's screens are made in code; the scripts get the shell's display
// list through the managed list the engine installs.
class DisplayBindings : public RenderingFixture
{
protected:
    void SetUp() override
    {
        RenderingFixture::SetUp();
        SetScreenSource(&m_Screens);
        InstallManagedDisplayList();
    }

    void TearDown() override
    {
        SetScriptDisplayServices(nullptr);
        DisplayManager::DestroyInstanceForTests();
        SetScreenSource(nullptr);
        RenderingFixture::TearDown();
    }

    static std::string Hex(const void* pointer)
    {
        std::ostringstream text;
        text << std::hex << reinterpret_cast<uintptr_t>(pointer);
        return text.str();
    }

    void FireDisplaysUpdated()
    {
        ScriptingInvocation invocation(Host().Manager().GetCommonClasses().display_FireDisplaysUpdated);
        invocation.InvokeNoException();
    }

    FakeScreens m_Screens;
};

// Before the engine reports its displays the list holds one placeholder
// (handle zero) which is the main display and reads zero sizes and buffers.
TEST_F(DisplayBindings, PlaceholderDisplayReadsZeros)
{
    EXPECT_EQ(Call("DisplayScenarios", "List"), "[0] | True");
    EXPECT_EQ(Call("DisplayScenarios", "Sizes"), "0 | 0 | 0 | 0 | False | False | True");
    const int width = 100;
    const int height = 50;
    EXPECT_EQ(Call("DisplayScenarios", "ActivateAndResize", {(void*)&width, (void*)&height}), "0 | 0");
}

// The shell's report of its screens becomes the list, in its order, with
// the first as the main display; each report makes new display objects.
TEST_F(DisplayBindings, ShellsScreenListBecomesTheDisplayList)
{
    PlatformScreen* main = m_Screens.add(320, 480);
    PlatformScreen* external = m_Screens.add(1920, 1080);
    ShellUpdateDisplayList();
    EXPECT_EQ(Call("DisplayScenarios", "List"), "[" + Hex(main) + ", " + Hex(external) + "] | True");
    EXPECT_EQ(Call("DisplayScenarios", "Keep"), "ok");
    ShellUpdateDisplayList();
    EXPECT_EQ(Call("DisplayScenarios", "SameAsKept"), "new display at 0");

    m_Screens.disconnect(external);
    EXPECT_EQ(Call("DisplayScenarios", "List"), "[" + Hex(main) + "] | True");
}

// The list's change is announced to every subscriber in subscription order;
// with none the announcement does nothing.
TEST_F(DisplayBindings, DisplaysChangedReachesEverySubscriberInOrder)
{
    FireDisplaysUpdated();
    EXPECT_TRUE(Log().Messages().empty());
    const int two = 2;
    EXPECT_EQ(Call("DisplayScenarios", "Subscribe", {(void*)&two}), "ok");
    FireDisplaysUpdated();
    EXPECT_EQ(Call("DisplayScenarios", "Journal"), "changed 0;changed 1;");
}

using ScreenBindings = RenderingFixture;

TEST_F(ScreenBindings, SizeIsTheScreenManagers)
{
    EXPECT_EQ(Call("ScreenScenarios", "Size"), "640 | 960");
    Screen().UpdateSurfaceSize(1024, 768, 1);
    EXPECT_EQ(Call("ScreenScenarios", "Size"), "1024 | 768");
}

TEST_F(ScreenBindings, SizeIsZeroWithoutAScreenManager)
{
    SetScreenManager(nullptr);
    EXPECT_EQ(Call("ScreenScenarios", "Size"), "0 | 0");
}

// -1 keeps the device awake; every other value lets it sleep again.
TEST_F(ScreenBindings, SleepTimeoutMinusOneKeepsTheDeviceAwake)
{
    struct Row
    {
        int seconds;
        bool awake;
    };
    const Row rows[] = {{-1, true}, {0, false}, {-1, true}, {-2, false}, {-1, true}, {30, false}};
    for (const Row& row : rows)
    {
        EXPECT_EQ(Call("ScreenScenarios", "SetSleepTimeout", {(void*)&row.seconds}), "ok");
        EXPECT_EQ(IsIdleTimerDisabled(), row.awake) << row.seconds;
        EXPECT_EQ(Screen().GetSleepTimeout() == -1, row.awake) << row.seconds;
    }
}

std::vector<bool> s_FogSwitches;

TEST_F(ScreenBindings, FogSwitchReachesTheRenderSettings)
{
    s_FogSwitches.clear();
    SetRenderSettingsFogSwitch([](bool useFog) { s_FogSwitches.push_back(useFog); });
    const MonoBoolean on = 1;
    const MonoBoolean off = 0;
    EXPECT_EQ(Call("ScreenScenarios", "SetFog", {(void*)&on}), "ok");
    EXPECT_EQ(Call("ScreenScenarios", "SetFog", {(void*)&off}), "ok");
    SetRenderSettingsFogSwitch(nullptr);
    EXPECT_EQ(Call("ScreenScenarios", "SetFog", {(void*)&on}), "ok");
    EXPECT_EQ(s_FogSwitches, (std::vector<bool>{true, false}));
}

// The player draws no gizmos: every call returns and logs nothing.
TEST_F(ScreenBindings, GizmoCallsDrawNothing)
{
    EXPECT_EQ(Call("ScreenScenarios", "DrawGizmos"), "ok");
    EXPECT_TRUE(Log().Messages().empty());
}
} // namespace
