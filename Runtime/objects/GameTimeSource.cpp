/*
 * Serves game time and frame number through two installed readers; each is tested on its own, so
 * one may be missing.
 */
#include "Runtime/objects/GameTimeSource.h"

namespace
{
// Main thread only.
GameTimeSource s_GameTimeSource;
} // namespace

void SetGameTimeSource(const GameTimeSource& source)
{
    s_GameTimeSource = source;
}

double GetGameTime()
{
    return s_GameTimeSource.getCurTime != nullptr ? s_GameTimeSource.getCurTime() : 0.0;
}

int GetGameFrameCount()
{
    return s_GameTimeSource.getFrameCount != nullptr ? s_GameTimeSource.getFrameCount() : 0;
}
