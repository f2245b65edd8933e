/*
 * Runs GUI code in tests without scripts: probes are native behaviours whose passes go through the
 * same begin and end hooks as a script's, and an adapter of three free functions lets the GUI
 * manager reach them. SetUp adds the hooks, the manager, the adapter, the shaders and the textures
 * to the base fixture, and TearDown takes them down before the base. The journal, the input queue
 * and the GUI state outlive a single test, so SetUp empties them each time.
 */
#include "tests/Runtime/IMGUI/IMGUITestSupport.h"

#include "Runtime/IMGUI/GUIClipping.h"
#include "Runtime/IMGUI/GUIModule.h"
#include "Runtime/IMGUI/GUIStyleDrawing.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/ShaderLanguage/TexEnv.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/textures/BuiltinTextures.h"
#include "Runtime/graphics/textures/Cubemap.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/graphics/textures/Texture3D.h"

std::vector<std::string>& GUIProbeBehaviour::Journal()
{
    static std::vector<std::string> s_Journal;
    return s_Journal;
}

namespace
{
// The adapter's functions cast without a check, so only GUIProbeBehaviour objects may join the
// manager while this adapter is installed.
bool ProbeUsesLayout(Behaviour& behaviour)
{
    return static_cast<GUIProbeBehaviour&>(behaviour).usesLayout;
}

const char* TypeName(int type)
{
    switch (type)
    {
        case kGUIMouseDown: return "MouseDown";
        case kGUIMouseUp: return "MouseUp";
        case kGUIMouseDrag: return "MouseDrag";
        case kGUIKeyDown: return "KeyDown";
        case kGUIRepaint: return "Repaint";
        case kGUILayout: return "Layout";
        case kGUIUsed: return "Used";
        default: return "Other";
    }
}

// The script behaviour's pass, natively: the module's begin, the function, the module's end.
bool ProbeDoGUI(Behaviour& behaviour, int, int)
{
    auto& probe = static_cast<GUIProbeBehaviour&>(behaviour);
    GUIState& state = GetGUIState();
    // Noted before the function runs, so the line keeps the type that was delivered: a probe "a"
    // that uses up a mouse press still leaves "a MouseDown".
    GUIProbeBehaviour::Journal().push_back(probe.name + " " + TypeName(state.Event().type));
    const MonoBehaviourHooks& hooks = GetMonoBehaviourHooks();
    hooks.beginGUIPass(&probe.idList);
    if (probe.onGUI)
        probe.onGUI(state);
    hooks.endGUIPass(false);
    // Read after the pass has ended; true means that something in the pass turned the event into
    // Used.
    return hooks.getCurrentGUIEventType() == kGUIUsed;
}

GUIControlIDList* ProbeIDList(Behaviour& behaviour)
{
    return &static_cast<GUIProbeBehaviour&>(behaviour).idList;
}
} // namespace

void IMGUIFixture::RegisterExtraClasses()
{
    // The built-in textures include a cube map and volume textures.
    Cubemap::ClassRegistrationStub();
    Texture3D::ClassRegistrationStub();
    Object::RegisterClassCallbacks(GUIProbeBehaviour::kClassID, &GUIProbeBehaviour::RegisterClass, nullptr, nullptr,
                                   nullptr);
}

void IMGUIFixture::SetUp()
{
    GUIElementsFixture::SetUp();
    // A copy of the current table: the GUI's entries join those already there, and the link
    // installs the sum. ProbeDoGUI and BeginPass look the hooks up there.
    MonoBehaviourHooks behaviours = GetMonoBehaviourHooks();
    AddGUIScriptHooks(behaviours);
    guiLink.emplace(behaviours);
    InitGUIManager();
    GUIBehaviourAdapter adapter;
    adapter.usesLayout = &ProbeUsesLayout;
    adapter.doGUI = &ProbeDoGUI;
    adapter.getIDList = &ProbeIDList;
    GetGUIManager().SetBehaviourAdapter(adapter);
    GetInputEventQueue().Clear();
    GetGUIEternalState() = GUIEternalState();
    GUIProbeBehaviour::Journal().clear();
    InstallBuiltinShaders({{"Internal-GUITexture.shader", PlainShaderText("GUI/Texture")},
                           {"Internal-GUITextureClip.shader", PlainShaderText("GUI/Clip")},
                           {"Internal-GUITextureBlit.shader", PlainShaderText("GUI/Blit")}});
    ForgetBuiltinTextures();
    InitializeBuiltinTextures();
}

void IMGUIFixture::TearDown()
{
    // The manager goes while the behaviour hooks are still linked; the base fixture, which SetUp
    // started first, comes down last.
    CleanupGUIManager();
    guiLink.reset();
    GetInputEventQueue().Clear();
    ForgetGUIClipping();
    // The device's texture slots are emptied before the built-in textures are forgotten, so that
    // no slot still refers to a texture of this test.
    for (Prismal::TexEnv& env : GetGfxDevice().GetBuiltinParamValues().texEnvs)
        env.SetTexture(nullptr, nullptr, -1);
    ForgetBuiltinTextures();
    GUIElementsFixture::TearDown();
}

GUIProbeBehaviour* IMGUIFixture::NewProbe(const char* name, std::function<void(GUIState&)> onGUI, bool usesLayout)
{
    auto* probe = NewObject<GUIProbeBehaviour>();
    probe->name = name;
    probe->onGUI = std::move(onGUI);
    probe->usesLayout = usesLayout;
    // The probe joins the manager only when it is filled in. A null onGUI is allowed: its passes
    // then just add their journal line.
    GetGUIManager().AddGUIScript(probe->guiNode);
    return probe;
}

InputEvent IMGUIFixture::Event(int type, float x, float y, uint16_t character, uint32_t modifiers)
{
    InputEvent event;
    event.type = type;
    event.mousePosition = Vector2f(x, y);
    event.character = character;
    event.modifiers = modifiers;
    return event;
}

void IMGUIFixture::BeginPass(const InputEvent& event)
{
    GUIState& state = GetGUIState();
    // The event has to be current before the pass begins. Each call needs a matching EndPass, and
    // all passes of a test share passList.
    state.SetEvent(event);
    GetMonoBehaviourHooks().beginGUIPass(&passList);
}

void IMGUIFixture::EndPass()
{
    GetMonoBehaviourHooks().endGUIPass(false);
}

Texture2D* IMGUIFixture::NewBackground()
{
    Texture2D* texture = world.New<Texture2D>();
    EXPECT_TRUE(texture->InitTextureData(16, 16, RGBA32, 0, 1, 0));
    return texture;
}

std::string AsciiOf(const UTF16String& text)
{
    std::string out;
    // Goes by the length, not by a terminator, and keeps the low byte of each unit: 0x41 gives
    // "A", but so would 0x141. Only ASCII text comes back unchanged.
    for (int i = 0; i < text.length; ++i)
        out.push_back(char(text.text[i]));
    return out;
}

void SetQueuedEvents(const std::vector<InputEvent>& events)
{
    // Earlier events are dropped first. Push ignores events of type kNewEventType, so such entries
    // do not reach the queue.
    GetInputEventQueue().Clear();
    for (const InputEvent& event : events)
        GetInputEventQueue().Push(event);
}
