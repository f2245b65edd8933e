/*
 * Advances a particle system through time in small steps. Update scales the frame time by the
 * system's speed, picks a step length and, while the system plays, lets StepLoop use up the
 * accumulated time. Each step moves the clock, simulates the living particles, emits new ones and
 * last merges those staged by other systems. New particles are aged by their own share of the step
 * through the same modules that SimulateStep runs first. In closed form the steps only record
 * emission batches, which are handled after the loop.
 */
#include "Runtime/Particles/ParticleSystem.h"

#include "Runtime/Player/TimeManager.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/FormatString.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace
{
constexpr float kMaxStepLength = 0.03f;
// Set by whichever update first runs into the step limit, on any thread.
std::atomic<bool> s_LoggedStepLimit{false};
} // namespace

// Fixed mode ignores dt. Otherwise dt is split into equal steps of at most 0.03, so that they use
// it up: 0.1 / 0.03 rounds up to 4 steps of 0.025.
float ParticleSystem::GetStepSize(int stepMode, float dt)
{
    if (stepMode == kFixedSteps)
    {
        const TimeManager* time = GetTimeManagerPtr();
        return time != nullptr ? time->GetFixedDeltaTime() : 0.02f;
    }
    if (dt <= kMaxStepLength)
        return dt;
    return dt / std::ceil(dt / kMaxStepLength);
}

// Time short of a whole step stays in accumulatedTime for the next call. A step that is too small
// ends the call before the bounds are updated, while a system that is not playing still has them
// updated.
void ParticleSystem::Update(float dt, int stepMode, bool closedForm, int raycastBudget)
{
    m_State.raycastBudget = raycastBudget;
    const float sdt = std::max(0.0f, m_Settings.speed) * dt;
    const float step = GetStepSize(stepMode, sdt);
    // NaN steps end here too.
    if (!(step >= 0.00001f))
        return;
    if (m_State.playing)
    {
        m_State.accumulatedTime += sdt;
        // Emission over distance is counted once for the whole update. StepLoop leaves this type
        // out, otherwise the same movement would be counted again in its steps.
        if (m_Emission.m_Type == EmissionModule::kOverDistance)
        {
            float t1 = m_State.time + m_State.accumulatedTime;
            t1 = m_Settings.looping ? std::fmod(t1, m_Settings.lengthInSec) : std::min(m_Settings.lengthInSec, t1);
            int continuous = 0;
            const int count = CalculateEmission(m_State.emission, m_State.time, t1, sdt, continuous);
            EmitParticles(t1, sdt, continuous, count, 0);
        }
        StepLoop(step, closedForm);
        if (closedForm)
            UpdateClosedForm();
    }
    UpdateBounds();
}

