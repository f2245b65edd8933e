#include "Classes/App/PlayerSettingsShellServices.h"

#include "Classes/Nexil/DeviceSettings.h"

#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/QualitySettings.h"

bool PlayerSettingsShellServices::use32BitDisplayBuffer()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings != nullptr ? settings->use32BitDisplayBuffer : PlayerSettingsServices::use32BitDisplayBuffer();
}

bool PlayerSettingsShellServices::use24BitDepthBuffer()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings != nullptr ? settings->use24BitDepthBuffer : PlayerSettingsServices::use24BitDepthBuffer();
}

bool PlayerSettingsShellServices::useOSAutorotation()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings != nullptr ? settings->useOSAutorotation : PlayerSettingsServices::useOSAutorotation();
}

int PlayerSettingsShellServices::targetResolution()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings != nullptr ? settings->targetResolution : PlayerSettingsServices::targetResolution();
}

int PlayerSettingsShellServices::accelerometerFrequency()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings != nullptr ? settings->accelerometerFrequency : PlayerSettingsServices::accelerometerFrequency();
}

int PlayerSettingsShellServices::targetGlesGraphics()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings != nullptr ? settings->targetGlesGraphics : PlayerSettingsServices::targetGlesGraphics();
}

bool PlayerSettingsShellServices::currentAntiAliasing(int* samples)
{
    const QualitySettings* quality = GetQualitySettingsPtr();
    if (quality == nullptr || quality->GetLevels().empty())
        return false;
    *samples = quality->GetCurrent().antiAliasing;
    return true;
}

void PlayerSettingsShellServices::targetRenderingSize(int* width, int* height)
{
    ShellTargetRenderingSize(width, height);
}
