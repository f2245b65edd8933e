#pragma once

#include "Runtime/Player/QualitySettings.h"

// The quality level shadows follow: the current one, or the fresh level
// (no shadows) while there are no quality settings.
inline const QualitySetting& GetShadowQuality()
{
    static const QualitySetting kNoQualitySettings;
    const QualitySettings* quality = GetQualitySettingsPtr();
    return quality != nullptr ? quality->GetCurrent() : kNoQualitySettings;
}

// The quality level's fit of directional shadow maps to the view.
enum ShadowProjection : int
{
    kShadowProjectionCloseFit = 0,
    kShadowProjectionStableFit = 1,
};
