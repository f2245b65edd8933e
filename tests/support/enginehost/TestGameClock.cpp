#include "tests/support/enginehost/TestGameClock.h"

#include "Runtime/objects/GameTimeSource.h"

namespace
{
constexpr int kFirstFrame = 1;

// Main thread only: the engine reads its game time where the test runs it.
double s_Time = 0.0;
int s_FrameCount = kFirstFrame;

double ReadTime()
{
    return s_Time;
}

int ReadFrameCount()
{
    return s_FrameCount;
}
} // namespace

namespace TestGameClock
{
void Install()
{
    s_Time = 0.0;
    s_FrameCount = kFirstFrame;
    GameTimeSource source;
    source.getCurTime = &ReadTime;
    source.getFrameCount = &ReadFrameCount;
    SetGameTimeSource(source);
}

void Uninstall()
{
    SetGameTimeSource(GameTimeSource());
}

void SetTime(double seconds)
{
    s_Time = seconds;
}

double Time()
{
    return s_Time;
}

void NextFrame(double deltaSeconds)
{
    s_Time += deltaSeconds;
    ++s_FrameCount;
}
} // namespace TestGameClock
