/*
 * Feeds queued input events and the frame's repaint to the GUI scripts and windows. Both go
 * through DoGUIEvent, which runs a Layout pass to learn the depth of each script using layout,
 * sorts by it, then sends input from the lowest depth up and draws in the reverse order. Keyboard
 * focus, named controls and the window list live in m_KeyboardState between events and are lent to
 * the shared GUI state during one, so each way out of DoGUIEvent has to save them back.
 * InitGUIManager must run before GetGUIManager is used.
 */
#include "Runtime/IMGUI/GUIManager.h"

#include "Runtime/IMGUI/GUIWindows.h"

#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/PlatformIOS/ScreenManager.h"
#include "Runtime/PlatformIOS/UserAuthorizationManager.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/foundation/logging/Logging.h"

#include <algorithm>

namespace
{
GUIManager* g_Manager = nullptr;
constexpr float kLockedCursorPosition = -10000.0f;
constexpr uint32_t kShiftModifier = 1u;

bool ScriptUsesLayout(Behaviour& behaviour)
{
    // The cast is unchecked, here and in the next two functions: with this adapter, only
    // MonoBehaviours may be in the script list.
    return static_cast<MonoBehaviour&>(behaviour).GetUseGUILayout() != 0;
}

bool ScriptDoGUI(Behaviour& behaviour, int layoutType, int skinMode)
{
    return static_cast<MonoBehaviour&>(behaviour).DoGUI(layoutType, skinMode);
}

GUIControlIDList* ScriptIDList(Behaviour& behaviour)
{
    return static_cast<GUIControlIDList*>(static_cast<MonoBehaviour&>(behaviour).GetObjectGUIState());
}

GUIBehaviourAdapter ScriptAdapter()
{
    GUIBehaviourAdapter adapter;
    adapter.usesLayout = &ScriptUsesLayout;
    adapter.doGUI = &ScriptDoGUI;
    adapter.getIDList = &ScriptIDList;
    return adapter;
}

bool DispatchBehaviour(void* object, int layoutType, int skinMode)
{
    GUIManager& manager = GetGUIManager();
    // The pointer must have been stored as a Behaviour*, as CollectTargets does, because the cast
    // from void* adjusts nothing.
    return manager.GetBehaviourAdapter().doGUI(*static_cast<Behaviour*>(object), layoutType, skinMode);
}

GUIControlIDList* BehaviourIDList(void* object)
{
    GUIManager& manager = GetGUIManager();
    return manager.GetBehaviourAdapter().getIDList(*static_cast<Behaviour*>(object));
}

void BeginWindows(GUIState& state, bool includeModal)
{
    BeginGUIWindowPass(state, true, includeModal);
}

void EndWindows(GUIState& state, bool includeModal)
{
    EndGUIWindowPass(state, includeModal);
}

// The windows' functions inside a clip pass of their own.
void RunWindowsInClipPass(GUIState& state, bool includeModal)
{
    // Starts from an identity matrix and a lone root entry, so windows don't inherit the clips or
    // matrix of the script before them.
    state.clip.BeginOnGUI(state.Event());
    EndWindows(state, includeModal);
    state.clip.EndOnGUI(state.Event());
}

int TabDirection(const InputEvent& event)
{
    // Setting bit 0x10 lets two characters match, tab (0x09 | 0x10 = 0x19) and 0x19 itself. The
    // direction comes from the shift modifier, not from which of them arrived.
    if (event.type != kGUIKeyDown || (event.character | 0x10) != 0x19)
        return 0;
    return (event.modifiers & kShiftModifier) != 0 ? -1 : 1;
}
} // namespace

void GUIKeyboardState::LoadIntoGUIState(GUIState& state)
{
    state.keyboardControl = keyboardControl;
    state.namedControls = namedControls;
    state.windows = windows;
    state.showKeyboardControl = showKeyboardControl;
    // The window list has one holder at a time; here it passes to the GUI state until
    // SaveFromGUIState takes it back.
    windows = nullptr;
}

void GUIKeyboardState::SaveFromGUIState(GUIState& state)
{
    keyboardControl = state.keyboardControl;
    namedControls = state.namedControls;
    windows = state.windows;
    showKeyboardControl = state.showKeyboardControl;
    state.namedControls = nullptr;
    state.windows = nullptr;
}

