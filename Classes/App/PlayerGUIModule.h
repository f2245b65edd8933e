#pragma once

// The screen-space GUI elements, the text meshes, the immediate-mode GUI and
// the canvas UI in the player: the GUI classes registered with the player's
// classes (the canvas UI's class starts fill its player loop slots); at
// module install the fonts' refresh of text meshes and of the text
// generator's cache, the script behaviours' GUI passes and the player loop's
// GUI steps. Uninstall takes back the hooks that outlive the player loop's
// resets. The lifecycle's entries (the GUI manager's start-up and shutdown,
// the text mesh cache's flush) go into the table the player's modules build.

struct EngineLifecycleHooks;
struct TouchMouseEvent;

void RegisterGUIClasses();
void InstallGUIModule();
void UninstallGUIModule();
void AddGUILifecycle(EngineLifecycleHooks& lifecycle);
// The screenshot's repaint over the cameras' image: one GUI repaint when the GUI manager exists.
void RepaintGUIForScreenshot();
// The touch layer's simulated mouse events join the GUI's input event queue.
void QueueTouchMouseEvent(const TouchMouseEvent& event);
