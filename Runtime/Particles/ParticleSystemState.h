#pragma once

#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/foundation/memory/dynamic_array.h"

#include <cstdint>

// The stored main settings of a particle system.
struct ParticleSystemSettings
{
    float lengthInSec = 5.0f;
    float startDelay = 0.0f;
    float speed = 1.0f;
    // 0: a new automatic seed at every reseed.
    std::uint32_t randomSeed = 0;
    bool looping = true;
    bool prewarm = false;
    bool playOnAwake = true;
    // Particles live in the system's local space and move with it; false:
    // they live in world space.
    bool moveWithTransform = true;

    // Duration to [0.1, 100000]; delay and speed not negative (NaN gives the
    // lower bound).
    void CheckConsistency();
};

// What emission carries from one call to the next: the share of the step
// between two continuous particles (1 without any) and the fraction of a
// particle accumulated so far.
struct EmissionState
{
    float interval = 0.0f;
    float accumulator = 0.0f;
};

// One step's emission, kept while the system runs in closed form.
struct EmissionBatch
{
    float time;
    float elapsed;
    float offset;
    float interval;
    std::int32_t count;
    std::int32_t continuousCount;
};

// A collision plane in the simulation's space: the points x with
// normal · x + distance = 0.
struct CollisionPlane
{
    Vector3f normal;
    float distance;
};

// One wind source as an update of a system sees it.
struct WindRecord
{
    Vector3f position;
    // The source's z axis in world space, scaled with its transform.
    Vector3f direction;
    // 0 directional, 1 spherical; other values push nothing.
    std::int32_t mode;
    float radius;
    // The pulsed strength at the update's time.
    float strength;
};

// Everything about a system that changes while it plays.
struct ParticleSystemUpdateState
{
    ParticleSystemUpdateState()
    {
        emitterLocalToWorld.SetIdentity();
        emitterWorldToLocal.SetIdentity();
    }

    float accumulatedTime = 0.0f;
    float delayRemaining = 0.0f;
    bool playing = false;
    bool stopped = true;
    bool emissionStopped = false;
    std::int32_t raycastBudget = 0;
    std::int32_t raycastWindowStart = 0;
    bool subEmitterTarget = false;
    bool updatingOnWorker = false;
    bool closedFormAllowed = true;
    bool closedFormBlocked = false;
    bool culled = false;
    double cullTime = 0.0;
    std::int32_t loopCount = 0;
    Matrix4x4f emitterLocalToWorld;
    Matrix4x4f emitterWorldToLocal;
    Vector3f emitterVelocity = Vector3f(0, 0, 0);
    Vector3f emitterScale = Vector3f(1, 1, 1);
    Vector3f boundsMin = Vector3f(0, 0, 0);
    Vector3f boundsMax = Vector3f(0, 0, 0);
    float maxParticleSize = 0.0f;
    float time = 0.0f;
    // The physics gravity in world space, read on the main thread before the
    // update so that the update never asks the physics module itself.
    Vector3f worldGravity = Vector3f(0, 0, 0);
    // Whether the renderer draws stretched particles, with its scales, read
    // with the gravity for the same reason.
    bool stretched = false;
    float stretchVelocityScale = 0.0f;
    float stretchLengthScale = 0.0f;
    dynamic_array<EmissionBatch> emissionBatches;
    EmissionState emission;
    // Valid from an update's preparation to its completion (main thread both);
    // the update itself only reads them. Their storage stays between frames.
    dynamic_array<CollisionPlane> collisionPlanes{kMemParticles};
    dynamic_array<WindRecord> windRecords{kMemParticles};
};
