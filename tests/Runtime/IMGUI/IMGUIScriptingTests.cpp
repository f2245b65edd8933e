// C# behaviours with OnGUI in the engine's own host: the GUI manager runs
// their passes through the script behaviour's GUI entry, a pass ending in an
// exception leaves the GUI usable for the next behaviour, and managed
// contents convert into the shared native record.
#include "Runtime/GUIStyle/GUIStyleRecord.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIControls.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIModule.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "bindings/CoreBindings.h"
#include "tests/Runtime/graphics/shaderruntime/FakeShaderDevice.h"
#include "tests/support/LogCapture.h"
#include "tests/support/enginehost/EngineHostTest.h"
#include "tests/support/enginehost/ManagedCall.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/mono-gc.h>

#include <string>
#include <vector>

namespace
{
// The queue holding exactly these events.
void SetQueuedEvents(const std::vector<InputEvent>& events)
{
    GetInputEventQueue().Clear();
    for (const InputEvent& event : events)
        GetInputEventQueue().Push(event);
}

const char* const kScenarioAssembly = "GUIScenarios.dll";
using Lines = std::vector<std::string>;

std::string Utf8Of(const UTF16String& text)
{
    std::string out;
    for (int i = 0; i < text.length; ++i)
        out.push_back(char(text.text[i]));
    return out;
}

std::string Describe(const GUIContent& content)
{
    return Utf8Of(content.text) + "|" + Utf8Of(content.tooltip) + "|" + std::to_string(content.image);
}

MonoString* ManagedString(const std::string& text)
{
    return mono_string_new(mono_domain_get(), text.c_str());
}

MonoBoolean NativeButton(float x, float y, float width, float height, MonoObject* content)
{
    static const GUIStyle s_Style;
    return DoGUIButton(GetGUIState(), Rectf(x, y, width, height), ManagedToTempGUIContent(content), s_Style) ? 1 : 0;
}

MonoString* NativeEventType()
{
    switch (GetGUIState().Event().type)
    {
        case kGUIMouseDown: return ManagedString("MouseDown");
        case kGUIMouseUp: return ManagedString("MouseUp");
        case kGUIRepaint: return ManagedString("Repaint");
        case kGUILayout: return ManagedString("Layout");
        default: return ManagedString("other");
    }
}

void NativePushGroup(float x, float y, float width, float height)
{
    GUIState& state = GetGUIState();
    state.clip.Push(state.Event(), Rectf(x, y, width, height), Vector2f(0, 0), Vector2f(0, 0), false);
}

MonoString* NativeConvertTwice(MonoObject* first, MonoObject* second)
{
    GUIContent& converted = ManagedToTempGUIContent(first);
    GUIContent& again = ManagedToTempGUIContent(second);
    return ManagedString(Describe(converted) + (&converted == &again ? " shared" : " separate"));
}

MonoString* NativeConvertThenCollect(MonoObject* content)
{
    GUIContent& converted = ManagedToTempGUIContent(content);
    MonoString* text = nullptr;
    mono_field_get_value(content, mono_class_get_field_from_name(mono_object_get_class(content), "text"), &text);
    const bool inPlace = text != nullptr && converted.text.text == reinterpret_cast<UTF16*>(mono_string_chars(text));
    // What a font rebuild's script callback may do inside the same call: the
    // collection may move the young strings, new ones take their old place.
    mono_gc_collect(0);
    for (int i = 0; i < 20000; ++i)
        ManagedString("overwritten " + std::to_string(i));
    return ManagedString(Describe(converted) + (inPlace ? " in the managed string" : ""));
}

void RegisterScenarioNatives()
{
    mono_add_internal_call("GUIScenarios.GUINatives::Button", reinterpret_cast<const void*>(&NativeButton));
    mono_add_internal_call("GUIScenarios.GUINatives::EventType", reinterpret_cast<const void*>(&NativeEventType));
    mono_add_internal_call("GUIScenarios.GUINatives::PushGroup", reinterpret_cast<const void*>(&NativePushGroup));
    mono_add_internal_call("GUIScenarios.GUINatives::ConvertTwice",
                           reinterpret_cast<const void*>(&NativeConvertTwice));
    mono_add_internal_call("GUIScenarios.GUINatives::ConvertThenCollect",
                           reinterpret_cast<const void*>(&NativeConvertThenCollect));
}

void InstallNatives()
{
    InstallCoreBindings();
    AddInternalCallRegistrar(&RegisterScenarioNatives);
}

class IMGUIScriptingTest : public EngineHostTest
{
protected:
    IMGUIScriptingTest() : EngineHostTest(EngineHostOptions({kScenarioAssembly})) {}

    void SetUp() override
    {
        EngineHostTest::SetUp();
        if (HasFatalFailure())
            return;
        SetGfxDevice(&m_Device);
        InstallGUIScriptHooks();
        InitGUIManager();
        GetInputEventQueue().Clear();
        GetGUIEternalState() = GUIEternalState();
        ResetJournal(Host().ScriptImage());
    }

