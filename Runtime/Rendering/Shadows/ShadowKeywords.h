#pragma once

// The shader keywords through which shaders pick their shadow variant, and
// the device and quality tests that decide which shadows are drawn. Main
// thread only: they change the engine's global keyword set.

enum ShadowKeyword : int
{
    kShadowsOff = 0,
    kShadowsDepth,
    kShadowsScreen,
    kShadowsCube,
    kShadowsSoft,
    kShadowsSplitSpheres,
    kShadowsNative,
    kShadowKeywordCount,
};

// The keyword's index in the shader keyword map.
int GetShadowKeywordIndex(ShadowKeyword keyword);

// "SHADOWS_OFF" on, the other six off.
void SetNoShadowKeywords();
// lightType as Light::Type; shadowType as ShadowSettings::m_Type; collect
// while drawing the screen-space collection (or, on devices that sample the
// map directly, a directional light's receivers); softShadows from
// AreSoftShadowsEnabled. The native comparison follows the map format
// RenderShadowMaps chooses.
void SetShadowKeywords(int lightType, int shadowType, bool collect, bool softShadows);

// The device draws soft shadows and the quality level asks for them within a
// shadow distance above 0.
bool AreSoftShadowsEnabled();
// Shader level 20, render and depth textures, cube targets and non-power-of-two
// render textures.
bool IsScreenShadowCollectSupported();
// Shader level 20 and the device's shadow decision at start-up.
bool DeviceSupportsShadows();
