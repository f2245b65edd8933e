/*
 * An in-memory Game Center that answers from a data set it holds. Asynchronous requests become
 * jobs in a queue, which a single worker thread runs one at a time in the order they were posted.
 * One mutex guards the data, the queue and the recorded requests, and one condition variable
 * signals each change to the worker and to WaitUntilIdle. Completions run on the worker without
 * the mutex held, so they may call back into the object. Opened views wait in a list until
 * CloseViews posts their callbacks.
 */
#include "Runtime/GameCenter/GameCenterStandIn.h"

#include <algorithm>

GameCenterStandIn::GameCenterStandIn(GameCenterStandInData data) : m_Data(std::move(data))
{
    // Started in the constructor's body, when all members are already built, because the new
    // thread uses them at once.
    m_Worker = std::thread([this] { Run(); });
}

// Jobs still queued are run before the thread ends, unless the queue is held, in which case they
// are dropped. Callbacks of views still open are not run. This must not be called from a job,
// since the worker cannot join itself.
GameCenterStandIn::~GameCenterStandIn()
{
    {
        // The flag is set under the mutex so that the worker cannot miss it between testing its
        // condition and going to sleep.
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Stopping = true;
    }
    m_Changed.notify_all();
    m_Worker.join();
}

void GameCenterStandIn::Run()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    for (;;)
    {
        m_Changed.wait(lock, [this] { return m_Stopping || (!m_Held && !m_Jobs.empty()); });
        // With three jobs queued and no hold, stopping comes back here after each job and leaves
        // only when the queue is empty. With a hold it leaves at once.
        if (m_Stopping && (m_Held || m_Jobs.empty()))
            return;
        std::function<void()> job = std::move(m_Jobs.front());
        m_Jobs.pop_front();
        // The job has left the queue but is not finished; this flag keeps WaitUntilIdle from
        // returning in between.
        m_Busy = true;
        // Jobs lock the same mutex, through GetData for instance, and it is not recursive, so they
        // have to run unlocked.
        lock.unlock();
        job();
        lock.lock();
        m_Busy = false;
        // Wakes WaitUntilIdle, which waits on the same condition variable.
        m_Changed.notify_all();
    }
}

// May be called from any thread, a running job included; such a job goes to the end of the queue.
void GameCenterStandIn::Post(std::function<void()> job)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Jobs.push_back(std::move(job));
    }
    m_Changed.notify_all();
}

// Returns once the queue is empty and no job is running. While the queue is held with jobs in it,
// this blocks until another thread releases it. A job must not call it, as it would be waiting for
// itself. Open views do not count as work.
void GameCenterStandIn::WaitUntilIdle()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Changed.wait(lock, [this] { return m_Jobs.empty() && !m_Busy; });
}

// A hold keeps the next job from starting but does not interrupt one already running. Jobs posted
// meanwhile pile up and run in order after the release.
void GameCenterStandIn::Hold(bool held)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Held = held;
    }
    m_Changed.notify_all();
}

// The change runs under the mutex, so it must not call other methods of this object that lock it.
// Jobs read the data when they run, so a change also affects requests still waiting in the queue.
void GameCenterStandIn::Modify(const std::function<void(GameCenterStandInData&)>& change)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    change(m_Data);
}

// Returns a full copy, which later changes do not touch.
GameCenterStandInData GameCenterStandIn::GetData()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Data;
}

// Holds each report that has been processed, including those answered with an error.
std::vector<GameCenterAchievement> GameCenterStandIn::GetReportedAchievements()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Reported;
}

// A query is listed when its job runs, not when LoadScores is called, so wait for idle before
// reading.
std::vector<GameCenterScoreQuery> GameCenterStandIn::GetScoreQueries()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_ScoreQueries;
}

void GameCenterStandIn::CloseViews()
{
    std::vector<std::function<void()>> views;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Swapped out under the mutex and posted after it, because Post takes the same mutex. A
        // view opened by one of these callbacks stays open until the next CloseViews.
        views.swap(m_OpenViews);
    }
    for (auto& finished : views)
        Post(std::move(finished));
}

int GameCenterStandIn::GetOpenViewCount()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return int(m_OpenViews.size());
}

bool GameCenterStandIn::HasLocalPlayer()
{
    // This and the local-player queries after it answer at once on the calling thread, so a hold
    // does not delay them.
    return GetData().hasLocalPlayer;
}

std::string GameCenterStandIn::GetSystemVersion()
{
    return GetData().systemVersion;
}

bool GameCenterStandIn::IsLocalPlayerAuthenticated()
{
    return GetData().authenticated;
}

std::string GameCenterStandIn::GetLocalPlayerAlias()
{
    return GetData().alias;
}

