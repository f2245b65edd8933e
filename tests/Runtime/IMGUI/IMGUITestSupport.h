#pragma once

#include "Runtime/GUIStyle/GUIStyleRecord.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/PlatformIOS/ScreenManager.h"
#include "tests/Runtime/GUIElements/GUIElementsTestSupport.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The text's code units as ASCII characters.
std::string AsciiOf(const UTF16String& text);

class Texture2D;

// A screen of a chosen size, installed as the engine's screen manager while
// it lives (the previous one comes back after it).
class IMGUITestScreen final : public ScreenManager
{
public:
    IMGUITestScreen(int width, int height) : m_Width(width), m_Height(height), m_Previous(GetScreenManagerPtr())
    {
        SetScreenManager(this);
    }
    ~IMGUITestScreen() override { SetScreenManager(m_Previous); }
    int GetWidth() const override { return m_Width; }
    int GetHeight() const override { return m_Height; }
    bool GetLockCursor() const override { return locked; }
    bool locked = false;

private:
    int m_Width;
    int m_Height;
    ScreenManager* m_Previous;
};

// A native behaviour with a GUI function of the test's choosing, run the way a
// script behaviour's pass runs (through the GUI module's begin and end of a
// pass); it notes every call in a journal shared by all probes.
class GUIProbeBehaviour final : public Behaviour
{
    NEXIL_DECLARE_OBJECT_CLASS(GUIProbeBehaviour, Behaviour, 226, false)

public:
    GUIProbeBehaviour(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

    std::string name;
    bool usesLayout = true;
    // Runs inside the pass; answers nothing: a control marks the event Used.
    std::function<void(GUIState&)> onGUI;
    GUIControlIDList idList;
    BehaviourListNode guiNode{this};

    static std::vector<std::string>& Journal();
};

// The GUI elements' world (recording device, shaders, materials) with the GUI
// manager and state, the GUI module's behaviour hooks, a 200 x 100 screen and
// the probes' adapter; the windows' and measuring hooks empty.
class IMGUIFixture : public GUIElementsFixture
{
protected:
    void SetUp() override;
    void TearDown() override;
    void RegisterExtraClasses() override;

    GUIProbeBehaviour* NewProbe(const char* name, std::function<void(GUIState&)> onGUI = nullptr,
                                bool usesLayout = true);
    // A mouse or key event.
    static InputEvent Event(int type, float x = 0, float y = 0, uint16_t character = 0, uint32_t modifiers = 0);
    // Starts a pass of an object outside the manager: the event current, one clip root.
    void BeginPass(const InputEvent& event);
    void EndPass();
    // A 16 x 16 texture for style backgrounds.
    Texture2D* NewBackground();

    IMGUITestScreen screen{200, 100};
    GUIControlIDList passList;
    // Script behaviours reach the GUI through their table, as in the player.
    std::optional<MonoBehaviourLink> guiLink;
    std::vector<std::string> Journal()
    {
        std::vector<std::string> out;
        out.swap(GUIProbeBehaviour::Journal());
        return out;
    }
};

// The input queue holding exactly these events.
void SetQueuedEvents(const std::vector<InputEvent>& events);