    void TearDown() override
    {
        // The behaviours leave the GUI list and free their ID lists while the hooks are in.
        EngineHostTest::TearDown();
        CleanupGUIManager();
        UninstallGUIScriptHooks();
        GetInputEventQueue().Clear();
        SetGfxDevice(nullptr);
    }

    MonoBehaviour* Attach(const char* className)
    {
        GameObject* gameObject = EngineHost::NewGameObject(className);
        MonoScript* script = EngineHost::NewScript(className, "GUIScenarios", kScenarioAssembly);
        return EngineHost::AttachScript(*gameObject, *script);
    }

    static InputEvent Mouse(int type, float x, float y)
    {
        InputEvent event;
        event.type = type;
        event.mousePosition = Vector2f(x, y);
        return event;
    }

    void Frame(const std::vector<InputEvent>& events)
    {
        SetQueuedEvents(events);
        GetGUIManager().ProcessInputEvents();
        GetInputEventQueue().Clear();
        GetGUIManager().DispatchRepaint();
    }

    Lines Journal() { return TakeJournal(Host().ScriptImage()); }

    FakeShaderDevice m_Device;
};

TEST_F(IMGUIScriptingTest, ACSharpButton_IsClickedThroughTheManagersInputAndRepaintPasses)
{
    MonoBehaviour* counter = Attach("ClickCounter");
    ASSERT_EQ(GetGUIManager().GetGUIScripts().Count(), 1) << "a script with OnGUI joins the GUI list";
    EXPECT_EQ(GetGUIManager().GetGUIScripts().First()->GetOwner(), counter);

    Frame({Mouse(kGUIMouseDown, 20, 15), Mouse(kGUIMouseUp, 25, 18)});
    EXPECT_EQ(Journal(), (Lines{"counter Layout", "counter MouseDown", "counter Layout", "counter MouseUp", "clicked",
                                "counter Layout", "counter Repaint"}));
    EXPECT_TRUE(GetGUIManager().GetMouseUsed()) << "the repaint found the button under the mouse";

    Frame({Mouse(kGUIMouseDown, 20, 15), Mouse(kGUIMouseUp, 150, 80)});
    EXPECT_EQ(Journal(), (Lines{"counter Layout", "counter MouseDown", "counter Layout", "counter MouseUp",
                                "counter Layout", "counter Repaint"}))
        << "released away from the button: no click";
    EXPECT_FALSE(GetGUIManager().GetMouseUsed());
}

TEST_F(IMGUIScriptingTest, AnOnGUIThatThrows_IsLoggedAgainstItsBehaviour_AndTheNextBehaviourStillGetsTheEvent)
{
    MonoBehaviour* thrower = Attach("ThrowingGUI");
    Attach("ClickCounter");
    LogCapture log;
    SetQueuedEvents({Mouse(kGUIMouseDown, 20, 15)});
    GetGUIManager().ProcessInputEvents();
    GetInputEventQueue().Clear();

    EXPECT_EQ(Journal(), (Lines{"thrower Layout", "counter Layout", "thrower MouseDown", "counter MouseDown"}));
    const std::vector<LogCapture::Entry> entries = log.Entries();
    ASSERT_EQ(entries.size(), 2u) << "once for the Layout pass, once for the MouseDown";
    for (const LogCapture::Entry& entry : entries)
    {
        EXPECT_NE(entry.message.find("broken gui"), std::string::npos) << entry.message;
        EXPECT_EQ(entry.instanceID, thrower->GetInstanceID());
    }
    EXPECT_EQ(log.CountContaining("GUIClip"), 0) << "the open group goes with the exception";
    EXPECT_EQ(GetGUIState().onGUIDepth, 0);
    EXPECT_NE(GetGUIEternalState().hotControl, 0) << "the counter's button took the press";
}

TEST_F(IMGUIScriptingTest, TwoConversions_LeaveTheSecondContentsValuesInTheFirstRecord)
{
    EXPECT_EQ(CallStatic(Host().ScriptImage(), "GUIScenarios", "ContentCalls", "ConvertTwo"), "second||0 shared");
}

TEST_F(IMGUIScriptingTest, AConvertedContent_HoldsCopiesOfTheManagedStrings_AndKeepsThemThroughACollection)
{
    for (int seed : {3, 40, 512})
    {
        int32_t value = seed;
        EXPECT_EQ(CallStatic(Host().ScriptImage(), "GUIScenarios", "ContentCalls", "ConvertYoung", {&value}),
                  "label " + std::to_string(seed) + "|tip " + std::to_string(seed * 2) + "|0");
    }
}
} // namespace

int main(int argc, char** argv)
{
    return RunEngineHostTests(argc, argv, NEXIL_TEST_DATA_FOLDER, &InstallNatives);
}
