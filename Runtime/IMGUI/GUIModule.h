#pragma once

struct EngineLifecycleHooks;
struct MonoBehaviourHooks;

// Connects the GUI core to the rest of the engine:
// - script behaviours: the OnGUI list, the per-behaviour ID lists, the begin
//   and end of a behaviour's GUI pass (a normal end checks the clip stack's
//   balance; an end through an exception empties it) and the current event's
//   type; the managed master event made current for every event;
// - the engine's start-up and shutdown: the GUI manager's creation and cleanup.
// The first fills the script behaviours' table (the application builds it).
void AddGUIScriptHooks(MonoBehaviourHooks& hooks);
// Fills the lifecycle table's GUI manager entries.
void AddGUIManagerLifecycle(EngineLifecycleHooks& lifecycle);

// The GUI's steps of the player loop: the input dispatch, whether the GUI
// used the mouse in it and the repaint (each nothing without a GUI manager),
// the emptying of the input queue, and the scripts' mouse messages (nothing
// without a script manager; an exception of the sender is logged).
void ProcessGUIInputEvents();
bool GUIUsedMouse();
void RepaintGUI();
void ClearGUIInputEvents();
void SendMouseEventsToScripts(int guiUsedMouse, int mouseEventsAllowed);