void GUIKeyboardState::Destroy()
{
    // The windows are destroyed before the list that holds them. Nulling both pointers makes a
    // second call harmless.
    if (windows != nullptr)
        DestroyGUIWindowList(*windows);
    delete windows;
    windows = nullptr;
    delete namedControls;
    namedControls = nullptr;
}

GUIManager::GUIManager() : m_Adapter(ScriptAdapter()) {}

GUIManager::~GUIManager()
{
    m_KeyboardState.Destroy();
    m_Sorted.clear();
    // The nodes are unlinked, not deleted, so none is left pointing into a list that is gone.
    m_GUIScripts.UnlinkAll();
}

void GUIManager::AddGUIScript(BehaviourListNode& node)
{
    // Adding a script twice therefore moves it to the end instead of listing it twice.
    node.RemoveFromList();
    m_GUIScripts.PushBack(node);
}

void GUIManager::ProcessInputEvents()
{
    InputEventQueue& queue = GetInputEventQueue();
    // The newest event is kept for the repaint, which takes its mouse position and modifiers from
    // it; with an empty queue the earlier one stays.
    if (queue.GetCount() != 0)
        m_LastEvent = queue.Get(queue.GetCount() - 1);
    // Fixed before the loop, while the loop reads the count anew: events queued by handlers are
    // still handled this frame, but only kGUIExtraEventsPerFrame of them, so handlers that keep
    // queueing can't hang it.
    const int limit = queue.GetCount() + int(kGUIExtraEventsPerFrame);
    for (int i = 0; i < queue.GetCount(); ++i)
    {
        if (i >= limit)
        {
            static bool s_Logged = false;
            if (!s_Logged)
                ErrorString("GUI events keep being queued while they are handled; the rest waits for the next frame.");
            s_Logged = true;
            break;
        }
        // A copy, so the event stays valid when its handling adds to the queue.
        const InputEvent event = queue.Get(i);
        // Scripts never get moves from the queue, though a move that came last still sets the
        // repaint's mouse position.
        if (event.type == kGUIMouseMove)
            continue;
        if (event.type == kGUIMouseDown || event.type == kGUIMouseUp || event.type == kGUIKeyDown)
        {
            TimeManager* time = GetTimeManagerPtr();
            m_LastInputEventTime = time != nullptr ? float(time->GetRealtimeSinceStartup()) : 0.0f;
        }
        DoGUIEvent(event, true);
    }
}

void GUIManager::DispatchRepaint()
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetTextFieldInput(false);
    InputEvent repaint = m_LastEvent;
    repaint.type = kGUIRepaint;
    DoGUIEvent(repaint, false);
}

bool GUIManager::CollectTargets(std::vector<GUIObjectEntry>& entries, Behaviour* dialog, int eventType)
{
    if (dialog != nullptr)
    {
        // A pending authorization dialog is the only target; no script sees the event until it is
        // gone.
        entries.push_back(GUIObjectEntry{dialog, &DispatchBehaviour, &BehaviourIDList});
        return false;
    }
    GUIState& state = GetGUIState();
    bool used = false;
    // The ring is moved aside and each node is linked back as it is visited:
    // behaviours removed meanwhile are not visited, those added wait.
    BehaviourList pending;
    pending.SpliceBack(m_GUIScripts);
    entries.reserve(size_t(pending.Count()));
    while (BehaviourListNode* node = pending.First())
    {
        // Linked back before its script runs, so a script that removes itself leaves the main list
        // for good. Taking the node out of the pending list is also what moves the loop on.
        m_GUIScripts.PushBack(*node);
        Behaviour& behaviour = *node->GetOwner();
        if (m_Adapter.usesLayout(behaviour))
        {
            entries.push_back(GUIObjectEntry{&behaviour, &DispatchBehaviour, &BehaviourIDList});
        }
        else if (!used)
        {
            // Scripts without layout run right here in list order, ahead of all sorted ones. The
            // type is set again each time because the script before may have changed it. Once one
            // has used the event the others of this kind are skipped, while those with layout are
            // still collected.
            state.Event().type = eventType;
            used = m_Adapter.doGUI(behaviour, 0, 0);
        }
    }
    return used;
}

