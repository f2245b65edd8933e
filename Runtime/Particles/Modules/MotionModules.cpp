// What the size, rotation, velocity, force and velocity-limit modules do to
// the particles: in an incremental step, in the closed form (the particles
// rebuilt at their age) and to the estimated bounds.
#include "Runtime/Particles/Modules/ParticleSystemModules.h"

#include "Runtime/foundation/geometry/BoundingVolumes.h"

#include <algorithm>
#include <cmath>

namespace
{
// The first three floats of a particle's draw for a module.
struct ParticleDraw
{
    ParticleDraw(std::uint32_t seed, std::uint32_t salt)
    {
        Rand random(seed + salt);
        r1 = random.GetFloat();
        r2 = random.GetFloat();
        r3 = random.GetFloat();
    }
    float r1, r2, r3;
};

float FirstDraw(std::uint32_t seed, std::uint32_t salt)
{
    return ParticleRandomFloat(seed, salt);
}

bool AllConstant(const MinMaxCurve& x, const MinMaxCurve& y, const MinMaxCurve& z)
{
    return x.GetState() == MinMaxCurve::kConstant && y.GetState() == MinMaxCurve::kConstant &&
           z.GetState() == MinMaxCurve::kConstant;
}

// The speed over a range mapped onto [0, 1] (the range's ends clamp).
float MappedSpeed(const ParticleArrays& particles, std::size_t i, float scale, float offset)
{
    const float speed = Magnitude(particles.velocity[i] + particles.frameVelocity[i]);
    const float u = speed * scale + offset;
    return u > 0.0f ? std::min(u, 1.0f) : 0.0f;
}

// The box (lo, hi) with a world-space module's box replaced by the box of its
// eight corners in the emitter's axes.
void ToEmitterAxes(const Matrix4x4f& localToWorld, Vector3f& lo, Vector3f& hi, bool corners)
{
    Matrix4x4f worldToLocal;
    Matrix4x4f::InvertAffine(localToWorld, worldToLocal);
    const AABB box((lo + hi) * 0.5f, (hi - lo) * 0.5f);
    AABB result;
    if (corners)
        TransformAABBSlow(box, worldToLocal, result);
    else
        TransformAABB(box, worldToLocal, result);
    lo = result.m_Center - result.m_Extent;
    hi = result.m_Center + result.m_Extent;
}
} // namespace

void SizeModule::UpdateSizes(const ParticleArrays& particles, float* sizes, std::size_t first, std::size_t end)
{
    if (curve.GetState() == MinMaxCurve::kConstant)
    {
        const float factor = std::max(curve.GetScalar(), 0.0f);
        for (std::size_t i = first; i < end; ++i)
            sizes[i] *= factor;
        return;
    }
    for (std::size_t i = first; i < end; ++i)
    {
        const float r = FirstDraw(particles.randomSeed[i], kRandomSalt);
        sizes[i] *= std::max(curve.Evaluate(NormalizedAge(particles, i), r), 0.0f);
    }
}

void SizeBySpeedModule::UpdateSizes(const ParticleArrays& particles, float* sizes, std::size_t first,
                                    std::size_t end)
{
    if (curve.GetState() == MinMaxCurve::kConstant)
    {
        const float factor = std::max(curve.GetScalar(), 0.0f);
        for (std::size_t i = first; i < end; ++i)
            sizes[i] *= factor;
        return;
    }
    const auto [scale, offset] = InverseLerpParams(range.x, range.y);
    for (std::size_t i = first; i < end; ++i)
    {
        const float r = FirstDraw(particles.randomSeed[i], kRandomSalt);
        sizes[i] *= std::max(curve.Evaluate(MappedSpeed(particles, i, scale, offset), r), 0.0f);
    }
}

void RotationModule::Update(ParticleArrays& particles, std::size_t first, std::size_t end)
{
    if (!particles.hasRotationSpeed)
        return;
    if (curve.GetState() == MinMaxCurve::kConstant)
    {
        const float speed = curve.GetScalar();
        for (std::size_t i = first; i < end; ++i)
            particles.rotationSpeed[i] += speed;
        return;
    }
    for (std::size_t i = first; i < end; ++i)
    {
        const float r = FirstDraw(particles.randomSeed[i], kRandomSalt);
        particles.rotationSpeed[i] += curve.Evaluate(NormalizedAge(particles, i), r);
    }
}

void RotationModule::UpdateClosedForm(ParticleArrays& particles)
{
    const MinMaxCurveIntegral integral(curve, 1);
    const std::size_t count = particles.GetParticleCount();
    for (std::size_t i = 0; i < count; ++i)
    {
        const float r = FirstDraw(particles.randomSeed[i], kRandomSalt);
        particles.rotation[i] += particles.startLifetime[i] * integral.Evaluate(NormalizedAge(particles, i), r);
    }
}

