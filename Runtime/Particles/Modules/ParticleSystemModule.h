#pragma once

#include "Runtime/Particles/ParticleArrays.h"
#include "Runtime/foundation/math/Matrix4x4f.h"

#include <cstddef>

// The base of the particle system's sixteen modules: one enabled flag, which
// every module stores first. Modules are plain settings and code that the
// system calls at fixed points of an update when they are on.
class ParticleSystemModule
{
public:
    explicit ParticleSystemModule(bool enabledByDefault) : enabled(enabledByDefault) {}
    virtual ~ParticleSystemModule() = default;
    ParticleSystemModule(const ParticleSystemModule&) = default;
    ParticleSystemModule& operator=(const ParticleSystemModule&) = default;

    bool GetEnabled() const { return enabled; }
    void SetEnabled(bool value) { enabled = value; }

    bool enabled;

protected:
    template <class TransferFunction> void TransferEnabled(TransferFunction& transfer)
    {
        transfer.Transfer(enabled, "enabled");
        transfer.Align();
    }
};

// The matrix that takes a vector a module gives in its own space into the
// simulation's space: the emitter's local-to-world matrix when the simulation
// runs in world space and the module's vectors are local, its affine inverse
// in the opposite case; the identity and false when both spaces agree.
bool GetModuleSpaceConversion(Matrix4x4f& conversion, bool simulationInWorld, bool moduleInWorld,
                              const Matrix4x4f& localToWorld);
// The same conversion and, as the second result, its inverse.
bool GetModuleSpaceConversionPair(Matrix4x4f& forward, Matrix4x4f& inverse, bool simulationInWorld, bool moduleInWorld,
                                  const Matrix4x4f& localToWorld);

// A particle's age over its life, 0 at birth and 1 at death. A particle whose
// start lifetime is not positive counts as at the end of its life, so that no
// curve is read at a division by zero.
inline float NormalizedAge(const ParticleArrays& particles, std::size_t i)
{
    const float startLifetime = particles.startLifetime[i];
    if (!(startLifetime > 0.0f))
        return 1.0f;
    return (startLifetime - particles.lifetime[i]) / startLifetime;
}
