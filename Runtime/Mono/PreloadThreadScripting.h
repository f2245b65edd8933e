#pragma once

// Lets the preload thread make script objects while it loads a level: it is
// attached to the managed domain current when preloading starts, for its
// life. Main thread, at start-up.
void InstallPreloadThreadScripting();
