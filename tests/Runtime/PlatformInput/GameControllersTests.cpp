/*
 * Drives controller polling with a fake framework and reads the results back through the input
 * manager's joystick axes and keys. The loader creates the fake, which publishes itself so that a
 * test can connect pads, change their readings and fire pause events. A poll carries the readings
 * over, and tests then advance the input frame before they look at held keys. Pads count from 0 in
 * the fake but joysticks from 1 in the input manager, and a button has both a key for its joystick
 * and one shared by any joystick.
 */
#include "Runtime/PlatformInput/GameControllers.h"

#include "Runtime/Player/InputKeyNames.h"
#include "Runtime/Player/InputManager.h"
#include "tests/Runtime/Player/PlayerFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The controller framework, with controllers the test connects.
class FakeControllerFramework : public GameControllerFramework
{
public:
    struct Pad
    {
        uintptr_t id = 0;
        PauseHandler handler = nullptr;
        GameControllerReading reading;
    };

    // Set by the constructor and cleared by the destructor, so tests can reach the instance that
    // the loader made.
    static inline FakeControllerFramework* current = nullptr;
    // Counts attempts to load, including those that yield nothing.
    static inline int loads = 0;

    FakeControllerFramework() { current = this; }
    ~FakeControllerFramework() override { current = nullptr; }

    size_t GetControllerCount() override { return pads.size(); }
    // The index is not checked; callers keep it below GetControllerCount.
    uintptr_t GetController(size_t index) override { return pads[index].id; }
    bool HasPauseHandler(size_t index) override { return pads[index].handler != nullptr; }
    void SetPauseHandler(size_t index, PauseHandler handler) override { pads[index].handler = handler; }
    GameControllerReading Read(size_t index) override { return pads[index].reading; }

    // The returned reference points into the vector, so it holds only until the next Connect,
    // which may move the pads. Tests with several pads go through the vector by index.
    Pad& Connect(bool extended)
    {
        Pad pad;
        // Ids start at 100 and so differ from the indices 0, 1 and so on; code that confuses the
        // two would not work here.
        pad.id = 100 + pads.size();
        pad.reading.extendedProfile = extended;
        pads.push_back(pad);
        return pads.back();
    }
    // Needs a handler in place, which the first poll after connecting installs. It passes the id,
    // not the index, as the handler expects.
    void PressPause(size_t index) { pads[index].handler(pads[index].id); }

    std::vector<Pad> pads;
};

GameControllerFramework* LoadFake()
{
    ++FakeControllerFramework::loads;
    return new FakeControllerFramework();
}

// Stands for a platform without the framework: the attempt is counted but gives null.
GameControllerFramework* LoadNothing()
{
    ++FakeControllerFramework::loads;
    return nullptr;
}

class GameControllersTest : public PlayerFixture
{
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        FakeControllerFramework::loads = 0;
        // The loader has to be set before the load that calls it.
        SetGameControllerFrameworkLoader(&LoadFake);
        LoadGameControllerFramework();
        framework = FakeControllerFramework::current;
        ASSERT_NE(framework, nullptr);
    }
    void TearDown() override
    {
        // Unloads while the fixture is still up, then takes the loader away so later tests do not
        // get the fake.
        UnloadGameControllerFramework();
        SetGameControllerFrameworkLoader(nullptr);
        PlayerFixture::TearDown();
    }

    bool Held(const std::string& keyName) const
    {
        const int code = StringToKey(keyName);
        // An unknown key name gives code 0. Failing here keeps a misspelt name from passing as a
        // key that is not held.
        EXPECT_NE(code, 0) << keyName;
        return input->GetKey(code);
    }
    // A new input frame: the previous frame's presses no longer count as held.
    void NextFrame() { input->NextFrame(); }

    FakeControllerFramework* framework = nullptr;
};