void RotationBySpeedModule::Update(ParticleArrays& particles, std::size_t first, std::size_t end)
{
    if (!particles.hasRotationSpeed)
        return;
    if (curve.GetState() == MinMaxCurve::kConstant)
    {
        const float speed = curve.GetScalar();
        for (std::size_t i = first; i < end; ++i)
            particles.rotationSpeed[i] += speed;
        return;
    }
    const auto [scale, offset] = InverseLerpParams(range.x, range.y);
    for (std::size_t i = first; i < end; ++i)
    {
        const float r = FirstDraw(particles.randomSeed[i], kRandomSalt);
        particles.rotationSpeed[i] += curve.Evaluate(MappedSpeed(particles, i, scale, offset), r);
    }
}

void VelocityModule::Update(const ParticleSystemSettings& settings, const ParticleSystemUpdateState& state,
                            ParticleArrays& particles, std::size_t first, std::size_t end)
{
    Matrix4x4f conversion;
    const bool convert =
        GetModuleSpaceConversion(conversion, !settings.moveWithTransform, inWorldSpace, state.emitterLocalToWorld);
    if (AllConstant(x, y, z))
    {
        Vector3f v(x.GetScalar(), y.GetScalar(), z.GetScalar());
        if (convert)
            v = conversion.MultiplyVector3(v);
        // Through a plain pointer: the arrays' own storage cannot alias it.
        Vector3f* frameVelocity = particles.frameVelocity.data();
        for (std::size_t i = first; i < end; ++i)
            frameVelocity[i] += v;
        return;
    }
    for (std::size_t i = first; i < end; ++i)
    {
        const ParticleDraw draw(particles.randomSeed[i], kRandomSalt);
        const float t = NormalizedAge(particles, i);
        Vector3f v(x.Evaluate(t, draw.r1), y.Evaluate(t, draw.r2), z.Evaluate(t, draw.r3));
        if (convert)
            v = conversion.MultiplyVector3(v);
        particles.frameVelocity[i] += v;
    }
}

void VelocityModule::UpdateClosedForm(const ParticleSystemSettings& settings, const ParticleSystemUpdateState& state,
                                      ParticleArrays& particles)
{
    Matrix4x4f conversion;
    const bool convert =
        GetModuleSpaceConversion(conversion, !settings.moveWithTransform, inWorldSpace, state.emitterLocalToWorld);
    const MinMaxCurveIntegral ix(x, 1), iy(y, 1), iz(z, 1);
    const std::size_t count = particles.GetParticleCount();
    for (std::size_t i = 0; i < count; ++i)
    {
        const ParticleDraw draw(particles.randomSeed[i], kRandomSalt);
        const float t = NormalizedAge(particles, i);
        const float lifetime = particles.startLifetime[i];
        Vector3f displacement =
            Vector3f(ix.Evaluate(t, draw.r1), iy.Evaluate(t, draw.r2), iz.Evaluate(t, draw.r3)) * lifetime;
        Vector3f v(x.Evaluate(t, draw.r1), y.Evaluate(t, draw.r2), z.Evaluate(t, draw.r3));
        if (convert)
        {
            displacement = conversion.MultiplyVector3(displacement);
            v = conversion.MultiplyVector3(v);
        }
        particles.position[i] += displacement;
        particles.frameVelocity[i] += v;
    }
}

void VelocityModule::CalculateBounds(const Matrix4x4f& localToWorld, float lifetime, Vector3f& boundsMin,
                                     Vector3f& boundsMax) const
{
    const MinMaxCurve* axes[3] = {&x, &y, &z};
    for (int k = 0; k < 3; ++k)
    {
        const auto [lo, hi] = axes[k]->GetRange();
        boundsMin[k] = lifetime * lo;
        boundsMax[k] = lifetime * hi;
    }
    if (inWorldSpace)
        ToEmitterAxes(localToWorld, boundsMin, boundsMax, false);
}

void ForceModule::Update(const ParticleSystemSettings& settings, const ParticleSystemUpdateState& state,
                         ParticleArrays& particles, std::size_t first, std::size_t end, float dt)
{
    Matrix4x4f conversion;
    const bool convert =
        GetModuleSpaceConversion(conversion, !settings.moveWithTransform, inWorldSpace, state.emitterLocalToWorld);
    if (!randomizePerFrame && AllConstant(x, y, z))
    {
        Vector3f f(x.GetScalar(), y.GetScalar(), z.GetScalar());
        if (convert)
            f = conversion.MultiplyVector3(f);
        const Vector3f dv = f * dt;
        Vector3f* velocity = particles.velocity.data();
        for (std::size_t i = first; i < end; ++i)
            velocity[i] += dv;
        return;
    }
    for (std::size_t i = first; i < end; ++i)
    {
        float r1, r2, r3;
        if (randomizePerFrame)
        {
            r1 = random.GetFloat();
            r2 = random.GetFloat();
            r3 = random.GetFloat();
        }
        else
        {
            const ParticleDraw draw(particles.randomSeed[i], kRandomSalt);
            r1 = draw.r1;
            r2 = draw.r2;
            r3 = draw.r3;
        }
        const float t = NormalizedAge(particles, i);
        Vector3f f(x.Evaluate(t, r1), y.Evaluate(t, r2), z.Evaluate(t, r3));
        if (convert)
            f = conversion.MultiplyVector3(f);
        particles.velocity[i] += f * dt;
    }
}

