#include "Runtime/Particles/ParticleSystem.h"

#include "Runtime/Player/TimeManager.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/ManagerContext.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr float kBoundsInfinity = std::numeric_limits<float>::infinity();

void IncludeInBox(Vector3f& min, Vector3f& max, const Vector3f& p)
{
    min = Vector3f(std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z));
    max = Vector3f(std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z));
}

} // namespace

bool ParticleSystem::CanUseClosedForm() const
{
    if (!m_Settings.moveWithTransform)
        return false;
    if (m_Initial.startLifetime.GetState() >= MinMaxCurve::kRandomBetweenCurves)
        return false;
    if (m_Emission.m_Type == EmissionModule::kOverDistance)
        return false;
    if (m_ExternalForces->enabled || m_ClampVelocity->enabled || m_RotationBySpeed->enabled ||
        m_Collision->enabled || m_Sub->enabled)
        return false;
    if (m_Rotation->enabled && !m_Rotation->curve.IsPolynomialCompatible())
        return false;
    if (m_Velocity->enabled && !(m_Velocity->x.IsPolynomialCompatible() && m_Velocity->y.IsPolynomialCompatible() &&
                                 m_Velocity->z.IsPolynomialCompatible()))
        return false;
    if (m_Force->enabled && (m_Force->randomizePerFrame || !(m_Force->x.IsPolynomialCompatible() &&
                                                             m_Force->y.IsPolynomialCompatible() &&
                                                             m_Force->z.IsPolynomialCompatible())))
        return false;
    return true;
}

bool ParticleSystem::UseClosedForm() const
{
    float velocityScale = 0.0f;
    float lengthScale = 0.0f;
    if (GetStretchScales(GetRenderer(), velocityScale, lengthScale))
        return false;
    return m_State.closedFormAllowed && !m_State.closedFormBlocked;
}

namespace
{
// UseClosedForm from what the preparation read of the renderer, for the update.
bool UsesClosedForm(const ParticleSystemUpdateState& state)
{
    return !state.stretched && state.closedFormAllowed && !state.closedFormBlocked;
}
} // namespace

void ParticleSystem::RecordEmissionBatch(float time, float step, int continuousCount, int count)
{
    std::int64_t total = 0;
    for (const EmissionBatch& batch : m_State.emissionBatches)
        total += batch.count;
    const std::int64_t capacity = std::clamp(m_Initial.maxNumParticles, 0, kMaxParticleCap);
    const std::int64_t n = std::max<std::int64_t>(0, std::min(capacity, total + count) - total);
    if (n == 0)
        return;
    m_State.emissionBatches.push_back(EmissionBatch{time, 0.0f, m_State.emission.accumulator,
                                                    m_State.emission.interval * step, std::int32_t(n),
                                                    std::int32_t(continuousCount)});
}

void ParticleSystem::UpdateClosedForm()
{
    ParticleArrays& p = m_Particles;
    p.Resize(0);
    const float length = m_Settings.lengthInSec;
    const Vector3f g = m_Initial.GetGravity(m_Settings, m_State);
    Matrix4x4f identity;
    identity.SetIdentity();
    const Matrix4x4f& emissionMatrix = m_Settings.moveWithTransform ? identity : m_State.emitterLocalToWorld;
    dynamic_array<EmissionBatch>& batches = m_State.emissionBatches;
    for (std::size_t j = 0; j < batches.size();)
    {
        const EmissionBatch& batch = batches[j];
        const std::size_t n0 = p.GetParticleCount();
        m_Initial.StartFromBatch(m_Settings, m_State, p, batch);
        if (m_Shape.enabled)
            m_Shape.Start(m_State, p, emissionMatrix, n0);
        const std::size_t n1 = p.GetParticleCount();
        for (std::size_t i = n0; i < n1; ++i)
        {
            const std::size_t k = i - n0;
            const float r = ParticleRandomFloat(p.randomSeed[i], InitialModule::kStartSpeedSalt);
            p.velocity[i] *= m_Initial.startSpeed.Evaluate(batch.time / length, r);
            const float a = batch.elapsed +
                            (k < std::size_t(std::max(batch.continuousCount, 0))
                                 ? (float(k) + batch.offset) * batch.interval
                                 : 0.0f);
            p.position[i] += p.velocity[i] * a + g * (a * a * 0.5f);
            p.velocity[i] += g * a;
        }
        if (n1 == n0)
        {
            batches[j] = batches.back();
            batches.pop_back();
            continue;
        }
        ++j;
    }
    if (m_Rotation->enabled)
        m_Rotation->UpdateClosedForm(p);
    if (m_Velocity->enabled)
        m_Velocity->UpdateClosedForm(m_Settings, m_State, p);
    if (m_Force->enabled)
        m_Force->UpdateClosedForm(m_Settings, m_State, p);
}