std::string GameCenterStandIn::GetLocalPlayerID()
{
    return GetData().playerID;
}

bool GameCenterStandIn::IsLocalPlayerUnderage()
{
    return GetData().underage;
}

void GameCenterStandIn::AuthenticateLocalPlayer(ErrorCompletion completion)
{
    Post(
        [this, completion]
        {
            bool succeeded;
            {
                std::lock_guard<std::mutex> lock(m_Mutex);
                succeeded = m_Data.authenticationSucceeds;
                // Stored before the completion runs, so the completion already sees the new state.
                // A failed attempt also signs out a player who was signed in.
                m_Data.authenticated = succeeded;
            }
            // The error lives on this job's stack, so the pointer is valid only during the
            // completion; the other jobs pass their errors and results the same way.
            const GameCenterError error{1, "The requested operation has been cancelled."};
            completion(succeeded ? nullptr : &error);
        });
}

void GameCenterStandIn::LoadPlayerPhoto(const std::string& playerID, ImageCompletion completion)
{
    Post(
        [this, playerID, completion]
        {
            // The local copy keeps the image and error pointers below valid for the whole
            // completion, even if Modify changes the data meanwhile.
            const GameCenterStandInData data = GetData();
            const auto photo = data.photos.find(playerID);
            const auto error = data.photoErrors.find(playerID);
            const GameCenterImage* image = photo != data.photos.end() ? &photo->second : nullptr;
            // A configured error is tested first because it may come together with an image, and
            // both are then passed on.
            if (error != data.photoErrors.end())
            {
                completion(image, &error->second);
                return;
            }
            if (image == nullptr)
            {
                // A player with neither image nor error gets the no-photo code, so a missing photo
                // can be told from a failed load.
                const GameCenterError none{kGameCenterErrorNoPhoto, "No photo."};
                completion(nullptr, &none);
                return;
            }
            completion(image, nullptr);
        });
}

void GameCenterStandIn::LoadFriendIDs(IDsCompletion completion)
{
    Post(
        [this, completion]
        {
            const GameCenterStandInData data = GetData();
            // Without a friend list both pointers are null, which differs from a pointer to an
            // empty list.
            completion(data.hasFriendList ? &data.friendIDs : nullptr, nullptr);
        });
}

void GameCenterStandIn::LoadPlayers(const std::vector<std::string>& ids, PlayersCompletion completion)
{
    Post(
        [this, ids, completion]
        {
            const GameCenterStandInData data = GetData();
            if (data.playersFail)
            {
                const GameCenterError error{2, "Players could not be loaded."};
                completion(nullptr, &error);
                return;
            }
            std::vector<GameCenterPlayer> players;
            for (const std::string& id : ids)
            {
                // Unknown ids are skipped without an error, and repeated ones are answered each
                // time. Asking for a, x, a when only a is known gives two players.
                const auto found = data.players.find(id);
                if (found != data.players.end())
                    players.push_back(found->second);
            }
            completion(&players, nullptr);
        });
}

void GameCenterStandIn::LoadAchievementDescriptions(DescriptionsCompletion completion)
{
    Post(
        [this, completion]
        {
            const GameCenterStandInData data = GetData();
            if (data.descriptionsFail)
            {
                const GameCenterError error{2, "Descriptions could not be loaded."};
                completion(nullptr, &error);
                return;
            }
            // The pointer refers to the job's own copy, so a receiver that needs the list later
            // must copy it.
            completion(&data.descriptions, nullptr);
        });
}

void GameCenterStandIn::LoadAchievementImage(const std::string& identifier, ImageCompletion completion)
{
    Post(
        [this, identifier, completion]
        {
            const GameCenterStandInData data = GetData();
            const auto found = data.achievementImages.find(identifier);
            // An identifier without an image is answered with an error, never with two null
            // pointers.
            if (found == data.achievementImages.end())
            {
                const GameCenterError error{2, "No image."};
                completion(nullptr, &error);
                return;
            }
            completion(&found->second, nullptr);
        });
}

void GameCenterStandIn::LoadAchievements(AchievementsCompletion completion)
{
    Post(
        [this, completion]
        {
            const GameCenterStandInData data = GetData();
            if (data.achievementsFail)
            {
                const GameCenterError error{2, "Achievements could not be loaded."};
                completion(nullptr, &error);
                return;
            }
            completion(&data.achievements, nullptr);
        });
}

