#include "Classes/Nexil/DisplayManager.h"
#include "bindings/DisplayBindings.h"
#include "Classes/Nexil/ShellHooks.h"
#include "Classes/Platform/PlatformScreen.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/PlatformIOS/IdleTimer.h"
#include "Runtime/PlatformIOS/ScreenManagerIPhone.h"
#include "Runtime/Rendering/RenderSettings.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/textures/RenderTexture.h"
#include "Runtime/objects/ManagerContext.h"
#include "bindings/GraphicsBindings.h"
#include "tests/Classes/support/FakeScreens.h"
#include "tests/bindings/RenderingFixture.h"

#include <mono/metadata/class.h>

#include <sstream>

namespace
{
// The shell's screens are made in code; the scripts get the shell's display
// list as the shell updates it.
class DisplayBindings : public RenderingFixture
{
protected:
    void SetUp() override
    {
        RenderingFixture::SetUp();
        SetScreenSource(&m_Screens);
    }

    void TearDown() override
    {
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

// An empty report replaces the list and then fails on its first entry, so
// the main display stays the one before.
TEST_F(DisplayBindings, EmptyReportEmptiesTheListAndKeepsTheMainDisplay)
{
    EXPECT_EQ(Call("DisplayScenarios", "Keep"), "ok");
    RecreateManagedDisplayList({});
    EXPECT_EQ(Log().CountContaining("IndexOutOfRangeException"), 1);
    EXPECT_EQ(Call("DisplayScenarios", "CountAndKeptMain"), "0 | True");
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

TEST_F(ScreenBindings, FogSwitchReachesTheRenderSettings)
{
    const MonoBoolean on = 1;
    const MonoBoolean off = 0;
    // Without a loaded level's settings the switch changes nothing.
    EXPECT_EQ(Call("ScreenScenarios", "SetFog", {(void*)&on}), "ok");
    EXPECT_EQ(GetActiveFogMode(), 0);

    RenderSettings* settings = static_cast<RenderSettings*>(
        Object::Produce(RenderSettings::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    ASSERT_NE(settings, nullptr);
    settings->Reset();
    settings->SetFogMode(kFogLinear);
    SetManagerInSlot(ManagerContext::kRenderSettings, settings);
    const struct
    {
        const MonoBoolean* value;
        bool fog;
        int activeMode;
    } steps[] = {{&on, true, kFogLinear}, {&off, false, 0}};
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.fog);
        EXPECT_EQ(Call("ScreenScenarios", "SetFog", {(void*)step.value}), "ok");
        EXPECT_EQ(settings->GetUseFog(), step.fog);
        EXPECT_EQ(GetActiveFogMode(), step.activeMode);
    }
    SetManagerInSlot(ManagerContext::kRenderSettings, nullptr);
    DestroyObjectByInstanceID(settings->GetInstanceID());
}

struct DrawnTexture
{
    Rectf screenRect;
    Texture* texture;
    Rectf sourceRect;
    int borders[4];
    ColorRGBA32 color;
    Material* material;
};
std::vector<DrawnTexture> s_Drawn;

// The record a script fills reaches the GUI's texture drawing field by field,
// with the texture and the material as the engine objects.
TEST_F(ScreenBindings, DrawTextureHandsTheRecordToTheGUIsTextureDrawing)
{
    s_Drawn.clear();
    SetGUITextureDrawer(
        [](const Rectf& screenRect, Texture* texture, const Rectf& sourceRect, int left, int right, int top, int bottom,
           const ColorRGBA32& color, Material* material) {
            s_Drawn.push_back({screenRect, texture, sourceRect, {left, right, top, bottom}, color, material});
        });
    auto* texture = static_cast<RenderTexture*>(EngineHost::NewLooseObject(RenderTexture::kClassID));
    Material* material = NewMaterial("Blit");
    EXPECT_EQ(Call("ScreenScenarios", "DrawTexture", {Wrapper(texture), Wrapper(material)}), "ok");
    EXPECT_EQ(Call("ScreenScenarios", "DrawTexture", {nullptr, nullptr}), "ok");
    // The GUI's own drawing again (its player test draws with it).
    SetGUITextureDrawer(nullptr);

    ASSERT_EQ(s_Drawn.size(), 2u);
    const DrawnTexture& drawn = s_Drawn[0];
    EXPECT_EQ(drawn.screenRect, Rectf(10, 20, 30, 40));
    EXPECT_EQ(drawn.texture, texture);
    EXPECT_EQ(drawn.sourceRect, Rectf(0, 0.5f, 1, 0.5f));
    EXPECT_EQ(std::vector<int>(drawn.borders, drawn.borders + 4), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(drawn.color.r, 255);
    EXPECT_EQ(drawn.color.g, 128);
    EXPECT_EQ(drawn.color.b, 0);
    EXPECT_EQ(drawn.color.a, 64);
    EXPECT_EQ(drawn.material, material);
    EXPECT_EQ(s_Drawn[1].texture, nullptr);
    EXPECT_EQ(s_Drawn[1].material, nullptr);
}

// The native reads the record with the runtime's own layout of it.
TEST_F(ScreenBindings, DrawTextureRecordHasTheNativeLayout)
{
    MonoClass* record = mono_class_from_name(Host().EngineImage(), "NexilEngine", "DrawTextureRecord");
    ASSERT_NE(record, nullptr);
    const std::pair<const char*, uint32_t> fields[] = {{"screenRect", 0},    {"texture", 16},     {"sourceRect", 24},
                                                       {"leftBorder", 40},   {"rightBorder", 44}, {"topBorder", 48},
                                                       {"bottomBorder", 52}, {"color", 56},       {"material", 64}};
    for (const auto& [name, offset] : fields)
    {
        MonoClassField* field = mono_class_get_field_from_name(record, name);
        ASSERT_NE(field, nullptr) << name;
        EXPECT_EQ(mono_field_get_offset(field) - sizeof(MonoObject), offset) << name;
    }
    EXPECT_EQ(mono_class_value_size(record, nullptr), 72);
}

// The player draws no gizmos: every call returns and logs nothing.
TEST_F(ScreenBindings, GizmoCallsDrawNothing)
{
    EXPECT_EQ(Call("ScreenScenarios", "DrawGizmos"), "ok");
    EXPECT_TRUE(Log().Messages().empty());
}
} // namespace
