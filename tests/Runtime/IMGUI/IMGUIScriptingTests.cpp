// C# behaviours with OnGUI in the engine's own host: the GUI manager runs
// their passes through the script behaviour's GUI entry, a pass ending in an
// exception leaves the GUI usable for the next behaviour, and managed
// contents convert into the shared native record.
// First: its field kinds share names with the curve types.
#include "Runtime/Mono/ScriptFieldValues.h"

#include "Runtime/GUIStyle/GUIStyleRecord.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIControls.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIModule.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/PlatformIOS/OnScreenKeyboard.h"
#include "Runtime/PlatformIOS/ScreenManager.h"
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
    // The queue is one global shared by all tests, so whatever an earlier step left in it goes
    // first. The given events are then pushed in order, and the passes see them oldest first.
    GetInputEventQueue().Clear();
    for (const InputEvent& event : events)
        GetInputEventQueue().Push(event);
}

// Used twice and meant to stay the same name: the host options load this assembly, and Attach
// names it again to find each script class in it.
const char* const kScenarioAssembly = "GUIScenarios.dll";

// What the scripts logged, without the one warning of the host's plain
// fallback skin (the host has no built-in skin).
std::vector<LogCapture::Entry> ScriptLogEntries(const LogCapture& log)
{
    std::vector<LogCapture::Entry> out;
    for (const LogCapture::Entry& entry : log.Entries())
    {
        // The match is on a part of the message, so each such warning is dropped however often it
        // comes. Tests that count entries exactly, such as the one expecting two for a throwing
        // OnGUI, depend on this.
        if (entry.message.find("GUISkin must be instantiated") == std::string::npos)
            out.push_back(entry);
    }
    return out;
}
using Lines = std::vector<std::string>;

// Keeps one byte of each UTF-16 unit, which equals UTF-8 only for ASCII. The contents described
// here are ASCII; a scenario with other characters would need a real conversion.
std::string Utf8Of(const UTF16String& text)
{
    std::string out;
    for (int i = 0; i < text.length; ++i)
        out.push_back(char(text.text[i]));
    return out;
}

// The form the expected strings use: text, tooltip and image ID between bars. "second||0" is the
// text "second", no tooltip and image 0.
std::string Describe(const GUIContent& content)
{
    return Utf8Of(content.text) + "|" + Utf8Of(content.tooltip) + "|" + std::to_string(content.image);
}

MonoString* ManagedString(const std::string& text)
{
    return mono_string_new(mono_domain_get(), text.c_str());
}

// The style is a default-constructed static shared by all calls, so the button needs no skin. The
// converted content sits in a shared temporary record and is used up within this one call, before
// another conversion can overwrite it.
MonoBoolean NativeButton(float x, float y, float width, float height, MonoObject* content)
{
    static const GUIStyle s_Style;
    return DoGUIButton(GetGUIState(), Rectf(x, y, width, height), ManagedToTempGUIContent(content), s_Style) ? 1 : 0;
}

// The native names of the current event's type. Scripts asking through this journal "MouseDown"
// and "Repaint", while the managed scenarios write "PointerDown" and "Paint" for the same passes,
// so the expected lines differ between tests by which side the script asks.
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

// Opens a clip group that does not reset the offset. None of the natives registered below pops it,
// so a script that calls this and then throws leaves its group open for the end of the pass to
// deal with.
void NativePushGroup(float x, float y, float width, float height)
{
    GUIState& state = GetGUIState();
    state.clip.Push(state.Event(), Rectf(x, y, width, height), Vector2f(0, 0), Vector2f(0, 0), false);
}

// Both references are taken before either is read. Because the first is described only after the
// second conversion, a shared record shows the second content's values; describing it earlier
// would hide the overwriting.
MonoString* NativeConvertTwice(MonoObject* first, MonoObject* second)
{
    GUIContent& converted = ManagedToTempGUIContent(first);
    GUIContent& again = ManagedToTempGUIContent(second);
    return ManagedString(Describe(converted) + (&converted == &again ? " shared" : " separate"));
}

// Tells a copied text from one that points into the managed heap, in two ways: by comparing
// addresses, and by reading the record again after a collection and many new strings. A copy comes
// back unchanged and without the suffix.
MonoString* NativeConvertThenCollect(MonoObject* content)
{
    GUIContent& converted = ManagedToTempGUIContent(content);
    MonoString* text = nullptr;
    mono_field_get_value(content, mono_class_get_field_from_name(mono_object_get_class(content), "text"), &text);
    // Compared before the collection, since afterwards the managed string may have moved and its
    // old address would prove nothing. A content whose text field is null counts as not in place.
    const bool inPlace = text != nullptr && converted.text.text == reinterpret_cast<UTF16*>(mono_string_chars(text));
    // What a font rebuild's script callback may do inside the same call: the
    // collection may move the young strings, new ones take their old place.
    mono_gc_collect(0);
    // The results are dropped on purpose. The strings only have to fill the memory the collection
    // freed, so that a record still pointing there would read "overwritten" instead of its label.
    for (int i = 0; i < 20000; ++i)
        ManagedString("overwritten " + std::to_string(i));
    return ManagedString(Describe(converted) + (inPlace ? " in the managed string" : ""));
}

// The managed style holds a pointer to its native record, and the setters below write straight
// into that record. The cast is unchecked, so the object handed in has to be a style.
GUIStyle* StyleRecord(MonoObject* style)
{
    return static_cast<GUIStyle*>(GetScriptingNativePointer(style));
}

void NativeSetFixedSize(MonoObject* style, float width, float height)
{
    StyleRecord(style)->fixedWidth = width;
    StyleRecord(style)->fixedHeight = height;
}

void NativeSetWrapAndImage(MonoObject* style, MonoBoolean wordWrap, int32_t imagePosition)
{
    StyleRecord(style)->wordWrap = wordWrap != 0;
    StyleRecord(style)->imagePosition = imagePosition;
}

// A static font of its own size whose lines are that high.
void NativeSetLineSpacingFont(MonoObject* style, float lineSpacing)
{
    auto* font = static_cast<Font*>(EngineHost::NewLooseObject(Font::kClassID));
    font->m_FontSize = 16;
    font->m_LineSpacing = lineSpacing;
    // The style keeps the font's instance ID and not a pointer, so measuring finds the font by ID.
    // The font therefore has to stay registered with the engine for as long as the style is
    // measured.
    StyleRecord(style)->font = font->GetInstanceID();
}

// A static font of 16 pixels on lines 20 high whose printable characters
// each advance 10, with a 10 x 16 glyph hanging from the pen line.
void NativeSetCodeFont(MonoObject* style)
{
    auto* font = static_cast<Font*>(EngineHost::NewLooseObject(Font::kClassID));
    font->m_FontSize = 16;
    font->m_LineSpacing = 20.0f;
    font->m_Ascent = 16.0f;
    // Covers the 95 characters from space (32) to tilde (126). Tabs and line breaks get no entry.
    // The fixed advance of 10 makes the editor's expected positions easy to work out: three
    // characters are 30 pixels wide.
    for (UInt32 c = 32; c < 127; ++c)
        font->AddCharacterEntry(Rectf(0, 0, 1, 1), Rectf(0, 0, 10, -16), 10.0f, c, false, 0, 0);
    StyleRecord(style)->font = font->GetInstanceID();
}

