#pragma once

#include "Runtime/GameCenter/GameCenterService.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

// A Game Center of our own for systems without one: an in-process service
// over fixture data, no network. Every completion runs on its one worker
// thread, in the order the operations were asked.

struct GameCenterStandInData
{
    bool hasLocalPlayer = true;
    std::string systemVersion = "7.0";

    bool authenticated = false;
    bool authenticationSucceeds = true;
    std::string alias;
    std::string playerID;
    bool underage = false;

    // By player id; a player without either has no photo (an error of the "no photo" code).
    std::map<std::string, GameCenterImage> photos;
    std::map<std::string, GameCenterError> photoErrors;

    // False: the friend list comes back as no list at all.
    bool hasFriendList = true;
    std::vector<std::string> friendIDs;
    // The players the service knows, by id; unknown ids are left out of answers.
    std::map<std::string, GameCenterPlayer> players;
    bool playersFail = false;

    std::vector<GameCenterAchievementDescription> descriptions;
    bool descriptionsFail = false;
    std::map<std::string, GameCenterImage> achievementImages;

    std::vector<GameCenterAchievement> achievements;
    bool achievementsFail = false;
    bool reportFails = false;

    std::vector<GameCenterScore> scores;
    bool scoreFails = false;
    bool scoresFail = false;
    bool resetFails = false;
};

class GameCenterStandIn : public GameCenterService
{
public:
    explicit GameCenterStandIn(GameCenterStandInData data);
    ~GameCenterStandIn() override;

    // Blocks until every completion asked so far, and every one those asked, has run.
    void WaitUntilIdle();
    // While held, the worker takes no job, so what is in flight stays in
    // flight; releasing lets it go on.
    void Hold(bool held);
    // Changes the fixture; the worker never runs during the change.
    void Modify(const std::function<void(GameCenterStandInData&)>& change);
    GameCenterStandInData GetData();
    std::vector<GameCenterAchievement> GetReportedAchievements();
    std::vector<GameCenterScoreQuery> GetScoreQueries();
    // Closes every open view, running the view's completion on the worker.
    void CloseViews();
    int GetOpenViewCount();

    bool HasLocalPlayer() override;
    std::string GetSystemVersion() override;
    bool IsLocalPlayerAuthenticated() override;
    std::string GetLocalPlayerAlias() override;
    std::string GetLocalPlayerID() override;
    bool IsLocalPlayerUnderage() override;

    void AuthenticateLocalPlayer(ErrorCompletion completion) override;
    void LoadPlayerPhoto(const std::string& playerID, ImageCompletion completion) override;
    void LoadFriendIDs(IDsCompletion completion) override;
    void LoadPlayers(const std::vector<std::string>& ids, PlayersCompletion completion) override;
    void LoadAchievementDescriptions(DescriptionsCompletion completion) override;
    void LoadAchievementImage(const std::string& identifier, ImageCompletion completion) override;
    void LoadAchievements(AchievementsCompletion completion) override;
    void ReportAchievement(const GameCenterAchievement& achievement, ErrorCompletion completion) override;
    void ReportScore(const std::string& category, int64_t value, ErrorCompletion completion) override;
    void LoadScores(const GameCenterScoreQuery& query, ScoresCompletion completion) override;
    void ResetAchievements(ErrorCompletion completion) override;
    void ShowAchievementsView(std::function<void()> finished) override;
    void ShowLeaderboardView(const std::string& category, int timeScope, std::function<void()> finished) override;

private:
    // Runs the job on the worker with the fixture's lock released.
    void Post(std::function<void()> job);
    void Run();

    // Guards everything below, and the fixture.
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    GameCenterStandInData m_Data;
    std::deque<std::function<void()>> m_Jobs;
    bool m_Busy = false;
    bool m_Held = false;
    bool m_Stopping = false;
    std::vector<GameCenterAchievement> m_Reported;
    std::vector<GameCenterScoreQuery> m_ScoreQueries;
    std::vector<std::function<void()>> m_OpenViews;
    std::thread m_Worker;
};
