/*
 * Exercises authorization requests that scripts make and the native manager answers. Modes 0 to 3
 * are granted from the start, while the others tested stay pending until a reply arrives, and a
 * reply ends the request whether it grants or refuses. The manager is shared by the whole process,
 * so the fixture resets it before and after each test. The last test follows a coroutine that
 * stays suspended on a request across frames.
 */
#include "Runtime/PlatformIOS/UserAuthorizationManager.h"
#include "tests/bindings/ServicesFixture.h"

namespace
{
class UserAuthorizationBindings : public ServicesFixture
{
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        GetUserAuthorizationManager().Reset();
    }
    void TearDown() override
    {
        GetUserAuthorizationManager().Reset();
        ServicesFixture::TearDown();
    }

    std::string Scenario(const char* method, std::vector<void*> arguments = {})
    {
        return Call("AuthorizationScenarios", method, std::move(arguments));
    }
};

TEST_F(UserAuthorizationBindings, GrantedModes_AreAnsweredAtOnce)
{
    for (int mode : {0, 1, 2, 3})
    {
        SCOPED_TRACE(mode);
        EXPECT_EQ(Scenario("Has", {&mode}), "True");
        EXPECT_EQ(Scenario("Request", {&mode}), "True | 0");
    }
    int unknown = 4;
    EXPECT_EQ(Scenario("Has", {&unknown}), "False");
}

TEST_F(UserAuthorizationBindings, PendingRequest_WaitsForTheGrantingReply)
{
    int camera = 4;
    // The first value tells whether the operation has finished, the second which mode is still
    // requested: "False | 4" while waiting, "True | 0" after the reply.
    EXPECT_EQ(Scenario("Request", {&camera}), "False | 4");
    EXPECT_EQ(Scenario("PendingDone"), "False");
    EXPECT_EQ(Scenario("Has", {&camera}), "False");

    bool granted = true;
    EXPECT_EQ(Scenario("Reply", {&granted}), "True | 0");
    EXPECT_EQ(Scenario("Has", {&camera}), "True");
}

TEST_F(UserAuthorizationBindings, RefusedReply_ClearsTheRequestWithoutGranting)
{
    int mode = 16;
    Scenario("Request", {&mode});
    bool refused = false;
    // A refusal gives the same answer here as a grant; only the Has query below tells them apart.
    EXPECT_EQ(Scenario("Reply", {&refused}), "True | 0");
    EXPECT_EQ(Scenario("Has", {&mode}), "False");
}

TEST_F(UserAuthorizationBindings, SecondRequestWhilePending_IsLoggedAndFinished)
{
    int first = 4;
    Scenario("Request", {&first});
    Log().Clear();
    // The scenario's operation now is the second one: finished, the first mode still requested.
    int second = 8;
    EXPECT_EQ(Scenario("Request", {&second}), "True | 4");
    EXPECT_EQ(Log().CountOf("A RequestUserAuthorization is already pending."), 1);
    bool granted = true;
    Scenario("Reply", {&granted});
}

TEST_F(UserAuthorizationBindings, CoroutineWaitingOnTheRequest_ResumesAtTheReply)
{
    GameObject* holder = NewGameObject("waiter");
    MonoBehaviour* waiter = AddScript(*holder, *NewScript("AuthorizationWaiter"));
    int mode = 32;
    EXPECT_EQ(Call("AuthorizationWaiter", "Begin", {EngineHost::Wrapper(waiter), &mode}), "waiting");
    NextFrame();
    NextFrame();
    // Two frames without a reply add nothing after the first entry. Taking the journal also
    // empties it, so the later check sees just the resumption.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"requested False"}));
    GetUserAuthorizationManager().ReplyToUserAuthorizationRequest(true);
    NextFrame();
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"resumed True"}));
}
} // namespace