// Each name is Namespace.Class::Method and has to match the extern method in the scenario
// assembly. The casts discard the C++ signatures, so the compiler cannot notice a parameter that
// differs from the C# declaration; both sides have to be changed together, with booleans as
// MonoBoolean and strings as MonoString pointers.
void RegisterScenarioNatives()
{
    mono_add_internal_call("GUIScenarios.StyleNatives::SetCodeFont", reinterpret_cast<const void*>(&NativeSetCodeFont));
    mono_add_internal_call("GUIScenarios.StyleNatives::SetFixedSize", reinterpret_cast<const void*>(&NativeSetFixedSize));
    mono_add_internal_call("GUIScenarios.StyleNatives::SetWrapAndImage",
                           reinterpret_cast<const void*>(&NativeSetWrapAndImage));
    mono_add_internal_call("GUIScenarios.StyleNatives::SetLineSpacingFont",
                           reinterpret_cast<const void*>(&NativeSetLineSpacingFont));
    mono_add_internal_call("GUIScenarios.GUINatives::Button", reinterpret_cast<const void*>(&NativeButton));
    mono_add_internal_call("GUIScenarios.GUINatives::EventType", reinterpret_cast<const void*>(&NativeEventType));
    mono_add_internal_call("GUIScenarios.GUINatives::PushGroup", reinterpret_cast<const void*>(&NativePushGroup));
    mono_add_internal_call("GUIScenarios.GUINatives::ConvertTwice",
                           reinterpret_cast<const void*>(&NativeConvertTwice));
    mono_add_internal_call("GUIScenarios.GUINatives::ConvertThenCollect",
                           reinterpret_cast<const void*>(&NativeConvertThenCollect));
}

// Handed to the host by main and not called by the fixtures. The scenario natives go in as a
// registrar beside the core bindings, which leaves the moment of registering them to the registry.
void InstallNatives()
{
    InstallCoreBindings();
    AddInternalCallRegistrar(&RegisterScenarioNatives);
}

// Base of the scripting tests. It builds the GUI's global state (device, hooks, manager, event
// queue, hot control, journal) anew for each test, so that the tests do not depend on their order.
class IMGUIScriptingTest : public EngineHostTest
{
protected:
    // Options is static because it runs before the base class is constructed, when no member of
    // this object can be used yet.
    IMGUIScriptingTest() : EngineHostTest(Options()) {}

    // The scenarios' assembly; fonts, which styles measure with.
    static EngineHostOptions Options()
    {
        EngineHostOptions options({kScenarioAssembly});
        // The font natives create their fonts by class ID, so the class has to be registered with
        // the host.
        options.registerExtraClasses = [] { Font::ClassRegistrationStub(); };
        return options;
    }

    void SetUp() override
    {
        EngineHostTest::SetUp();
        // A failed ASSERT in the base's SetUp only returns from that function. Without this check
        // the lines below would go on without a working host.
        if (HasFatalFailure())
            return;
        SetGfxDevice(&m_Device);
        // The GUI's hooks are added to a local copy of the current ones, and the link installs the
        // result. The hooks the host already had thus stay in effect, and the link has to be in
        // before a test attaches a behaviour, or its OnGUI would not join the GUI list.
        MonoBehaviourHooks behaviours = GetMonoBehaviourHooks();
        AddGUIScriptHooks(behaviours);
        m_GUILink.emplace(behaviours);
        InitGUIManager();
        GetInputEventQueue().Clear();
        // Control ownership lives here and outlasts a pass. A hot control left by an earlier test
        // would otherwise keep the mouse, and a test that checks for a non-zero hot control could
        // pass without a press.
        GetGUIEternalState() = GUIEternalState();
        ResetJournal(Host().ScriptImage());
    }

    void TearDown() override
    {
        // The behaviours leave the GUI list and free their ID lists while the hooks are in.
        EngineHostTest::TearDown();
        // The order is the reverse of SetUp. The manager goes once no behaviour is listed in it,
        // then the hooks, and the device last, because the global pointer must not outlive the
        // member it points to.
        CleanupGUIManager();
        m_GUILink.reset();
        GetInputEventQueue().Clear();
        SetGfxDevice(nullptr);
    }

    // The class name serves for the game object and the script alike. The order of calls matters
    // to tests with several behaviours: the thrower is attached before the counter and gets each
    // pass first.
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

    // Plays one frame: the input events, then one repaint. Each event and the repaint are preceded
    // by a layout pass, so a press and a release give six passes: Layout, MouseDown, Layout,
    // MouseUp, Layout, Repaint. With no events there are just Layout and Repaint.
    void Frame(const std::vector<InputEvent>& events)
    {
        SetQueuedEvents(events);
        GetGUIManager().ProcessInputEvents();
        // Cleared whether or not the manager emptied the queue, so that no event of this frame
        // reaches a later one.
        GetInputEventQueue().Clear();
        GetGUIManager().DispatchRepaint();
    }

    // Reading the journal also empties it: a test that calls this after each of two frames expects
    // just the second frame's lines the second time.
    Lines Journal() { return TakeJournal(Host().ScriptImage()); }

    FakeShaderDevice m_Device;
    // Optional because the link can be made only after the host is up, and has to be dropped in
    // TearDown at a fixed point and not whenever the fixture is destroyed.
    std::optional<MonoBehaviourLink> m_GUILink;
};

TEST_F(IMGUIScriptingTest, ACSharpButton_IsClickedThroughTheManagersInputAndRepaintPasses)
{
    MonoBehaviour* counter = Attach("ClickCounter");
    // An ASSERT, since the next line dereferences the first entry of the list.
    ASSERT_EQ(GetGUIManager().GetGUIScripts().Count(), 1) << "a script with OnGUI joins the GUI list";
    EXPECT_EQ(GetGUIManager().GetGUIScripts().First()->GetOwner(), counter);

    Frame({Mouse(kGUIMouseDown, 20, 15), Mouse(kGUIMouseUp, 25, 18)});
    EXPECT_EQ(Journal(), (Lines{"counter Layout", "counter MouseDown", "counter Layout", "counter MouseUp", "clicked",
                                "counter Layout", "counter Repaint"}));
    EXPECT_TRUE(GetGUIManager().GetMouseUsed()) << "the repaint found the button under the mouse";

    // The press makes the button hot just as before, but the release at (150, 80) lies outside it.
    // So "clicked" stays away, and the repaint finds no control under the mouse.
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
    // Frame is not used here because its repaint would bring further passes of the thrower, and
    // with them more log entries than the two that are counted.
    SetQueuedEvents({Mouse(kGUIMouseDown, 20, 15)});
    GetGUIManager().ProcessInputEvents();
    GetInputEventQueue().Clear();

    EXPECT_EQ(Journal(), (Lines{"thrower Layout", "counter Layout", "thrower MouseDown", "counter MouseDown"}));
    const std::vector<LogCapture::Entry> entries = ScriptLogEntries(log);
    ASSERT_EQ(entries.size(), 2u) << "once for the Layout pass, once for the MouseDown";
    for (const LogCapture::Entry& entry : entries)
    {
        EXPECT_NE(entry.message.find("broken gui"), std::string::npos) << entry.message;
        EXPECT_EQ(entry.instanceID, thrower->GetInstanceID());
    }
    EXPECT_EQ(log.CountContaining("GUIClip"), 0) << "the open group goes with the exception";
    // The depth is raised for the length of a pass. Being 0 here shows that the exceptional way
    // out lowers it again; otherwise the next pass would look nested.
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
        // A value-type argument is passed to the runtime by address, so the seed goes into a
        // variable of exactly the 32 bits a C# int has. The seeds give different texts: 3 expects
        // "label 3" and "tip 6".
        int32_t value = seed;
        EXPECT_EQ(CallStatic(Host().ScriptImage(), "GUIScenarios", "ContentCalls", "ConvertYoung", {&value}),
                  "label " + std::to_string(seed) + "|tip " + std::to_string(seed * 2) + "|0");
    }
}

