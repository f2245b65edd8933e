#pragma once

// The attenuation of a point or spot light at x, the squared distance divided
// by the squared range: 1 / (1 + 25x), faded linearly to 0 between 0.64 and 1,
// 0 beyond. The built-in attenuation texture holds it sampled at texel / width.
inline float ComputeLightAttenuation(float x)
{
    constexpr float kFadeStart = 0.64000005f;
    constexpr float kFadeLength = 0.35999995f;
    if (x > 1.0f)
        return 0.0f;
    const float a = 1.0f / (1.0f + 25.0f * x);
    if (x < kFadeStart)
        return a;
    return a * (1.0f - (x - kFadeStart) / kFadeLength);
}
