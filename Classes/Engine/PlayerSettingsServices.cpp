#include "Classes/Engine/PlayerSettingsServices.h"

namespace
{
constexpr int kDefaultTargetResolution = 0;
constexpr int kDefaultAccelerometerFrequency = 60;
constexpr int kDefaultTargetGlesGraphics = 1;

PlayerSettingsServices s_Defaults;
// Main thread only.
PlayerSettingsServices* s_Installed = nullptr;
} // namespace

bool PlayerSettingsServices::use32BitDisplayBuffer()
{
    return true;
}

bool PlayerSettingsServices::use24BitDepthBuffer()
{
    return true;
}

bool PlayerSettingsServices::useOSAutorotation()
{
    return true;
}

int PlayerSettingsServices::targetResolution()
{
    return kDefaultTargetResolution;
}

int PlayerSettingsServices::accelerometerFrequency()
{
    return kDefaultAccelerometerFrequency;
}

int PlayerSettingsServices::targetGlesGraphics()
{
    return kDefaultTargetGlesGraphics;
}

bool PlayerSettingsServices::currentAntiAliasing(int*)
{
    return false;
}

void PlayerSettingsServices::targetRenderingSize(int* width, int* height)
{
    *width = 0;
    *height = 0;
}

PlayerSettingsServices& GetPlayerSettingsServices()
{
    return s_Installed != nullptr ? *s_Installed : s_Defaults;
}

void SetPlayerSettingsServices(PlayerSettingsServices* services)
{
    s_Installed = services;
}