void ForceModule::UpdateClosedForm(const ParticleSystemSettings& settings, const ParticleSystemUpdateState& state,
                                   ParticleArrays& particles)
{
    Matrix4x4f conversion;
    const bool convert =
        GetModuleSpaceConversion(conversion, !settings.moveWithTransform, inWorldSpace, state.emitterLocalToWorld);
    const MinMaxCurveIntegral vx(x, 1), vy(y, 1), vz(z, 1);
    const MinMaxCurveIntegral px(x, 2), py(y, 2), pz(z, 2);
    const std::size_t count = particles.GetParticleCount();
    for (std::size_t i = 0; i < count; ++i)
    {
        const ParticleDraw draw(particles.randomSeed[i], kRandomSalt);
        const float t = NormalizedAge(particles, i);
        const float lifetime = particles.startLifetime[i];
        Vector3f dv = Vector3f(vx.Evaluate(t, draw.r1), vy.Evaluate(t, draw.r2), vz.Evaluate(t, draw.r3)) * lifetime;
        Vector3f dp = Vector3f(px.Evaluate(t, draw.r1), py.Evaluate(t, draw.r2), pz.Evaluate(t, draw.r3)) *
                      (lifetime * lifetime);
        if (convert)
        {
            dv = conversion.MultiplyVector3(dv);
            dp = conversion.MultiplyVector3(dp);
        }
        particles.position[i] += dp;
        particles.velocity[i] += dv;
    }
}

void ForceModule::CalculateBounds(const Matrix4x4f& localToWorld, float lifetime, Vector3f& boundsMin,
                                  Vector3f& boundsMax) const
{
    const MinMaxCurve* axes[3] = {&x, &y, &z};
    const float t2 = lifetime * lifetime;
    for (int k = 0; k < 3; ++k)
    {
        const auto [lo, hi] = axes[k]->GetDoubleIntegralRange();
        boundsMin[k] = t2 * lo;
        boundsMax[k] = t2 * hi;
    }
    if (inWorldSpace)
        ToEmitterAxes(localToWorld, boundsMin, boundsMax, true);
}

void ClampVelocityModule::Update(const ParticleSystemSettings& settings, const ParticleSystemUpdateState& state,
                                 ParticleArrays& particles, std::size_t first, std::size_t end)
{
    const float keep = 1.0f - dampen;
    auto limit = [&](float value, float bound) { return value > bound ? dampen * bound + keep * value : value; };
    if (!separateAxis)
    {
        for (std::size_t i = first; i < end; ++i)
        {
            const Vector3f total = particles.velocity[i] + particles.frameVelocity[i];
            const float bound = magnitude.GetState() == MinMaxCurve::kConstant
                                    ? magnitude.GetScalar()
                                    : magnitude.Evaluate(NormalizedAge(particles, i),
                                                         FirstDraw(particles.randomSeed[i], kRandomSalt));
            const float speed = Magnitude(total);
            const Vector3f direction = speed > 0.00001f ? total / speed : Vector3f(0, 0, 0);
            particles.velocity[i] = direction * limit(speed, bound) - particles.frameVelocity[i];
        }
        return;
    }
    Matrix4x4f toLimits;
    Matrix4x4f back;
    const bool convert = GetModuleSpaceConversionPair(toLimits, back, !settings.moveWithTransform, inWorldSpace,
                                                      state.emitterLocalToWorld);
    for (std::size_t i = first; i < end; ++i)
    {
        Vector3f total = particles.velocity[i] + particles.frameVelocity[i];
        if (convert)
            total = toLimits.MultiplyVector3(total);
        const ParticleDraw draw(particles.randomSeed[i], kRandomSalt);
        const float t = NormalizedAge(particles, i);
        const float bounds[3] = {x.Evaluate(t, draw.r1), y.Evaluate(t, draw.r2), z.Evaluate(t, draw.r3)};
        for (int k = 0; k < 3; ++k)
            total[k] = std::copysign(limit(std::fabs(total[k]), bounds[k]), total[k]);
        Vector3f v = total - particles.frameVelocity[i];
        if (convert)
            v = back.MultiplyVector3(v);
        particles.velocity[i] = v;
    }
}
