/*
 * Turns a stretch of the loop, or the distance covered in a step, into a whole number of
 * particles. The fraction left over waits in the caller's EmissionState for the next call, so low
 * rates still emit. Bursts are added on top and never enter that fraction.
 */
#include "Runtime/Particles/Modules/EmissionModule.h"

#include <algorithm>
#include <cmath>

void EmissionModule::CheckConsistency()
{
    // The comparison is false for NaN too, so a NaN scalar becomes 0.
    const float scalar = rate.GetScalar();
    rate.SetScalar(scalar > 0.0f ? scalar : 0.0f);
    // A stored count above the four slots can only come from foreign data.
    burstCount = std::uint8_t(GetBurstCount());
    for (int i = 0; i < burstCount; ++i)
        burstTimes[i] = std::max(burstTimes[i], 0.0f);
}

int EmissionModule::CountBursts(float from, float to) const
{
    // Half-open, so a burst on the border of two adjoining intervals counts once.
    int total = 0;
    for (int i = 0; i < GetBurstCount(); ++i)
        if (from <= burstTimes[i] && burstTimes[i] < to)
            total += burstCounts[i];
    return total;
}

int EmissionModule::CalculateEmission(EmissionState& state, const Vector3f& emitterVelocity, float t0, float t1,
                                      float dt, float lengthInSec, int& continuousCount)
{
    auto rateAt = [&](float x) { return std::max(rate.Evaluate(x, 1.0f), 0.0f); };
    float amount;
    int bursts = 0;
    // Over distance no bursts fire.
    if (m_Type != kOverTime)
        amount = Magnitude(emitterVelocity) * rateAt(t1 / lengthInSec) * dt;
    else
    {
        const float a = std::max(t0, 0.0f);
        const float b = std::max(t1, 0.0f);
        if (b >= a)
        {
            amount = (b - a) * rateAt(b / lengthInSec);
            bursts = CountBursts(a, b);
        }
        else
        {
            // The loop wrapped: with length 5, a = 4.9 and b = 0.1, this adds 0.1 s at the new
            // loop's rate to 0.1 s at the end rate. The extra 0.0001 lets a burst at exactly 5
            // fire.
            amount = b * rateAt(b / lengthInSec) + (lengthInSec - a) * rateAt(1.0f);
            bursts = CountBursts(0.0f, b) + CountBursts(a, lengthInSec + 0.0001f);
        }
    }
    // NaN amounts (from foreign curves) emit nothing.
    if (!(amount >= 0.0f))
        amount = 0.0f;
    state.interval = amount >= 0.0001f ? 1.0f / amount : 1.0f;
    // 0.6 carried plus 0.7 gives 1.3: one particle now, 0.3 kept.
    const float s = state.accumulator + amount;
    // The count saturates: a huge amount from a huge rate never overflows.
    const float whole = std::floor(s);
    const int n = whole < 2147483520.0f ? int(whole) : 2147483520;
    state.accumulator = s - float(n);
    continuousCount = n;
    return n + bursts;
}
