#pragma once

#include "Classes/Engine/ScreenshotEngineServices.h"

// The screenshot's texture and anisotropy entries answered by the engine's
// textures: every live texture (class 27 and the classes derived from it),
// its mip bias and mip levels, its sampler settings re-applied to the device,
// and the process-wide anisotropic limits. A texture destroyed meanwhile is
// simply not found.
class ScreenshotTextureServices : public ScreenshotEngineServices
{
public:
    std::vector<int> liveTextures() override;
    bool textureExists(int instanceID) override;
    float textureMipBias(int instanceID) override;
    // Stores the bias only; applyTextureSettings hands it to the device.
    void setTextureMipBias(int instanceID, float bias) override;
    bool textureHasMipMap(int instanceID) override;
    void applyTextureSettings(int instanceID) override;

    void getAnisoLimits(int* minimum, int* maximum) override;
    void setAnisoLimits(int minimum, int maximum) override;
};

// Points the shell's screenshot writer at the engine's PNG encoder (null
// restores the shell's default, which cannot encode).
void InstallScreenshotPNGEncoder();
void UninstallScreenshotPNGEncoder();
