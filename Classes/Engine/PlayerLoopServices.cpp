/*
 * Lets the shell drive a player loop that may be absent: the getter consults the link on each call
 * and otherwise returns one shared do-nothing object.
 */
#include "Classes/Engine/PlayerLoopServices.h"
#include "Classes/Engine/ShellEngineServices.h"

namespace
{
constexpr int kInitialTargetFrameRate = -1;

PlayerLoopServices s_Defaults;
} // namespace

void PlayerLoopServices::updateInput() {}

void PlayerLoopServices::runFrame() {}

int PlayerLoopServices::targetFrameRate()
{
    return kInitialTargetFrameRate;
}

PlayerLoopServices& GetPlayerLoopServices()
{
    PlayerLoopServices* linked = GetShellEngineServices().playerLoop;
    return linked != nullptr ? *linked : s_Defaults;
}