void GUIManager::DoGUIEvent(const InputEvent& sourceEvent, bool inputEvent)
{
    GUIState& state = GetGUIState();
    state.SetEvent(sourceEvent);
    InputEvent& event = state.Event();
    m_KeyboardState.LoadIntoGUIState(state);

    Component* dialogComponent = GetUserAuthorizationManager().GetAuthorizationDialog();
    Behaviour* dialog = static_cast<Behaviour*>(dialogComponent);
    if (m_GUIScripts.IsEmpty() && dialog == nullptr)
    {
        // Even with nothing to run, the window list has to go back to the keyboard state.
        m_KeyboardState.SaveFromGUIState(state);
        m_MouseUsed = false;
        return;
    }
    // Puts a locked cursor far from ordinary controls. The root clip starts at the same -10000, so
    // the mouse still counts as inside it.
    if (ScreenManager* screen = GetScreenManagerPtr(); screen != nullptr && screen->GetLockCursor())
        event.mousePosition = Vector2f(kLockedCursorPosition, kLockedCursorPosition);

    // Both are read now because the Layout pass and the controls overwrite event.type.
    const int eventType = event.type;
    const int tabDirection = TabDirection(event);

    std::vector<GUIObjectEntry> entries;
    bool used = CollectTargets(entries, dialog, eventType);
    // Read once before the Layout pass, so a modal window opened during it does not change the
    // order halfway through this event.
    const bool hasModal = state.windows != nullptr && state.windows->hasModalWindow;

    m_Sorted.clear();
    if (!entries.empty())
    {
        event.type = kGUILayout;
        BeginWindows(state, !hasModal);
        for (const GUIObjectEntry& entry : entries)
        {
            entry.dispatch(entry.object, 1, 0);
            // The depth is taken right after the script's own call, before the next script can set
            // another.
            m_Sorted.push_back(SortedGUIObject{state.depth, entry});
        }
        RunWindowsInClipPass(state, !hasModal);
        // A list sort is stable, so scripts of equal depth keep the order they were collected in.
        m_Sorted.sort([](const SortedGUIObject& a, const SortedGUIObject& b) { return a.depth < b.depth; });
        event.type = eventType;
    }

    if (inputEvent)
    {
        state.mouseUsed = m_MouseUsed ? 1 : 0;
        if (!m_Sorted.empty() && !used)
        {
            const size_t n = m_Sorted.size();
            size_t position = 1;
            bool wrapped = false;
            for (const SortedGUIObject& object : m_Sorted)
            {
                // The windows are placed around exactly one script: the first if a modal window is
                // open, otherwise the first with a depth above 0, or the last if there is none.
                // With depths -1, 0 and 5, the first two get the event before the windows, which
                // run with the third.
                const bool wrap = !wrapped && (hasModal ? position == 1 : (object.depth > 0 || position == n));
                if (wrap)
                    BeginWindows(state, !hasModal);
                const bool objectUsed = object.entry.dispatch(object.entry.object, 1, 0);
                if (wrap)
                {
                    EndWindows(state, !hasModal);
                    wrapped = true;
                }
                ++position;
                // Tested after EndWindows, so breaking out never leaves a window pass open.
                if (objectUsed)
                {
                    used = true;
                    break;
                }
            }
        }
        // The return values cover only the scripts; an event taken by a window shows in its type.
        used = used || event.type == kGUIUsed;
        // A click that nothing took drops the keyboard focus.
        if (eventType == kGUIMouseDown && !used)
            state.keyboardControl = 0;
        if (eventType == kGUIMouseDown || eventType == kGUIMouseUp)
            state.mouseUsed = (state.mouseUsed != 0 || used) ? 1 : 0;
    }
    else
    {
        state.mouseUsed = 0;
        m_MouseUsed = false;
        BeginWindows(state, !hasModal);
        const size_t n = m_Sorted.size();
        size_t position = 1;
        bool windowsDrawn = false;
        // From the highest depth down, so the script that gets input first is drawn last, on top.
        for (auto it = m_Sorted.rbegin(); it != m_Sorted.rend(); ++it, ++position)
        {
            it->entry.dispatch(it->entry.object, 1, 0);
            auto next = std::next(it);
            // Mirrors the input order: the windows come after the last script with a depth above
            // 0. Depths -1, 0 and 5 draw as 5, windows, 0, -1. If no later script is at or below 0
            // they come after the last one.
            if (!windowsDrawn && (position == n || (next != m_Sorted.rend() && next->depth <= 0)))
            {
                RunWindowsInClipPass(state, !hasModal);
                windowsDrawn = true;
            }
        }
        // Drawn after all scripts and windows so that it covers them, in a clip pass of its own.
        if (hasModal)
        {
            state.clip.BeginOnGUI(event);
            RepaintGUIModalWindow(state);
            state.clip.EndOnGUI(event);
        }
    }

    // Only after dispatch, so a control that wants the tab itself can take it first.
    if (tabDirection != 0 && !used && !m_Sorted.empty())
    {
        std::vector<GUIControlIDList*> lists;
        // A focused window keeps the tab among its own controls; otherwise it walks the scripts'
        // lists from the lowest depth up.
        GUIControlIDList* windowList = state.windows != nullptr ? GetFocusedGUIWindowIDList(*state.windows)
                                 : nullptr;
        if (windowList != nullptr)
        {
            lists.push_back(windowList);
        }
        else
        {
            for (const SortedGUIObject& object : m_Sorted)
                lists.push_back(object.entry.getIDList(object.entry.object));
        }
        CycleKeyboardFocus(state, lists, tabDirection > 0);
    }

    // Has to follow the focus change above, which writes state.keyboardControl. The window list is
    // then reached through m_KeyboardState, as the state's pointer is null by now.
    m_KeyboardState.SaveFromGUIState(state);
    if (m_KeyboardState.windows != nullptr)
        ReleaseGUIWindowScriptReferences(*m_KeyboardState.windows);
    m_MouseUsed = state.mouseUsed != 0;
}

