#pragma once

#include "Runtime/Particles/Legacy/ParticleEmitter.h"
#include "Runtime/foundation/math/ColorRGBA32.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/objects/Component.h"

#include <algorithm>
#include <cstdint>

// Brings the particles of the older emitter on its object to life after they
// are born: ages and kills them, blends their colour through five keys over
// their life, applies forces, damping and a turn of the velocity about an
// axis, grows and spins them, and keeps the emitter's box of positions. With
// autodestruct it destroys its object once the effect is over. It has no
// update of its own: the emitter calls it right after emitting. Main thread only.
class ParticleAnimator : public Component
{
    NEXIL_DECLARE_OBJECT_CLASS(ParticleAnimator, Component, 12, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    // Autodestruct modes: off, armed, armed after particles existed.
    static constexpr int kAutodestructOff = 0;
    static constexpr int kAutodestructArmed = 1;
    static constexpr int kAutodestructRunning = 2;
    static constexpr int kColorKeys = 5;

    ParticleAnimator(MemoryLabel label, ObjectCreationMode mode);
    ~ParticleAnimator() override;

    static void InitializeClass();
    static void CleanupClass();
    static void ClassRegistrationStub();

    void UpdateAnimator(LegacyParticleArray& particles, ParticleEmitterInfo& info, float deltaTime);
    bool ShouldAutodestruct(const ParticleEmitterInfo& info) const;
    void AnimateParticles(LegacyParticleArray& particles, ParticleEmitterInfo& info, float deltaTime);

    int GetAutodestructMode() const { return m_Autodestruct; }
    void SetAutodestruct(bool on) { m_Autodestruct = on ? kAutodestructArmed : kAutodestructOff; }

    Vector3f worldRotationAxis = Vector3f(0, 0, 0);
    Vector3f localRotationAxis = Vector3f(0, 0, 0);
    Vector3f rndForce = Vector3f(0, 0, 0);
    Vector3f force = Vector3f(0, 0, 0);
    float damping = 1.0f;
    float sizeGrow = 0.0f;
    ColorRGBA32 colorAnimation[kColorKeys] = {ColorRGBA32(255, 255, 255, 10), ColorRGBA32(255, 255, 255, 180),
                                              ColorRGBA32(255, 255, 255, 255), ColorRGBA32(255, 255, 255, 180),
                                              ColorRGBA32(255, 255, 255, 10)};
    bool doesAnimateColor = true;
    bool stopSimulation = false;

    static Rand& GetAnimatorRand();

private:
    int m_Autodestruct = kAutodestructOff;
};

// The packed blend of two colours (byte 0 red) by a weight of 0 to 255: each
// channel p + (q − p)·w / 256, rounded down.
std::uint32_t BlendLegacyColors(std::uint32_t a, std::uint32_t b, std::uint32_t weight);

template <class TransferFunction> void ParticleAnimator::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    else
    {
        static const char* const kKeyNames[kColorKeys] = {"colorAnimation[0]", "colorAnimation[1]",
                                                          "colorAnimation[2]", "colorAnimation[3]",
                                                          "colorAnimation[4]"};
        transfer.Transfer(doesAnimateColor, "Does Animate Color?");
        transfer.Align();
        for (int i = 0; i < kColorKeys; ++i)
            transfer.Transfer(colorAnimation[i], kKeyNames[i]);
        transfer.Transfer(worldRotationAxis, "worldRotationAxis");
        transfer.Transfer(localRotationAxis, "localRotationAxis");
        transfer.Transfer(sizeGrow, "sizeGrow");
        transfer.Transfer(rndForce, "rndForce");
        transfer.Transfer(force, "force");
        transfer.Transfer(damping, "damping");
        // Every transfer keeps the damping in [0, 1] (NaN becomes 0).
        damping = damping > 0.0f ? std::min(damping, 1.0f) : 0.0f;
        transfer.Transfer(stopSimulation, "stopSimulation");
        bool autodestruct = m_Autodestruct != kAutodestructOff;
        transfer.Transfer(autodestruct, "autodestruct");
        if constexpr (TransferFunction::IsReading())
        {
            // A running effect stays running when it is read again.
            if (!autodestruct)
                m_Autodestruct = kAutodestructOff;
            else if (m_Autodestruct == kAutodestructOff)
                m_Autodestruct = kAutodestructArmed;
        }
    }
}
