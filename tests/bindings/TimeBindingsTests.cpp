/*
 * Checks that scripts read the same clocks the native time manager holds, by running managed
 * scenario methods through Call and parsing the strings they return. The tests advance the manager
 * with Update and short sleeps, so a real frame duration exists before a script reads it. Values
 * that stand still between updates are compared exactly, while the running real clock is bracketed
 * by two native reads. The last test covers which time scales a script may set.
 */
#include "Runtime/Player/TimeManager.h"
#include "tests/bindings/ServicesFixture.h"

#include <chrono>
#include <limits>
#include <sstream>
#include <thread>

namespace
{
using TimeBindings = ServicesFixture;

float Parse(const std::string& text)
{
    return std::stof(text);
}

TEST_F(TimeBindings, Clocks_AreTheTimeManagersValues)
{
    Time().SetFixedDeltaTime(0.05f);
    float scale = 2.0f;
    ASSERT_EQ(Call("TimeScenarios", "SetTimeScale", {&scale}), "2");
    Time().Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Time().Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Time().Update();
    // Guards the comparisons below: with a clock still at zero, a binding that returned nothing
    // but zeros would match too.
    ASSERT_GT(Time().GetCurTime(), 0.0);
    std::istringstream values(Call("TimeScenarios", "Clocks"));
    std::string time, separator, delta, fixed, readScale;
    // The bars stand between spaces, so each one is read into separator and overwritten by the
    // next.
    values >> time >> separator >> delta >> separator >> fixed >> separator >> readScale;
    EXPECT_EQ(Parse(time), float(Time().GetCurTime()));
    EXPECT_EQ(Parse(delta), Time().GetDeltaTime());
    EXPECT_EQ(Parse(fixed), 0.05f);
    EXPECT_EQ(Parse(readScale), 2.0f);
}

TEST_F(TimeBindings, RealtimeSinceStartup_IsTheManagersRealClock)
{
    const double before = Time().GetRealtimeSinceStartup();
    const float read = Parse(Call("TimeScenarios", "RealtimeSinceStartup"));
    const double after = Time().GetRealtimeSinceStartup();
    // Narrowing to float can round but never reverses order, so the bounds hold even when two
    // reads collapse to the same float.
    EXPECT_GE(read, float(before));
    EXPECT_LE(read, float(after));
}

TEST_F(TimeBindings, DeltaTimeAndRealtime_InOneCall_AreTheManagersFrameDurationAndRealClock)
{
    Time().Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Time().Update();
    ASSERT_GT(Time().GetDeltaTime(), 0.0f);
    const double before = Time().GetRealtimeSinceStartup();
    std::istringstream values(Call("TimeScenarios", "DeltaTimeAndRealtime"));
    const double after = Time().GetRealtimeSinceStartup();
    std::string delta, separator, realtime;
    values >> delta >> separator >> realtime;
    EXPECT_EQ(Parse(delta), Time().GetDeltaTime());
    EXPECT_GE(Parse(realtime), float(before));
    EXPECT_LE(Parse(realtime), float(after));
}

TEST_F(TimeBindings, TimeScale_OutsideZeroToHundred_IsRefusedWithTheError)
{
    const struct
    {
        float value;
        bool accepted;
    } cases[] = {
        {100.0f, true},
        {0.0f, true},
        {37.5f, true},
        {100.5f, false},
        {-0.1f, false},
        {std::numeric_limits<float>::quiet_NaN(), false},
        {std::numeric_limits<float>::infinity(), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        // Starting each case from 1 makes a refusal visible: after 100.5 the script still reads 1
        // and one error is logged.
        Time().SetTimeScale(1.0f);
        Log().Clear();
        float value = c.value;
        const std::string read = Call("TimeScenarios", "SetTimeScale", {&value});
        EXPECT_EQ(Parse(read), c.accepted ? c.value : 1.0f);
        EXPECT_EQ(Log().CountOf("Time.timeScale is out of range. Needs to be between 0 and 100."), c.accepted ? 0 : 1);
    }
}
} // namespace
