#pragma once

// Connects the seams the engine and its natives define to the shell: the
// frame-rate target (which re-paces the display link), and the natives'
// screenshots, URLs, displays and device texts. They stay connected for the
// life of the process. Main thread, at start-up, before any script runs. The
// on-screen keyboard lives in the views above this folder: its caller
// connects it too (InstallKeyboardEntryPoints).
void InstallShellHooks();