TEST_F(GameControllersTest, ExtendedLeftStickUp_WritesMinusOneToAxisOne)
{
    FakeControllerFramework::Pad& pad = framework->Connect(true);
    pad.reading.leftStickY = 1.0f;
    pad.reading.leftStickX = 0.25f;
    pad.reading.rightStickX = -0.5f;
    pad.reading.rightStickY = -0.75f;
    PollGameControllers();

    EXPECT_FLOAT_EQ(input->GetJoystickPosition(1, 0), 0.25f);
    // Both vertical axes change sign: stick up, 1.0, becomes -1.0 here and -0.75 on the right
    // stick becomes 0.75. Horizontal axes pass through unchanged.
    EXPECT_FLOAT_EQ(input->GetJoystickPosition(1, 1), -1.0f);
    EXPECT_FLOAT_EQ(input->GetJoystickPosition(1, 2), -0.5f);
    EXPECT_FLOAT_EQ(input->GetJoystickPosition(1, 3), 0.75f);
}

TEST_F(GameControllersTest, BasicProfile_ReadsItsAxesFromTheDpad)
{
    FakeControllerFramework::Pad& pad = framework->Connect(false);
    pad.reading.dpadX = -1.0f;
    pad.reading.dpadY = 1.0f;
    // Set to show that it is ignored: axis 0 below has to be the dpad's -1.0, not 0.9.
    pad.reading.leftStickX = 0.9f;
    PollGameControllers();

    EXPECT_FLOAT_EQ(input->GetJoystickPosition(1, 0), -1.0f);
    EXPECT_FLOAT_EQ(input->GetJoystickPosition(1, 1), -1.0f);
    EXPECT_FLOAT_EQ(input->GetJoystickPosition(1, 2), 0.0f);
}

struct ButtonCase
{
    // Pointer to member, so one loop can set a different field of the reading in each case.
    bool GameControllerReading::*element;
    int button;
    // False for the two triggers, which a pad with the basic profile does not report.
    bool basicProfileHasIt;
};

TEST_F(GameControllersTest, EachElement_PressesItsButtonOnJoystickAndAnyJoystick)
{
    const ButtonCase cases[] = {
        {&GameControllerReading::dpadUp, 4, true},        {&GameControllerReading::dpadRight, 5, true},
        {&GameControllerReading::dpadDown, 6, true},      {&GameControllerReading::dpadLeft, 7, true},
        {&GameControllerReading::buttonA, 14, true},      {&GameControllerReading::buttonB, 13, true},
        {&GameControllerReading::buttonY, 12, true},      {&GameControllerReading::buttonX, 15, true},
        {&GameControllerReading::leftShoulder, 8, true},  {&GameControllerReading::rightShoulder, 9, true},
        {&GameControllerReading::leftTrigger, 10, false}, {&GameControllerReading::rightTrigger, 11, false},
    };
    // The order matters: the basic pad comes second, so it is polled last and has the final say on
    // the shared key.
    framework->Connect(true);
    framework->Connect(false);
    for (const ButtonCase& c : cases)
    {
        SCOPED_TRACE(c.button);
        const std::string button = std::to_string(c.button);
        for (const bool onBoth : {true, false})
        {
            SCOPED_TRACE(onBoth ? "pressed on both" : "pressed on the first only");
            framework->pads[0].reading.*c.element = true;
            framework->pads[1].reading.*c.element = onBoth;
            PollGameControllers();
            NextFrame();
            EXPECT_TRUE(Held("joystick 1 button " + button));
            // With button 8 pressed on the first pad only, the second pad writes a release after
            // the press and the shared key ends up. With button 10 the second pad writes nothing,
            // so the press stays.
            EXPECT_EQ(Held("joystick 2 button " + button), onBoth && c.basicProfileHasIt);
            // The any-joystick key ends in the state the last controller wrote;
            // a basic pad writes no trigger buttons.
            EXPECT_EQ(Held("joystick button " + button), onBoth || !c.basicProfileHasIt);

            // Releases the element on both pads so that the next pass starts with the key up.
            framework->pads[0].reading.*c.element = false;
            framework->pads[1].reading.*c.element = false;
            PollGameControllers();
            NextFrame();
            EXPECT_FALSE(Held("joystick 1 button " + button));
            EXPECT_FALSE(Held("joystick button " + button));
        }
    }
}

