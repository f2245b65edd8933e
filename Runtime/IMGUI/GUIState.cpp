/*
 * Keeps the single GUI state and hands out control IDs that stay the same from one pass to the
 * next. BeginOnGUI installs an object's ID list and rewinds it, GetControlID then reads through it
 * in call order, and EndOnGUI detaches it and drops the pass's leftover name and tooltips. During
 * a KeyDown pass the same ID requests also record the neighbours of the focused control. Names set
 * before a control are bound to the next suitable ID, which lets scripts move the focus by name.
 */
#include "Runtime/IMGUI/GUIState.h"

#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"

namespace
{
GUIState* g_State = nullptr;

// Event.Internal_MakeMasterEventCurrent: the managed master event becomes current.
void MakeMasterEventCurrent()
{
    MonoManager* manager = GetMonoManagerPtr();
    ScriptingMethodHandle* method =
        manager != nullptr ? manager->GetCommonClasses().event_Internal_MakeMasterEventCurrent : nullptr;
    if (method == nullptr)
        return;
    ScriptingInvocation invocation(method);
    MonoException* exception = nullptr;
    invocation.Invoke(&exception);
}
} // namespace

// Never deleted, so the pointer each GUIState keeps to it stays valid even while static objects
// are destroyed.
GUIEternalState& GetGUIEternalState()
{
    static GUIEternalState* s_Eternal = new GUIEternalState;
    return *s_Eternal;
}

void GUIControlIDList::BeginPass()
{
    scanState = 1;
    firstKeyboardControl = lastKeyboardControl = previousKeyboardControl = nextKeyboardControl = -1;
    hasKeyboardFocus = false;
    position = 0;
}

int GUIControlIDList::GetNext(GUIState& state, int hint, int focusType, const Rectf* rect)
{
    const InputEvent& event = state.Event();
    if (event.type == kGUIUsed)
        return -1;
    const bool keyboard = IsKeyboardFocusable(focusType);
    Record* record = nullptr;
    // With hints 5, 7, 5 and position 0, a request for 7 takes the second record and moves the
    // position to 2; a following 5 takes the third. A hint not found moves the position to the
    // end, so the pass's later requests get new records too.
    for (size_t i = size_t(position); i < ids.size(); ++i)
    {
        if (ids[i].hint != hint)
            continue;
        position = int(i) + 1;
        if (ids[i].id != 0)
            record = &ids[i];
        break;
    }
    if (record == nullptr)
    {
        Record added;
        added.hint = hint;
        added.id = state.eternal->nextPermanentControlID++;
        added.keyboardFocusable = keyboard;
        ids.push_back(added);
        position = int(ids.size());
        record = &ids.back();
    }
    const int id = record->id;
    if (rect != nullptr && event.type != kGUILayout && keyboard)
        record->rect = *rect;

    // Example with keyboardControl 12 and focusable IDs 11, 12, 13, 14: 11 becomes first and
    // previous, 12 moves the scan to 2, 13 becomes next and ends the search, and last finishes as
    // 14. If the focused ID is not met, previous ends up equal to last and next stays -1.
    if (event.type == kGUIKeyDown && state.enabled != 0 && keyboard)
    {
        if (scanState == 2)
        {
            nextKeyboardControl = id;
            scanState = 3;
        }
        else if (scanState == 1)
        {
            if (firstKeyboardControl == -1)
                firstKeyboardControl = id;
            if (id == state.keyboardControl)
            {
                scanState = 2;
                hasKeyboardFocus = true;
            }
            else
            {
                previousKeyboardControl = id;
            }
        }
        lastKeyboardControl = id;
    }
    return id;
}

// The pointer goes into the map and stays valid while that entry exists; adding other names does
// not move it.
const NamedControlList::Control* NamedControlList::Find(const std::string& name) const
{
    const auto found = controls.find(name);
    return found != controls.end() ? &found->second : nullptr;
}

std::string NamedControlList::GetNameForControlID(int controlID) const
{
    for (const auto& [name, control] : controls)
    {
        if (control.controlID == controlID)
            return name;
    }
    return std::string();
}

