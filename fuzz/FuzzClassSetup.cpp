#include "fuzz/FuzzClassSetup.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/Object.h"
#include "tests/support/StandInClasses.h"

#include <cstdarg>

namespace
{
// The corrupted-file messages are expected by the thousand: keep them off the console.
int SilentConsole(int, const char*, va_list)
{
    return 0;
}
} // namespace

void SetUpFuzzClasses()
{
    SetConsoleHook(&SilentConsole);
    InitializeObjectRegistry();
    RegisterStandInClassCallbacks();
    Object::RegisterAllClasses();
}
