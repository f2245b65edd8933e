#pragma once

// Releases the web requests whose managed objects were dropped on another
// thread (the collector's finalizer thread): the platform request runs its
// transfer on the main thread, so it must also end there. Main thread; the
// shell calls it every frame, and every WWW native on the main thread does too.
void ReleaseWWWRequestsDroppedOffMainThread();
