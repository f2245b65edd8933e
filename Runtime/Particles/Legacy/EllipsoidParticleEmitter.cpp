/*
 * Gives newly emitted particles their energy, place, speed, spin, colour and size, starting them
 * in an ellipsoid around the emitter. SetupParticles reads the frame time once, runs SetupParticle
 * on the particles from first on and grows the emitter's bounds by the result. The random draws
 * come from one generator shared by the emitters of this class, which is seeded again after a
 * level load. The sequence therefore depends on the order of the draws: moving, adding or skipping
 * one changes the particles that follow.
 */
#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"

#include "Runtime/Particles/Legacy/LegacyMath.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/foundation/startup/GlobalCallbacks.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <cmath>

namespace
{
constexpr std::uint32_t kEllipsoidSeed = 3;
constexpr float kOneThird = 0.33333334f;
// Tangent directions from offsets shorter than this are left out.
constexpr float kTangentEpsilon = 1e-5f;

Rand gEllipsoidRand(kEllipsoidSeed);

void ReseedEllipsoidRand()
{
    gEllipsoidRand.SetSeed(kEllipsoidSeed);
}

// A zero vector instead of a division by a tiny length makes that direction add nothing to the
// velocity, rather than a huge or NaN value.
Vector3f ScaledOrZero(const Vector3f& v, float length)
{
    return length > kTangentEpsilon ? v / length : Vector3f(0, 0, 0);
}
} // namespace

Vector3f EllipsoidTangentVelocity(const Vector3f& offset, const Vector3f& tangentVelocity)
{
    // Around the vertical and along the offset; the second direction is the
    // one the stored data were made with, not a true tangent.
    const float x = offset.x;
    const float y = offset.y;
    const float z = offset.z;
    // For the offset (3, 0, 4) the length is 5 and this gives (0.8, 0, -0.6), at a right angle to
    // the offset.
    const Vector3f t1 = ScaledOrZero(Vector3f(z, 0, -x), std::sqrt(x * x + z * z));
    const Vector3f t2 = ScaledOrZero(Vector3f(x, 0, -y), std::sqrt(x * x + y * y));
    const Vector3f normal = ScaledOrZero(offset, Magnitude(offset));
    return t1 * tangentVelocity.x + t2 * tangentVelocity.y + normal * tangentVelocity.z;
}

Vector3f RandomPointInUnitBall(Rand& generator)
{
    // The draws are held in separate statements because the order in which call arguments are
    // evaluated is not fixed in C++. An even draw of the height spreads the directions evenly over
    // the sphere.
    const float z = 1.0f - 2.0f * generator.GetFloat();
    const float angle = (1.0f - generator.GetFloat()) * kLegacyTwoPi;
    // A draw of 0.125 gives the radius 0.5, and the ball of that radius holds just an eighth of
    // the volume.
    const float r = std::pow(generator.GetFloat(), kOneThird);
    // The max keeps a rounding error from handing a negative number to the root, which would yield
    // NaN.
    const float s = std::sqrt(std::max(1.0f - z * z, 0.0f));
    return Vector3f(s * std::cos(angle) * r, s * std::sin(angle) * r, z * r);
}

EllipsoidParticleEmitter::EllipsoidParticleEmitter(MemoryLabel label, ObjectCreationMode mode)
    : ParticleEmitter(label, mode)
{
}

EllipsoidParticleEmitter::~EllipsoidParticleEmitter() = default;

void EllipsoidParticleEmitter::InitializeClass()
{
    GlobalCallbacks::Get()[kGlobalCallbackDidLoadLevel].Register(&ReseedEllipsoidRand);
}

void EllipsoidParticleEmitter::CleanupClass()
{
    GlobalCallbacks::Get()[kGlobalCallbackDidLoadLevel].Unregister(&ReseedEllipsoidRand);
}

void EllipsoidParticleEmitter::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &EllipsoidParticleEmitter::RegisterClass,
                                   &EllipsoidParticleEmitter::InitializeClass, nullptr,
                                   &EllipsoidParticleEmitter::CleanupClass);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(EllipsoidParticleEmitter)

Rand& EllipsoidParticleEmitter::GetEllipsoidRand()
{
    return gEllipsoidRand;
}

void EllipsoidParticleEmitter::SetupParticles(LegacyParticleArray& particles, const Vector3f& velocity,
                                              const Matrix3x3f& rotation, std::size_t first)
{
    // Without a time manager the step is 0, and the velocity then moves no particle from its
    // start.
    const TimeManager* time = GetTimeManagerPtr();
    const float deltaTime = time != nullptr ? time->GetDeltaTime() : 0.0f;
    for (std::size_t i = first; i < particles.size(); ++i)
    {
        SetupParticle(particles[i], velocity, rotation, deltaTime);
        GetInfo().Encapsulate(particles[i].position);
    }
}

void EllipsoidParticleEmitter::SetupParticle(Particle& p, const Vector3f& velocity, const Matrix3x3f& rotation,
                                             float deltaTime)
{
    Rand& rand = gEllipsoidRand;
    InitParticleEnergy(rand, p, deltaTime);

    // Spread along the emitter's path and over the frame's time.
    p.position = m_PreviousEmitterPosition;
    p.position += velocity * ((1.0f - rand.GetFloat()) * deltaTime);
    p.position += (m_EmitterPosition - m_PreviousEmitterPosition) * rand.GetFloat();

    const float z = 1.0f - 2.0f * rand.GetFloat();
    const float angle = (1.0f - rand.GetFloat()) * kLegacyTwoPi;
    const float u = rand.GetFloat();
    // The draw is taken between the inner volume share and 1 before the cube root. With
    // m_MinEmitterRange 0.125, u = 1 gives the radius 0.5 and u = 0 gives 1.
    const float radius = std::pow(m_MinEmitterRange * u + (1.0f - u), kOneThird);
    const float s = std::sqrt(std::max(1.0f - z * z, 0.0f));
    const Vector3f offset(s * std::cos(angle) * m_Ellipsoid.x * radius, s * std::sin(angle) * m_Ellipsoid.y * radius,
                          z * m_Ellipsoid.z * radius);
    p.position += Multiply(rotation, offset);

    p.velocity = velocity;
    const Vector3f ball = RandomPointInUnitBall(rand);
    p.velocity += Multiply(rotation, Vector3f(rndVelocity.x * ball.x, rndVelocity.y * ball.y, rndVelocity.z * ball.z));
    // With rndRotation off no number is drawn here, so the setting also shifts the draws after it.
    p.rotation = rndRotation ? (1.0f - rand.GetFloat()) * kLegacyTwoPi : 0.0f;
    p.angularVelocity = (angularVelocity + rndAngularVelocity * (1.0f - 2.0f * rand.GetFloat())) / 360.0f * kLegacyTwoPi;

    // Takes the offset before rotation, since the tangent directions are worked out in the
    // emitter's axes and turned afterwards.
    p.velocity += Multiply(rotation, EllipsoidTangentVelocity(offset, tangentVelocity));

    p.color = ColorRGBA32(255, 255, 255, 255);
    p.size = LegacyRandomRange(rand, minSize, maxSize);
}
