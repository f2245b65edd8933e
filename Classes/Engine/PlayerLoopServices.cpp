#include "Classes/Engine/PlayerLoopServices.h"

namespace
{
constexpr int kInitialTargetFrameRate = -1;

PlayerLoopServices s_Defaults;
// Main thread only.
PlayerLoopServices* s_Installed = nullptr;
} // namespace

void PlayerLoopServices::updateInput() {}

void PlayerLoopServices::runFrame() {}

int PlayerLoopServices::targetFrameRate()
{
    return kInitialTargetFrameRate;
}

PlayerLoopServices& GetPlayerLoopServices()
{
    return s_Installed != nullptr ? *s_Installed : s_Defaults;
}

void SetPlayerLoopServices(PlayerLoopServices* services)
{
    s_Installed = services;
}