TEST_F(GameControllersTest, PauseEvent_PressesButtonZeroForExactlyOnePoll)
{
    framework->Connect(true);
    // This first poll installs the pause handler; without it PressPause would call a null pointer.
    PollGameControllers();
    ASSERT_NE(framework->pads[0].handler, nullptr);

    framework->PressPause(0);
    PollGameControllers();
    NextFrame();
    EXPECT_TRUE(Held("joystick 1 button 0"));
    EXPECT_TRUE(Held("joystick button 0"));

    // No new event has arrived, so this poll reports the button as released.
    PollGameControllers();
    NextFrame();
    EXPECT_FALSE(Held("joystick 1 button 0"));
}

TEST_F(GameControllersTest, TwoPauseEventsBeforeAPoll_CancelEachOther)
{
    framework->Connect(true);
    PollGameControllers();
    framework->PressPause(0);
    // An event flips the pending state instead of setting it: the first makes it pressed, the
    // second puts it back before a poll has seen it.
    framework->PressPause(0);
    PollGameControllers();
    NextFrame();
    EXPECT_FALSE(Held("joystick 1 button 0"));
}

TEST_F(GameControllersTest, FifthController_ReportsPauseReleased)
{
    for (int i = 0; i < 5; ++i)
        framework->Connect(true);
    PollGameControllers();
    // Index 4 is the fifth pad, whose pause event is not reported. Index 3 is the last that is, as
    // joystick 4.
    framework->PressPause(4);
    framework->PressPause(3);
    PollGameControllers();
    NextFrame();
    EXPECT_TRUE(Held("joystick 4 button 0"));
    EXPECT_FALSE(Held("joystick 5 button 0"));
    // The fifth controller, polled last, releases the any-joystick key.
    EXPECT_FALSE(Held("joystick button 0"));
}

TEST_F(GameControllersTest, PauseHandler_IsInstalledOnlyWhereMissing)
{
    framework->Connect(true);
    auto custom = [](uintptr_t) {};
    framework->pads[0].handler = custom;
    framework->Connect(true);
    PollGameControllers();
    // The cast turns the captureless lambda into a plain function pointer, so the comparison is
    // between addresses.
    EXPECT_EQ(framework->pads[0].handler, static_cast<GameControllerFramework::PauseHandler>(custom));
    EXPECT_EQ(framework->pads[1].handler, &OnControllerPaused);
}

TEST_F(GameControllersTest, Load_IsAttemptedOnce)
{
    LoadGameControllerFramework();
    // The one load is from SetUp; the call above finds the framework loaded and does not run the
    // loader.
    EXPECT_EQ(FakeControllerFramework::loads, 1);
    EXPECT_EQ(FakeControllerFramework::current, framework);
}

TEST_F(GameControllersTest, WithoutTheFramework_NothingIsPolledOrReported)
{
    UnloadGameControllerFramework();
    SetGameControllerFrameworkLoader(&LoadNothing);
    LoadGameControllerFramework();
    LoadGameControllerFramework();
    // One load from SetUp and one failed attempt here. The second call adds none, so a failure is
    // remembered and not retried.
    EXPECT_EQ(FakeControllerFramework::loads, 2);
    EXPECT_FALSE(IsGameControllerFrameworkLoaded());

    // Polling without a framework has to return without touching keys or axes.
    PollGameControllers();
    NextFrame();
    EXPECT_FALSE(Held("joystick button 0"));
    EXPECT_FALSE(Held("joystick 1 button 14"));
    EXPECT_FLOAT_EQ(input->GetJoystickPosition(1, 1), 0.0f);
}
} // namespace