void GameCenterStandIn::ReportAchievement(const GameCenterAchievement& achievement, ErrorCompletion completion)
{
    Post(
        [this, achievement, completion]
        {
            bool fails;
            {
                std::lock_guard<std::mutex> lock(m_Mutex);
                fails = m_Data.reportFails;
                // Recorded before the outcome is considered, so failed reports can be looked up
                // too.
                m_Reported.push_back(achievement);
                if (!fails)
                {
                    auto& list = m_Data.achievements;
                    // A report replaces the whole stored entry with the same identifier. Reporting
                    // 50 and then 100 percent leaves one entry at 100; a new identifier is
                    // appended.
                    auto found = std::find_if(list.begin(), list.end(),
                                              [&](const GameCenterAchievement& a)
                                              { return a.identifier == achievement.identifier; });
                    if (found != list.end())
                        *found = achievement;
                    else
                        list.push_back(achievement);
                }
            }
            const GameCenterError error{2, "The achievement could not be reported."};
            completion(fails ? &error : nullptr);
        });
}

void GameCenterStandIn::ReportScore(const std::string& category, int64_t value, ErrorCompletion completion)
{
    Post(
        [this, category, value, completion]
        {
            bool fails;
            {
                std::lock_guard<std::mutex> lock(m_Mutex);
                fails = m_Data.scoreFails;
                if (!fails)
                {
                    // Each report adds an entry, so reporting 50 and then 70 leaves both. Date and
                    // rank keep their default of zero, and the formatted value is the plain
                    // decimal text.
                    GameCenterScore score;
                    score.category = category;
                    score.value = value;
                    score.playerID = m_Data.playerID;
                    score.formattedValue = std::to_string(value);
                    m_Data.scores.push_back(score);
                }
            }
            const GameCenterError error{2, "The score could not be reported."};
            completion(fails ? &error : nullptr);
        });
}

void GameCenterStandIn::LoadScores(const GameCenterScoreQuery& query, ScoresCompletion completion)
{
    Post(
        [this, query, completion]
        {
            GameCenterStandInData data;
            {
                // The query is recorded and the data copied under one lock, so the answer reflects
                // the data at the moment the query was listed.
                std::lock_guard<std::mutex> lock(m_Mutex);
                m_ScoreQueries.push_back(query);
                data = m_Data;
            }
            if (data.scoresFail)
            {
                const GameCenterError error{2, "Scores could not be loaded."};
                completion(nullptr, &error);
                return;
            }
            GameCenterScoreResult result;
            result.title = query.category;
            for (const GameCenterScore& score : data.scores)
            {
                if (score.category != query.category)
                    continue;
                // Counts all scores of the category, before the filter by user and the cut to the
                // range.
                ++result.maxRange;
                // The local score is found even when the user filter or the range leaves it out.
                // If the player has several in the category, the last one stored wins.
                if (score.playerID == data.playerID)
                {
                    result.hasLocalPlayerScore = true;
                    result.localPlayerScore = score;
                }
                // An empty id list lets every player through. The time and player scopes are not
                // applied, and scores keep their stored order.
                if (query.playerIDs.empty() ||
                    std::find(query.playerIDs.begin(), query.playerIDs.end(), score.playerID) != query.playerIDs.end())
                    result.scores.push_back(score);
            }
            // The range counts from 1.
            const size_t first = size_t(std::max(query.rangeStart, 1) - 1);
            // For five scores, start 3 and length 2, first is 2 and end is 4, giving the third and
            // fourth. With start 9, first is 8 and end is 5, so the list is empty. A start below 1
            // counts as 1, and a negative length as 0.
            const size_t end = std::min(result.scores.size(), first + size_t(std::max(query.rangeLength, 0)));
            result.scores = first < end ? std::vector<GameCenterScore>(result.scores.begin() + long(first),
                                                                       result.scores.begin() + long(end))
                                        : std::vector<GameCenterScore>();
            completion(&result, nullptr);
        });
}

void GameCenterStandIn::ResetAchievements(ErrorCompletion completion)
{
    Post(
        [this, completion]
        {
            // A successful reset empties the stored achievements but leaves the record of reports
            // as it was.
            bool fails;
            {
                std::lock_guard<std::mutex> lock(m_Mutex);
                fails = m_Data.resetFails;
                if (!fails)
                    m_Data.achievements.clear();
            }
            const GameCenterError error{2, "The achievements could not be reset."};
            completion(fails ? &error : nullptr);
        });
}

// No job is posted: the callback is only stored, and it runs on the worker after CloseViews.
void GameCenterStandIn::ShowAchievementsView(std::function<void()> finished)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_OpenViews.push_back(std::move(finished));
}

// The category and time scope are ignored; the view joins the same list as the achievements view,
// and CloseViews closes both kinds together.
void GameCenterStandIn::ShowLeaderboardView(const std::string&, int, std::function<void()> finished)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_OpenViews.push_back(std::move(finished));
}
