/*
 * Pushes particles with the active wind sources in two stages. PrepareWind copies each source, its
 * pulse already applied, into the update state; Update then reads only those records and changes
 * velocities, so it needs PrepareWind to have run first. ReleaseWind empties the list, after which
 * Update does nothing.
 */
#include "Runtime/Particles/Modules/ParticleSystemModules.h"
#include "Runtime/foundation/geometry/BoundingVolumes.h"
#include "Runtime/foundation/noise/WindForce.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kPi = 3.14159265358979f;
// The float nearest 0.333, not a third: the three pulses average so.
constexpr float kPulseAverage = 0.333f;
} // namespace

void ExternalForcesModule::PrepareWind(ParticleSystemUpdateState& state) const
{
    // Starts from an empty list, otherwise a repeated preparation would apply each source twice.
    state.windRecords.resize_uninitialized(0);
    const float time = float(GetWindTime());
    GetActiveWindSources().ForEach([&](const WindSource& source) {
        const float a = time * kPi * source.m_PulseFrequency;
        // Three cosines of unrelated pace make the gusts irregular, while the factor stays within
        // about m_PulseMagnitude of 1. At time 0 they sum to 3, so a magnitude of 0.5 gives 1 +
        // 0.5 * 3 * 0.333 = 1.4995.
        const float pulse =
            1.0f + source.m_PulseMagnitude * (std::cos(a) + std::cos(0.375f * a) + std::cos(0.05f * a)) * kPulseAverage;
        state.windRecords.push_back(WindRecord{source.GetPosition(), source.GetForward(), source.m_Mode,
                                               source.m_Radius, source.m_MainStrength * pulse});
    });
}

void ExternalForcesModule::ReleaseWind(ParticleSystemUpdateState& state)
{
    state.windRecords.resize_uninitialized(0);
}

void ExternalForcesModule::Update(const ParticleSystemSettings& settings, const ParticleSystemUpdateState& state,
                                  ParticleArrays& particles, std::size_t first, std::size_t end, float dt) const
{
    if (state.windRecords.empty())
        return;
    // World-space wind acts on locally simulated particles through the
    // emitter's inverse, taken afresh at every step.
    Matrix4x4f toSimulation;
    toSimulation.SetIdentity();
    if (settings.moveWithTransform)
        Matrix4x4f::InvertAffine(state.emitterLocalToWorld, toSimulation);
    // Built from centre and half size, in the same space as the transformed wind centre it is
    // tested against.
    const AABB bounds((state.boundsMin + state.boundsMax) * 0.5f, (state.boundsMax - state.boundsMin) * 0.5f);
    Vector3f* velocity = particles.velocity.data();
    for (const WindRecord& wind : state.windRecords)
    {
        const float strength = wind.strength * multiplier;
        if (wind.mode == WindSource::kDirectional)
        {
            // Directional wind ignores position, so one push serves the whole range.
            const Vector3f push = toSimulation.MultiplyVector3(wind.direction) * (strength * dt);
            for (std::size_t i = first; i < end; ++i)
                velocity[i] += push;
            continue;
        }
        if (wind.mode != WindSource::kSpherical)
            continue;
        const Vector3f centre = toSimulation.MultiplyPoint3(wind.position);
        // A source out of reach of the particles costs one test.
        if (CalculateSqrDistance(centre, bounds) > wind.radius * wind.radius)
            continue;
        for (std::size_t i = first; i < end; ++i)
        {
            // Points from the particle to the source: positive strength pulls inwards, negative
            // pushes away.
            const Vector3f towards = centre - particles.position[i];
            const float length = Magnitude(towards);
            // A particle practically on the centre has no direction; the zero vector avoids
            // dividing by zero.
            const Vector3f unit = length > 0.00001f ? towards / length : Vector3f(0, 0, 0);
            // The force fades as 1 - q * q: at distance 5 of radius 10, q is 0.5 and 0.75 of the
            // strength remains. The clamp matters because the box test passes particles beyond the
            // radius, where a larger q would turn the force round. A radius of 0 gives q = 1,
            // hence no force.
            const float q = wind.radius > 0.0f ? std::clamp(length / wind.radius, 0.0f, 1.0f) : 1.0f;
            velocity[i] += unit * (strength * (1.0f - q * q) * dt);
        }
    }
}
