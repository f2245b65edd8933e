#pragma once

#include "Classes/Engine/PlayerSettingsServices.h"

// The shell's view of the player and quality settings, answered from the
// loaded managers; while a manager's slot is empty the shell's defaults answer.
// The target rendering size is what the device rules make of the target
// resolution for the main display.
class PlayerSettingsShellServices : public PlayerSettingsServices
{
public:
    bool use32BitDisplayBuffer() override;
    bool use24BitDepthBuffer() override;
    bool useOSAutorotation() override;
    int targetResolution() override;
    int accelerometerFrequency() override;
    int targetGlesGraphics() override;
    bool currentAntiAliasing(int* samples) override;
    void targetRenderingSize(int* width, int* height) override;
};
