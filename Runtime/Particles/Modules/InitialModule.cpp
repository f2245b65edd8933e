/*
 * Gives new particles their start values and begins each step by adding gravity and clearing the
 * per-step arrays. Particles arrive by two paths: Start fills ones already appended, while
 * StartFromBatch appends them itself, aged by the time since their emission. Both finish in
 * SetStartValues and draw from the one generator, so changing the number or order of draws changes
 * every later particle of a seeded system.
 */
#include "Runtime/Particles/Modules/InitialModule.h"

#include <algorithm>
#include <bit>
#include <cmath>

void InitialModule::CheckConsistency()
{
    // The lifetime scalar ends in [0.05, 100000]; NaN fails the comparison and becomes 0.05.
    const float lifetime = startLifetime.GetScalar();
    startLifetime.SetScalar(lifetime >= 0.05f ? std::min(lifetime, 100000.0f) : 0.05f);
    const float size = startSize.GetScalar();
    startSize.SetScalar(size > 0.0f ? size : 0.0f);
    maxNumParticles = std::max(maxNumParticles, std::int32_t(0));
}

void InitialModule::ResetSeed(const ParticleSystemSettings& settings)
{
    // A seed of 0 means a new one for each reset; any other value repeats the same sequence.
    random.SetSeed(settings.randomSeed != 0 ? settings.randomSeed : NextRandomSeed());
}

void InitialModule::SetStartValues(const ParticleSystemUpdateState&, ParticleArrays& particles,
                                   const Matrix4x4f& emissionMatrix, std::size_t i)
{
    // Elements 12 to 14 are the matrix's translation. The velocity is its z axis, so it carries
    // any scale of the matrix; startSpeed is not applied here.
    particles.position[i] = Vector3f(emissionMatrix[12], emissionMatrix[13], emissionMatrix[14]);
    particles.velocity[i] = emissionMatrix.MultiplyVector3(Vector3f(0, 0, 1));
    particles.frameVelocity[i] = Vector3f(0, 0, 0);
    if (particles.hasRotationSpeed)
        particles.rotationSpeed[i] = 0.0f;
    if (particles.hasRotationAxis)
        particles.rotationAxis[i] = Vector3f(0, 0, 1);
    // The second draw for each particle, stored with it, after the one its caller used for the
    // curves.
    particles.randomSeed[i] = random.Get();
    for (int a = 0; a < particles.accumulatorCount; ++a)
        particles.subEmitterAccumulators[a][i] = 0.0f;
}

void InitialModule::Start(const ParticleSystemSettings& settings, const ParticleSystemUpdateState& state,
                          ParticleArrays& particles, const Matrix4x4f& emissionMatrix, std::size_t first,
                          float emissionTime)
{
    // Curves are read at the fraction of the loop: 2.5 s into a loop of 5 gives 0.5.
    const float tn = emissionTime / settings.lengthInSec;
    const std::size_t count = particles.GetParticleCount();
    for (std::size_t i = first; i < count; ++i)
    {
        // One draw drives colour, size, lifetime and rotation, so between-two-curves values vary
        // together: a particle with a high r is high in all of them.
        const std::uint32_t value = random.Get();
        const std::uint8_t b = Rand::ToByte(value);
        const float r = Rand::ToFloat(value);
        particles.color[i] = startColor.Evaluate(tn, b);
        particles.size[i] = std::max(startSize.Evaluate(tn, r), 0.0f);
        const float lifetime = std::max(startLifetime.Evaluate(tn, r), 0.0f);
        particles.lifetime[i] = particles.startLifetime[i] = lifetime;
        particles.rotation[i] = startRotation.Evaluate(tn, r);
        SetStartValues(state, particles, emissionMatrix, i);
    }
}

void InitialModule::StartFromBatch(const ParticleSystemSettings& settings, const ParticleSystemUpdateState& state,
                                   ParticleArrays& particles, const EmissionBatch& batch)
{
    Matrix4x4f identity;
    identity.SetIdentity();
    // Locally simulated particles start at the emitter's own origin; the others need its world
    // matrix.
    const Matrix4x4f& emissionMatrix = settings.moveWithTransform ? identity : state.emitterLocalToWorld;
    const float tn = batch.time / settings.lengthInSec;
    for (std::int32_t k = 0; k < batch.count; ++k)
    {
        // Drawn before the lifetime test, so a particle that is skipped still uses up one value.
        const std::uint32_t value = random.Get();
        const std::uint8_t b = Rand::ToByte(value);
        const float r = Rand::ToFloat(value);
        const ColorRGBA32 color = startColor.Evaluate(tn, b);
        // Continuous particles are spaced out in age, burst ones all share the batch's age. With
        // offset 0.5 and interval 0.1, k = 2 is 0.25 older.
        const float spread = k < batch.continuousCount ? (float(k) + batch.offset) * batch.interval : 0.0f;
        const float size = startSize.Evaluate(tn, r);
        const float lifetime = std::max(startLifetime.Evaluate(tn, r), 0.0f);
        const float rotation = startRotation.Evaluate(tn, r);
        // A lifetime of 5, elapsed 1 and spread 0.25 leave 3.75. Below zero the particle has
        // already died and never takes a slot.
        const float remaining = lifetime - batch.elapsed - spread;
        if (remaining < 0.0f)
            continue;
        const std::size_t i = particles.GetParticleCount();
        // When the arrays cannot grow, the rest of the batch is dropped.
        if (!particles.Resize(i + 1))
            return;
        particles.lifetime[i] = remaining;
        // Keeps the full lifetime beside the remaining one, so 3.75 of 5 still reads as a quarter
        // lived.
        particles.startLifetime[i] = lifetime;
        particles.size[i] = std::max(size, 0.0f);
        particles.rotation[i] = rotation;
        particles.color[i] = color;
        SetStartValues(state, particles, emissionMatrix, i);
    }
}

void InitialModule::Update(const ParticleSystemSettings& settings, const ParticleSystemUpdateState& state,
                           ParticleArrays& particles, std::size_t first, std::size_t end, float dt) const
{
    const Vector3f a = GetGravity(settings, state) * dt;
    // Below 0.0001 squared (in single precision) velocities are left bit for bit.
    if (SqrMagnitude(a) >= std::bit_cast<float>(0x322BCC76u))
        for (std::size_t i = first; i < end; ++i)
            particles.velocity[i] += a;
    // Runs even when gravity is skipped. Whatever was added to these arrays earlier in the step is
    // lost, so contributions must come after this call; velocity carries over.
    std::fill(particles.frameVelocity.begin() + first, particles.frameVelocity.begin() + end, Vector3f(0, 0, 0));
    if (particles.hasRotationSpeed)
        std::fill(particles.rotationSpeed.begin() + first, particles.rotationSpeed.begin() + end, 0.0f);
}

Vector3f InitialModule::GetGravity(const ParticleSystemSettings& settings, const ParticleSystemUpdateState& state) const
{
    Vector3f g = state.worldGravity * gravityModifier;
    // The inverse also undoes the emitter's scale: under a uniform scale of 2, a pull of 9.81
    // becomes 4.905 local units.
    if (settings.moveWithTransform)
    {
        Matrix4x4f worldToLocal;
        Matrix4x4f::InvertAffine(state.emitterLocalToWorld, worldToLocal);
        g = worldToLocal.MultiplyVector3(g);
    }
    return g;
}