int GetNextKeyboardControlID(const std::vector<GUIControlIDList*>& lists, bool forward)
{
    const int count = int(lists.size());
    if (count == 0)
        return 0;
    int focused = -1;
    for (int i = 0; i < count; ++i)
    {
        if (lists[size_t(i)] != nullptr && lists[size_t(i)]->hasKeyboardFocus)
        {
            focused = i;
            break;
        }
    }
    if (forward)
    {
        // In these lists -1 means there is no such control, whereas a result of 0 means no focus.
        if (focused >= 0 && lists[size_t(focused)]->nextKeyboardControl != -1)
            return lists[size_t(focused)]->nextKeyboardControl;
        // Begins after the focused list and wraps round to it last: with three lists and focus in
        // 1 the order is 2, 0, 1, so a lone list starts again at its first control.
        const int start = focused >= 0 ? focused + 1 : 0;
        for (int step = 0; step < count; ++step)
        {
            const GUIControlIDList* list = lists[size_t((start + step) % count)];
            if (list != nullptr && list->firstKeyboardControl != -1)
                return list->firstKeyboardControl;
        }
        return 0;
    }
    if (focused >= 0 && lists[size_t(focused)]->previousKeyboardControl != -1)
        return lists[size_t(focused)]->previousKeyboardControl;
    // From the list before the start backwards, wrapping; without a focused
    // list every list, from the last.
    const int start = focused >= 0 ? focused : 0;
    for (int step = 1; step <= count; ++step)
    {
        // The added count undoes the negative remainder: from 0 of 3, step 1 gives -1 % 3 = -1,
        // then 2. Without focus the order is 2, 1, 0.
        const int index = ((start - step) % count + count) % count;
        // Going backwards, the focused list is not tried again; if no other list has a control,
        // the result is 0.
        if (focused >= 0 && index == start)
            break;
        const GUIControlIDList* list = lists[size_t(index)];
        if (list != nullptr && list->lastKeyboardControl != -1)
            return list->lastKeyboardControl;
    }
    return 0;
}

void CycleKeyboardFocus(GUIState& state, const std::vector<GUIControlIDList*>& lists, bool forward)
{
    state.keyboardControl = GetNextKeyboardControlID(lists, forward);
}

void InitGUIManager()
{
    // A repeated call keeps the existing manager, with its scripts and keyboard state.
    if (g_Manager == nullptr)
        g_Manager = new GUIManager;
    InitGUIState();
}

void CleanupGUIManager()
{
    CleanupGUIState();
    delete g_Manager;
    g_Manager = nullptr;
}

GUIManager* GetGUIManagerPtr()
{
    return g_Manager;
}

GUIManager& GetGUIManager()
{
    // Needs a live manager; callers that may run before InitGUIManager or after CleanupGUIManager
    // can test GetGUIManagerPtr for null.
    return *g_Manager;
}