TEST_F(IMGUIScriptingTest, KeyDescriptions_BuildKeyEvents)
{
    // Each line gives the event type, the modifiers in hexadecimal, the key code and the
    // character. In 4F for "&^%#up", # gives 01 and ^ gives 02 as in the lines for #a and ^c, 40
    // is the bit f3 carries with no prefix, and & and % make up the other 0C. A prefixed letter
    // has character 0, and "A" means the same key as "a".
    EXPECT_EQ(CallStatic(Host().ScriptImage(), "GUIScenarios", "EventCalls", "KeyDescriptions"),
              "#a -> KeyPress 01 97 0\n"
              "a -> KeyPress 00 97 97\n"
              "A -> KeyPress 00 97 97\n"
              "&^%#up -> KeyPress 4F 273 0\n"
              "[5] -> KeyPress 00 261 53\n"
              "#[enter] -> KeyPress 01 271 10\n"
              "return -> KeyPress 00 13 10\n"
              "^c -> KeyPress 02 99 0\n"
              "f3 -> KeyPress 40 284 0\n"
              "space -> KeyPress 00 32 32\n"
              "prefixes alone: ArgumentException");
}

TEST_F(IMGUIScriptingTest, Events_CompareKeysByCodeAndPaintsOnlyToThemselves_AndANullRecordRaisesGetRef)
{
    // The engine makes the master event before the first event it hands the GUI.
    GetGUIManager().DispatchRepaint();
    EXPECT_EQ(CallStatic(Host().ScriptImage(), "GUIScenarios", "EventCalls", "EqualityAndFlags"),
              "keys equal True, hashes equal True, paint equal False, paint self True, caps 17/1, "
              "ray (0.0, 1.0, 0.0) (0.0, 1.0, 0.0)");
    EXPECT_EQ(CallStatic(Host().ScriptImage(), "GUIScenarios", "EventCalls", "CurrentAndNullRecord"),
              "mine True, null gives the master True, null record: GetRef");
}

TEST_F(IMGUIScriptingTest, EventRecords_StartEmpty_TakeTheQueuesOldestEvent_AndKeepSixteenBitKeyCodes)
{
    InputEvent queued = Mouse(kGUIMouseUp, 3, 4);
    queued.SetCommandName("queued");
    SetQueuedEvents({queued});
    EXPECT_EQ(CallStatic(Host().ScriptImage(), "GUIScenarios", "EventCalls", "Records"),
              "Ignored ''; used Consumed/Consumed; key 4464 'second'; popped True PointerUp (3.0, 4.0) 'queued', "
              "then False PointerUp; null GetRef");
    // No GUI pass has run so far, so it was the scenario's own pop that took the single event out
    // of the queue.
    EXPECT_EQ(GetInputEventQueue().GetCount(), 0);

    Attach("ControlProbe");
    // A plain static call runs outside any GUI pass. This one sets the scenario up, the empty
    // frame lets the probe run it in its passes, and the call after that fetches what was noted.
    CallStatic(Host().ScriptImage(), "GUIScenarios", "EventCalls", "DisabledKinds");
    Frame({});
    EXPECT_EQ(CallStatic(Host().ScriptImage(), "GUIScenarios", "EventCalls", "Disabled"),
              "KeyPress reads Ignored, Paint, LayoutPass");
}

TEST_F(IMGUIScriptingTest, Contents_HashTheirTextAndShareTheTemporaries_StateObjectsGoByExactClass)
{
    // 3565098 is 37 x 96354, and 96354 is the base-31 hash of "abc": (97 x 31 + 98) x 31 + 99. The
    // number therefore holds only on a runtime whose string hash is computed that way.
    EXPECT_EQ(CallStatic(Host().ScriptImage(), "GUIScenarios", "ContentCallsManaged", "Contents"),
              "abc 3565098, empty 0, null 0, shared True, cleared True, none '', copy copied");
    EXPECT_EQ(CallStatic(Host().ScriptImage(), "GUIScenarios", "ContentCallsManaged", "StateObjects"),
              "three True, base True, unrelated null True, missing KeyNotFoundException");
}

TEST_F(IMGUIScriptingTest, Skins_FindSlotsAndCustomStylesByNameIgnoringCase)
{
    EXPECT_EQ(CallStatic(Host().ScriptImage(), "GUIScenarios", "SkinCalls", "Lookups"),
              "lookup replaced True, slot kept True, slot named button, later wins True, missing True, "
              "error shared True, stretches True, flash 2.0");
}

TEST_F(IMGUIScriptingTest, LayoutEntries_TakeOptions_AndGroupsMeasureMarginsSpacingAndScrolling)
{
    EXPECT_EQ(CallStatic(Host().ScriptImage(), "GUIScenarios", "LayoutCalls", "Options"),
              "50/50 stretch 1; 20/20 stretch 0; 30/30 stretch 0; InvalidCastException");
    EXPECT_EQ(CallStatic(Host().ScriptImage(), "GUIScenarios", "LayoutCalls", "OffsetSides"),
              "1,2,3,4 margin 7,0,0,9, null record: GetRef");
    EXPECT_EQ(CallStatic(Host().ScriptImage(), "GUIScenarios", "LayoutCalls", "Groups"),
              "gap 6, spaced 40, stacked margins 3/2 min 15, empty 7, scroll bar True content 400 width 300 min 32");
    EXPECT_EQ(CallStatic(Host().ScriptImage(), "GUIScenarios", "LayoutCalls", "Placement"),
              "between 30+30, beyond 40+60 at 40");
}

TEST_F(IMGUIScriptingTest, TheGUIExit_CountsWrappedOnceOnly_CachesAreApart_AndTheUtilityNativesAnswer)
{
    EXPECT_EQ(CallStatic(Host().ScriptImage(), "GUIScenarios", "LayoutCalls", "Exits"),
              "plain True, once True, twice False, other False, null False");
    EXPECT_EQ(CallStatic(Host().ScriptImage(), "GUIScenarios", "LayoutCalls", "Caches"), "apart True, kept True");
    // The two rectangles lie evenly about (10, 10, 10, 10). Sides of 1 left, 2 right, 3 top and 4
    // bottom grow it to (9, 7, 13, 17) when added and shrink it to (11, 13, 7, 3) when removed.
    EXPECT_EQ(CallStatic(Host().ScriptImage(), "GUIScenarios", "LayoutCalls", "Utility"),
              "buffer '' -> 'copied text', permanent +1, pages True, builtin 1 null True, "
              "add (x:9.00, y:7.00, width:13.00, height:17.00), remove (x:11.00, y:13.00, width:7.00, height:3.00)");
}

