#pragma once

// A game clock and frame counter the test moves: installed as the engine's
// game time source, it reads 0 seconds and frame 1 until moved.
namespace TestGameClock
{
void Install();
// Back to the engine's own time source.
void Uninstall();

void SetTime(double seconds);
double Time();
// The clock moves by deltaSeconds and the frame count by one.
void NextFrame(double deltaSeconds);
} // namespace TestGameClock
