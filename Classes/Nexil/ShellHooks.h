#pragma once

// Connects the seams the engine and its natives define to the shell: the
// on-screen keyboard, the frame-rate target (which re-paces the display
// link), and the natives' screenshots, URLs, displays and device texts. They
// stay connected for the life of the process. Main thread, at start-up,
// before any script runs.
void InstallShellHooks();

// Makes the shell's display-list updates reach the managed display list
// (Display.RecreateDisplayList); at start-up, before the first update. Undone
// by SetScriptDisplayServices(nullptr).
void InstallManagedDisplayList();