TEST_F(IMGUIScriptingTest, AManagedButton_IsClickedThroughTheQueue_AndTheLayoutGivesTheLabelItsRect)
{
    Attach("ManagedButton");
    Frame({Mouse(kGUIMouseDown, 20, 45), Mouse(kGUIMouseUp, 25, 50)});
    EXPECT_EQ(Journal(), (Lines{"managed LayoutPass", "managed PointerDown", "managed LayoutPass", "managed PointerUp",
                                "clicked", "managed LayoutPass", "managed Paint"}));
    // Checked only for not being the placeholder, because the real rectangle depends on the
    // metrics of the host's fallback skin.
    EXPECT_NE(CallStatic(Host().ScriptImage(), "GUIScenarios", "ManagedButtonProbe", "LabelRect"),
              "(x:0.00, y:0.00, width:1.00, height:1.00)")
        << "the Paint pass reads the laid-out rect, not the Layout pass's placeholder";
}

TEST_F(IMGUIScriptingTest, MoreControlsThanTheLayoutPassRecorded_RaiseAnArgumentError_AndExitGUIIsNotLogged)
{
    Attach("ChangingGUI");
    Attach("ExitingGUI");
    LogCapture log;
    // The argument error shows up in Paint, because the layout pass only records the controls and
    // the later pass is the one that runs out of records. The script catches it and journals it
    // itself, which is why the log below holds no exception.
    Frame({});
    EXPECT_EQ(Journal(), (Lines{"ArgumentException in Paint"}));
    EXPECT_EQ(log.CountContaining("Exception"), 0) << "the GUI exit is swallowed; the host has no font to measure with";
}

TEST_F(IMGUIScriptingTest, AWindowFunction_RunsInLayoutAndRepaint_AndItsExceptionIsLogged_WithTheGUIRestored)
{
    Attach("WindowGUI");
    LogCapture log;
    Frame({});
    EXPECT_EQ(Journal(), (Lines{"window 7 LayoutPass", "window 7 Paint"}));
    // The function ran in two passes but its exception is logged once, so a second entry would
    // mean it was reported twice or thrown in both passes.
    EXPECT_EQ(log.CountContaining("window failed"), 1);
    EXPECT_EQ(log.CountContaining("GUIClip"), 0);
    EXPECT_EQ(GetGUIState().onGUIDepth, 0);
    EXPECT_EQ(GetGUIState().objectIDList, nullptr);
}

// The windows are drawn over every behaviour above depth 0 and under those at
// depth 0 and below; a lower depth is drawn over a higher one.
TEST_F(IMGUIScriptingTest, TheWindows_AreDrawnOverTheBehavioursAboveDepthZero_AndUnderTheOthers)
{
    Attach("WindowAboveDepthZero");
    Frame({});
    // The order of the journal is the order of drawing, so a later line was painted over an
    // earlier one. Layout lines are filtered out, since their order says nothing about what covers
    // what.
    Lines painted;
    for (const std::string& line : Journal())
        if (line.find("Paint") != std::string::npos)
            painted.push_back(line);
    EXPECT_EQ(painted, (Lines{"above Paint", "window Paint"}));

    // The first behaviour and its window are still there, so this frame paints three things and
    // shows the window between the two depths.
    Attach("AtDepthZero");
    Frame({});
    painted.clear();
    for (const std::string& line : Journal())
        if (line.find("Paint") != std::string::npos)
            painted.push_back(line);
    EXPECT_EQ(painted, (Lines{"above Paint", "window Paint", "at zero Paint"}));
}

// A screen of 320 x 240 pixels while it lives.
class TestScreen final : public ScreenManager
{
public:
    // The previous manager is read before this one is installed; the other way round the object
    // would remember itself and could not restore anything. Such screens have to be destroyed in
    // the reverse order of their creation.
    TestScreen() : m_Previous(GetScreenManagerPtr()) { SetScreenManager(this); }
    ~TestScreen() override { SetScreenManager(m_Previous); }
    int GetWidth() const override { return 320; }
    int GetHeight() const override { return 240; }

private:
    ScreenManager* m_Previous;
};

// The managed controls in GUI passes of the probe behaviour, on events the
// test sends; each scenario notes what it saw and answers it in Lines().
class IMGUIControlsTest : public IMGUIScriptingTest
{
protected:
    void SetUp() override
    {
        IMGUIScriptingTest::SetUp();
        if (HasFatalFailure())
            return;
        // The probe is what gives the scenarios their GUI passes. It is attached once per test,
        // and Start then chooses what it runs in the following frames.
        Attach("ControlProbe");
    }

    void Start(const char* scenario) { Call(scenario); }
    std::string Call(const char* method) { return CallStatic(Host().ScriptImage(), "GUIScenarios", "ControlScenarios", method); }
    // In this fixture and those derived from it, this method hides the file's Lines type. Expected
    // lists of strings are therefore spelled out as std::vector<std::string> in their tests.
    std::string Lines() { return Call("Lines"); }
    // Sets the scenarios' clock, so that repeat delays are tested without waiting. Nothing moves
    // the time between calls; a test has to set it before the frame that should see it.
    void At(int milliseconds)
    {
        int32_t value = milliseconds;
        CallStatic(Host().ScriptImage(), "GUIScenarios", "ControlScenarios", "SetClock", {&value});
    }
    static InputEvent Wheel(float x, float y, float dx, float dy)
    {
        InputEvent event = Mouse(kGUIScrollWheel, x, y);
        event.mouseDelta = Vector2f(dx, dy);
        return event;
    }

    // As a member it is installed before SetUp and removed after TearDown, so the screen has its
    // 320 x 240 for the whole life of the host in the test.
    TestScreen m_Screen;
};

TEST_F(IMGUIControlsTest, ARepeatButton_IsTrueWhileHeldInside_AndFalseOnceDraggedOutAndReleasedOutside)
{
    Start("RepeatButton");
    Frame({Mouse(kGUIMouseDown, 10, 10)});
    Frame({Mouse(kGUIMouseUp, 12, 10)});
    EXPECT_EQ(Lines(), "PointerDown False hot\nPaint True hot\nPointerUp True\nPaint False");

    // The pointer leaves while the button is held: the button stays hot, as it still owns the
    // mouse, but answers False until the release frees it.
    Start("RepeatButton");
    Frame({Mouse(kGUIMouseDown, 10, 10), Mouse(kGUIMouseDrag, 80, 10)});
    Frame({Mouse(kGUIMouseUp, 80, 10)});
    EXPECT_EQ(Lines(), "PointerDown False hot\nPointerDrag False hot\nPaint False hot\nPointerUp False\nPaint False");
}