// currentEvent starts out pointing into this very object, one reason why the state cannot be
// copied.
GUIState::GUIState() : eternal(&GetGUIEternalState()), currentEvent(&m_OwnEvent) {}

GUIState::~GUIState()
{
    delete nextControlName;
    delete mouseTooltip;
    delete keyboardTooltip;
    delete namedControls;
    // The window code's record hangs on a void*, which deleting the GUIWindowState would not free,
    // so it goes first.
    if (windows != nullptr)
        DestroyGUIWindowList(*windows);
    delete windows;
}

void GUIState::SetEvent(const InputEvent& event)
{
    // Runs before the copy because currentEvent is read afterwards: if the call exchanges the
    // pointer, the event still lands in the current one.
    MakeMasterEventCurrent();
    *currentEvent = event;
}

void GUIState::BeginOnGUI(GUIControlIDList& idList)
{
    objectIDList = &idList;
    color = backgroundColor = contentColor = ColorRGBAf(1, 1, 1, 1);
    enabled = 1;
    changed = 0;
    depth = 1;
    idList.BeginPass();
    ++onGUIDepth;
}

void GUIState::EndOnGUI()
{
    delete nextControlName;
    nextControlName = nullptr;
    delete mouseTooltip;
    mouseTooltip = nullptr;
    delete keyboardTooltip;
    keyboardTooltip = nullptr;
    objectIDList = nullptr;
    --onGUIDepth;
}

int GUIState::GetControlID(int hint, int focusType)
{
    return GetControlIDImpl(hint, focusType, nullptr);
}

int GUIState::GetControlID(int hint, int focusType, const Rectf& rect)
{
    return GetControlIDImpl(hint, focusType, &rect);
}

int GUIState::GetControlIDImpl(int hint, int focusType, const Rectf* rect)
{
    // Outside a pass nothing remembers the ID, so each call uses up a new permanent one.
    if (objectIDList == nullptr)
        return eternal->nextPermanentControlID++;
    const int id = objectIDList->GetNext(*this, hint, focusType, rect);
    // A control of focus type 2 leaves the name pending for the next one. Otherwise the name is
    // used once, then freed so that it cannot attach to a second control.
    if (focusType != 2 && nextControlName != nullptr)
    {
        if (namedControls == nullptr)
            namedControls = new NamedControlList;
        namedControls->Add(*nextControlName, id, windows != nullptr ? windows->currentWindowID : -1);
        delete nextControlName;
        nextControlName = nullptr;
    }
    return id;
}

void GUIState::SetNameOfNextControl(const std::string& name)
{
    delete nextControlName;
    nextControlName = new std::string(name);
}

std::string GUIState::GetNameOfFocusedControl() const
{
    return namedControls != nullptr ? namedControls->GetNameForControlID(keyboardControl) : std::string();
}

void GUIState::FocusKeyboardControl(const std::string& name)
{
    const NamedControlList::Control* control = namedControls != nullptr ? namedControls->Find(name) : nullptr;
    keyboardControl = control != nullptr ? control->controlID : 0;
    FocusWindow(control != nullptr ? control->windowID : -1);
}

void GUIState::FocusWindow(int windowID)
{
    // While modal window 3 is open, only FocusWindow(3) has an effect; even -1, which clears the
    // focus, is ignored.
    if (windows != nullptr && (!windows->hasModalWindow || windows->modalWindowID == windowID))
        windows->focusedWindowID = windowID;
}

void GUIState::SetMouseTooltip(const UTF16String& text)
{
    delete mouseTooltip;
    mouseTooltip = new UTF16String(text);
}

void GUIState::SetKeyboardTooltip(const UTF16String& text)
{
    delete keyboardTooltip;
    keyboardTooltip = new UTF16String(text);
}

void InitGUIState()
{
    if (g_State == nullptr)
        g_State = new GUIState;
}

void CleanupGUIState()
{
    delete g_State;
    g_State = nullptr;
}

GUIState* GetGUIStatePtr()
{
    return g_State;
}

// Call only between InitGUIState and CleanupGUIState; the pointer is not checked.
GUIState& GetGUIState()
{
    return *g_State;
}
