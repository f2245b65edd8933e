#pragma once

#include <vector>

// Calls the managed static Display.RecreateDisplayList with the screens, as
// pointer-sized integers, in this order; nothing before the script manager
// loaded the engine's classes. The shell's display-list updates reach it
// through InstallManagedDisplayList. Main thread.
void RecreateManagedDisplayList(const std::vector<void*>& screens);