TEST_F(IMGUIControlsTest, Textures_FitByScaleMode_AndANullTextureWarnsOnlyWhenPainted)
{
    // The numbers fit a texture twice as wide as high in a square of 100. Mode 1 fills the square
    // with the middle half of the width, from 0.25 on. Mode 2 keeps the whole texture, 100 / 2 =
    // 50 high and (100 - 50) / 2 = 25 from the top. Mode 7 is no known mode and answers False.
    EXPECT_EQ(Call("TextureFits"), "0 True (0,0,100,100) (0,0,1,1)\n"
                                   "1 True (0,0,100,100) (0.25,0,0.5,1)\n"
                                   "2 True (0,25,100,50) (0,0,1,1)\n"
                                   "7 False (-1,-1,-1,-1) (-1,-1,-1,-1)");
    LogCapture log;
    Start("NullTexture");
    Frame({Mouse(kGUIMouseDown, 5, 5)});
    Lines();
    EXPECT_EQ(log.CountContaining("GUI.DrawTexture: the texture is null"), 1) << "the repaint only";
}

TEST_F(IMGUIControlsTest, ANullSkin_IsTheDefaultSkin_AndTheTooltipIsNeverNull)
{
    Start("SkinAndTooltip");
    Frame({});
    EXPECT_EQ(Lines(), "set True, null gives one default True, not mine True, tooltip ''");
}

// (0, 0, 100, 20) from 0 to 10 with a 10-pixel thumb: 9 pixels a value.
TEST_F(IMGUIControlsTest, ASliderPress_JumpsTheThumbToThePointer_AndTheDragMovesItOnePerNinePixels)
{
    Start("Slider");
    // The press centres the thumb on the pointer: its left edge goes to 50 - 5 = 45, and 45 / 9 is
    // the value 5. The drag adds 9 pixels and so one more value, 6.
    Frame({Mouse(kGUIMouseDown, 50, 10), Mouse(kGUIMouseDrag, 59, 10)});
    Frame({Mouse(kGUIMouseUp, 59, 10)});
    EXPECT_EQ(Lines(), "PointerDown 5 changed\nPointerDrag 6 changed\nPaint 6\nPointerUp 6\nPaint 6");

    Start("NarrowThumb");
    // The 12 pixels about the thumb at 0 reach from -4 to 8, so a press at 7 grabs it without a
    // jump. A 4-pixel thumb leaves 96 pixels of travel for 10 values, and the drag of 9.6 pixels
    // is exactly one.
    Frame({Mouse(kGUIMouseDown, 7, 10), Mouse(kGUIMouseDrag, 16.6f, 10)});
    Frame({Mouse(kGUIMouseUp, 16.6f, 10)});
    EXPECT_EQ(Lines(), "PointerDown 0\nPointerDrag 1") << "grabbed in the 12 pixels about a 4-pixel thumb";

    Start("EmptyRange");
    Frame({Mouse(kGUIMouseDown, 50, 10)});
    Frame({Mouse(kGUIMouseUp, 50, 10)});
    EXPECT_EQ(Lines(), "value 5, hot False");
}

TEST_F(IMGUIControlsTest, AReversedSlider_PlacesItsThumbFromTheFarEnd_AndAThumbsLengthFollowsItsSize)
{
    // With the ends swapped, each value moves the thumb 9 pixels to the left: 0 sits at 90 and 10
    // at 0. Values beyond the range, -5 and 15, are held at the same two places.
    EXPECT_EQ(Call("Thumbs"), "-5 (90,0,10,20) -9\n"
                              "0 (90,0,10,20) -9\n"
                              "10 (0,0,10,20) -9\n"
                              "15 (0,0,10,20) -9\n"
                              "size 20 (27,0,28,20)");
}

// 0 to 100 showing 20 clamps to [0, 80]; the left button steps 10 at once,
// again 250 ms later, then every 30 ms; after a release the next press steps at once.
TEST_F(IMGUIControlsTest, AScrollbarStepButton_StepsAtOnceThenAfter250msThenEvery30ms_AndAReleaseResetsIt)
{
    Start("Scrollbar");
    At(0);
    Frame({});
    Frame({Mouse(kGUIMouseDown, 5, 10)});
    // The press at 0 has stepped from 80 to 70. At 100 the first 250 ms are not over, at 260 they
    // are and the value goes to 60, at 270 it is too early again, and at 290 the next 30 ms have
    // passed and it goes to 50.
    for (int milliseconds : {100, 260, 270, 290})
    {
        At(milliseconds);
        Frame({});
    }
    At(300);
    Frame({Mouse(kGUIMouseUp, 5, 10)});
    // Only 20 ms after the last step, so a repeat would still be waiting. The step to 40 shows
    // that the release dropped the waiting time.
    At(310);
    Frame({Mouse(kGUIMouseDown, 5, 10)});
    EXPECT_EQ(Lines(), "Paint 80\nPaint 70\nPaint 70\nPaint 60\nPaint 60\nPaint 50\nPointerUp 50\nPaint 50\nPaint 40");
}

TEST_F(IMGUIControlsTest, AToolbarRelease_ChoosesTheNearestButton_OrNoneFarAway)
{
    Start("Toolbar");
    // The buttons are 100 wide, so the press is on button 1 and the release on button 2; the
    // release decides. The next frame releases on the chosen button again and still counts as a
    // change, and the one released at 4000 is too far from any button and gives -1.
    Frame({Mouse(kGUIMouseDown, 150, 15), Mouse(kGUIMouseUp, 250, 15)});
    Frame({Mouse(kGUIMouseDown, 250, 15), Mouse(kGUIMouseUp, 250, 15)});
    Frame({Mouse(kGUIMouseDown, 150, 15), Mouse(kGUIMouseUp, 150, 4000)});
    Frame({Mouse(kGUIMouseDown, 150, 45), Mouse(kGUIMouseUp, 150, 15)});
    EXPECT_EQ(Lines(), "up 2 changed\nup 2 changed\nup -1 changed\nup -1") << "a press outside takes nothing";
}

TEST_F(IMGUIControlsTest, GridButtons_FillRowsOnWholePixels_AndTheLayoutToolbarAsksForItsWidestButtonsAndMargins)
{
    // In "thirds", 100 pixels over three buttons put the inner edges at 33.3 and 66.7. They are
    // rounded to 33 and 67, so the middle button is 34 wide and no gap or overlap arises.
    EXPECT_EQ(Call("GridRects"), "row (0,0,100,30)(100,0,100,30)(200,0,100,30)\n"
                                 "table 5 (110,30,100,30) (10,60,100,30)\n"
                                 "thirds (0,0,33,30)(33,0,34,30)(67,0,33,30)\n"
                                 "nearest 1 far -1 not asked -1");
    Start("LayoutToolbar");
    Frame({});
    EXPECT_EQ(Lines(), "toolbar (0,0,136,20)");
}