void ParticleSystem::StepLoop(float step, bool closedForm)
{
    ParticleSystemUpdateState& state = m_State;
    if (state.delayRemaining > 0.0f)
    {
        // The delay uses up time first and passes on the excess: with 0.03 left and 0.04
        // accumulated, the delay ends and 0.01 goes to the steps.
        const float d = state.delayRemaining - state.accumulatedTime;
        state.delayRemaining = std::max(0.0f, d);
        state.accumulatedTime = d > 0.0f ? 0.0f : -d;
    }
    // Not a whole step yet (NaN included): the rest waits for the next update.
    if (!(state.accumulatedTime >= step))
        return;
    // An update never runs more than the step limit; the time beyond it is dropped.
    if (state.accumulatedTime / step > float(kMaxStepsPerUpdate))
    {
        // exchange returns the old value, so a single caller sees false and logs, even with
        // several threads here at once.
        if (!s_LoggedStepLimit.exchange(true))
            ErrorStringObject("Particle system update is longer than its step limit; the time beyond it is skipped.",
                              GetInstanceID());
        state.accumulatedTime = float(kMaxStepsPerUpdate) * step;
    }
    // Used for the step offsets: 0.05 accumulated with a step of 0.02 gives n = 2, so the steps
    // emit with offsets 1 and 0 and 0.01 is left over.
    const int n = int(state.accumulatedTime / step);
    for (int i = 0; step <= state.accumulatedTime; ++i)
    {
        const float t0 = state.time;
        AdvanceTime(step);
        const float t1 = state.time;
        // AdvanceTime holds the clock at the length, so the comparison is met exactly at the end.
        // The flag is set before the emission below, so the step that reaches the end emits
        // nothing.
        if (!m_Settings.looping && t1 >= m_Settings.lengthInSec)
            state.stopped = state.emissionStopped = true;
        if (closedForm)
        {
            // Runs before this step's batch is recorded, so a batch is not aged by the step that
            // made it.
            for (EmissionBatch& batch : state.emissionBatches)
                batch.elapsed += step;
        }
        else
            SimulateStep(m_Particles, 0, step);
        // Emission follows the simulation: new particles must not be moved by the whole step,
        // since StartParticles ages each by its own part of it.
        if (m_Emission.m_Type != EmissionModule::kOverDistance && !state.emissionStopped)
        {
            int continuous = 0;
            const int count = CalculateEmission(state.emission, t0, t1, step, continuous);
            if (closedForm)
                RecordEmissionBatch(t1, step, continuous, count);
            else
                // Float rounding can run one step more than the count said; the
                // offset never goes below the last step.
                EmitParticles(t1, step, continuous, count, std::max(0, n - 1 - i));
        }
        state.accumulatedTime -= step;
        // Merged after the simulation, so staged particles are first stepped in the next round.
        MergeStagingParticles();
        // Only needed between steps; Update refreshes the bounds after the last one.
        if (!closedForm && step <= state.accumulatedTime && m_ExternalForces->enabled)
            UpdateBounds();
    }
}

void ParticleSystem::AdvanceTime(float step)
{
    ParticleSystemUpdateState& state = m_State;
    state.time += step;
    // Sub-emissions queued in earlier steps catch up with the time since.
    for (PendingSubEmission& pending : m_SubEmitters.pending)
        pending.age += step;
    if (m_Settings.looping)
    {
        // The clock wraps by subtraction and keeps the excess: with length 5, a time of 5.02
        // becomes 0.02. A time of exactly 5 wraps only in the next step.
        if (m_Settings.lengthInSec < state.time)
        {
            state.time -= m_Settings.lengthInSec;
            state.loopCount += 1;
        }
    }
    else
        state.time = std::min(m_Settings.lengthInSec, state.time);
}

int ParticleSystem::CalculateEmission(EmissionState& emission, float t0, float t1, float dt, int& continuousCount)
{
    // Set before the early return, so a disabled module does not leave the caller with an old
    // count.
    continuousCount = 0;
    if (!m_Emission.enabled)
        return 0;
    return m_Emission.CalculateEmission(emission, m_State.emitterVelocity, t0, t1, dt, m_Settings.lengthInSec,
                                        continuousCount);
}

void ParticleSystem::EmitParticles(float endTime, float dt, int continuousCount, int count, int stepOffset)
{
    if (count <= 0)
        return;
    const std::size_t n0 = m_Particles.GetParticleCount();
    const std::size_t capacity = std::size_t(std::clamp(m_Initial.maxNumParticles, 0, kMaxParticleCap));
    const std::size_t n1 = std::min(n0 + std::size_t(count), capacity);
    // Out of memory: nothing is emitted and the arrays keep their length.
    if (!m_Particles.Resize(n1))
        return;
    // If the cap was lowered below the present count, the arrays have just been cut to it and
    // first equals their end, so nothing is started. Otherwise first is the old count.
    const std::size_t first = std::min(n1, n0);
    Matrix4x4f identity;
    identity.SetIdentity();
    // Particles simulated in local space are emitted around the origin; those in world space need
    // the emitter's placement applied here.
    const Matrix4x4f& emissionMatrix = m_Settings.moveWithTransform ? identity : m_State.emitterLocalToWorld;
    StartParticles(m_Particles, m_State.emission, m_State.emitterVelocity, emissionMatrix, first, dt, endTime,
                   continuousCount, stepOffset);
}

