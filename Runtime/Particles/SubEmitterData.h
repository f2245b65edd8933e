#pragma once

#include "Runtime/Particles/Modules/EmissionModule.h"
#include "Runtime/Particles/Modules/SubModule.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/foundation/memory/dynamic_array.h"

#include <cstdint>
#include <vector>

class ParticleSystem;

// What an emitting system needs of one of its sub-emitters for a frame,
// copied from the sub-emitter in the frame's preparation so that counting a
// sub-emission never reads the sub-emitter (whose curves another job may be
// evaluating).
struct SubEmitterEmitData
{
    // The sub-emitter's emission settings; its enabled flag is not consulted.
    EmissionModule emission;
    float startLifetime = 0.0f;
    float startDelay = 0.0f;
    // Its loop length, or the largest float when it loops.
    float duration = 0.0f;
    ParticleSystem* system = nullptr;
};

// A sub-emission found during a worker update, performed on the main thread
// once every job has finished.
struct PendingSubEmission
{
    // The emission state after the count.
    float interval;
    float accumulator;
    // Where the sub-particles start and the parent's velocity, both in world space.
    Vector3f position;
    Vector3f velocity;
    std::int32_t kind;
    // The sub-emitter's position in the module's list of its kind.
    std::int32_t index;
    std::int32_t count;
    std::int32_t continuousCount;
    float length;
    // The sub-emitter's time at which the particles are emitted.
    float time;
    // Time since it was found; grows with every later step of the emitting system.
    float age;
};
static_assert(sizeof(PendingSubEmission) == 60, "a pending sub-emission is fifteen packed 4-byte fields");

// An emitting system's sub-emitter records and pending sub-emissions of the
// running update: built in its preparation, emptied in its completion. The
// storage stays from frame to frame, so that a frame allocates only when it
// needs more than any frame before.
struct SubEmitterFrame
{
    // The most pending records one update may queue.
    static constexpr int kMaxPending = 1024;

    std::vector<SubEmitterEmitData> records[kSubEmitterKindCount];
    int counts[kSubEmitterKindCount] = {0, 0, 0};
    dynamic_array<PendingSubEmission> pending{kMemParticles};
    // Reserved in the preparation; a worker never grows the buffer.
    int pendingCapacity = 0;

    int Total() const { return counts[0] + counts[1] + counts[2]; }
    void Release()
    {
        counts[0] = counts[1] = counts[2] = 0;
        pending.resize_uninitialized(0);
        pendingCapacity = 0;
    }
};