TEST_F(IMGUIControlsTest, AScrollView_TakesItsBarsIDsShownOrNot_AndOneBarCanBringInTheOther)
{
    // The bars take their control IDs even when hidden. If they did not, a bar that appears would
    // shift the IDs of the controls inside, and a hot control would belong to something else.
    Start("ScrollViewIDs");
    Frame({});
    Frame({});
    EXPECT_EQ(Lines(), "frame 0: ids before the inside 8, as in the layout True\n"
                       "frame 1: ids before the inside 8, as in the layout True");
    // Each bar takes 10 of the view's 100 pixels. Content of 150 x 95 needs the horizontal bar,
    // which leaves a height of 90; 95 no longer fits, so the vertical bar comes too. Content of 95
    // x 95 needs neither.
    Start("ScrollViewBars");
    Frame({});
    EXPECT_EQ(Lines(), "(0,0,150,95) shows (0,0,90,90)\n(0,0,95,150) shows (0,0,90,90)\n(0,0,95,95) shows (0,0,100,100)");
}

// Content 50 wide and 300 high in a view of 100 x 100: a wheel of (3, 3)
// scrolls 60 down and, the content being narrower than the view, not sideways.
TEST_F(IMGUIControlsTest, AWheelOverAScrollView_ScrollsTwentyPixelsAStep_AndTheNextBeginAnswersIt)
{
    Start("ScrollViewWheel");
    Frame({});
    // 3 x 20 = 60, well below the limit of 300 - 100 = 200. The wheel pass itself still reports
    // (0,0), and the new position is first seen in the layout pass that follows.
    Frame({Wheel(50, 50, 3, 3)});
    Frame({Wheel(150, 50, 0, 3)});
    EXPECT_EQ(Lines(), "LayoutPass (0,0)\nPaint (0,0)\n"
                       "LayoutPass (0,0)\nWheel (0,0) used\nLayoutPass (0,60)\nPaint (0,60)\n"
                       "LayoutPass (0,60)\nWheel (0,60)\nLayoutPass (0,60)\nPaint (0,60)")
        << "a wheel beside the view is not used";
}

TEST_F(IMGUIControlsTest, StepScrollTowards_MovesAtMostTheDistance_AndScrollToShowsALargerRectsMiddle)
{
    EXPECT_EQ(Call("ScrollSteps"), "visible False, zero True (0,0) False, stepped (0,50), shown (0,110), "
                                   "larger (0,300) True");
}

TEST_F(IMGUIControlsTest, LayoutGroups_AnAreaKeepsItsRect_AVerticalBoxNeedsAStyle_AndAFixedWidthStopsStretching)
{
    Start("Area");
    // The content is 300 high, yet the area keeps its height of 50; only the inner rectangle
    // follows the content.
    Frame({});
    EXPECT_EQ(Lines(), "area (10,20,100,50) origin (10,20) inner (0,0,100,300)");
    Start("Verticals");
    Frame({});
    EXPECT_EQ(Lines(), "empty style 1, styled 2");
    Start("LayoutSizes");
    Frame({});
    EXPECT_EQ(Lines(), "stretched (0,10,300,0), fixed (0,10,100,0)");
    EXPECT_EQ(Call("RootWidths"), "Layout (0,0,200,10), LayoutToScreen (0,0,320,240)");
    Start("LayoutStretches");
    Frame({});
    EXPECT_EQ(Lines(), "laid out 11 01 10 01 00 | made 11 01 10 01 00 ");
}

TEST_F(IMGUIControlsTest, Styles_FlashTheCursorInTheFirstHalfOfEachPeriod_RoundLineHeightsHalfToEven_AndKnowWrapping)
{
    // The times fit a period of 2 seconds: 0.9 and 2.5 (0.5 into the second period) lie in the
    // first half, 1.1 and 3.9 in the second. Speed 0 leaves the cursor shown, as there is no
    // period to divide. 12.5 and 13.5 both go to the even neighbour, 12 and 14.
    EXPECT_EQ(Call("StyleMeasures"), "0.9 shown, 1.1 hidden, 2.5 shown, 3.9 hidden, speed 0 at 1.1 shown\n"
                                     "12.5 -> 12, 13.5 -> 14, 12.4 -> 12, \n"
                                     "height-dependent 10001");
}

// The text editor on its own, over a style whose font advances 10 pixels a
// character on lines 20 high.
class TextEditorTest : public IMGUIScriptingTest
{
protected:
    std::string Call(const char* method) { return CallStatic(Host().ScriptImage(), "GUIScenarios", "EditorCalls", method); }

    // The scenario inside a repaint of the probe behaviour.
    std::string InPaint(const char* scenario)
    {
        // A string is a managed object and is passed as it is, unlike the integers elsewhere,
        // which are passed by address. The frame then runs the named scenario, so a test using
        // this has to have attached the probe behaviour first.
        CallStatic(Host().ScriptImage(), "GUIScenarios", "EditorCalls", "InPaint",
                   {mono_string_new(mono_domain_get(), scenario)});
        Frame({});
        return Call("Answer");
    }
};