// Initialises the particles from first to the end of the arrays and brings each to the state it
// has at the end of the step. Some may die on the way, so the arrays can end up shorter than the
// caller made them.
void ParticleSystem::StartParticles(ParticleArrays& p, const EmissionState& emission, const Vector3f& emitterVelocity,
                                    const Matrix4x4f& emissionMatrix, std::size_t first, float dt, float endTime,
                                    int continuousCount, int stepOffset)
{
    m_Initial.Start(m_Settings, m_State, p, emissionMatrix, first, endTime);
    if (m_Shape.enabled)
        m_Shape.Start(m_State, p, emissionMatrix, first);
    std::size_t count = p.GetParticleCount();
    const float tn = endTime / m_Settings.lengthInSec;
    const Vector3f inherited = emitterVelocity * m_Initial.inheritVelocity;
    for (std::size_t i = first; i < count; ++i)
    {
        const float r = ParticleRandomFloat(p.randomSeed[i], InitialModule::kStartSpeedSalt);
        const float speed = m_Initial.startSpeed.Evaluate(tn, r);
        // Until here the velocity holds what the initial and shape modules left. The start speed
        // scales it, and the inherited emitter velocity is added unscaled.
        p.velocity[i] = p.velocity[i] * speed + inherited;
    }
    for (std::size_t i = first; i < count;)
    {
        const std::size_t j = i - first;
        float f = 0.0f;
        // The first continuousCount particles are spread over the step; the others, with f = 0,
        // are born at its end. With accumulator 0.5 and interval 0.25, four continuous particles
        // have lived for 0.125, 0.375, 0.625 and 0.875 of the step.
        if (j < std::size_t(std::max(continuousCount, 0)))
        {
            const float x = (float(j) + emission.accumulator) * emission.interval;
            f = x < 0.0f ? 0.0f : std::min(1.0f, x);
        }
        const float a = f * dt;
        // One particle at a time, because each has its own age a.
        UpdateModulesBeforeIntegration(p, i, i + 1, a);
        // Moves the particle back to where the emitter was at its birth. At 10 units per second
        // with dt 0.02, f 0.5 and offset 1, that is 10 * 1.5 * 0.02 = 0.3 units.
        p.position[i] -= emitterVelocity * ((f + float(stepOffset)) * dt);
        p.lifetime[i] -= a;
        if (p.lifetime[i] < 0.0f)
        {
            // The last particle moves into slot i and count drops, so i is looked at again without
            // advancing.
            KillParticle(p, i, count);
            continue;
        }
        p.position[i] += (p.velocity[i] + p.frameVelocity[i]) * a;
        if (p.hasRotationSpeed)
            p.rotation[i] += a * p.rotationSpeed[i];
        if (m_Sub->enabled)
            m_Sub->UpdateBirth(*this, p, i, i + 1, a);
        ++i;
    }
    p.Resize(count);
}

// Works on the particles from first onwards. The count is read anew for the last stage because
// Integrate may have removed some.
void ParticleSystem::SimulateStep(ParticleArrays& particles, std::size_t first, float dt)
{
    UpdateModulesBeforeIntegration(particles, first, particles.GetParticleCount(), dt);
    Integrate(particles, first, dt);
    UpdateModulesAfterIntegration(particles, first, dt);
}

