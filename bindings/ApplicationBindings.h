#pragma once

// How NexilEngine.Application's CommitSuicide ends the process: mode 0
// crashes at once, mode 2 aborts. Tests put a recorder in its place (it is
// called with the mode and must not return into the engine for real use);
// null restores the default. Set while no script can reach the native.
using CommitSuicideTerminator = void (*)(int mode);
void SetCommitSuicideTerminator(CommitSuicideTerminator terminator);