TEST_F(TextEditorTest, Operations_MoveEraseAndSelectByCharacterWordLineParagraphAndText)
{
    // Each line reads: text, caret/anchor, operation, then the text and positions after it and
    // whether the text changed; a bar is a line break. A plain move out of a selection collapses
    // it to the edge on that side whichever end the caret was at, so 2/5 and 5/2 both go left to
    // 2. An extending move does not jump over the anchor: 7/5 by a word back stops at 5, not at
    // the word's start 4.
    EXPECT_EQ(Call("Operations"), "'abcdef' 2/5 CaretLeft -> 'abcdef' 2/2 False\n"
                                  "'abcdef' 5/2 CaretLeft -> 'abcdef' 2/2 False\n"
                                  "'abcdef' 2/5 CaretRight -> 'abcdef' 5/5 False\n"
                                  "'abcdef' 0/0 CaretLeft -> 'abcdef' 0/0 False\n"
                                  "'abcdef' 6/6 CaretRight -> 'abcdef' 6/6 False\n"
                                  "'ab|cd|ef' 4/4 CaretLineHome -> 'ab|cd|ef' 3/3 False\n"
                                  "'ab|cd|ef' 3/3 CaretLineHome -> 'ab|cd|ef' 3/3 False\n"
                                  "'ab|cd|ef' 3/3 CaretLineEnd -> 'ab|cd|ef' 5/5 False\n"
                                  "'ab|cd|ef' 6/7 CaretTextHome -> 'ab|cd|ef' 0/0 False\n"
                                  "'ab|cd|ef' 1/1 CaretTextEnd -> 'ab|cd|ef' 8/8 False\n"
                                  "'one two' 5/5 CaretWordBack -> 'one two' 4/4 False\n"
                                  "'one two' 4/4 CaretWordBack -> 'one two' 0/0 False\n"
                                  "'one two' 1/1 CaretWordAhead -> 'one two' 3/3 False\n"
                                  "'one two' 3/3 CaretWordAhead -> 'one two' 7/7 False\n"
                                  "'ab|cd|ef' 1/1 CaretParagraphAhead -> 'ab|cd|ef' 2/2 False\n"
                                  "'ab|cd|ef' 7/7 CaretParagraphBack -> 'ab|cd|ef' 6/6 False\n"
                                  "'ab|cd|ef' 6/6 CaretParagraphBack -> 'ab|cd|ef' 3/3 False\n"
                                  "'ab|cd|ef' 1/1 CaretParagraphBack -> 'ab|cd|ef' 0/0 False\n"
                                  "'ab  cd' 6/6 CaretPrevWordEnd -> 'ab  cd' 4/4 False\n"
                                  "'ab  cd' 0/0 CaretNextWordStart -> 'ab  cd' 4/4 False\n"
                                  "'ab  cd' 1/3 CaretNextWordStart -> 'ab  cd' 3/3 False\n"
                                  "'abc' 1/1 ExtendRight -> 'abc' 2/1 False\n"
                                  "'abc' 0/2 ExtendLeft -> 'abc' 0/2 False\n"
                                  "'abc' 1/1 ExtendTextEnd -> 'abc' 3/1 False\n"
                                  "'one two' 7/4 ExtendWordBack -> 'one two' 4/4 False\n"
                                  "'one two' 7/5 ExtendWordBack -> 'one two' 5/5 False\n"
                                  "'one two' 0/2 ExtendWordAhead -> 'one two' 2/2 False\n"
                                  "'one two' 3/3 ExtendNextWordStart -> 'one two' 4/3 False\n"
                                  "'ab|cd' 5/5 ExtendParagraphBack -> 'ab|cd' 3/5 False\n"
                                  "'ab|cd' 5/4 ExtendParagraphBack -> 'ab|cd' 4/4 False\n"
                                  "'ab|cd' 0/1 ExtendParagraphAhead -> 'ab|cd' 1/1 False\n"
                                  "'abc' 1/1 EraseAhead -> 'ac' 1/1 True\n"
                                  "'abc' 3/3 EraseAhead -> 'abc' 3/3 False\n"
                                  "'abc' 2/2 EraseBack -> 'ac' 1/1 True\n"
                                  "'abc' 0/0 EraseBack -> 'abc' 0/0 False\n"
                                  "'abcdef' 4/1 EraseBack -> 'aef' 1/1 True\n"
                                  "'one two' 7/7 EraseWordBack -> 'one ' 4/4 True\n"
                                  "'one two' 0/0 EraseWordBack -> 'one two' 0/0 False\n"
                                  "'one two' 0/0 EraseWordAhead -> 'two' 0/0 True\n"
                                  "'one two' 7/7 EraseWordAhead -> 'one two' 7/7 False\n"
                                  "'ab|cd' 5/5 EraseLineBack -> 'ab|' 3/3 True\n"
                                  "'ab|cd' 3/3 EraseLineBack -> 'ab|cd' 3/3 False\n"
                                  "'abc' 1/1 SelectEverything -> 'abc' 0/3 False\n"
                                  "'abc' 0/3 SelectNothing -> 'abc' 0/0 False");
}

TEST_F(TextEditorTest, WordBoundaries_WordAndParagraphSelection_AndTheCopyBuffer)
{
    EXPECT_EQ(Call("Words"), "next start 0->4 2->4 6->6, after a tab 2, on a CR 1, punctuation 3\n"
                             "prev end 6->4 4->0 0->0\n"
                             "breaks 2 6 4 0 4");
    EXPECT_EQ(Call("Selections"), "empty '' 0/0 False, word 'one two' 7/4 True, then left 'one two' 3/7 False, "
                                  "at the end 'one two' 7/4, paragraph 'ab|cd|ef' 6/3, range 'cd|'");
    // Copying from a password field must not replace what the buffer holds, so 'bcd' is still
    // there, and a cut leaves 'secret' whole. That same text is then pasted after the x, which
    // puts the caret at 1 + 3 = 4.
    EXPECT_EQ(Call("Clipboard"), "paste empty False, copy False 'bcd', password copy leaves 'bcd' cut False "
                                 "'secret' 0/6, cut True 'aef' 1/1, paste True 'xbcdz' 4/4 dirty True");
}

TEST_F(TextEditorTest, Keys_RunThisDevicesBindings_IgnoringTheNumericPadBit_AndUnimplementedOperationsLog)
{
    // The cases start from 'one two' with the caret at 5, as the unbound ^q shows by changing
    // nothing. Back to the word's start is 4, and ^backspace removes the 't' between 4 and 5.
    // %backspace removes everything before the caret on the line, and #insert pastes 'P' and steps
    // over it to 6.
    EXPECT_EQ(Call("Keys"), "^a True 'one two' 0/7\n"
                            "^left True 'one two' 4/4\n"
                            "#^right True 'one two' 7/5\n"
                            "^backspace True 'one wo' 4/4\n"
                            "%backspace True 'wo' 0/0\n"
                            "#insert True 'one tPwo' 6/6\n"
                            "^q False 'one two' 5/5\n"
                            "numeric pad True 'one two' 0/7 modifiers ModControl, ModNumericPad");
    LogCapture log;
    // Each of the five operation numbers answers False, as an operation that changes no text does,
    // and is logged once. Nothing is thrown, so a key bound to one of them does no harm.
    EXPECT_EQ(Call("Unimplemented"), "8 False, 9 False, 24 False, 25 False, 46 False");
    EXPECT_EQ(log.CountContaining("Unimplemented: "), 5);
}

TEST_F(TextEditorTest, MeasuredMoves_DragsDropsScrollsAndFocus)
{
    Attach("ControlProbe");
    // Measured moves need the style inside a GUI pass. Going down from index 1 of 'abc|def' passes
    // the three letters and the break, 4 in all, and keeps the column: 4 + 1 = 5. Going up again
    // returns to 1.
    EXPECT_EQ(InPaint("Pixels"), "up from 0 'abc' 0/0 marker -1 valid False, down from the end 'abc' 3/3 marker -1 "
                                 "valid False\n"
                                 "down a line 'abc|def' 5/5, up again 'abc|def' 1/1\n"
                                 "visual line 4-7, grown 'abc|def' 7/5\n"
                                 "placed 'abcdef' 3/3, in range True at its end False");
    // The caret is 20 pixels right of the offset's 3, two characters of 10 each.
    EXPECT_EQ(InPaint("Drawing"), "offset (3,4), text 'abcdef', caret (23,4)");
    // Dropped before the selection, the caret takes the marker; the marker's
    // index is kept through the erase that forgets it.
    EXPECT_EQ(Call("Drags"), "by word ahead 'one two three' 13/4, back 'one two three' 0/8\n"
                             "by paragraph ahead 'ab|cd' 5/0, back in one paragraph 'abc' 0/0\n"
                             "dropped at 0: 'cdabef' 0/0 marker -1, dropped after: 'cdeabf' 5/5");
    EXPECT_EQ(Call("Scrolls"), "narrow (0,0), wide at the end (200,0) at 2 (20,0), tall at the end (0,60) at the top "
                               "(0,0), clean False (0,0), dirty (200,0) False");
    EXPECT_EQ(Call("Focus"), "gained 'abc' 0/3 True, area 'abc' 2/2 False; moved False (0,0), area 'abc' 0/0 True; "
                             "clamped 'a' 1/0 marker 1");
}

