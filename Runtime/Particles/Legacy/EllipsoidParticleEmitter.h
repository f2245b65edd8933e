#pragma once

#include "Runtime/Particles/Legacy/ParticleEmitter.h"

// The older emitter that starts particles inside an ellipsoid around the
// emitter, or in a shell of it, spread along the emitter's path over the
// frame, with random, tangent and radial start speeds.
class EllipsoidParticleEmitter : public ParticleEmitter
{
    NEXIL_DECLARE_OBJECT_CLASS(EllipsoidParticleEmitter, ParticleEmitter, 15, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    EllipsoidParticleEmitter(MemoryLabel label, ObjectCreationMode mode);
    ~EllipsoidParticleEmitter() override;

    static void InitializeClass();
    static void CleanupClass();
    static void ClassRegistrationStub();

    void SetupParticles(LegacyParticleArray& particles, const Vector3f& velocity, const Matrix3x3f& rotation,
                        std::size_t first) override;

    static Rand& GetEllipsoidRand();

    // Radii along the emitter's axes.
    Vector3f m_Ellipsoid = Vector3f(1, 1, 1);
    // The inner limit as a share of the volume: 0 fills it, 1 is the surface only.
    float m_MinEmitterRange = 0.0f;

private:
    void SetupParticle(Particle& particle, const Vector3f& velocity, const Matrix3x3f& rotation, float deltaTime);
};

// The tangent start velocity at an offset in the ellipsoid (before the
// emitter's rotation): tangentVelocity.x around the vertical, .y along
// (x, 0, −y) of the offset, .z along the offset; a direction from an offset
// shorter than 1e-5 is left out.
Vector3f EllipsoidTangentVelocity(const Vector3f& offset, const Vector3f& tangentVelocity);
// A point of the unit ball from three draws (height, angle, radius), the
// radius raised to a third so that the ball fills evenly.
Vector3f RandomPointInUnitBall(Rand& generator);

template <class TransferFunction> void EllipsoidParticleEmitter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    else
    {
        transfer.Align();
        transfer.Transfer(m_Ellipsoid, "m_Ellipsoid");
        transfer.Transfer(m_MinEmitterRange, "m_MinEmitterRange");
    }
}
