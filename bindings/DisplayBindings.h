#pragma once

// Makes the shell's display-list updates reach the managed display list
// (Display.RecreateDisplayList); at start-up, before the first update.
void InstallManagedDisplayList();
