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
    // Seeding a fresh generator from seed plus salt makes the draw repeatable: the same particle
    // gets the same three values in every step and in the closed form. The sum is unsigned, so an
    // overflow simply wraps.
    ParticleDraw(std::uint32_t seed, std::uint32_t salt)
    {
        Rand random(seed + salt);
        for (float& value : r)
            value = random.GetFloat();
    }
    // Takes the next three floats of the caller's generator and so advances it; the values depend
    // on how many draws came before, unlike those of the seeded constructor.
    explicit ParticleDraw(Rand& random)
    {
        for (float& value : r)
            value = random.GetFloat();
    }
    // Index k belongs to axis k: AxesAt and AxisIntegrals::At both pair r[0] with x, r[1] with y
    // and r[2] with z, which keeps a step and the closed form on the same values.
    float r[3];
};

// A module's three axis curves read at a particle's age, each with its own
// random value.
Vector3f AxesAt(MinMaxCurve& x, MinMaxCurve& y, MinMaxCurve& z, float t, const ParticleDraw& draw)
{
    return Vector3f(x.Evaluate(t, draw.r[0]), y.Evaluate(t, draw.r[1]), z.Evaluate(t, draw.r[2]));
}

// The integrals (order 1) or double integrals (order 2) of three axis curves.
struct AxisIntegrals
{
    // Built once per call, ahead of the particle loop, since the integrals depend on the curves
    // alone and not on a particle.
    AxisIntegrals(const MinMaxCurve& x, const MinMaxCurve& y, const MinMaxCurve& z, int order)
        : axes{MinMaxCurveIntegral(x, order), MinMaxCurveIntegral(y, order), MinMaxCurveIntegral(z, order)}
    {
    }
    // The integration runs over normalized age, not seconds, so callers multiply the result by the
    // start lifetime once for order 1 and twice for order 2.
    Vector3f At(float t, const ParticleDraw& draw) const
    {
        return Vector3f(axes[0].Evaluate(t, draw.r[0]), axes[1].Evaluate(t, draw.r[1]), axes[2].Evaluate(t, draw.r[2]));
    }
    MinMaxCurveIntegral axes[3];
};

// Adds one vector to a range of an array, through a plain pointer (the
// array's own storage cannot alias it).
void AddToRange(dynamic_array<Vector3f>& array, std::size_t first, std::size_t end, const Vector3f& v)
{
    Vector3f* values = array.data();
    for (std::size_t i = first; i < end; ++i)
        values[i] += v;
}

// The random value for modules with one curve. RotationModule reads it in both its step and its
// closed form, so both evaluate the curve with the same value.
float FirstDraw(std::uint32_t seed, std::uint32_t salt)
{
    return ParticleRandomFloat(seed, salt);
}

// When this holds, neither age nor seed affects the result, so a caller can work out one vector,
// convert it once and add it to the whole range.
bool AllConstant(const MinMaxCurve& x, const MinMaxCurve& y, const MinMaxCurve& z)
{
    return x.GetState() == MinMaxCurve::kConstant && y.GetState() == MinMaxCurve::kConstant &&
           z.GetState() == MinMaxCurve::kConstant;
}

// The speed over a range mapped onto [0, 1] (the range's ends clamp).
float MappedSpeed(const ParticleArrays& particles, std::size_t i, float scale, float offset)
{
    // The frame velocity counts towards the speed, so what has been added to it before this call
    // changes the result.
    const float speed = Magnitude(particles.velocity[i] + particles.frameVelocity[i]);
    const float u = speed * scale + offset;
    // With scale 0.25 and offset -0.5, speed 4 gives 0.5, speed 1 gives -0.25 and becomes 0, and
    // speed 10 gives 2 and becomes 1. A NaN fails the comparison and gives 0.
    return u > 0.0f ? std::min(u, 1.0f) : 0.0f;
}

