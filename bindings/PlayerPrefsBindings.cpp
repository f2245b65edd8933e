// Natives of NexilEngine.PlayerPrefs: typed values in the user defaults.
// Keys with "@" and "_" in the same places name the same preference (the
// preferences layer converts them); a value is read back only as the kind it
// was stored as, else the caller's default.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"

#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/PlatformIOS/PlayerPrefs.h"

#include <mono/metadata/object.h>

namespace
{
// The result is a constant 1: nothing the preferences layer does is reported back, and a script
// cannot learn of a failed store from it. The float and string setters answer alike.
MonoBoolean PlayerPrefs_TrySetInt(MonoString* key, int value)
{
    PlayerPrefs::SetInt(ScriptingStringToStdString(key), value);
    return 1;
}

MonoBoolean PlayerPrefs_TrySetFloat(MonoString* key, float value)
{
    PlayerPrefs::SetFloat(ScriptingStringToStdString(key), value);
    return 1;
}

// The doubled "Set" is part of the name registered for the managed side, so it must not be tidied
// up here alone.
MonoBoolean PlayerPrefs_TrySetSetString(MonoString* key, MonoString* value)
{
    PlayerPrefs::SetString(ScriptingStringToStdString(key), ScriptingStringToStdString(value));
    return 1;
}

int PlayerPrefs_GetInt(MonoString* key, int defaultValue)
{
    return PlayerPrefs::GetInt(ScriptingStringToStdString(key), defaultValue);
}

float PlayerPrefs_GetFloat(MonoString* key, float defaultValue)
{
    return PlayerPrefs::GetFloat(ScriptingStringToStdString(key), defaultValue);
}

// The default is converted to a native string and back, so even when it is the answer the script
// receives a newly built string, not the object it passed in.
MonoString* PlayerPrefs_GetString(MonoString* key, MonoString* defaultValue)
{
    return CreateScriptingStringFromStdString(
        PlayerPrefs::GetString(ScriptingStringToStdString(key), ScriptingStringToStdString(defaultValue)));
}

MonoBoolean PlayerPrefs_HasKey(MonoString* key)
{
    return PlayerPrefs::HasKey(ScriptingStringToStdString(key)) ? 1 : 0;
}

void PlayerPrefs_DeleteKey(MonoString* key)
{
    PlayerPrefs::DeleteKey(ScriptingStringToStdString(key));
}

// The setters and DeleteKey do not call Sync themselves; this is the explicit request for it.
void PlayerPrefs_Save()
{
    PlayerPrefs::Sync();
}

// The macros build the registration functions from these names, so renaming a native means
// changing its line here and its call below.
NEXIL_REGISTER_INTERNAL_CALL(PlayerPrefs, TrySetInt)
NEXIL_REGISTER_INTERNAL_CALL(PlayerPrefs, TrySetFloat)
NEXIL_REGISTER_INTERNAL_CALL(PlayerPrefs, TrySetSetString)
NEXIL_REGISTER_INTERNAL_CALL(PlayerPrefs, GetInt)
NEXIL_REGISTER_INTERNAL_CALL(PlayerPrefs, GetFloat)
NEXIL_REGISTER_INTERNAL_CALL(PlayerPrefs, GetString)
NEXIL_REGISTER_INTERNAL_CALL(PlayerPrefs, HasKey)
NEXIL_REGISTER_INTERNAL_CALL(PlayerPrefs, DeleteKey)
NEXIL_REGISTER_INTERNAL_CALL(PlayerPrefs, Save)
} // namespace

// Must run before scripts use the preferences, since the runtime finds these natives through their
// registration.
void RegisterPlayerPrefsBindings()
{
    Register_PlayerPrefs_TrySetInt();
    Register_PlayerPrefs_TrySetFloat();
    Register_PlayerPrefs_TrySetSetString();
    Register_PlayerPrefs_GetInt();
    Register_PlayerPrefs_GetFloat();
    Register_PlayerPrefs_GetString();
    Register_PlayerPrefs_HasKey();
    Register_PlayerPrefs_DeleteKey();
    Register_PlayerPrefs_Save();
}
