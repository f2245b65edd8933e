#pragma once

#include "Runtime/foundation/startup/ServiceLink.h"

// What the global settings need of the graphics device, the textures and the
// level-of-detail manager, which later subsystems provide. The defaults answer
// as a player without a graphics device: no sRGB formats, no LOD manager, and
// the engine-wide texture values are only remembered.
class SettingsGraphicsServices
{
public:
    virtual ~SettingsGraphicsServices() = default;

    virtual bool hasGraphicsDevice();   // default false
    virtual bool supportsSRGBFormats(); // default false
    // Engine-wide anisotropic filtering: 0 off, 1 per texture, 2 forced on.
    virtual void setAnisotropicFilteringMode(int mode);
    virtual int anisotropicFilteringMode();
    // Engine-wide texture mip limit; reupload asks for the textures to be uploaded again.
    virtual void setTextureQualityLimit(int limit, bool reupload);
    virtual int textureQualityLimit();
    virtual bool hasLODManager(); // default false
    virtual void setLODBias(float bias);
    virtual void setMaximumLODLevel(int level);
};

// The settings' link to them (ServiceLink.h), made by the player's modules;
// tests make their own. The linked object is the caller's and outlives the
// link; null answers the defaults. Main thread only.
using SettingsGraphicsLink = ServiceLink<SettingsGraphicsServices*>;
// The linked services, or the defaults.
SettingsGraphicsServices& GetSettingsGraphicsServices();