// A world-space module's box (lo, hi) in the emitter's axes: the box of its
// eight corners, or of its centre and extents.
void ToEmitterAxes(const Matrix4x4f& localToWorld, Vector3f& lo, Vector3f& hi, bool corners)
{
    Matrix4x4f worldToLocal;
    Matrix4x4f::InvertAffine(localToWorld, worldToLocal);
    // The box is held as centre and half size: lo -2 and hi 6 on an axis become centre 2 and
    // extent 4, and the last two lines turn the transformed box back into lo and hi.
    const AABB box((lo + hi) * 0.5f, (hi - lo) * 0.5f);
    AABB result;
    if (corners)
        TransformAABBSlow(box, worldToLocal, result);
    else
        TransformAABB(box, worldToLocal, result);
    lo = result.m_Center - result.m_Extent;
    hi = result.m_Center + result.m_Extent;
}

// The box of the three axes' ranges (range(curve) gives lo and hi) times
// scale, turned into the emitter's axes for a world-space module.
template <class Range>
void AxisBox(const MinMaxCurve& x, const MinMaxCurve& y, const MinMaxCurve& z, Range range, float scale,
             bool inWorldSpace, const Matrix4x4f& localToWorld, bool corners, Vector3f& lo, Vector3f& hi)
{
    const MinMaxCurve* axes[3] = {&x, &y, &z};
    for (int k = 0; k < 3; ++k)
    {
        const auto [low, high] = range(*axes[k]);
        // Scale must not be negative, or lo and hi would change places. A range of -1 to 3 with
        // scale 2 gives -2 to 6.
        lo[k] = scale * low;
        hi[k] = scale * high;
    }
    if (inWorldSpace)
        ToEmitterAxes(localToWorld, lo, hi, corners);
}
} // namespace

