#pragma once

#include "bindings/ShellBindingHooks.h"

// Connects the frame-rate target (which re-paces the display link) to the
// shell, for the life of the process. Main thread, at start-up, before any
// script runs. The on-screen keyboard lives in the views above this folder:
// its caller connects it too (InstallKeyboardEntryPoints).
void InstallShellHooks();
// The natives' screenshots, URLs, displays and device texts, answered by the
// shell: the table the natives' link (ShellBindingLink) is made with.
ShellBindingHooks ShellBindingTable();
