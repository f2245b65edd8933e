/*
 * Gives scripts their way into the bridge: each function here stands behind a method of the
 * managed GameCenterPlatform class, converts its arguments and forwards to the one shared bridge,
 * which the first such call creates. Requests return nothing, and their results come later through
 * the bridge's callbacks; the plain queries return their value at once. Installing only hands the
 * registration function to the internal call registry, and the names are bound when that function
 * runs.
 */
#include "Runtime/GameCenter/GameCenterInternalCalls.h"

#include "Runtime/GameCenter/GameCenterBridge.h"
#include "Runtime/GameCenter/GameCenterLeaderboard.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingStrings.h"

#include <mono/metadata/object.h>

#include <string>
#include <vector>

namespace
{
void Internal_Authenticate()
{
    GetGameCenterBridge().Authenticate();
}

// Bool results are turned into an explicit 1 or 0, since MonoBoolean is an integer type and not a
// C++ bool.
MonoBoolean Internal_Authenticated()
{
    return GetGameCenterBridge().IsAuthenticated() ? 1 : 0;
}

MonoString* Internal_UserName()
{
    return CreateScriptingStringFromStdString(GetGameCenterBridge().GetUserName());
}

MonoString* Internal_UserID()
{
    return CreateScriptingStringFromStdString(GetGameCenterBridge().GetUserID());
}

MonoBoolean Internal_Underage()
{
    return GetGameCenterBridge().IsUnderage() ? 1 : 0;
}

MonoObject* Internal_UserImage()
{
    return GetGameCenterBridge().GetUserImage();
}

void Internal_LoadFriends()
{
    GetGameCenterBridge().LoadFriends();
}

// Copies each managed string into a std::string, in array order, so the bridge works on its own
// list and needs nothing from the managed array afterwards.
void Internal_LoadUsers(MonoArray* userIDs)
{
    std::vector<std::string> ids;
    const int count = GetScriptingArrayLength(userIDs);
    for (int i = 0; i < count; ++i)
        ids.push_back(ScriptingStringToStdString(reinterpret_cast<MonoString*>(GetScriptingArrayObject(userIDs, i))));
    GetGameCenterBridge().LoadUsers(ids);
}

void Internal_LoadAchievementDescriptions()
{
    GetGameCenterBridge().LoadAchievementDescriptions();
}

void Internal_LoadAchievements()
{
    GetGameCenterBridge().LoadAchievements();
}

void Internal_ReportProgress(MonoString* identifier, double percent)
{
    GetGameCenterBridge().ReportProgress(ScriptingStringToStdString(identifier), percent);
}

void Internal_ReportScore(int64_t score, MonoString* category)
{
    GetGameCenterBridge().ReportScore(score, ScriptingStringToStdString(category));
}

void Internal_LoadScores(MonoString* category)
{
    GetGameCenterBridge().LoadScores(ScriptingStringToStdString(category));
}

void Internal_ShowAchievementsUI()
{
    GetGameCenterBridge().ShowAchievementsUI();
}

void Internal_ShowLeaderboardUI()
{
    GetGameCenterBridge().ShowLeaderboardUI();
}

void Internal_ShowSpecificLeaderboardUI(MonoString* category, int timeScope)
{
    GetGameCenterBridge().ShowLeaderboardUIForCategory(ScriptingStringToStdString(category), timeScope);
}

void Internal_ResetAllAchievements()
{
    GetGameCenterBridge().ResetAllAchievements();
}

void Internal_ShowDefaultAchievementBanner(MonoBoolean value)
{
    GetGameCenterBridge().SetShowDefaultAchievementBanner(value != 0);
}

// The name is used twice, as text and as the function's address, so a function here must be called
// exactly like its managed method: Internal_UserName is registered as
// "...GameCenterPlatform::Internal_UserName". The cast drops the signature, so the compiler cannot
// notice when parameters or return type differ from the managed declaration; change both sides
// together.
#define NEXIL_GAME_CENTER_CALL(name)                                                                                   \
    AddInternalCall("NexilEngine.SocialPlatforms.GameCenter.GameCenterPlatform::" #name,                               \
                    reinterpret_cast<const void*>(&name))
} // namespace

void RegisterGameCenterInternalCalls()
{
    NEXIL_GAME_CENTER_CALL(Internal_Authenticate);
    NEXIL_GAME_CENTER_CALL(Internal_Authenticated);
    NEXIL_GAME_CENTER_CALL(Internal_UserName);
    NEXIL_GAME_CENTER_CALL(Internal_UserID);
    NEXIL_GAME_CENTER_CALL(Internal_Underage);
    NEXIL_GAME_CENTER_CALL(Internal_UserImage);
    NEXIL_GAME_CENTER_CALL(Internal_LoadFriends);
    NEXIL_GAME_CENTER_CALL(Internal_LoadUsers);
    NEXIL_GAME_CENTER_CALL(Internal_LoadAchievementDescriptions);
    NEXIL_GAME_CENTER_CALL(Internal_LoadAchievements);
    NEXIL_GAME_CENTER_CALL(Internal_ReportProgress);
    NEXIL_GAME_CENTER_CALL(Internal_ReportScore);
    NEXIL_GAME_CENTER_CALL(Internal_LoadScores);
    NEXIL_GAME_CENTER_CALL(Internal_ShowAchievementsUI);
    NEXIL_GAME_CENTER_CALL(Internal_ShowLeaderboardUI);
    NEXIL_GAME_CENTER_CALL(Internal_ShowSpecificLeaderboardUI);
    NEXIL_GAME_CENTER_CALL(Internal_ResetAllAchievements);
    NEXIL_GAME_CENTER_CALL(Internal_ShowDefaultAchievementBanner);
    // The leaderboard calls have their own registration function, run from here so that one
    // registrar covers both sets.
    RegisterGameCenterLeaderboardInternalCalls();
}

void InstallGameCenterInternalCalls()
{
    AddInternalCallRegistrar(&RegisterGameCenterInternalCalls);
}
