#pragma once

#include "Runtime/GameCenter/GameCenterService.h"
#include "Runtime/Mono/ScriptingTypes.h"

#include <memory>
#include <string>
#include <vector>

// The native half of a managed GcLeaderboard: the platform leaderboard's
// request and load state, and a pinned handle of the managed object, which the
// load's completion calls back ("SetScores", "SetLocalScore", "SetMaxRange",
// "SetTitle"). The managed object keeps the handle's address in its first
// IntPtr field; Dispose frees it. A completion that arrives after Dispose
// finds the handle emptied and calls nothing.
class GameCenterLeaderboard
{
public:
    struct State;

    // Loads for a range of the player scope.
    static void LoadScores(MonoObject* leaderboard, const std::string& category, int rangeStart, int rangeLength,
                           int playerScope, int timeScope);
    // Loads the scores of the users: range 1 of length 10, player scope 0.
    static void LoadScoresWithUsers(MonoObject* leaderboard, const std::string& category, int timeScope,
                                    const std::vector<std::string>& userIDs);
    static bool IsLoading(MonoObject* leaderboard);
    static void Dispose(MonoObject* leaderboard);
};

// The leaderboard's internal calls.
void RegisterGameCenterLeaderboardInternalCalls();
