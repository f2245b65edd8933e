/*
 * Resolves the sub-emitter references into packed lists and runs the check that lets particles
 * emit during their life. UpdateBirth reads the system's per-frame records and passes each
 * particle's carried fraction through TriggerSubEmission and back into the store. That fraction
 * must survive between steps, or low emission rates would never add up to a whole particle.
 */
#include "Runtime/Particles/Modules/SubModule.h"

#include "Runtime/Particles/ParticleSystem.h"

#include <algorithm>

int SubModule::GetSubEmitters(ParticleSystem* systems[kSlotCount]) const
{
    int count = 0;
    // The result is packed, so an output index is not a slot number: with only slot 1 set, its
    // system lands at index 0.
    for (const PPtr<ParticleSystem>& reference : subEmitters)
        if (ParticleSystem* system = reference)
            systems[count++] = system;
    return count;
}

int SubModule::GetEmitters(int kind, ParticleSystem* systems[kSlotsPerKind]) const
{
    // Keeps the slot index below inside the six references.
    if (kind < 0 || kind >= kSubEmitterKindCount)
        return 0;
    int count = 0;
    for (int slot = 0; slot < kSlotsPerKind; ++slot)
        if (ParticleSystem* system = subEmitters[kind * kSlotsPerKind + slot])
            systems[count++] = system;
    return count;
}

int SubModule::CountSubEmitters(int kind) const
{
    ParticleSystem* systems[kSlotsPerKind];
    return GetEmitters(kind, systems);
}

void SubModule::UpdateBirth(ParticleSystem& system, ParticleArrays& particles, std::size_t first, std::size_t end,
                            float dt)
{
    SubEmitterFrame& frame = system.GetSubEmitterFrame();
    // The smaller count keeps k valid for both the records and the accumulator arrays.
    const int births = std::min(frame.counts[kSubEmitterBirth], particles.GetAccumulatorCount());
    for (int k = 0; k < births; ++k)
    {
        SubEmitterEmitData& record = frame.records[kSubEmitterBirth][std::size_t(k)];
        dynamic_array<float>& accumulators = particles.subEmitterAccumulators[k];
        for (std::size_t i = first; i < end; ++i)
        {
            // The particle's age at the start of the interval, then the
            // sub-emitter's time there.
            const float age = particles.startLifetime[i] - particles.lifetime[i] - dt;
            // With a life of 5, 3.9 left and dt 0.1, the age was 1.0; a delay of 0.25 gives t =
            // 0.75. A particle younger than dt counts from age 0.
            const float t = std::max(age, 0.0f) - record.startDelay;
            // Written as a negated range so that a NaN time is skipped too.
            if (!(t >= 0.0f && t < record.duration))
                continue;
            EmissionState emission{0.0f, accumulators[i]};
            system.TriggerSubEmission(emission, record, kSubEmitterBirth, k, particles, i, t, dt, record.duration);
            accumulators[i] = emission.accumulator;
        }
    }
}