// The order matters, as each module works on what the earlier ones left in the arrays: the clamp
// comes after velocity and forces, and rotation by speed comes after the clamp.
void ParticleSystem::UpdateModulesBeforeIntegration(ParticleArrays& particles, std::size_t first, std::size_t end,
                                                    float dt)
{
    m_Initial.Update(m_Settings, m_State, particles, first, end, dt);
    if (m_Rotation->enabled)
        m_Rotation->Update(particles, first, end);
    if (m_Velocity->enabled)
        m_Velocity->Update(m_Settings, m_State, particles, first, end);
    if (m_Force->enabled)
        m_Force->Update(m_Settings, m_State, particles, first, end, dt);
    if (m_ExternalForces->enabled)
        m_ExternalForces->Update(m_Settings, m_State, particles, first, end, dt);
    if (m_ClampVelocity->enabled)
        m_ClampVelocity->Update(m_Settings, m_State, particles, first, end);
    if (m_RotationBySpeed->enabled)
        m_RotationBySpeed->Update(particles, first, end);
}

void ParticleSystem::UpdateModulesAfterIntegration(ParticleArrays& particles, std::size_t first, float dt)
{
    if (m_Sub->enabled)
        m_Sub->UpdateBirth(*this, particles, first, particles.GetParticleCount(), dt);
    if (m_Collision->enabled)
        m_Collision->Update(*this, particles, first, dt);
}

// Removes expired particles before moving the rest, so a death sub-emission starts from the
// position before this step's movement. A lifetime of exactly 0 survives the step.
void ParticleSystem::Integrate(ParticleArrays& p, std::size_t first, float dt)
{
    std::size_t count = p.GetParticleCount();
    for (std::size_t i = first; i < count;)
    {
        p.lifetime[i] -= dt;
        if (p.lifetime[i] < 0.0f)
            KillParticle(p, i, count);
        else
            ++i;
    }
    p.Resize(count);
    // Taken after Resize, which may change the storage.
    Vector3f* position = p.position.data();
    const Vector3f* velocity = p.velocity.data();
    const Vector3f* frameVelocity = p.frameVelocity.data();
    for (std::size_t i = first; i < count; ++i)
        position[i] += (frameVelocity[i] + velocity[i]) * dt;
    if (p.hasRotationSpeed)
        for (std::size_t i = first; i < count; ++i)
            p.rotation[i] += dt * p.rotationSpeed[i];
}

// Triggers the death sub-emissions while the slot still holds the dying particle, then overwrites
// it with the last one. Only count is lowered: the caller must visit the index again and resize
// the arrays once its loop is done.
void ParticleSystem::KillParticle(ParticleArrays& particles, std::size_t index, std::size_t& count)
{
    const int deaths = m_SubEmitters.counts[kSubEmitterDeath];
    for (int k = 0; k < deaths; ++k)
    {
        // A new state for each death and sub-emitter, so no fraction of a particle carries over
        // from one death to the next.
        EmissionState fresh;
        TriggerSubEmission(fresh, m_SubEmitters.records[kSubEmitterDeath][std::size_t(k)], kSubEmitterDeath, k,
                           particles, index, 0.0f, 0.0001f, 1.0f);
    }
    particles.CopyLastInto(index, count - 1);
    count -= 1;
}

void ParticleSystem::MergeStagingParticles()
{
    const std::size_t staged = m_StagingParticles.GetParticleCount();
    if (staged == 0)
        return;
    const std::size_t n0 = m_Particles.GetParticleCount();
    // If the arrays cannot grow, the staged particles are dropped, since the staging arrays are
    // emptied either way.
    if (m_Particles.Resize(n0 + staged))
        m_Particles.CopyFrom(m_StagingParticles, n0, true, true);
    m_StagingParticles.Resize(0);
}

void ParticleSystem::EnsureRotationSpeed()
{
    // Both stores get the array, because particles are simulated in either and move from staging
    // to the main arrays.
    for (ParticleArrays* store : {&m_Particles, &m_StagingParticles})
        if (!store->hasRotationSpeed)
            store->EnsureRotationSpeed();
}

void ParticleSystem::EnsureRotationAxis()
{
    for (ParticleArrays* store : {&m_Particles, &m_StagingParticles})
        if (!store->hasRotationAxis)
            store->EnsureRotationAxis();
}
