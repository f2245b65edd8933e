// Sub-emission: a system's per-frame records of its sub-emitters, how one
// sub-emission is counted, queued during a worker update and replayed on the
// main thread, and how its particles start in the sub-emitter.
#include "Runtime/Particles/ParticleSystem.h"

#include "Runtime/foundation/math/Matrix3x3f.h"
#include "Runtime/foundation/math/Rotation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

// Compacts the module's emitters of one kind into the front of the array, leaving this system out.
// BuildSubEmitterData and ReplayPendingSubEmissions both number sub-emitters by this order, so a
// change to the filtering must reach both or queued indices point at the wrong system.
int ParticleSystem::ResolveSubEmitters(int kind, ParticleSystem* systems[SubModule::kSlotsPerKind]) const
{
    ParticleSystem* found[SubModule::kSlotsPerKind];
    const int n = m_Sub->GetEmitters(kind, found);
    int count = 0;
    // A system never emits into itself: it would feed on its own particles.
    for (int i = 0; i < n; ++i)
        if (found[i] != this)
            systems[count++] = found[i];
    return count;
}

// Clears the counts before anything else, so a disabled module leaves no record in use and
// KillParticle finds no death emitters to trigger.
int ParticleSystem::BuildSubEmitterData()
{
    m_SubEmitters.counts[0] = m_SubEmitters.counts[1] = m_SubEmitters.counts[2] = 0;
    if (!m_Sub->enabled)
        return 0;
    for (int kind = 0; kind < kSubEmitterKindCount; ++kind)
    {
        ParticleSystem* systems[SubModule::kSlotsPerKind];
        const int n = ResolveSubEmitters(kind, systems);
        std::vector<SubEmitterEmitData>& records = m_SubEmitters.records[kind];
        // Grows only. Entries at or beyond counts[kind] are left from earlier frames and must not
        // be read.
        if (records.size() < std::size_t(n))
            records.resize(std::size_t(n));
        for (int k = 0; k < n; ++k)
        {
            ParticleSystem& sub = *systems[k];
            SubEmitterEmitData& record = records[std::size_t(k)];
            record.emission = sub.m_Emission;
            record.startLifetime = sub.m_Initial.startLifetime.GetScalar();
            record.startDelay = sub.m_Settings.startDelay;
            // The largest float keeps the min(t + length, duration) in TriggerSubEmission from
            // ever cutting the window of a looping sub-emitter.
            record.duration = sub.m_Settings.looping ? std::numeric_limits<float>::max() : sub.m_Settings.lengthInSec;
            record.system = &sub;
            // Driven by this system from now on, not by its own emission.
            sub.m_State.emissionStopped = true;
            sub.m_State.closedFormBlocked = true;
            sub.m_State.subEmitterTarget = true;
        }
        m_SubEmitters.counts[kind] = n;
    }
    return m_SubEmitters.Total();
}

// Adds up the particles each step would handle, ignoring deaths. With 10 particles, two steps and
// 3 emitted in each, the steps see 13 and 16, so the result is 29 + 5 + 16 = 50. When dt is
// shorter than one step, it is just 5 + 10 = 15.
int ParticleSystem::EstimateStepParticleCount(float dt, int stepMode)
{
    const float step = GetStepSize(stepMode, dt);
    std::int64_t c = std::int64_t(m_Particles.GetParticleCount());
    if (!(step > 0.0f) || dt < step)
        return int(std::min<std::int64_t>(5 + c, std::numeric_limits<int>::max()));
    const float length = m_Settings.lengthInSec;
    // Counting advances the emission state, so the estimate works on its own copy and the real
    // accumulator stays as it was.
    EmissionState scratch;
    std::int64_t sum = 0;
    float t0 = m_State.time;
    // Never more steps than an update may run.
    for (int k = 1; float(k) * step <= dt && k <= kMaxStepsPerUpdate; ++k)
    {
        const float raw = m_State.time + float(k) * step;
        float t1;
        float span;
        if (m_Settings.looping)
        {
            // A step over the loop's end gives t1 below t0: with length 5, a raw time of 5.01
            // becomes 0.01. The span therefore comes from the step and not from t1 - t0.
            t1 = std::fmod(raw, length);
            span = step;
        }
        else
        {
            t1 = std::min(raw, length);
            // The span shrinks to what is left of the duration and is 0 for the steps after its
            // end.
            span = std::max(0.0f, t1 - t0);
        }
        int continuous = 0;
        c += CalculateEmission(scratch, t0, t1, span, continuous);
        sum += c;
        t0 = t1;
    }
    // The sum is kept in 64 bits and cut to the int range only here, so many steps with many
    // particles cannot overflow it.
    return int(std::min<std::int64_t>(sum + 5 + c, std::numeric_limits<int>::max()));
}

