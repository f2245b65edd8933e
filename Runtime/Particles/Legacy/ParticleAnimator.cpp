/*
 * Moves the particles of the older emitter on by one frame and destroys their object once the
 * effect is over. UpdateAnimator is the way in: an empty array leads only to the autodestruct
 * check, while a filled one goes through AnimateParticles, which compacts it in place and refills
 * the box in the shared ParticleEmitterInfo. The random forces come from one file-wide generator,
 * so the order in which animators run decides which numbers each one gets.
 */
#include "Runtime/Particles/Legacy/ParticleAnimator.h"

#include "Runtime/foundation/startup/GlobalCallbacks.h"
#include "Runtime/objects/DelayedCallManager.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <cmath>

namespace
{
constexpr std::uint32_t kAnimatorSeed = 2;
// Due at once: the destroy runs in the next pass of the delayed calls.
constexpr float kDestroyAtOnce = -100.0f;

Rand gAnimatorRand(kAnimatorSeed);

void ReseedAnimatorRand()
{
    gAnimatorRand.SetSeed(kAnimatorSeed);
}

// Where a living particle stands on the keys, 0 at its death to just below 4
// at its birth; one born without life stays at its birth colour.
float KeyPosition(const Particle& p)
{
    const float t = p.startEnergy > 0.0f ? p.energy * 4.0f / p.startEnergy : 4.0f;
    // A newborn can hold more energy than its startEnergy, so the cap below 4 keeps the key index
    // at 3 or less and keys[k + 1] inside the five keys.
    return std::min(t, 4.0f - 1e-5f);
}
} // namespace

std::uint32_t BlendLegacyColors(std::uint32_t a, std::uint32_t b, std::uint32_t weight)
{
    // Two channels share a word, with eight spare bits above each for the product: 10 to 180 at
    // weight 128 gives 10 + (170 * 128 >> 8) = 95. The high pair is shifted down first, so its
    // product lands in place.
    const std::uint32_t lo =
        ((a & 0x00FF00FFu) + ((weight * ((b & 0x00FF00FFu) - (a & 0x00FF00FFu))) >> 8)) & 0x00FF00FFu;
    const std::uint32_t hi =
        ((weight * (((b >> 8) & 0x00FF00FFu) - ((a & 0xFF00FF00u) >> 8))) + (a & 0xFF00FF00u)) & 0xFF00FF00u;
    return lo | hi;
}

ParticleAnimator::ParticleAnimator(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}

ParticleAnimator::~ParticleAnimator() = default;

void ParticleAnimator::InitializeClass()
{
    GlobalCallbacks::Get()[kGlobalCallbackDidLoadLevel].Register(&ReseedAnimatorRand);
}

void ParticleAnimator::CleanupClass()
{
    GlobalCallbacks::Get()[kGlobalCallbackDidLoadLevel].Unregister(&ReseedAnimatorRand);
}

void ParticleAnimator::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &ParticleAnimator::RegisterClass, &ParticleAnimator::InitializeClass,
                                   nullptr, &ParticleAnimator::CleanupClass);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(ParticleAnimator)

Rand& ParticleAnimator::GetAnimatorRand()
{
    return gAnimatorRand;
}

bool ParticleAnimator::ShouldAutodestruct(const ParticleEmitterInfo& info) const
{
    if (m_Autodestruct == kAutodestructOff || !IsGameRunning())
        return false;
    if (m_Autodestruct == kAutodestructRunning)
        return true;
    // An armed animator that has not yet seen particles waits until emission has been on and then
    // off.
    return info.hadEverEmitOn && !info.isEmitOn;
}

