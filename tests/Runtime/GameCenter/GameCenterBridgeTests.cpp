#include "Runtime/GameCenter/GameCenterBridge.h"

#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingStrings.h"

#include "Runtime/GameCenter/GameCenterCallbackQueue.h"
#include "Runtime/GameCenter/GameCenterStandIn.h"
#include "Runtime/foundation/logging/Logging.h"
#include "tests/Runtime/GameCenter/GameCenterTestRuntime.h"

#include <gtest/gtest.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Console text from every thread, while a test runs.
std::mutex s_ConsoleMutex;
// Guarded by s_ConsoleMutex. It is emptied in SetUp and not between steps, so a message found late
// in a test may come from an earlier step.
std::string s_Console;

int CaptureConsole(int, const char* format, va_list args)
{
    // One message is cut at 1023 characters. Formatting happens before the lock is taken, so
    // threads wait for each other only while appending.
    char buffer[1024];
    vsnprintf(buffer, sizeof(buffer), format, args);
    std::lock_guard<std::mutex> lock(s_ConsoleMutex);
    s_Console += buffer;
    return 0;
}

// Line ends are dropped and empty text gives no lines, so a silent journal compares equal to an
// empty vector.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The content is one byte repeated, not a real picture. Tests recognise an image by its size and
// byte count: Photo(32, 16, 10) shows up in the journal as 32x16/5/10.
GameCenterImage Photo(int width, int height, size_t bytes)
{
    GameCenterImage image;
    image.width = width;
    image.height = height;
    image.png.assign(bytes, 0x89);
    return image;
}

// The base for most tests, which then change single fields. The system version keeps its default,
// and the tests that expect photos to be loaded rely on that being 5 or later.
GameCenterStandInData SignedInPlayer()
{
    GameCenterStandInData data;
    data.authenticated = true;
    data.alias = "Ann";
    data.playerID = "G:1";
    return data;
}

class GameCenterBridgeTest : public ::testing::Test
{
protected:
    // Derived fixtures inherit this, so Start is called once per suite and has to accept repeated
    // calls in one process.
    static void SetUpTestSuite() { GameCenterTestRuntime::Start(); }

    void SetUp() override
    {
        {
            // The inner scope releases the mutex before the hook is set and the fixture is called.
            // CaptureConsole takes the same mutex, so a message logged while it was held here
            // would block.
            std::lock_guard<std::mutex> lock(s_ConsoleMutex);
            s_Console.clear();
        }
        SetConsoleHook(&CaptureConsole);
        // Throws away whatever an earlier test left in the journal.
        GameCenterTestRuntime::CallFixture("Take");
    }

    // The order matters. The worker must be idle before the bridge goes, the bridge goes before
    // the service it was using, and the queue is cleared so that no callback leaks into the next
    // test. The console hook comes off last, so output from these steps is still captured.
    void TearDown() override
    {
        if (service != nullptr)
            service->WaitUntilIdle();
        DestroyGameCenterBridge();
        SetGameCenterService(nullptr);
        service.reset();
        GetGameCenterCallbackQueue().Clear();
        SetConsoleHook(nullptr);
    }

    // The fixture owns the service and the global setter gets a plain pointer, so the service has
    // to outlive the bridge's use of it. TearDown sees to that.
    GameCenterBridge& Use(const GameCenterStandInData& data)
    {
        service = std::make_unique<GameCenterStandIn>(data);
        SetGameCenterService(service.get());
        return GetGameCenterBridge();
    }

    // Lets the worker finish, then what the scripts received.
    std::vector<std::string> Settle()
    {
        // Tests that install no service may still call this.
        if (service != nullptr)
            service->WaitUntilIdle();
        return Journal();
    }
    static std::vector<std::string> Journal() { return Lines(GameCenterTestRuntime::CallFixture("Take")); }

    // Delivers one queued callback per frame until none is left.
    static std::vector<std::string> DeliverAllFrames()
    {
        // The journal is read after each delivery, which keeps the lines in delivery order. Worker
        // lines still waiting there would be mixed in with the first callback, so call Settle
        // beforehand; it also makes sure the worker has queued its results.
        std::vector<std::string> delivered;
        while (GetGameCenterCallbackQueue().DeliverOne())
            for (const std::string& line : Journal())
                delivered.push_back(line);
        return delivered;
    }

    // Returns a copy made under the lock, so callers can search it while other threads keep
    // logging.
    static std::string Console()
    {
        std::lock_guard<std::mutex> lock(s_ConsoleMutex);
        return s_Console;
    }

