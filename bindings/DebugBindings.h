#pragma once

// What NexilEngine.UnhandledExceptionHandler's native does on the main
// thread: ends the process abnormally. Tests put a recorder in its place;
// null restores the default. Set while no managed thread can reach the native.
using UnhandledExceptionTerminator = void (*)();
void SetUnhandledExceptionTerminator(UnhandledExceptionTerminator terminator);
