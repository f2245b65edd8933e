// Scripts' Game Center classes over the real bridge: without a Game Center
// (this system's path) and over the in-process stand-in service.
#include "Runtime/GameCenter/GameCenterBridge.h"
#include "Runtime/GameCenter/GameCenterCallbackQueue.h"
#include "Runtime/GameCenter/GameCenterStandIn.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/objects/PPtr.h"
#include "tests/bindings/BindingsTestFixture.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace
{
class GameCenterPlatformApi : public BindingsTestFixture
{
protected:
    void RegisterExtraClasses() override
    {
        // The last test resolves a profile's placeholder image to an engine Texture2D, so the
        // texture classes have to be registered beside those of the base fixture.
        Object::RegisterClassCallbacks(Texture::kClassID, &Texture::RegisterClass, nullptr, nullptr, nullptr);
        Object::RegisterClassCallbacks(Texture2D::kClassID, &Texture2D::RegisterClass, nullptr, nullptr, nullptr);
    }

    void SetUp() override
    {
        BindingsTestFixture::SetUp();
        // A null service selects the path without a Game Center; a test that never calls
        // UseStandIn stays on it.
        UseService(nullptr);
    }

    void TearDown() override
    {
        if (m_StandIn != nullptr)
            m_StandIn->WaitUntilIdle();
        GetGameCenterCallbackQueue().Clear();
        UseService(nullptr);
        m_StandIn.reset();
        BindingsTestFixture::TearDown();
    }

    void UseService(GameCenterService* service)
    {
        // The bridge goes before the service changes, so none set up under one service carries on
        // with the next.
        DestroyGameCenterBridge();
        SetGameCenterService(service);
    }

    // The returned reference is good until TearDown or another UseStandIn replaces the object.
    // Authentication is left to the test, even when the data says the player is signed in already.
    GameCenterStandIn& UseStandIn(GameCenterStandInData data)
    {
        m_StandIn = std::make_unique<GameCenterStandIn>(std::move(data));
        UseService(m_StandIn.get());
        return *m_StandIn;
    }

    std::string Scenario(const char* method) { return Call("GameCenterScenarios", method); }

    std::string AfterIdle(const char* method)
    {
        Scenario(method);
        m_StandIn->WaitUntilIdle();
        // Taking the answers also empties the script's record, so a second take with nothing new
        // in between gives an empty string.
        return Scenario("TakeAnswers");
    }

    std::unique_ptr<GameCenterStandIn> m_StandIn;
};

// The date counts seconds from 1970, and the formatted value is the plain decimal text. Scripts
// print a score as player=value@rank/formatted/date, so MakeScore("top", 50, "G:2", 2) reads back
// as "G:2=50@2/50/1970-01-01 00:00:00".
GameCenterScore MakeScore(const char* category, int64_t value, const char* player, int rank, double date = 0.0)
{
    GameCenterScore score;
    score.category = category;
    score.value = value;
    score.playerID = player;
    score.rank = rank;
    score.date = date;
    score.formattedValue = std::to_string(value);
    return score;
}

TEST_F(GameCenterPlatformApi, WithoutGameCenterAuthenticationAnswersFalseBeforeTheCallReturns)
{
    // No wait and no delivery from the queue comes in between: the answer has to be in the text
    // that the scenario itself returns.
    EXPECT_EQ(Scenario("AuthenticateWithoutGameCenter"), "authenticated False | False | True | True");
}

TEST_F(GameCenterPlatformApi, RequestsBeforeAuthenticationAnswerAtOnceWithNothing)
{
    // A refused request still calls back, with an empty result or False, so a script waiting for
    // its answer is not left hanging.
    EXPECT_EQ(Scenario("RequestsBeforeAuthentication"),
              "achievements 0 Achievement[] ; descriptions 0 ; users 0 ; progress False ; score False ; scores 0 ; "
              "board False | False");
    // Each of the seven requests and the loading query said why.
    EXPECT_EQ(LoggedContaining("Not authenticated to Game Center").size(), 8u);
}

TEST_F(GameCenterPlatformApi, AuthenticationFillsTheLocalUserAndScoresKeepAll64Bits)
{
    // Signed in already, so authentication answers at once.
    GameCenterStandInData data;
    data.authenticated = true;
    data.alias = "Ann";
    data.playerID = "G:1";
    // Neither value fits in 32 bits signed: cut to the low half, 4294967295 would read as -1 and
    // -4294967296 as 0. The date is one day and three quarters of a second, which prints as
    // 1970-01-02 00:00:00.
    data.scores = {MakeScore("high", 4294967295LL, "G:1", 1, 86400.75), MakeScore("low", -4294967296LL, "G:2", 7)};
    UseStandIn(data);

    EXPECT_EQ(AfterIdle("Authenticate"), "authenticated True");
    EXPECT_EQ(Scenario("LocalUser"), "True | Ann | G:1 | False");
    // Two scores are stored under different categories, so the "scores 1" expected for each load
    // also shows that the category filters them.
    Call("GameCenterScenarios", "LoadScores", {CreateScriptingStringFromStdString("high")});
    m_StandIn->WaitUntilIdle();
    EXPECT_EQ(Scenario("TakeAnswers"), "scores 1 G:1=4294967295@1/4294967295/1970-01-02 00:00:00");
    Call("GameCenterScenarios", "LoadScores", {CreateScriptingStringFromStdString("low")});
    m_StandIn->WaitUntilIdle();
    EXPECT_EQ(Scenario("TakeAnswers"), "scores 1 G:2=-4294967296@7/-4294967296/1970-01-01 00:00:00");
}

TEST_F(GameCenterPlatformApi, LeaderboardsLoadWithTheirRangeOrTheirUserFilterAndAnswerFrameByFrame)
{
    GameCenterStandInData data;
    data.authenticated = true;
    data.playerID = "G:1";
    // "top" holds two scores and "friends" one, for a player other than the signed-in G:1.
    data.scores = {MakeScore("top", 100, "G:1", 1), MakeScore("top", 50, "G:2", 2),
                   MakeScore("friends", 9, "G:3", 1)};
    GameCenterStandIn& standIn = UseStandIn(data);
    AfterIdle("Authenticate");

    // A board never loaded is not loading; nothing answered yet (the service
    // is held, so the load is still in flight when the script asks).
    standIn.Hold(true);
    EXPECT_EQ(Scenario("LoadLeaderboards"), "False | True");
    // The service must be released before the wait, because the two loads cannot finish while it
    // is held.
    standIn.Hold(false);
    standIn.WaitUntilIdle();
    const std::vector<GameCenterScoreQuery> queries = standIn.GetScoreQueries();
    // One query per board, in the order the script asked. The assertion is fatal because both
    // entries are indexed below.
    ASSERT_EQ(queries.size(), 2u);
    EXPECT_EQ(queries[0].category, "top");
    EXPECT_EQ((std::vector<int>{queries[0].rangeStart, queries[0].rangeLength, queries[0].playerScope,
                                queries[0].timeScope}),
              (std::vector<int>{1, 10, 0, 2}));
    EXPECT_TRUE(queries[0].playerIDs.empty());
    // The user filter wins over the board's range (5, 3) and its friends-only scope.
    EXPECT_EQ(queries[1].category, "friends");
    EXPECT_EQ(queries[1].playerIDs, (std::vector<std::string>{"G:2", "G:3"}));
    EXPECT_EQ((std::vector<int>{queries[1].rangeStart, queries[1].rangeLength, queries[1].playerScope,
                                queries[1].timeScope}),
              (std::vector<int>{1, 10, 0, 2}));

    // The boards are filled at once; their answers wait for the frames, one
    // each. The second load replaced the pending callback, so both answers reach it.
    EXPECT_EQ(Scenario("Leaderboard"),
              "top | 2 | 2 G:1=100@1/100/1970-01-01 00:00:00 G:2=50@2/50/1970-01-01 00:00:00 | "
              "1 G:1=100@1/100/1970-01-01 00:00:00 | False");
    EXPECT_EQ(Scenario("TakeAnswers"), "");
    ASSERT_EQ(GetGameCenterCallbackQueue().GetCount(), 2u);
    EXPECT_TRUE(GetGameCenterCallbackQueue().DeliverOne());
    EXPECT_EQ(Scenario("TakeAnswers"), "filtered True");
    EXPECT_EQ(GetGameCenterCallbackQueue().GetCount(), 1u);
    EXPECT_TRUE(GetGameCenterCallbackQueue().DeliverOne());
    EXPECT_EQ(Scenario("TakeAnswers"), "filtered True");
    // An empty queue reports false, which is how a caller learns that nothing was delivered.
    EXPECT_FALSE(GetGameCenterCallbackQueue().DeliverOne());
}

TEST_F(GameCenterPlatformApi, QueuedAnswersReachScriptsOnePerFrameInTheOrderAsked)
{
    GameCenterStandInData data;
    data.authenticated = true;
    GameCenterStandIn& standIn = UseStandIn(data);
    AfterIdle("Authenticate");

    // Once authenticated, these requests give no answer during the call; they reach the queue when
    // the service is done with them.
    EXPECT_EQ(Scenario("ThreeQueuedRequests"), "");
    standIn.WaitUntilIdle();
    ASSERT_EQ(GetGameCenterCallbackQueue().GetCount(), 3u);
    std::vector<std::string> frames;
    // Three answers are spread over four frames: the extra frame shows that delivering from an
    // empty queue calls no script.
    for (int frame = 0; frame < 4; ++frame)
    {
        DeliverGameCenterCallback();
        frames.push_back(Scenario("TakeAnswers"));
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"score True", "reset True", "board True", ""}));
}

