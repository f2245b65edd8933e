#pragma once

// What a cached download needs of the platform while it blocks the main
// thread: on this platform web requests make progress only while the main
// loop turns their transfers, so a wait for a running download turns them
// itself. Null (the default): the wait only sleeps, which suits a platform
// whose requests progress on threads of their own. Set at start-up on the
// main thread.
using PlatformRequestPump = void (*)();
void SetPlatformRequestPump(PlatformRequestPump pump);
PlatformRequestPump GetPlatformRequestPump();