// Multiplies in place, so the factor combines with whatever the sizes already hold, including the
// factor of SizeBySpeedModule; the caller has to fill the array first.
void SizeModule::UpdateSizes(const ParticleArrays& particles, float* sizes, std::size_t first, std::size_t end)
{
    if (curve.GetState() == MinMaxCurve::kConstant)
    {
        // A negative scalar becomes 0, so the particle shrinks to nothing instead of getting a
        // negative size.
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

// Reads velocity and frame velocity as they stand, so the speed is that of the moment of the call;
// the particles themselves are not changed.
void SizeBySpeedModule::UpdateSizes(const ParticleArrays& particles, float* sizes, std::size_t first, std::size_t end)
{
    if (curve.GetState() == MinMaxCurve::kConstant)
    {
        const float factor = std::max(curve.GetScalar(), 0.0f);
        for (std::size_t i = first; i < end; ++i)
            sizes[i] *= factor;
        return;
    }
    // The mapping needs range.x below range.y; CheckConsistency lowers range.x to keep a gap. It
    // is worked out once because it is the same for all particles.
    const auto [scale, offset] = InverseLerpParams(range.x, range.y);
    for (std::size_t i = first; i < end; ++i)
    {
        const float r = FirstDraw(particles.randomSeed[i], kRandomSalt);
        sizes[i] *= std::max(curve.Evaluate(MappedSpeed(particles, i, scale, offset), r), 0.0f);
    }
}

// Adds to the rotation speed and never resets it, so this module and RotationBySpeedModule sum up
// when both run, in either order.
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

// Writes the angle itself, not the rotation speed, as no later step has to integrate it. The
// result is added to the rotation already there, so that must hold the value at birth.
void RotationModule::UpdateClosedForm(ParticleArrays& particles)
{
    const MinMaxCurveIntegral integral(curve, 1);
    const std::size_t count = particles.GetParticleCount();
    for (std::size_t i = 0; i < count; ++i)
    {
        const float r = FirstDraw(particles.randomSeed[i], kRandomSalt);
        // The lifetime turns the integral over normalized age into one over seconds. A constant
        // speed of 2 with lifetime 4 at age 0.5 gives an integral of 1, times 4 is 4: the same as
        // 2 per second for 2 seconds.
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
    // Reached only when the curve is not constant; a constant one gives the same speed whatever
    // the mapping, so the range is not needed there.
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
    // Particles that do not move with the transform are simulated in world space, hence the
    // negation. When convert is false the multiplication is skipped.
    const bool convert =
        GetModuleSpaceConversion(conversion, !settings.moveWithTransform, inWorldSpace, state.emitterLocalToWorld);
    if (AllConstant(x, y, z))
    {
        const Vector3f v(x.GetScalar(), y.GetScalar(), z.GetScalar());
        AddToRange(particles.frameVelocity, first, end, convert ? conversion.MultiplyVector3(v) : v);
        return;
    }
    for (std::size_t i = first; i < end; ++i)
    {
        // The curves are read in the module's own axes and only the finished vector is converted;
        // converting per axis would mix up which curve drives which direction.
        const Vector3f v =
            AxesAt(x, y, z, NormalizedAge(particles, i), ParticleDraw(particles.randomSeed[i], kRandomSalt));
        particles.frameVelocity[i] += convert ? conversion.MultiplyVector3(v) : v;
    }
}

// A step only adds frame velocity, but here the position must also receive the path covered since
// birth. Both additions build on the arrays' present contents, so calling this twice without
// rebuilding the particles would count the module twice.
void VelocityModule::UpdateClosedForm(const ParticleSystemSettings& settings, const ParticleSystemUpdateState& state,
                                      ParticleArrays& particles)
{
    Matrix4x4f conversion;
    const bool convert =
        GetModuleSpaceConversion(conversion, !settings.moveWithTransform, inWorldSpace, state.emitterLocalToWorld);
    const AxisIntegrals integrals(x, y, z, 1);
    const std::size_t count = particles.GetParticleCount();
    for (std::size_t i = 0; i < count; ++i)
    {
        const ParticleDraw draw(particles.randomSeed[i], kRandomSalt);
        const float t = NormalizedAge(particles, i);
        // For a constant velocity of 3, lifetime 2 and age 0.5, the integral is 1.5 and the
        // displacement 3, which is 3 per second for 1 second.
        Vector3f displacement = integrals.At(t, draw) * particles.startLifetime[i];
        Vector3f v = AxesAt(x, y, z, t, draw);
        if (convert)
        {
            // The emitter's present matrix is applied to the whole path since birth, so earlier
            // turns of the emitter do not show in the result.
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
    // Scales the range of velocities by the lifetime to get distances: velocities from -1 to 3
    // over 2 seconds give -2 to 6.
    AxisBox(
        x, y, z, [](const MinMaxCurve& curve) { return curve.GetRange(); }, lifetime, inWorldSpace, localToWorld, false,
        boundsMin, boundsMax);
}

// Changes the lasting velocity rather than the frame velocity, so the effect of each step builds
// up over the particle's life.
void ForceModule::Update(const ParticleSystemSettings& settings, const ParticleSystemUpdateState& state,
                         ParticleArrays& particles, std::size_t first, std::size_t end, float dt)
{
    Matrix4x4f conversion;
    const bool convert =
        GetModuleSpaceConversion(conversion, !settings.moveWithTransform, inWorldSpace, state.emitterLocalToWorld);
    // With randomizePerFrame on, even constant axes take the loop, which draws three floats per
    // particle and so keeps the generator advancing.
    if (!randomizePerFrame && AllConstant(x, y, z))
    {
        const Vector3f f(x.GetScalar(), y.GetScalar(), z.GetScalar());
        AddToRange(particles.velocity, first, end, (convert ? conversion.MultiplyVector3(f) : f) * dt);
        return;
    }
    for (std::size_t i = first; i < end; ++i)
    {
        // Fresh values from the module's own generator, in particle order, or the particle's own.
        const ParticleDraw draw =
            randomizePerFrame ? ParticleDraw(random) : ParticleDraw(particles.randomSeed[i], kRandomSalt);
        const Vector3f f = AxesAt(x, y, z, NormalizedAge(particles, i), draw);
        particles.velocity[i] += (convert ? conversion.MultiplyVector3(f) : f) * dt;
    }
}

// Position and velocity receive only the force's own share; the path due to the starting velocity
// is not added here.
void ForceModule::UpdateClosedForm(const ParticleSystemSettings& settings, const ParticleSystemUpdateState& state,
                                   ParticleArrays& particles)
{
    Matrix4x4f conversion;
    const bool convert =
        GetModuleSpaceConversion(conversion, !settings.moveWithTransform, inWorldSpace, state.emitterLocalToWorld);
    const AxisIntegrals velocities(x, y, z, 1);
    const AxisIntegrals displacements(x, y, z, 2);
    const std::size_t count = particles.GetParticleCount();
    for (std::size_t i = 0; i < count; ++i)
    {
        const ParticleDraw draw(particles.randomSeed[i], kRandomSalt);
        const float t = NormalizedAge(particles, i);
        const float lifetime = particles.startLifetime[i];
        Vector3f dv = velocities.At(t, draw) * lifetime;
        // Integrating twice over normalized age needs the lifetime squared. A constant force of 3
        // with lifetime 2 at age 1 gives 1.5 times 4, which is 6, matching half of 3 times 2
        // seconds squared.
        Vector3f dp = displacements.At(t, draw) * (lifetime * lifetime);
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
    // The double integral's range already covers the shape of the curves, so the lifetime enters
    // squared, as in UpdateClosedForm.
    AxisBox(
        x, y, z, [](const MinMaxCurve& curve) { return curve.GetDoubleIntegralRange(); }, lifetime * lifetime,
        inWorldSpace, localToWorld, true, boundsMin, boundsMax);
}

// Limits the sum of both velocities but stores the change in velocity alone. Velocity that other
// modules add after this call is not limited in this step.
void ClampVelocityModule::Update(const ParticleSystemSettings& settings, const ParticleSystemUpdateState& state,
                                 ParticleArrays& particles, std::size_t first, std::size_t end)
{
    const float keep = 1.0f - dampen;
    // Takes the share dampen off the excess and leaves values within the bound alone. With dampen
    // 0.25 and bound 4, a value of 8 becomes 0.25 * 4 + 0.75 * 8 = 7; dampen 1 gives exactly the
    // bound, dampen 0 changes nothing.
    auto limit = [&](float value, float bound) { return value > bound ? dampen * bound + keep * value : value; };
    if (!separateAxis)
    {
        for (std::size_t i = first; i < end; ++i)
        {
            const Vector3f total = particles.velocity[i] + particles.frameVelocity[i];
            const float bound =
                magnitude.GetState() == MinMaxCurve::kConstant
                    ? magnitude.GetScalar()
                    : magnitude.Evaluate(NormalizedAge(particles, i), FirstDraw(particles.randomSeed[i], kRandomSalt));
            const float speed = Magnitude(total);
            // Avoids dividing by a speed of almost zero. The zero direction makes the limited
            // total zero, so velocity then just cancels the frame velocity.
            const Vector3f direction = speed > 0.00001f ? total / speed : Vector3f(0, 0, 0);
            // The frame velocity is taken off again so that velocity plus frame velocity equals
            // the limited total.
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
        const Vector3f bounds =
            AxesAt(x, y, z, NormalizedAge(particles, i), ParticleDraw(particles.randomSeed[i], kRandomSalt));
        // The limit works on the absolute value and the sign is put back afterwards, so both
        // directions share one bound: with dampen 0.25 and bound 4, -8 becomes -7.
        for (int k = 0; k < 3; ++k)
            total[k] = std::copysign(limit(std::fabs(total[k]), bounds[k]), total[k]);
        Vector3f v = total - particles.frameVelocity[i];
        if (convert)
            v = back.MultiplyVector3(v);
        particles.velocity[i] = v;
    }
}
