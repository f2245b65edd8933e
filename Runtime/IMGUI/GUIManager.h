#pragma once

#include "Runtime/foundation/memory/PoolAllocator.h"
#include "Runtime/objects/Behaviour.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/IMGUI/InputEventQueue.h"
#include "Runtime/objects/InputEvent.h"

#include <list>
#include <vector>

struct GUIState;
struct GUIWindowState;
struct GUIControlIDList;
struct NamedControlList;

// The keyboard focus state kept between events; it lives in the GUI state
// during an event.
struct GUIKeyboardState
{
    int keyboardControl = 0;
    int showKeyboardControl = 1;
    GUIWindowState* windows = nullptr;
    NamedControlList* namedControls = nullptr;

    void LoadIntoGUIState(GUIState& state);
    void SaveFromGUIState(GUIState& state);
    void Destroy();
};

// One object of a dispatch: its GUI function (layout type, skin mode; true
// when it used the event) and its control-ID list.
struct GUIObjectEntry
{
    void* object = nullptr;
    bool (*dispatch)(void* object, int layoutType, int skinMode) = nullptr;
    GUIControlIDList* (*getIDList)(void* object) = nullptr;
};

struct SortedGUIObject
{
    int depth = 0;
    GUIObjectEntry entry;
};

// How the manager reaches the behaviours on its OnGUI list: whether one uses
// GUI layout, its GUI pass and its ID list. The default adapter is the script
// behaviours'.
struct GUIBehaviourAdapter
{
    bool (*usesLayout)(Behaviour& behaviour) = nullptr;
    bool (*doGUI)(Behaviour& behaviour, int layoutType, int skinMode) = nullptr;
    GUIControlIDList* (*getIDList)(Behaviour& behaviour) = nullptr;
};

// The events of one frame beyond which the manager stops (the queue's size at
// the start plus this): a script that queues an event per event would
// otherwise never let the frame end.
constexpr size_t kGUIExtraEventsPerFrame = 1000;

// Runs the immediate-mode GUI of every behaviour with OnGUI: each queued
// input event once per frame, one repaint per rendered frame. For every event
// a Layout pass first, then the objects by GUI depth with the windows among
// them, stopping at the first that uses the event; Tab moves the keyboard
// focus. Main thread only.
class GUIManager
{
public:
    GUIManager();
    ~GUIManager();

    // Links the behaviour's node at the end of the OnGUI list (unlinking it first).
    void AddGUIScript(BehaviourListNode& node);
    const BehaviourList& GetGUIScripts() const { return m_GUIScripts; }

    void ProcessInputEvents();
    void DispatchRepaint();
    // mode: true for an input event, false for a repaint.
    void DoGUIEvent(const InputEvent& event, bool inputEvent);

    bool GetMouseUsed() const { return m_MouseUsed; }
    void SetMouseUsed(bool used) { m_MouseUsed = used; }
    void SetDidGUIWindowsEatLastEvent(bool eaten) { m_DidGUIWindowsEatLastEvent = eaten; }
    bool GetDidGUIWindowsEatLastEvent() const { return m_DidGUIWindowsEatLastEvent; }
    float GetLastInputEventTime() const { return m_LastInputEventTime; }
    const InputEvent& GetLastEvent() const { return m_LastEvent; }
    GUIKeyboardState& GetKeyboardState() { return m_KeyboardState; }

    void SetBehaviourAdapter(const GUIBehaviourAdapter& adapter) { m_Adapter = adapter; }
    const GUIBehaviourAdapter& GetBehaviourAdapter() const { return m_Adapter; }

private:
    // The objects of the Layout pass; false when a behaviour without layout used the event first.
    bool CollectTargets(std::vector<GUIObjectEntry>& entries, Behaviour* dialog, int eventType);

    BehaviourList m_GUIScripts;
    bool m_MouseUsed = false;
    bool m_DidGUIWindowsEatLastEvent = false;
    std::list<SortedGUIObject, pool_allocator<SortedGUIObject>> m_Sorted;
    float m_LastInputEventTime = 0.0f;
    InputEvent m_LastEvent;
    GUIKeyboardState m_KeyboardState;
    GUIBehaviourAdapter m_Adapter;
};

// The next keyboard control after (forward) or before the focused one over the
// objects' ID lists in order, wrapping; 0 when none has a keyboard control.
int GetNextKeyboardControlID(const std::vector<GUIControlIDList*>& lists, bool forward);
void CycleKeyboardFocus(GUIState& state, const std::vector<GUIControlIDList*>& lists, bool forward);

// Creates the manager and then the GUI state; the cleanup frees both.
void InitGUIManager();
void CleanupGUIManager();
GUIManager* GetGUIManagerPtr();
GUIManager& GetGUIManager();
