// Natives of NexilEngine.iPhone: the device's backup flag of files.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"

#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/PlatformIOS/ApplicationPaths.h"

#include <mono/metadata/object.h>

namespace
{
// Only files inside the application's own folders can be marked; others are refused with an error.
void iPhone_SetNoBackupFlag(MonoString* path)
{
    SetExcludeFromBackup(ScriptingStringToStdString(path));
}

NEXIL_REGISTER_INTERNAL_CALL(iPhone, SetNoBackupFlag)
} // namespace

void RegisteriPhoneBindings()
{
    Register_iPhone_SetNoBackupFlag();
}