// The text fields with the shell's keyboard played by the test: a press
// opens it, the test types and ends it between frames.
class TextFieldTest : public IMGUIControlsTest
{
protected:
    // What the shell's keyboard would hold. opened gathers one line for each opening in order;
    // text and done are what the GUI reads back, and the tests write them between frames.
    struct Keyboard
    {
        std::vector<std::string> opened;
        std::string text;
        bool done = false;
    };
    // A static, because the shell's functions capture nothing and have no fixture to reach. It
    // outlives each test, so SetUp has to put it back to its first state.
    static Keyboard& Typed()
    {
        static Keyboard s_Keyboard;
        return s_Keyboard;
    }

    void SetUp() override
    {
        IMGUIControlsTest::SetUp();
        Typed() = Keyboard();
        OnScreenKeyboardShell shell;
        shell.show = [](int type, bool autocorrection, bool multiline, bool secure, bool, const char* text, const char*)
        {
            Typed().opened.push_back(std::string(text) + " type " + std::to_string(type) +
                                     (autocorrection ? " corrected" : "") + (multiline ? " multiline" : "") +
                                     (secure ? " secure" : ""));
            // The keyboard opens with the field's own text, so a repaint before any typing leaves
            // the field as it was. Clearing done keeps the end of an earlier keyboard from closing
            // this one at once.
            Typed().text = text;
            Typed().done = false;
        };
        shell.getText = [] { return Typed().text; };
        shell.setText = [](const char* text) { Typed().text = text; };
        shell.isDone = [] { return Typed().done; };
        SetOnScreenKeyboardShell(shell);
    }

    void TearDown() override
    {
        // Taken out before the host goes down, so that no later test opens this fixture's
        // keyboard.
        SetOnScreenKeyboardShell(OnScreenKeyboardShell());
        IMGUIControlsTest::TearDown();
    }

    // These scenarios keep their own notes. Their lines are fetched with Fields("Lines") or
    // Windows("Lines"), while the inherited Lines() reads those of the control scenarios.
    std::string Fields(const char* method)
    {
        return CallStatic(Host().ScriptImage(), "GUIScenarios", "FieldScenarios", method);
    }
    std::string Windows(const char* method)
    {
        return CallStatic(Host().ScriptImage(), "GUIScenarios", "WindowScenarios", method);
    }
};

TEST_F(TextFieldTest, TheMaximumLength_CutsTheTextOnEveryCall_AndTheKeyboardsTextOnEveryRepaint)
{
    Fields("MaximumLength");
    Frame({});
    Frame({Mouse(kGUIMouseDown, 10, 10)});
    // Six characters against a maximum of four: the repaint shows 'wxyz' at once, but the change
    // is reported only when the keyboard is done. The keyboard had been opened with 'abcd', the
    // text after the cut.
    Typed().text = "wxyz12";
    Frame({});
    Typed().done = true;
    Frame({});
    EXPECT_EQ(Fields("Lines"), "Paint 'abcd'\nPointerDown 'abcd'\nPaint 'abcd'\nPaint 'wxyz'\nPaint 'wxyz' changed");
    EXPECT_EQ(Typed().opened, (std::vector<std::string>{"abcd type 0 corrected"}));
}

TEST_F(TextFieldTest, APressOutsideOpensNothing_AndASecondFieldUnlinksTheFirst_WhichKeepsItsText)
{
    Fields("TwoFields");
    Frame({Mouse(kGUIMouseDown, 150, 10)});
    Frame({Mouse(kGUIMouseDown, 10, 10)});
    Typed().text = "typed";
    Frame({});
    // The press reopens the keyboard for the second field, which replaces the shared text by
    // 'second'. The first field has to keep 'typed' from here on; were it still linked, it would
    // take the other field's text.
    Frame({Mouse(kGUIMouseDown, 10, 40)});
    Typed().text = "other";
    Frame({});
    EXPECT_EQ(Fields("Lines"), "PointerDown 'first' 'second' active False keyboard False\n"
                               "Paint 'first' 'second' active False keyboard False\n"
                               "PointerDown used 'first' 'second' active True keyboard True\n"
                               "Paint 'first' 'second' active True keyboard True\n"
                               "Paint 'typed' 'second' active True keyboard True\n"
                               "PointerDown 'typed' 'second' active True keyboard True\n"
                               "Paint 'typed' 'second' active True keyboard True\n"
                               "Paint 'typed' 'other' active True keyboard True");
    EXPECT_EQ(Typed().opened, (std::vector<std::string>{"first type 0 corrected", "second type 0 corrected multiline"}));
}

// The second repaint has the GUI changed by an earlier control; the third
// sees the keyboard done.
TEST_F(TextFieldTest, APasswordField_TakesTheTypedTextOnlyWhenDone_AndShowsTheMaskOnlyInRepaintsAndPresses)
{
    Fields("Password");
    Frame({Mouse(kGUIMouseDown, 10, 10)});
    Typed().text = "new";
    Frame({});
    Typed().done = true;
    Frame({});
    // One frame more than the typing needs, to show that 'new' stays and that the change is
    // reported once and not in each later repaint.
    Frame({});
    EXPECT_EQ(Fields("Lines"), "PointerDown 'pass' -> 'pass'\n"
                               "Paint 'pass' -> 'pass'\n"
                               "Paint 'pass' -> 'pass' changed\n"
                               "Paint 'pass' -> 'new' changed\n"
                               "Paint 'new' -> 'new'");
    EXPECT_EQ(Typed().opened, (std::vector<std::string>{"pass type 0 corrected secure"}));
    Fields("Masks");
    Frame({Mouse(kGUIMouseDown, 10, 10), Mouse(kGUIMouseUp, 10, 10)});
    EXPECT_EQ(Fields("Lines"), "LayoutPass 'abc' empty ''\nPointerDown '###' empty ''\nLayoutPass 'abc' empty ''\n"
                               "PointerUp 'abc' empty ''\nLayoutPass 'abc' empty ''\nPaint '###' empty ''");
}

TEST_F(TextFieldTest, Windows_DragFromAnywhere_LayOutInTheirForcedSize_AndGiveTheSkinBack)
{
    Windows("Dragged");
    Frame({});
    // The window covers x 10 to 310 and y 10 to 210, so (305, 205) is just inside it. The drag of
    // (20, 10) moves it to (30, 20), and the release leaves it there.
    Frame({Mouse(kGUIMouseDown, 305, 205), Mouse(kGUIMouseDrag, 325, 215)});
    Frame({Mouse(kGUIMouseUp, 325, 215)});
    EXPECT_EQ(Windows("Lines"), "(10,10,300,200)\n(30,20,300,200)\n(30,20,300,200)") << "pressed at its far corner";
    Windows("Sized");
    Frame({});
    EXPECT_EQ(Windows("Lines"), "label (0,0,120,0), the window's skin True");
    Windows("Restored");
    Frame({});
    EXPECT_EQ(Windows("Lines"), "inside True, after True");
}
} // namespace

int main(int argc, char** argv)
{
    // The script runtime has to run around all the tests, so the program has its own main instead
    // of the test library's. The natives are handed over here, because the scripts look up their
    // extern methods by the names registered through them.
    return RunEngineHostTests(argc, argv, NEXIL_TEST_DATA_FOLDER, &InstallNatives);
}
