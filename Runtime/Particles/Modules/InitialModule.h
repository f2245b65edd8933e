#pragma once

#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"
#include "Runtime/Particles/ParticleArrays.h"
#include "Runtime/Particles/ParticleRandom.h"
#include "Runtime/Particles/ParticleSystemState.h"

#include <cstddef>
#include <cstdint>

// The start values of every particle and the system's capacity; always on.
class InitialModule : public ParticleSystemModule
{
public:
    // The salt of the start speed's per-particle random value.
    static constexpr std::uint32_t kStartSpeedSalt = 0x96AA4DE3u;

    InitialModule() : ParticleSystemModule(true) {}
    static const char* GetTypeString() { return "InitialModule"; }

    void CheckConsistency();
    void ResetSeed(const ParticleSystemSettings& settings);
    // Start values for the particles [first, count), already appended.
    void Start(const ParticleSystemSettings& settings, const ParticleSystemUpdateState& state,
               ParticleArrays& particles, const Matrix4x4f& emissionMatrix, std::size_t first, float emissionTime);
    // Appends the still-living particles of one recorded batch.
    void StartFromBatch(const ParticleSystemSettings& settings, const ParticleSystemUpdateState& state,
                        ParticleArrays& particles, const EmissionBatch& batch);
    // Gravity and the clearing of the per-step arrays over [first, end).
    void Update(const ParticleSystemSettings& settings, const ParticleSystemUpdateState& state,
                ParticleArrays& particles, std::size_t first, std::size_t end, float dt) const;
    // Gravity in simulation space, scaled by gravityModifier, from the world
    // gravity the update captured (zero without physics).
    Vector3f GetGravity(const ParticleSystemSettings& settings, const ParticleSystemUpdateState& state) const;

    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        enabled = true;
        if constexpr (!TransferFunction::IsRemapPPtrTransfer())
        {
            TransferEnabled(transfer);
            enabled = true;
            transfer.Transfer(startLifetime, "startLifetime");
            transfer.Transfer(startSpeed, "startSpeed");
            transfer.Transfer(startColor, "startColor");
            transfer.Transfer(startSize, "startSize");
            transfer.Transfer(startRotation, "startRotation");
            transfer.Transfer(gravityModifier, "gravityModifier");
            transfer.Transfer(inheritVelocity, "inheritVelocity");
            transfer.Transfer(maxNumParticles, "maxNumParticles");
        }
    }

    MinMaxCurve startLifetime;
    MinMaxCurve startSpeed;
    MinMaxGradient startColor;
    MinMaxCurve startSize;
    MinMaxCurve startRotation;
    float gravityModifier = 0.0f;
    float inheritVelocity = 0.0f;
    std::int32_t maxNumParticles = 1000;
    Rand random;

private:
    void SetStartValues(const ParticleSystemUpdateState& state, ParticleArrays& particles,
                        const Matrix4x4f& emissionMatrix, std::size_t i);
};
