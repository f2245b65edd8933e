#pragma once

// What the shell reads of the player settings, the quality settings and the
// device's rendering-size rule. The defaults are the player settings' own
// defaults (what a player without settings data answers), no quality
// settings, and no target rendering size.
class PlayerSettingsServices
{
public:
    virtual ~PlayerSettingsServices() = default;

    virtual bool use32BitDisplayBuffer(); // default true
    virtual bool use24BitDepthBuffer();   // default true
    virtual bool useOSAutorotation();     // default true
    virtual int targetResolution();       // default 0
    virtual int accelerometerFrequency(); // default 60
    virtual int targetGlesGraphics();     // default 1 (OpenGL ES 2 only)

    // The current quality level's anti-aliasing; false when there are no quality settings.
    virtual bool currentAntiAliasing(int* samples);

    // The rendering size the target-resolution setting asks for on this device
    // (both 0 when there is none).
    virtual void targetRenderingSize(int* width, int* height);
};

// The shell engine link's (ShellEngineServices.h), or the defaults.
PlayerSettingsServices& GetPlayerSettingsServices();
