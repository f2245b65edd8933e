#pragma once

#include "Runtime/IMGUI/GUIClipState.h"
#include "Runtime/Utilities/UTF16String.h"
#include "Runtime/foundation/math/ColorRGBAf.h"
#include "Runtime/foundation/math/Rectf.h"
#include "Runtime/objects/InputEvent.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct GUIState;

// The event types of the immediate-mode GUI.
enum GUIEventType : int32_t
{
    kGUIMouseDown = 0,
    kGUIMouseUp = 1,
    kGUIMouseMove = 2,
    kGUIMouseDrag = 3,
    kGUIKeyDown = 4,
    kGUIKeyUp = 5,
    kGUIScrollWheel = 6,
    kGUIRepaint = 7,
    kGUILayout = 8,
    kGUIDragUpdated = 9,
    kGUIDragPerform = 10,
    kGUIIgnore = 11,
    kGUIUsed = 12,
};

// What lasts for the whole run: the next permanent control ID, the hot
// control (the one holding the mouse) and whether controls may show hover.
struct GUIEternalState
{
    int nextPermanentControlID = 1;
    int hotControl = 0;
    bool allowHover = true;
};
// Made on first use and kept for the process.
GUIEternalState& GetGUIEternalState();

// The control IDs of one owner's GUI (a script behaviour or a window) and the
// keyboard-focus tracking of its last KeyDown pass. The same sequence of
// requests gets the same IDs pass after pass: a request takes the first
// record with its hint at or after the read position, and a hint not found
// there gets a new permanent ID in a record appended at the end.
struct GUIControlIDList
{
    struct Record
    {
        int hint = 0;
        int id = 0;
        bool keyboardFocusable = false;
        Rectf rect{-1, -1, -1, -1};
    };

    // The keyboard-focus tracker: 1 searching, 2 the keyboard control was
    // seen, 3 the control after it was seen.
    int scanState = 1;
    int firstKeyboardControl = -1;
    int lastKeyboardControl = -1;
    int previousKeyboardControl = -1;
    int nextKeyboardControl = -1;
    bool hasKeyboardFocus = false;
    std::vector<Record> ids;
    int position = 0;

    // A new pass: tracker phase 1, no keyboard controls, read position 0.
    void BeginPass();
    // The next ID (-1 in a Used event, nothing changed). With a rectangle,
    // keyboard-focusable controls keep it unless the event is Layout.
    int GetNext(GUIState& state, int hint, int focusType, const Rectf* rect);
};

// Focus types 0 and 2 are not keyboard-focusable; every other is.
inline bool IsKeyboardFocusable(int focusType)
{
    return focusType != 0 && focusType != 2;
}

// Control names: name -> (control ID, window ID or -1), in name order.
struct NamedControlList
{
    struct Control
    {
        int controlID = 0;
        int windowID = -1;
    };
    std::map<std::string, Control> controls;

    void Add(const std::string& name, int controlID, int windowID) { controls[name] = Control{controlID, windowID}; }
    const Control* Find(const std::string& name) const;
    // The first name (in name order) whose control ID matches; empty for none.
    std::string GetNameForControlID(int controlID) const;
};

// What the GUI core knows of the GUI windows: which window runs, which has
// focus, whether a modal one is open. The windows themselves belong to the
// window code (GUIWindows).
struct GUIWindowState
{
    int currentWindowID = -1;
    int focusedWindowID = -1;
    bool hasModalWindow = false;
    int modalWindowID = -1;
    // The window code's own record (a GUIWindowList); it frees it in DestroyGUIWindowList.
    void* windows = nullptr;
};

// The one record every immediate-mode GUI call works in: the current event,
// the colours and flags scripts set, the depth, control IDs, keyboard focus,
// named controls, tooltips, the mouse-used flag and the clip stack. Made by
// InitGUIState and freed by CleanupGUIState (the GUI manager's start-up and
// shut-down). Main thread only.
struct GUIState
{
    GUIState();
    ~GUIState();
    GUIState(const GUIState&) = delete;
    GUIState& operator=(const GUIState&) = delete;

    int keyboardControl = 0;
    NamedControlList* namedControls = nullptr;
    GUIWindowState* windows = nullptr;
    ColorRGBAf color{1, 1, 1, 1};
    ColorRGBAf backgroundColor{1, 1, 1, 1};
    ColorRGBAf contentColor{1, 1, 1, 1};
    int enabled = 1;
    int changed = 0;
    int depth = 0;
    int showKeyboardControl = 1;
    std::string* nextControlName = nullptr;
    UTF16String* mouseTooltip = nullptr;
    UTF16String* keyboardTooltip = nullptr;
    GUIControlIDList* objectIDList = nullptr;
    GUIClipState clip;
    int mouseUsed = 0;
    GUIEternalState* eternal = nullptr;
    InputEvent* currentEvent = nullptr;
    int onGUIDepth = 0;

    // The managed master event becomes current, then the event is copied into the current event.
    void SetEvent(const InputEvent& event);
    void SetCurrentEventPointer(InputEvent* event) { currentEvent = event; }
    InputEvent& Event() { return *currentEvent; }

    // Around one GUI function of an object with this ID list.
    void BeginOnGUI(GUIControlIDList& idList);
    void EndOnGUI();

    int GetControlID(int hint, int focusType);
    int GetControlID(int hint, int focusType, const Rectf& rect);

    void SetNameOfNextControl(const std::string& name);
    std::string GetNameOfFocusedControl() const;
    void FocusKeyboardControl(const std::string& name);
    // Focuses the window ID when there are windows and no modal window, or the modal one has that ID.
    void FocusWindow(int windowID);

    void SetMouseTooltip(const UTF16String& text);
    void SetKeyboardTooltip(const UTF16String& text);

private:
    int GetControlIDImpl(int hint, int focusType, const Rectf* rect);
    InputEvent m_OwnEvent;
};

void InitGUIState();
void CleanupGUIState();
// Null outside InitGUIState .. CleanupGUIState.
GUIState* GetGUIStatePtr();
GUIState& GetGUIState();