void ParticleAnimator::UpdateAnimator(LegacyParticleArray& particles, ParticleEmitterInfo& info, float deltaTime)
{
    if (particles.empty())
    {
        // The destroy has to be delayed: the emitter goes on using the same object after this call
        // returns.
        if (ShouldAutodestruct(info) && GetManagerFromSlot(ManagerContext::kDelayedCallManager) != nullptr)
            if (GameObject* gameObject = GetGameObject())
                DestroyObjectDelayed(gameObject, kDestroyAtOnce);
        return;
    }
    // Done before the stop check, so a stopped animator still notes that particles existed.
    if (m_Autodestruct == kAutodestructArmed)
        m_Autodestruct = kAutodestructRunning;
    if (stopSimulation)
        return;
    info.box.Init();
    AnimateParticles(particles, info, deltaTime);
    info.maxParticleSize = sizeGrow >= 0.0f ? info.maxEmitterParticleSize * std::pow(1.0f + sizeGrow, info.maxEnergy)
                                            : info.maxEmitterParticleSize;
}

void ParticleAnimator::AnimateParticles(LegacyParticleArray& particles, ParticleEmitterInfo& info, float deltaTime)
{
    GameObject* gameObject = GetGameObject();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    Vector3f axis;
    if (info.useWorldSpace)
        axis = worldRotationAxis +
               (transform != nullptr ? transform->TransformDirection(localRotationAxis) : localRotationAxis);
    else
        axis = (transform != nullptr ? transform->InverseTransformDirection(worldRotationAxis) : worldRotationAxis) +
               localRotationAxis;
    const Vector3f turn = axis * deltaTime;
    // The power of the frame time makes the loss independent of the frame rate: damping 0.5 leaves
    // half after one second, in one step or in fifty.
    const float dampFactor = std::pow(damping, deltaTime);
    // A shrink faster than the whole size each second leaves nothing, not a NaN.
    const float growFactor = std::pow(std::max(1.0f + sizeGrow, 0.0f), deltaTime);
    const Vector3f constantForce = force * deltaTime;
    const Vector3f randomForce = rndForce * deltaTime;
    std::uint32_t keys[kColorKeys];
    // KeyPosition counts from death, so the order is turned round: keys[0] is the last colour and
    // keys[4] the birth colour.
    for (int k = 0; k < kColorKeys; ++k)
        keys[k] = colorAnimation[kColorKeys - 1 - k].GetWord();

    std::size_t n = particles.size();
    for (std::size_t i = 0; i < n;)
    {
        Particle& p = particles[i];
        p.energy -= deltaTime;
        // The negated test also removes a particle whose energy is NaN.
        if (!(p.energy > 0.0f))
        {
            // The last one takes the place and is processed next, at the same index.
            p = particles[n - 1];
            --n;
            continue;
        }
        if (doesAnimateColor)
        {
            // With 3.5 of 4 seconds left, t is 3.5, k is 3 and w is 128, about halfway between
            // colorAnimation[1] and colorAnimation[0].
            const float t = KeyPosition(p);
            const auto k = std::uint32_t(t);
            const auto w = std::uint32_t((t - float(k)) * 255.0f + 0.5f);
            p.color = ColorRGBA32::FromWord(BlendLegacyColors(keys[k], keys[k + 1], w));
        }
        // Separate statements fix the order of the draws, which C++ leaves open between
        // constructor arguments.
        const float u1 = gAnimatorRand.GetFloat();
        const float u2 = gAnimatorRand.GetFloat();
        const float u3 = gAnimatorRand.GetFloat();
        const Vector3f random(randomForce.x * (1.0f - 2.0f * u1), randomForce.y * (1.0f - 2.0f * u2),
                              randomForce.z * (1.0f - 2.0f * u3));
        const Vector3f damped = p.velocity * dampFactor + constantForce + random;
        // Adding the cross product is a first-order turn, close to a true rotation only while the
        // angle per frame is small.
        const Vector3f turned = damped + Cross(turn, damped);
        p.velocity = turned;
        p.position += turned * deltaTime;
        p.size *= growFactor;
        info.Encapsulate(p.position);
        p.rotation += p.angularVelocity * deltaTime;
        ++i;
    }
    particles.resize_uninitialized(n);
}
