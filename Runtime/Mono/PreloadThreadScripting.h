#pragma once

// Lets the preload thread make script objects while it loads a level: it is
// attached to the managed domain current when preloading starts, for its
// life. Fills those entries of the loading table the application builds.
struct LoadingHooks;
void AddPreloadThreadScripting(LoadingHooks& hooks);