TEST_F(GameCenterPlatformApi, RecordsConvertSignedHalvesDatesAndFlags)
{
    // Joining 32-bit halves goes wrong when the low one is taken as signed: 4294967295 is high 0
    // with a low half of all ones, which would add -1 instead. -4294967296 is the opposite case,
    // high -1 and low 0.
    EXPECT_EQ(Scenario("Records"),
              "4294967295 | -4294967296 | 1970-01-01 00:01:00 | 1970-01-02 00:00:00 | 12.5 | True | False | True | "
              "Offline | False");
}

TEST_F(GameCenterPlatformApi, FriendArraysAreKeptForTheSameSizeAndIgnoreIndicesOutside)
{
    EXPECT_EQ(Scenario("FriendArrays"), "True | 3 | one | True | True | True | False | 4 | True");
    // A friend index outside the array is logged, once for the user data and once for the image,
    // and the scenario runs on to its end.
    EXPECT_EQ(LoggedContaining("Index number out of bounds when setting user data").size(), 1u);
    EXPECT_EQ(LoggedContaining("Failed to set user image: index out of bounds").size(), 1u);
}

TEST_F(GameCenterPlatformApi, AchievementDescriptionsFillByIndexAndAnOutsideIndexThrows)
{
    EXPECT_EQ(Scenario("AchievementDescriptions"), "descriptions 2 | t | True | 10 | True");
    EXPECT_EQ(LoggedContaining("Achievement description number out of bounds when setting image").size(), 1u);
}

TEST_F(GameCenterPlatformApi, NewSocialObjectsStartFromTheirDefaults)
{
    EXPECT_EQ(Scenario("Defaults"), "1 | 10 | AllTime | Global | 0 | False | 0 | 0 | True | 0 | -1 | True | True | "
                                    "False | 3 | 0 | False | False | 5 | -1 | True | 0 | False | False | 0 | True");
    // A profile's placeholder image is a real 32 x 32 texture.
    const auto* image = static_cast<Texture2D*>(PPtr<Texture2D>(std::atoi(Scenario("ImageInstanceID").c_str())));
    // The script hands the image over as its instance ID in decimal text, which PPtr resolves to
    // the engine object. An ID without an object gives null, and the fatal assertion stops before
    // the size is read through it.
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetSourceWidth(), 32);
    EXPECT_EQ(image->GetSourceHeight(), 32);
}
} // namespace