void ParticleSystem::UpdateBounds()
{
    ParticleSystemUpdateState& state = m_State;
    const ParticleArrays& p = m_Particles;
    const std::size_t count = p.GetParticleCount();
    if (count == 0)
    {
        state.boundsMin = state.boundsMax = Vector3f(0, 0, 0);
        return;
    }
    Vector3f min(kBoundsInfinity, kBoundsInfinity, kBoundsInfinity);
    Vector3f max(-kBoundsInfinity, -kBoundsInfinity, -kBoundsInfinity);
    const bool stretched = state.stretched;
    const float velocityScale = state.stretchVelocityScale;
    const float lengthScale = state.stretchLengthScale;
    if (!UsesClosedForm(state))
    {
        for (std::size_t i = 0; i < count; ++i)
            IncludeInBox(min, max, p.position[i]);
        if (stretched)
            for (std::size_t i = 0; i < count; ++i)
            {
                const Vector3f v = p.velocity[i] + p.frameVelocity[i];
                const float speedSq = SqrMagnitude(v);
                if (speedSq > 0.00001f)
                    IncludeInBox(min, max,
                            p.position[i] - v * (velocityScale + lengthScale * p.size[i] / std::sqrt(speedSq)));
            }
    }
    else
    {
        const float lifetime = m_Initial.startLifetime.GetRange().second;
        const auto [s0, s1] = m_Initial.startSpeed.GetRange();
        IncludeInBox(min, max, Vector3f(0, 0, 0));
        IncludeInBox(min, max, Vector3f(0, 0, lifetime * s0));
        IncludeInBox(min, max, Vector3f(0, 0, lifetime * s1));
        if (m_Shape.enabled)
            m_Shape.CalculateBounds(min, max, state.emitterScale, lifetime * s0, lifetime * s1);
        const Vector3f d = m_Initial.GetGravity(m_Settings, state) * (lifetime * lifetime * 0.5f);
        min += Vector3f(std::min(0.0f, d.x), std::min(0.0f, d.y), std::min(0.0f, d.z));
        max += Vector3f(std::max(0.0f, d.x), std::max(0.0f, d.y), std::max(0.0f, d.z));
        Vector3f moduleMin, moduleMax;
        if (m_Velocity->enabled)
        {
            m_Velocity->CalculateBounds(state.emitterLocalToWorld, lifetime, moduleMin, moduleMax);
            min += moduleMin;
            max += moduleMax;
        }
        if (m_Force->enabled)
        {
            m_Force->CalculateBounds(state.emitterLocalToWorld, lifetime, moduleMin, moduleMax);
            min += moduleMin;
            max += moduleMax;
        }
    }
    float margin = m_Initial.startSize.GetRange().second * 0.71f;
    if (m_Size->enabled)
        margin *= m_Size->curve.GetRange().second;
    if (m_SizeBySpeed->enabled)
        margin *= m_SizeBySpeed->curve.GetRange().second;
    margin = std::max(margin, state.maxParticleSize);
    state.boundsMin = min - Vector3f(margin, margin, margin);
    state.boundsMax = max + Vector3f(margin, margin, margin);
}

void ParticleSystem::OnBecameInvisible()
{
    if (!m_State.culled && UseClosedForm())
        Cull();
}

void ParticleSystem::Cull()
{
    if (!IsGameRunning())
        return;
    m_State.culled = true;
    Clear(false);
    const TimeManager* time = GetTimeManagerPtr();
    m_State.cullTime = time != nullptr ? time->GetCurTime() : 0.0;
    RemoveFromPlayingList();
}

void ParticleSystem::OnBecameVisible()
{
    if (!m_State.culled)
        return;
    m_State.culled = false;
    if (m_State.emissionStopped || !m_State.playing || !IsGameRunning() || !UseClosedForm())
        return;
    const TimeManager* time = GetTimeManagerPtr();
    const double now = time != nullptr ? time->GetCurTime() : m_State.cullTime;
    const double t = (now - m_State.cullTime) +
                     (double(m_State.time) + double(m_State.loopCount) * double(m_Settings.lengthInSec));
    Simulate(float(t), true);
    Play(true);
}
