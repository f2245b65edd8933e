/*
 * Answers the shell's settings queries with fixed values when the linked table has no
 * playerSettings entry. The getter decides this on each call, so a reference kept from before a
 * link was made goes on giving the fixed values.
 */
#include "Classes/Engine/PlayerSettingsServices.h"
#include "Classes/Engine/ShellEngineServices.h"

namespace
{
constexpr int kDefaultTargetResolution = 0;
constexpr int kDefaultAccelerometerFrequency = 60;
constexpr int kDefaultTargetGlesGraphics = 1;

PlayerSettingsServices s_Defaults;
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

// The output is left unwritten here, so a caller must test the result before reading the sample
// count.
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
    PlayerSettingsServices* linked = GetShellEngineServices().playerSettings;
    return linked != nullptr ? *linked : s_Defaults;
}
