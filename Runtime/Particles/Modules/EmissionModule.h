#pragma once

#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"
#include "Runtime/Particles/ParticleSystemState.h"

#include <cstdint>

// How many particles a system emits: at a rate over time or over distance,
// plus up to four bursts at fixed times of the loop.
class EmissionModule : public ParticleSystemModule
{
public:
    static constexpr int kMaxBursts = 4;
    enum Type : std::int32_t
    {
        kOverTime = 0,
        kOverDistance = 1,
    };

    EmissionModule() : ParticleSystemModule(true) {}
    static const char* GetTypeString() { return "EmissionModule"; }

    void CheckConsistency();
    // The total count (continuous plus bursts) for the interval [t0, t1] of
    // length dt; the continuous count goes to continuousCount.
    int CalculateEmission(EmissionState& state, const Vector3f& emitterVelocity, float t0, float t1, float dt,
                          float lengthInSec, int& continuousCount);
    // The counts of the bursts in use whose time lies in [from, to).
    int CountBursts(float from, float to) const;
    // The bursts in use: the stored count, never more than the four slots.
    int GetBurstCount() const { return burstCount < kMaxBursts ? burstCount : kMaxBursts; }

    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        if constexpr (!TransferFunction::IsRemapPPtrTransfer())
        {
            static const char* const kCountNames[kMaxBursts] = {"cnt0", "cnt1", "cnt2", "cnt3"};
            static const char* const kTimeNames[kMaxBursts] = {"time0", "time1", "time2", "time3"};
            TransferEnabled(transfer);
            transfer.Transfer(m_Type, "m_Type");
            transfer.Transfer(rate, "rate");
            for (int i = 0; i < kMaxBursts; ++i)
                transfer.Transfer(burstCounts[i], kCountNames[i]);
            for (int i = 0; i < kMaxBursts; ++i)
                transfer.Transfer(burstTimes[i], kTimeNames[i]);
            transfer.Transfer(burstCount, "m_BurstCount");
            transfer.Align();
        }
    }

    std::int32_t m_Type = kOverTime;
    MinMaxCurve rate;
    float burstTimes[kMaxBursts] = {0, 0, 0, 0};
    std::uint16_t burstCounts[kMaxBursts] = {30, 30, 30, 30};
    std::uint8_t burstCount = 0;
};
