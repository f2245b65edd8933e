/*
 * Remembers the texture filtering mode and mip limit and answers false to the capability
 * questions, unless a linked object takes over; GetSettingsGraphicsServices makes that choice anew
 * on each call.
 */
#include "Runtime/Player/SettingsGraphicsServices.h"

namespace
{
// Main thread only, like every settings caller.
int s_AnisotropicFilteringMode = 0;
// Read back by QualitySettings::ApplySettings to see whether a level's limit differs; until a
// limit is set, the comparison is against 0.
int s_TextureQualityLimit = 0;

SettingsGraphicsServices s_Defaults;
} // namespace

bool SettingsGraphicsServices::hasGraphicsDevice()
{
    return false;
}

bool SettingsGraphicsServices::supportsSRGBFormats()
{
    return false;
}

void SettingsGraphicsServices::setAnisotropicFilteringMode(int mode)
{
    s_AnisotropicFilteringMode = mode;
}

int SettingsGraphicsServices::anisotropicFilteringMode()
{
    return s_AnisotropicFilteringMode;
}

void SettingsGraphicsServices::setTextureQualityLimit(int limit, bool)
{
    s_TextureQualityLimit = limit;
}

int SettingsGraphicsServices::textureQualityLimit()
{
    return s_TextureQualityLimit;
}

bool SettingsGraphicsServices::hasLODManager()
{
    return false;
}

void SettingsGraphicsServices::setLODBias(float) {}

void SettingsGraphicsServices::setMaximumLODLevel(int) {}

SettingsGraphicsServices& GetSettingsGraphicsServices()
{
    SettingsGraphicsServices* linked = SettingsGraphicsLink::Current();
    return linked != nullptr ? *linked : s_Defaults;
}
