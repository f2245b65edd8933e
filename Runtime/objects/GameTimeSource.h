#pragma once

// The game clock as the object model reads it. The time manager installs its
// readers when it starts; until then the clock stands at time 0, frame 0.
// Main thread only.
struct GameTimeSource
{
    double (*getCurTime)() = nullptr;
    int (*getFrameCount)() = nullptr;
};

void SetGameTimeSource(const GameTimeSource& source);
double GetGameTime();
int GetGameFrameCount();
