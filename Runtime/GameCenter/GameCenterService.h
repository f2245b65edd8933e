#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The platform's Game Center as the bridge uses it. Every operation is
// asynchronous: its completion may run on any thread, and exactly once. A null
// error means success.

struct GameCenterError
{
    // The platform's error domain code.
    int code = 0;
    std::string description;
};

// The platform's "no profile photo" error code.
constexpr int kGameCenterErrorNoPhoto = 3;

// An image in PNG form.
struct GameCenterImage
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> png;
};

struct GameCenterPlayer
{
    std::string alias;
    std::string playerID;
    bool isFriend = false;
};

struct GameCenterAchievementDescription
{
    std::string identifier;
    std::string title;
    std::string achievedDescription;
    std::string unachievedDescription;
    bool hidden = false;
    int points = 0;
};

struct GameCenterAchievement
{
    std::string identifier;
    double percentComplete = 0.0;
    bool completed = false;
    bool hidden = false;
    // Seconds since 1970.
    double lastReportedDate = 0.0;
    bool showsCompletionBanner = false;
};

struct GameCenterScore
{
    std::string category;
    int64_t value = 0;
    // Seconds since 1970.
    double date = 0.0;
    std::string formattedValue;
    std::string playerID;
    int rank = 0;
};

// A leaderboard request: for user ids, or for a player scope and a range from 1.
struct GameCenterScoreQuery
{
    std::string category;
    std::vector<std::string> playerIDs;
    int timeScope = 0;
    int playerScope = 0;
    int rangeStart = 1;
    int rangeLength = 10;
};

struct GameCenterScoreResult
{
    std::vector<GameCenterScore> scores;
    bool hasLocalPlayerScore = false;
    GameCenterScore localPlayerScore;
    uint32_t maxRange = 0;
    std::string title;
};

class GameCenterService
{
public:
    using ErrorCompletion = std::function<void(const GameCenterError* error)>;
    using ImageCompletion = std::function<void(const GameCenterImage* image, const GameCenterError* error)>;
    using IDsCompletion = std::function<void(const std::vector<std::string>* ids, const GameCenterError* error)>;
    using PlayersCompletion =
        std::function<void(const std::vector<GameCenterPlayer>* players, const GameCenterError* error)>;
    using DescriptionsCompletion =
        std::function<void(const std::vector<GameCenterAchievementDescription>* list, const GameCenterError* error)>;
    using AchievementsCompletion =
        std::function<void(const std::vector<GameCenterAchievement>* list, const GameCenterError* error)>;
    using ScoresCompletion = std::function<void(const GameCenterScoreResult* result, const GameCenterError* error)>;

    virtual ~GameCenterService() = default;

    // False when the local-player class could not be found.
    virtual bool HasLocalPlayer() = 0;
    // The system's version text ("7.0").
    virtual std::string GetSystemVersion() = 0;

    virtual bool IsLocalPlayerAuthenticated() = 0;
    virtual std::string GetLocalPlayerAlias() = 0;
    virtual std::string GetLocalPlayerID() = 0;
    virtual bool IsLocalPlayerUnderage() = 0;

    virtual void AuthenticateLocalPlayer(ErrorCompletion completion) = 0;
    // An error may come with a cached image.
    virtual void LoadPlayerPhoto(const std::string& playerID, ImageCompletion completion) = 0;
    // Null ids without error: the player has no friend list.
    virtual void LoadFriendIDs(IDsCompletion completion) = 0;
    virtual void LoadPlayers(const std::vector<std::string>& ids, PlayersCompletion completion) = 0;
    virtual void LoadAchievementDescriptions(DescriptionsCompletion completion) = 0;
    virtual void LoadAchievementImage(const std::string& identifier, ImageCompletion completion) = 0;
    virtual void LoadAchievements(AchievementsCompletion completion) = 0;
    virtual void ReportAchievement(const GameCenterAchievement& achievement, ErrorCompletion completion) = 0;
    virtual void ReportScore(const std::string& category, int64_t value, ErrorCompletion completion) = 0;
    virtual void LoadScores(const GameCenterScoreQuery& query, ScoresCompletion completion) = 0;
    virtual void ResetAchievements(ErrorCompletion completion) = 0;

    // Modal views; the completion runs when the player closes them.
    virtual void ShowAchievementsView(std::function<void()> finished) = 0;
    // An empty category shows the default leaderboard and ignores the time scope.
    virtual void ShowLeaderboardView(const std::string& category, int timeScope, std::function<void()> finished) = 0;
};