// Counts what one parent particle causes in one sub-emitter over the window from t to t + length,
// cut at duration. The caller owns the emission state, which carries the fraction of a particle on
// to its next call.
void ParticleSystem::TriggerSubEmission(EmissionState& emission, SubEmitterEmitData& data, int kind, int index,
                                        const ParticleArrays& particles, std::size_t i, float t, float length,
                                        float duration)
{
    Vector3f p = particles.position[i];
    // The same sum that Integrate moves the particle by, so sub-particles take the direction the
    // parent really travels.
    Vector3f v = particles.velocity[i] + particles.frameVelocity[i];
    if (m_Settings.moveWithTransform)
    {
        p = m_State.emitterLocalToWorld.MultiplyPoint3(p);
        v = m_State.emitterLocalToWorld.MultiplyVector3(v);
    }
    int continuous = 0;
    const int count =
        data.emission.CalculateEmission(emission, v, t, std::min(t + length, duration), length, duration, continuous);
    if (count == 0)
        return;
    const PendingSubEmission record{
        emission.interval, emission.accumulator, p, v, kind, index, count, continuous, length, t, 0.0f};
    // During a worker update the target system is not touched, only this system's own buffer.
    // ReplayPendingSubEmissions does the emitting later.
    if (m_State.updatingOnWorker)
    {
        // A full buffer drops the sub-emission: the buffer never grows on a worker.
        if (m_SubEmitters.pending.size() < std::size_t(m_SubEmitters.pendingCapacity))
            m_SubEmitters.pending.push_back(record);
        return;
    }
    // Goes to the target's staging arrays, which the target merges at the end of one of its own
    // steps.
    data.system->EmitSubParticles(record, true);
}

// Resolves the sub-emitters afresh and does not use the pointers stored in the records. With the
// module disabled all counts stay 0, so every record is skipped and the queue is still emptied.
void ParticleSystem::ReplayPendingSubEmissions()
{
    ParticleSystem* systems[kSubEmitterKindCount][SubModule::kSlotsPerKind];
    int counts[kSubEmitterKindCount] = {0, 0, 0};
    if (m_Sub->enabled)
        for (int kind = 0; kind < kSubEmitterKindCount; ++kind)
            counts[kind] = ResolveSubEmitters(kind, systems[kind]);
    for (const PendingSubEmission& record : m_SubEmitters.pending)
    {
        // A sub-emitter removed since the record was queued takes no particles.
        if (record.kind < 0 || record.kind >= kSubEmitterKindCount || record.index < 0 ||
            record.index >= counts[record.kind])
            continue;
        systems[record.kind][record.index]->EmitSubParticles(record, false);
    }
    m_SubEmitters.pending.resize_uninitialized(0);
}

// Appends the particles of one record to this system, emitted from the parent's position and
// turned along its velocity, then simulates them forward by the record's age.
void ParticleSystem::EmitSubParticles(const PendingSubEmission& record, bool useStaging)
{
    if (record.count <= 0)
        return;
    const float speed = Magnitude(record.velocity);
    const Vector3f d = speed > 0.00001f ? record.velocity / speed : Vector3f(0, 0, 0);
    const float z = std::fabs(d.z);
    // Never parallel to d, unless d is zero.
    const Vector3f up = Vector3f(0, 0, 1) * (1.0f - z) + Vector3f(0, 1, 0) * z;
    Matrix3x3f rotation;
    // When no look rotation can be built, the particles start unrotated.
    if (!LookRotationToMatrix(d, up, rotation))
        rotation.SetIdentity();
    Matrix4x4f matrix(rotation);
    matrix[12] = record.position.x;
    matrix[13] = record.position.y;
    matrix[14] = record.position.z;
    Vector3f velocity = record.velocity;
    if (m_Settings.moveWithTransform)
    {
        // A sub-emitter that was idle has not read its transform since it
        // last played: its particles go where it is now.
        SetEmitterMatricesFromTransform();
        MultiplyMatrices3x4(m_State.emitterWorldToLocal, matrix, matrix);
        velocity = m_State.emitterWorldToLocal.MultiplyVector3(velocity);
    }
    const float fixedStep = GetStepSize(kFixedSteps, 0.0f);
    // Wrapped into the loop, so that StartParticles, which divides by the system's length,
    // evaluates its curves within one cycle.
    const float time = m_Settings.looping ? std::fmod(record.time, m_Settings.lengthInSec) : record.time;

    ParticleArrays& target = useStaging ? m_StagingParticles : m_Particles;
    const std::size_t n0 = target.GetParticleCount();
    const std::size_t capacity = std::size_t(std::clamp(m_Initial.maxNumParticles, 0, kMaxParticleCap));
    // Existing particles are never cut here. With a cap of 100 and 95 present, a record of 10 adds
    // 5; with the cap lowered to 50, the 95 stay and none is added.
    const std::size_t n1 = std::min(n0 + std::size_t(record.count), std::max(capacity, n0));
    if (!target.Resize(n1))
        return;
    const std::size_t first = std::min(n1, n0);
    const EmissionState emission{record.interval, record.accumulator};
    StartParticles(target, emission, velocity, matrix, first, record.length, time, record.continuousCount, 0);
    // The system may have been idle, and Update steps only a playing one.
    if (first == 0)
        PlayWithoutEmission();
    // Catches up in whole fixed steps, on the new particles alone: an age of 0.05 with a step of
    // 0.02 runs two steps and leaves 0.01 unsimulated. The check on the step keeps a zero step
    // from looping forever.
    if (fixedStep > 0.0001f)
        for (float age = record.age; fixedStep <= age; age -= fixedStep)
            SimulateStep(target, first, fixedStep);
}