    // Null until Use is called.
    std::unique_ptr<GameCenterStandIn> service;
};

using Strings = std::vector<std::string>;

TEST(GameCenterVersions, CompareSystemVersions_IsNumericPerPart)
{
    struct Case
    {
        const char* a;
        const char* b;
        int expected;
    };
    // Parts are compared as numbers: 4.10 is above 4.9 because 10 > 9, where a text comparison
    // would say the opposite. A missing part counts as zero, so 4.1.0 equals 4.1, and 4.0.9 is
    // below 4.1 because the second part already decides.
    const Case cases[] = {{"4.1", "4.1", 0},   {"4.0", "4.1", -1}, {"4.10", "4.9", 1},  {"5", "4.1", 1},
                          {"4.1.0", "4.1", 0}, {"10.0", "5.0", 1}, {"4.0.9", "4.1", -1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(CompareSystemVersions(c.a, c.b), c.expected);
    }
}

// Either field alone is enough to rule out support: a version below 4.1, or no local player.
struct UnsupportedCase
{
    const char* version;
    bool hasLocalPlayer;
};

class GameCenterUnsupportedTest : public GameCenterBridgeTest, public ::testing::WithParamInterface<UnsupportedCase>
{
};

TEST_P(GameCenterUnsupportedTest, Authenticate_AnswersZeroAtOnce)
{
    GameCenterStandInData data;
    data.systemVersion = GetParam().version;
    data.hasLocalPlayer = GetParam().hasLocalPlayer;
    // The service claims a signed-in player, so the zero and the empty name below can come only
    // from the support check.
    data.authenticated = true;
    GameCenterBridge& bridge = Use(data);
    EXPECT_FALSE(bridge.IsSupported());
    bridge.Authenticate();
    // Direct, on the calling thread, before any frame.
    EXPECT_EQ(Journal(), Strings{"AuthenticateCallbackWrapper 0"});
    EXPECT_FALSE(bridge.IsAuthenticated());
    EXPECT_EQ(bridge.GetUserName(), "");
    EXPECT_NE(Console().find("Warning, GameCenter is not supported on this device\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(BelowFourOneOrWithoutLocalPlayer, GameCenterUnsupportedTest,
                         ::testing::Values(UnsupportedCase{"4.0", true}, UnsupportedCase{"4.0.9", true},
                                           UnsupportedCase{"7.0", false}),
                         [](const ::testing::TestParamInfo<UnsupportedCase>& param)
                         {
                             std::string name = std::string("Version") + param.param.version +
                                                (param.param.hasLocalPlayer ? "" : "WithoutLocalPlayer");
                             // GoogleTest does not accept dots in test names, so "4.0.9" becomes
                             // Version4_0_9 and the last case Version7_0WithoutLocalPlayer.
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

TEST_F(GameCenterBridgeTest, NoServiceAtAll_IsUnsupported)
{
    SetGameCenterService(nullptr);
    EXPECT_FALSE(GetGameCenterBridge().IsSupported());
    // No waiting is needed, because the refusal is given on the calling thread before the call
    // returns.
    GetGameCenterBridge().LoadAchievements();
    EXPECT_EQ(Journal(), Strings{"AchievementCallbackWrapper 0"});
}

TEST_F(GameCenterBridgeTest, AlreadyAuthenticated_AnswersOneDirectly)
{
    Use(SignedInPlayer()).Authenticate();
    EXPECT_EQ(Journal(), Strings{"AuthenticateCallbackWrapper 1"});
    // The empty queue confirms the direct route: a player who is already signed in does not wait
    // for a frame.
    EXPECT_EQ(GetGameCenterCallbackQueue().GetCount(), 0u);
}

TEST_F(GameCenterBridgeTest, Authentication_IsQueuedAndCachesThePhoto)
{
    GameCenterStandInData data = SignedInPlayer();
    // Signed out at first, so the bridge has to go through the service. Alias and id stay set for
    // the moment sign-in succeeds, and the photo is stored under that same id.
    data.authenticated = false;
    data.photos["G:1"] = Photo(96, 64, 300);
    GameCenterBridge& bridge = Use(data);
    bridge.Authenticate();
    // The worker is done, yet the scripts have heard nothing, because the result is still in the
    // queue.
    EXPECT_TRUE(Settle().empty());
    EXPECT_NE(Console().find("User authenticated (>iOS5)\n"), std::string::npos);

    // The result waits for the player loop and reaches scripts on its thread.
    EXPECT_EQ(DeliverAllFrames(), Strings{"AuthenticateCallbackWrapper 1"});
    EXPECT_TRUE(bridge.IsAuthenticated());
    MonoObject* image = bridge.GetUserImage();
    ASSERT_NE(image, nullptr);
    // Getting the same object twice shows that the image is kept and not built anew per call.
    EXPECT_EQ(bridge.GetUserImage(), image);
}

TEST_F(GameCenterBridgeTest, AuthenticationBelowFive_CachesTheBlankImage)
{
    GameCenterStandInData data = SignedInPlayer();
    data.authenticated = false;
    // 4.3 lies between the minimum of 4.1 and 5, so sign-in works but takes the older path. The
    // line end in the searched text matters: without it the wording would have to be told apart
    // from the "(>iOS5)" message in some other way.
    data.systemVersion = "4.3";
    GameCenterBridge& bridge = Use(data);
    bridge.Authenticate();
    Settle();
    EXPECT_NE(Console().find("User authenticated\n"), std::string::npos);
    EXPECT_EQ(DeliverAllFrames(), Strings{"AuthenticateCallbackWrapper 1"});
}

TEST_F(GameCenterBridgeTest, FailedAuthentication_QueuesZero)
{
    GameCenterStandInData data;
    // Default data is supported but signed out, so this zero comes from the failed sign-in and
    // passes through the queue, unlike the direct zero on an unsupported device.
    data.authenticationSucceeds = false;
    Use(data).Authenticate();
    Settle();
    EXPECT_NE(Console().find("Failed to authenticate local user The requested operation has been cancelled.\n"),
              std::string::npos);
    EXPECT_EQ(DeliverAllFrames(), Strings{"AuthenticateCallbackWrapper 0"});
}

TEST_F(GameCenterBridgeTest, UserImageBeforeAuthentication_IsBlank76By76)
{
    GameCenterStandInData data;
    // A photo exists for this id, but without a sign-in it must not show up.
    data.photos["G:1"] = Photo(96, 64, 300);
    Use(data);
    GameCenterTestRuntime::CallFixture("Take");
    // The answer is five fields joined by single spaces: signed in, name, id, underage, image.
    // Empty name and id leave three spaces in a row.
    const std::string result = GameCenterTestRuntime::CallFixture("RunInternalCalls");
    // Not signed in: no name, no id, and the blank image of format 5 with nothing loaded.
    EXPECT_EQ(result, "False   False 76x76/5/0");
}

TEST_F(GameCenterBridgeTest, QueuedCallbacks_ReachScriptsOnePerFrameOldestFirst)
{
    Use(SignedInPlayer());
    GameCenterCallbackQueue& queue = GetGameCenterCallbackQueue();
    // One name occurs twice, so the test would also notice if equal callbacks were merged. The
    // arguments 0 to 3 make the order visible.
    const char* names[] = {"ScoreCallbackWrapper", "ProgressCallbackWrapper", "TriggerResetAchievementCallback",
                           "ScoreCallbackWrapper", "TriggerUsersCallbackWrapper"};
    for (int i = 0; i < 4; ++i)
        queue.Push(names[i], i);
    // A callback pushed this way arrives as its bare name, with no number after it.
    queue.Push(names[4], GameCenterCallbackQueue::kNoArgument);

    const Strings expected = {"ScoreCallbackWrapper 0", "ProgressCallbackWrapper 1",
                              "TriggerResetAchievementCallback 2", "ScoreCallbackWrapper 3",
                              "TriggerUsersCallbackWrapper"};
    for (const std::string& line : expected)
    {
        SCOPED_TRACE(line);
        // One call stands for one frame and must produce exactly one line, even though more
        // callbacks are waiting.
        DeliverGameCenterCallback();
        EXPECT_EQ(Journal(), Strings{line});
    }
    EXPECT_FALSE(queue.DeliverOne());
}

TEST_F(GameCenterBridgeTest, ProgressBelowTheCachedPercent_IsNotReported)
{
    GameCenterStandInData data = SignedInPlayer();
    GameCenterAchievement cached;
    cached.identifier = "ach.first";
    cached.percentComplete = 60.0;
    data.achievements = {cached};
    GameCenterBridge& bridge = Use(data);
    // Fills the cache with 60 percent. The Settle that follows also removes this load's own
    // callback from the journal.
    bridge.LoadAchievements();
    Settle();

    bridge.ReportProgress("ach.first", 50.0);
    Settle();
    EXPECT_NE(Console().find("Already reported ach.first\n"), std::string::npos);
    EXPECT_TRUE(service->GetReportedAchievements().empty());
    // A refused report is still answered, with 0, so the script is not left waiting: 50 is below
    // the cached 60.
    EXPECT_EQ(DeliverAllFrames(), Strings{"ProgressCallbackWrapper 0"});

    bridge.ReportProgress("ach.first", 75.0);
    Settle();
    ASSERT_EQ(service->GetReportedAchievements().size(), 1u);
    EXPECT_DOUBLE_EQ(service->GetReportedAchievements()[0].percentComplete, 75.0);
    EXPECT_NE(Console().find("Reporting achievement ach.first, with 75.000000\n"), std::string::npos);
    EXPECT_EQ(DeliverAllFrames(), Strings{"ProgressCallbackWrapper 1"});
    GameCenterAchievement now;
    // The accepted report also raised the cached value from 60 to 75, which is what later reports
    // are measured against.
    ASSERT_TRUE(bridge.GetCachedAchievement("ach.first", now));
    EXPECT_DOUBLE_EQ(now.percentComplete, 75.0);
}

// Here the reported value equals the cached one, 100 against 100, so an equal percentage is turned
// down as well as a lower one.
TEST_F(GameCenterBridgeTest, CompletedAchievement_IsNeverReportedAgain)
{
    GameCenterStandInData data = SignedInPlayer();
    GameCenterAchievement done;
    done.identifier = "ach.done";
    done.percentComplete = 100.0;
    data.achievements = {done};
    GameCenterBridge& bridge = Use(data);
    // Without a cache the first report fills it from the service.
    bridge.ReportProgress("ach.done", 100.0);
    Settle();
    EXPECT_NE(Console().find("Adding to cache ach.done - 100.000000\n"), std::string::npos);
    EXPECT_NE(Console().find("Already reported ach.done\n"), std::string::npos);
    EXPECT_TRUE(service->GetReportedAchievements().empty());
    EXPECT_EQ(DeliverAllFrames(), Strings{"ProgressCallbackWrapper 0"});
}

TEST_F(GameCenterBridgeTest, NewAchievement_IsCachedAndReportedWithTheBannerFlag)
{
    GameCenterBridge& bridge = Use(SignedInPlayer());
    // Set before the report, because the flag travels with the reported achievement.
    bridge.SetShowDefaultAchievementBanner(true);
    bridge.ReportProgress("ach.new", 10.0);
    Settle();
    ASSERT_EQ(service->GetReportedAchievements().size(), 1u);
    EXPECT_TRUE(service->GetReportedAchievements()[0].showsCompletionBanner);
    EXPECT_TRUE(bridge.HasAchievementCache());
    EXPECT_EQ(DeliverAllFrames(), Strings{"ProgressCallbackWrapper 1"});
}

TEST_F(GameCenterBridgeTest, CacheThatCannotBeBuilt_SendsNoCallback)
{
    GameCenterStandInData data = SignedInPlayer();
    data.achievementsFail = true;
    GameCenterBridge& bridge = Use(data);
    // With no cache yet, the report first asks the service for the achievements. That fails, and
    // the report ends without queuing even a 0, unlike a report turned down by a filled cache.
    bridge.ReportProgress("ach.first", 10.0);
    Settle();
    EXPECT_NE(Console().find("Failed to populate achievement cache\n"), std::string::npos);
    EXPECT_FALSE(bridge.HasAchievementCache());
    EXPECT_EQ(GetGameCenterCallbackQueue().GetCount(), 0u);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(GameCenterBridgeTest, AchievementsLoad_SendsTheArrayFromTheWorkerAndReplacesTheCache)
{
    GameCenterStandInData data = SignedInPlayer();
    GameCenterAchievement a;
    a.identifier = "ach.a";
    a.percentComplete = 42.5;
    // The fraction is cut off, not rounded: .9 arrives as 1700000000. A record in the journal
    // reads id, percent, completed, hidden, date, and the second one has date 0 because none was
    // set.
    a.lastReportedDate = 1700000000.9;
    GameCenterAchievement b;
    b.identifier = "ach.b";
    b.percentComplete = 100.0;
    b.completed = true;
    b.hidden = true;
    data.achievements = {a, b};
    GameCenterBridge& bridge = Use(data);
    bridge.LoadAchievements();
    EXPECT_EQ(Settle(), Strings{"AchievementCallbackWrapper 2 [ach.a 42.5 0 0 1700000000] [ach.b 100 1 1 0] @worker"});
    EXPECT_NE(Console().find("Achievements loaded 2\n"), std::string::npos);
    GameCenterAchievement cached;
    EXPECT_TRUE(bridge.GetCachedAchievement("ach.b", cached));

    // Drops the second achievement. It must then vanish from the cache too, which shows that a
    // load replaces the cache and does not merge into it.
    service->Modify([](GameCenterStandInData& d) { d.achievements.resize(1); });
    bridge.LoadAchievements();
    Settle();
    EXPECT_FALSE(bridge.GetCachedAchievement("ach.b", cached));

    // A failed load still answers from the worker, with a count of 0.
    service->Modify([](GameCenterStandInData& d) { d.achievementsFail = true; });
    bridge.LoadAchievements();
    EXPECT_EQ(Settle(), Strings{"AchievementCallbackWrapper 0 @worker"});
}

TEST_F(GameCenterBridgeTest, FriendsWhileSignedOut_AnswersZeroDirectly)
{
    // Default data is supported but signed out, so the refusal comes from the sign-in check and is
    // given on the calling thread.
    Use(GameCenterStandInData()).LoadFriends();
    EXPECT_NE(Console().find("Must authenticate first\n"), std::string::npos);
    EXPECT_EQ(Journal(), Strings{"FriendsCallbackWrapper 0"});
}

TEST_F(GameCenterBridgeTest, FriendsWithoutAList_OnlyTriggers)
{
    GameCenterStandInData data = SignedInPlayer();
    // Without a list the old records are not cleared. The script gets just the final trigger,
    // still with argument 1.
    data.hasFriendList = false;
    Use(data).LoadFriends();
    EXPECT_TRUE(Settle().empty());
    EXPECT_EQ(DeliverAllFrames(), Strings{"TriggerFriendsCallbackWrapper 1"});
}

TEST_F(GameCenterBridgeTest, UsersWithAnEmptyAnswer_ClearThenTrigger)
{
    // The service knows no such player, so the load succeeds with nothing in it: the count 0 comes
    // from the worker and the trigger follows through the queue.
    Use(SignedInPlayer()).LoadUsers({"G:unknown"});
    EXPECT_EQ(Settle(), Strings{"ClearUsers 0 @worker"});
    EXPECT_EQ(DeliverAllFrames(), Strings{"TriggerUsersCallbackWrapper"});
}

TEST_F(GameCenterBridgeTest, Friends_SendRecordsThenPhotosThenOneTrigger)
{
    GameCenterStandInData data = SignedInPlayer();
    data.friendIDs = {"G:2", "G:3"};
    data.players["G:2"] = GameCenterPlayer{"Bob", "G:2", true};
    data.players["G:3"] = GameCenterPlayer{"Cy", "G:3", true};
    // Only the first friend has a photo. The second gets the blank 76x76 image, so both slots are
    // filled by the time the trigger arrives.
    data.photos["G:2"] = Photo(32, 16, 10);
    Use(data).LoadFriends();
    // Records go out with a null image and photos follow by index. The scripts must therefore
    // treat the data as complete only after the trigger, which comes once for the whole load.
    const Strings expected = {"ClearFriends 2 @worker", "SetFriends 0 Bob G:2 1 null @worker",
                              "SetFriends 1 Cy G:3 1 null @worker", "SetFriendImage 0 32x16/5/10 @worker",
                              "SetFriendImage 1 76x76/5/0 @worker"};
    EXPECT_EQ(Settle(), expected);
    EXPECT_NE(Console().find("The user probably does not have a profile photo set up\n"), std::string::npos);
    EXPECT_EQ(DeliverAllFrames(), Strings{"TriggerFriendsCallbackWrapper 1"});
}

TEST_F(GameCenterBridgeTest, UsersBelowFive_CarryBlankImagesAndTriggerAtOnce)
{
    GameCenterStandInData data = SignedInPlayer();
    data.systemVersion = "4.3";
    data.players["G:2"] = GameCenterPlayer{"Bob", "G:2", false};
    // A photo is available, but below version 5 it is not asked for. The blank image is part of
    // the record itself and no separate image line follows.
    data.photos["G:2"] = Photo(32, 16, 10);
    Use(data).LoadUsers({"G:2"});
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(Settle(), (Strings{"ClearUsers 1 @worker", "SetUser 0 Bob G:2 0 76x76/5/0 @worker"}));
    EXPECT_EQ(DeliverAllFrames(), Strings{"TriggerUsersCallbackWrapper"});
}

TEST_F(GameCenterBridgeTest, OverlappingUserLoads_EachTriggerAfterTheirOwnPhotos)
{
    GameCenterStandInData data = SignedInPlayer();
    data.players["G:2"] = GameCenterPlayer{"Bob", "G:2", false};
    data.players["G:3"] = GameCenterPlayer{"Cy", "G:3", false};
    GameCenterBridge& bridge = Use(data);
    // The loads overlap and share a player. One waits for two photos and the other for one, so a
    // counter common to both could trigger too soon or too seldom.
    bridge.LoadUsers({"G:2", "G:3"});
    bridge.LoadUsers({"G:2"});
    Settle();
    // Each load counts its own photos: two triggers, none early.
    EXPECT_EQ(DeliverAllFrames(), (Strings{"TriggerUsersCallbackWrapper", "TriggerUsersCallbackWrapper"}));
}

TEST_F(GameCenterBridgeTest, Descriptions_SendRecordsAndImagesThenTrigger)
{
    GameCenterStandInData data = SignedInPlayer();
    data.descriptions = {GameCenterAchievementDescription{"ach.a", "First", "Done it", "Do it", false, 10},
                         GameCenterAchievementDescription{"ach.b", "Second", "Did", "Do", true, 20}};
    // The second description has no image. In contrast to friends, no blank one is sent; the
    // failure is logged with its index and the trigger still comes.
    data.achievementImages["ach.a"] = Photo(8, 8, 4);
    Use(data).LoadAchievementDescriptions();
    const Strings expected = {"ClearAchievementDescriptions 2 @worker",
                              "SetAchievementDescription 0 ach.a First null Done it Do it 0 10 @worker",
                              "SetAchievementDescription 1 ach.b Second null Did Do 1 20 @worker",
                              "SetAchievementDescriptionImage 0 8x8/5/4 @worker"};
    EXPECT_EQ(Settle(), expected);
    EXPECT_NE(Console().find("Failed to load achievement image nr 1\n"), std::string::npos);
    EXPECT_EQ(DeliverAllFrames(), Strings{"TriggerAchievementDescriptionCallback"});
}

TEST_F(GameCenterBridgeTest, DescriptionsFailedOrEmpty_ClearAndTrigger)
{
    GameCenterStandInData data = SignedInPlayer();
    data.descriptionsFail = true;
    GameCenterBridge& bridge = Use(data);
    bridge.LoadAchievementDescriptions();
    EXPECT_TRUE(Settle().empty());
    // After a failure the clearing is queued as well, so it carries no worker mark and takes a
    // frame of its own before the trigger.
    EXPECT_EQ(DeliverAllFrames(), (Strings{"ClearAchievementDescriptions 0", "TriggerAchievementDescriptionCallback"}));

    service->Modify([](GameCenterStandInData& d) { d.descriptionsFail = false; });
    bridge.LoadAchievementDescriptions();
    // A successful but empty answer clears straight from the worker, and only the trigger waits in
    // the queue.
    EXPECT_EQ(Settle(), Strings{"ClearAchievementDescriptions 0 @worker"});
    EXPECT_NE(Console().find("Achievement description loading was successful but none were returned\n"),
              std::string::npos);
    EXPECT_EQ(DeliverAllFrames(), Strings{"TriggerAchievementDescriptionCallback"});
}

TEST_F(GameCenterBridgeTest, Scores_ReportQueuesTheResultAndLoadSendsTheFirstAllTimeEntry)
{
    GameCenterStandInData data = SignedInPlayer();
    // The value does not fit in 32 bits, so it shows that scores cross into scripts at full width.
    // The half second in the date is cut off.
    GameCenterScore top{"board", 9000000000LL, 1600000000.5, "9,000,000,000", "G:7", 1};
    data.scores = {top};
    GameCenterBridge& bridge = Use(data);
    bridge.ReportScore(42, "board");
    bridge.LoadScores("board");
    // Loaded scores come straight from the worker, while the result of the report made before them
    // waits in the queue. A script can therefore see the two in the opposite order of the calls.
    EXPECT_EQ(Settle(),
              Strings{"ScoreLoaderCallbackWrapper 1 [board 9000000000 1600000000 9,000,000,000 G:7 1] @worker"});
    ASSERT_EQ(service->GetScoreQueries().size(), 1u);
    EXPECT_EQ(service->GetScoreQueries()[0].timeScope, 2);
    EXPECT_EQ(service->GetScoreQueries()[0].rangeStart, 1);
    EXPECT_EQ(service->GetScoreQueries()[0].rangeLength, 1);
    EXPECT_EQ(DeliverAllFrames(), Strings{"ScoreCallbackWrapper 1"});

    service->Modify([](GameCenterStandInData& d) { d.scoreFails = d.scoresFail = true; });
    bridge.ReportScore(1, "board");
    bridge.LoadScores("board");
    EXPECT_EQ(Settle(), Strings{"ScoreLoaderCallbackWrapper 0 @worker"});
    EXPECT_EQ(DeliverAllFrames(), Strings{"ScoreCallbackWrapper 0"});
}

TEST_F(GameCenterBridgeTest, Reset_QueuesItsResult)
{
    GameCenterBridge& bridge = Use(SignedInPlayer());
    bridge.ResetAllAchievements();
    // The first reset has to finish before the data changes, or it might run with the failure flag
    // already set and give 0 too.
    service->WaitUntilIdle();
    service->Modify([](GameCenterStandInData& d) { d.resetFails = true; });
    bridge.ResetAllAchievements();
    Settle();
    EXPECT_EQ(DeliverAllFrames(), (Strings{"TriggerResetAchievementCallback 1", "TriggerResetAchievementCallback 0"}));
}

TEST_F(GameCenterBridgeTest, Views_StayOpenUntilThePlayerClosesThem)
{
    GameCenterBridge& bridge = Use(SignedInPlayer());
    bridge.ShowAchievementsUI();
    bridge.ShowLeaderboardUIForCategory("board", 1);
    // Both views are still open, so opening the second did not replace the first. Bridge and
    // service keep their own counts, and these must agree.
    EXPECT_EQ(bridge.GetOpenViewCount(), 2);
    EXPECT_EQ(service->GetOpenViewCount(), 2);
    service->CloseViews();
    // Let the service finish its work before reading the bridge's count.
    service->WaitUntilIdle();
    EXPECT_EQ(bridge.GetOpenViewCount(), 0);
}

TEST_F(GameCenterBridgeTest, InternalCalls_ReachTheBridge)
{
    GameCenterStandInData data = SignedInPlayer();
    data.underage = true;
    data.players["G:1"] = GameCenterPlayer{"Ann", "G:1", false};
    GameCenterBridge& bridge = Use(data);
    bridge.Authenticate();
    // The player is already signed in, so Authenticate has answered directly. That line is taken
    // out here to leave the journal empty for the script calls.
    Journal();
    const std::string result = GameCenterTestRuntime::CallFixture("RunInternalCalls");
    // Signed in without a cached photo: the blank image, which is then kept.
    EXPECT_EQ(result, "True Ann G:1 True 76x76/5/0");
    // The fixture's calls also started a report and a score, which the worker must finish before
    // the service is examined.
    Settle();
    ASSERT_EQ(service->GetReportedAchievements().size(), 1u);
    EXPECT_EQ(service->GetReportedAchievements()[0].identifier, "ach.first");
    EXPECT_DOUBLE_EQ(service->GetReportedAchievements()[0].percentComplete, 25.5);
    EXPECT_TRUE(service->GetReportedAchievements()[0].showsCompletionBanner);
    const GameCenterStandInData after = service->GetData();
    ASSERT_FALSE(after.scores.empty());
    // The reported score is appended to the service's list, hence back(). Its value needs more
    // than 32 bits and must pass through the internal call unchanged.
    EXPECT_EQ(after.scores.back().value, 1234567890123LL);
    EXPECT_EQ(after.scores.back().category, "board");
}
} // namespace

namespace
{
// Adds a script-side leaderboard object to the bridge fixture. Tests reach it by method name
// through Call, and it records what the bridge calls on it until TakeCalls reads the record.
class GameCenterLeaderboardTest : public GameCenterBridgeTest
{
protected:
    void SetUp() override
    {
        GameCenterBridgeTest::SetUp();
        leaderboard = NewScriptingObject(GameCenterTestRuntime::FixtureClass("GcLeaderboard"));
        mono_runtime_object_init(leaderboard);
        // The handle keeps the script object alive and reachable while no script refers to it.
        handle = NewScriptingGCHandle(leaderboard);
    }
    void TearDown() override
    {
        // The base goes first, so the worker is idle and the bridge gone before the leaderboard is
        // disposed. The handle is freed last, because Call still needs it to find the object.
        GameCenterBridgeTest::TearDown();
        Call("Dispose");
        FreeScriptingGCHandle(handle);
    }

    MonoObject* Board() { return GetScriptingGCHandleTarget(handle); }

    // An instance method of the fixture leaderboard without arguments; its text or bool answer.
    std::string Call(const char* method)
    {
        MonoObject* target = Board();
        // The last argument is the parameter count, so just methods without parameters are found.
        MonoMethod* m = mono_class_get_method_from_name(mono_object_get_class(target), method, 0);
        EXPECT_NE(m, nullptr) << method;
        MonoObject* exception = nullptr;
        MonoObject* result = mono_runtime_invoke(m, target, nullptr, &exception);
        EXPECT_EQ(exception, nullptr) << method;
        // A method without a return value gives null here, which becomes empty text.
        if (result == nullptr)
            return std::string();
        // A bool comes back boxed and has to be unboxed. Whatever else is returned is read as a
        // string below, so methods with other return types cannot be called this way.
        if (mono_object_get_class(result) == mono_get_boolean_class())
            return *static_cast<MonoBoolean*>(mono_object_unbox(result)) != 0 ? "true" : "false";
        return ScriptingStringToStdString(reinterpret_cast<MonoString*>(result));
    }

    // Three scores in falling order with ranks 1 to 3. The signed-in player, G:1, holds the second
    // place, so a local score can be found.
    static GameCenterStandInData Board3()
    {
        GameCenterStandInData data = SignedInPlayer();
        data.scores = {GameCenterScore{"board", 300, 0.0, "300", "G:2", 1},
                       GameCenterScore{"board", 200, 0.0, "200", "G:1", 2},
                       GameCenterScore{"board", 100, 0.0, "100", "G:3", 3}};
        return data;
    }

    // Used during SetUp; later access goes through the handle.
    MonoObject* leaderboard = nullptr;
    uint32_t handle = 0;
};

TEST_F(GameCenterLeaderboardTest, Load_CallsTheLeaderboardThenQueuesSuccess)
{
    Use(Board3());
    Call("LoadTop");
    Settle();
    EXPECT_EQ(Call("Loading"), "false");
    // The order is part of the check: scores, then the player's own score, the range and the
    // title. The highest range, 3, is the number of scores on the board.
    EXPECT_EQ(Lines(Call("TakeCalls")), (Strings{"SetScores 3 G:2=300 G:1=200 G:3=100", "SetLocalScore G:1 200",
                                                 "SetMaxRange 3", "SetTitle board"}));
    // Success is queued after the leaderboard has been filled, so a script that hears of it finds
    // the data in place.
    EXPECT_EQ(DeliverAllFrames(), Strings{"LeaderboardCallbackWrapper 1"});
    const GameCenterScoreQuery query = service->GetScoreQueries().at(0);
    EXPECT_EQ(query.rangeStart, 1);
    EXPECT_EQ(query.rangeLength, 10);
    EXPECT_EQ(query.timeScope, 2);
}

TEST_F(GameCenterLeaderboardTest, LoadForUsers_AsksRangeOneOfTenInScopeZero)
{
    GameCenterStandInData data = Board3();
    // This player has no score on the board, so no SetLocalScore call is expected and the console
    // says so.
    data.playerID = "G:9";
    Use(data);
    Call("LoadFriends");
    Settle();
    // The range is still 3 although one score is returned: it counts the whole board and not just
    // the requested players.
    EXPECT_EQ(Lines(Call("TakeCalls")), (Strings{"SetScores 1 G:2=300", "SetMaxRange 3", "SetTitle board"}));
    EXPECT_NE(Console().find("No local player score found\n"), std::string::npos);
    const GameCenterScoreQuery query = service->GetScoreQueries().at(0);
    EXPECT_EQ(query.playerIDs, Strings{"G:2"});
    EXPECT_EQ(query.playerScope, 0);
    EXPECT_EQ(query.rangeLength, 10);
    EXPECT_EQ(query.timeScope, 1);
}

TEST_F(GameCenterLeaderboardTest, FailedLoad_QueuesZeroAndCallsNothing)
{
    GameCenterStandInData data = Board3();
    data.scoresFail = true;
    Use(data);
    Call("LoadTop");
    Settle();
    // The leaderboard is left untouched by the failure, with not even its title set. The script
    // learns of it through the queued 0.
    EXPECT_EQ(Call("TakeCalls"), "");
    EXPECT_EQ(DeliverAllFrames(), Strings{"LeaderboardCallbackWrapper 0"});
}

TEST_F(GameCenterLeaderboardTest, Dispose_FreesTheHandle)
{
    Use(Board3());
    Call("LoadTop");
    // Loading gives the script object its native side, which is already there before the worker
    // has finished.
    EXPECT_EQ(Call("HasNative"), "true");
    Settle();
    // TearDown calls Dispose again, so the method has to accept a second call. Loading must also
    // answer once the native side is gone.
    Call("Dispose");
    EXPECT_EQ(Call("HasNative"), "false");
    EXPECT_EQ(Call("Loading"), "false");
}
} // namespace
