/*
 * Controls the life of a particle system: loading and clamping its settings, starting, pausing and
 * stopping it, fast-forwarding it, and exchanging particles with scripts. The flags playing,
 * stopped and emissionStopped in m_State carry the control flow, and membership of the playing
 * list follows them. Jobs may be working on the same particles and modules, so playback calls and
 * script setters run SyncJobs before touching them. Simulate with restart builds on Clear, Play
 * and PrepareFastForward, in that order, and then runs only the part of the time whose particles
 * can still be alive.
 */
#include "Runtime/Particles/ParticleSystem.h"

#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
// Awake mode under which a loaded system does not start playing by itself.
constexpr int kAwakeWithoutPlay = 16;

// Incremented before it is returned, so the first automatic seed is 4920.
std::uint32_t s_SeedCounter = 4919;

// A mesh may change or go while the late scripts run, when a job may be
// emitting from the shape's copy of it: the jobs finish first.
void OnMeshDeleted(Object* receiver, int, MessageData&)
{
    ParticleSystem::SyncJobs();
    static_cast<ParticleSystem*>(receiver)->GetShapeModule().ClearMesh();
}

void OnMeshModified(Object* receiver, int, MessageData&)
{
    ParticleSystem::SyncJobs();
    static_cast<ParticleSystem*>(receiver)->GetShapeModule().RebuildMeshData();
}


// The flag belongs to the whole process, so only the first system to meet the condition is named
// in the log.
void LogOnce(bool& logged, const char* message, int instanceID)
{
    if (logged)
        return;
    logged = true;
    ErrorStringObject(message, instanceID);
}

bool s_LoggedPhaseCap = false;
} // namespace

std::uint32_t NextRandomSeed()
{
    return ++s_SeedCounter;
}

void ResetRandomSeedCounter()
{
    s_SeedCounter = 4919;
}

void ParticleSystemSettings::CheckConsistency()
{
    // The comparisons are written so that NaN fails them and takes the lower limit. The length
    // must stay above zero because PrepareFastForward divides by it and takes remainders of it.
    lengthInSec = lengthInSec >= 0.1f ? std::min(lengthInSec, 100000.0f) : 0.1f;
    startDelay = startDelay > 0.0f ? startDelay : 0.0f;
    speed = speed > 0.0f ? speed : 0.0f;
}

ParticleSystemRenderer* ParticleSystem::GetRenderer() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr
               ? static_cast<ParticleSystemRenderer*>(gameObject->QueryComponentDerived(kParticleSystemRendererClassID))
               : nullptr;
}

// On false the two scales are left untouched, so a caller must test the result or set them
// beforehand.
bool ParticleSystem::GetStretchScales(const ParticleSystemRenderer* renderer, float& velocityScale, float& lengthScale)
{
    if (renderer == nullptr || renderer->GetRenderMode() != kParticleRenderStretch)
        return false;
    velocityScale = renderer->GetVelocityScale();
    lengthScale = renderer->GetLengthScale();
    return true;
}

// Every module exists from construction on, enabled or not; later code dereferences them without a
// null test.
ParticleSystem::ParticleSystem(MemoryLabel label, ObjectCreationMode mode)
    : Component(label, mode), m_Size(new SizeModule), m_Rotation(new RotationModule), m_Color(new ColorModule),
      m_UV(new UVModule), m_Velocity(new VelocityModule), m_Force(new ForceModule),
      m_ExternalForces(new ExternalForcesModule), m_ClampVelocity(new ClampVelocityModule),
      m_SizeBySpeed(new SizeBySpeedModule), m_RotationBySpeed(new RotationBySpeedModule),
      m_ColorBySpeed(new ColorBySpeedModule), m_Collision(new CollisionModule), m_Sub(new SubModule)
{
}

ParticleSystem::~ParticleSystem()
{
    // Every way out of the scene leaves the playing list, not only Deactivate,
    // and never while a job updates the system.
    SyncJobs();
    RemoveFromPlayingList();
}

void ParticleSystem::InitializeClass()
{
    MessageHandler::RegisterMessageCallback(kClassID, kOnDidModifyMeshDelete, &OnMeshDeleted,
                                            kOnDidModifyMeshDelete.parameterClassId);
    MessageHandler::RegisterMessageCallback(kClassID, kOnDidModifyMesh, &OnMeshModified,
                                            kOnDidModifyMesh.parameterClassId);
}

void ParticleSystem::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &ParticleSystem::RegisterClass, &ParticleSystem::InitializeClass,
                                   nullptr, &ParticleSystem::CleanupClass);
}

// Hands f each module with its serialized name and its clamp, and leaves it to f whether the clamp
// runs. The names are keys in stored data, so renaming one would lose that module's saved values.
template <class F> void ParticleSystem::ForEachModuleCheck(F&& f)
{
    f(m_Initial, "InitialModule", [this] { m_Initial.CheckConsistency(); });
    f(m_Shape, "ShapeModule", [this] { m_Shape.CheckConsistency(); });
    f(m_Emission, "EmissionModule", [this] { m_Emission.CheckConsistency(); });
    auto none = [] {};
    f(*m_Size, "SizeModule", none);
    f(*m_Rotation, "RotationModule", none);
    f(*m_Color, "ColorModule", none);
    f(*m_UV, "UVModule", [this] { m_UV->CheckConsistency(); });
    f(*m_Velocity, "VelocityModule", none);
    f(*m_Force, "ForceModule", none);
    f(*m_ExternalForces, "ExternalForcesModule", none);
    f(*m_ClampVelocity, "ClampVelocityModule", [this] { m_ClampVelocity->CheckConsistency(); });
    f(*m_SizeBySpeed, "SizeBySpeedModule", [this] { m_SizeBySpeed->CheckConsistency(); });
    f(*m_RotationBySpeed, "RotationBySpeedModule", [this] { m_RotationBySpeed->CheckConsistency(); });
    f(*m_ColorBySpeed, "ColorBySpeedModule", [this] { m_ColorBySpeed->CheckConsistency(); });
    f(*m_Collision, "CollisionModule", [this] { m_Collision->CheckConsistency(); });
    f(*m_Sub, "SubModule", none);
}

template <class TransferFunction> void ParticleSystem::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Settings.lengthInSec, "lengthInSec");
    transfer.Transfer(m_Settings.startDelay, "startDelay");
    transfer.Transfer(m_Settings.speed, "speed");
    transfer.Transfer(m_Settings.randomSeed, "randomSeed");
    transfer.Transfer(m_Settings.looping, "looping");
    transfer.Transfer(m_Settings.prewarm, "prewarm");
    transfer.Transfer(m_Settings.playOnAwake, "playOnAwake");
    transfer.Transfer(m_Settings.moveWithTransform, "moveWithTransform");
    // The clamps run after every transfer that may have changed the fields;
    // writing leaves the object as it is.
    if constexpr (!TransferFunction::IsWriting())
        m_Settings.CheckConsistency();
    ForEachModuleCheck([&](auto& module, const char* name, auto check) {
        transfer.Transfer(module, name);
        if constexpr (!TransferFunction::IsWriting())
            check();
    });
    if constexpr (TransferFunction::IsReading())
    {
        // Worked out only now because it depends on the modules just read. The closed form stays
        // blocked until AwakeAfterLoad activates the system or Play restarts it.
        m_State.closedFormAllowed = CanUseClosedForm();
        m_State.closedFormBlocked = true;
    }
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(ParticleSystem)

void ParticleSystem::SetEmitterMatricesFromTransform()
{
    ReadEmitterPose();
    SetEmitterMatricesFromPose();
}

// Keeps the pose apart from the matrices, so the second step can run without touching the
// Transform. Without a Transform the pose is marked unread, and SetEmitterMatricesFromPose then
// leaves the old matrices in place.
Transform* ParticleSystem::ReadEmitterPose()
{
    GameObject* gameObject = GetGameObject();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    m_Pose.read = transform != nullptr;
    if (transform != nullptr)
        transform->GetPositionAndRotation(m_Pose.position, m_Pose.rotation);
    return transform;
}

void ParticleSystem::SetEmitterMatricesFromPose()
{
    if (!m_Pose.read)
        return;
    // Position and rotation only; the transform's scale is kept separately in emitterScale.
    m_State.emitterLocalToWorld.SetTR(m_Pose.position, m_Pose.rotation);
    Matrix4x4f::InvertAffine(m_State.emitterLocalToWorld, m_State.emitterWorldToLocal);
}

void ParticleSystem::AwakeAfterLoad(int awakeMode)
{
    // A system made during the late scripts may start emitting into others.
    SyncJobs();
    Super::AwakeAfterLoad(awakeMode);
    m_Initial.ResetSeed(m_Settings);
    m_Shape.AwakeAfterLoad(*this, m_Settings);
    GameObject* gameObject = GetGameObject();
    // The seed and shape set-up above runs for every awake mode; the rest is only for an active
    // object outside the default load mode.
    if (gameObject == nullptr || awakeMode == kDefaultAwakeFromLoad || !gameObject->IsActive())
        return;
    SetEmitterMatricesFromTransform();
    m_State.maxParticleSize = 0.0f;
    m_State.closedFormBlocked = false;
    if (IsGameRunning() && m_Settings.playOnAwake && awakeMode != kAwakeWithoutPlay)
        Play(true);
    // Particles that are already in the store need updates even when nothing started the system.
    if (m_Particles.GetParticleCount() > 0 || m_State.playing)
        AddToPlayingList();
}

void ParticleSystem::ResetToCreationDefaults()
{
    GameObject* gameObject = GetGameObject();
    // An existing renderer is kept, so resetting twice does not add a second one.
    if (gameObject == nullptr || gameObject->QueryComponentDerived(kParticleSystemRendererClassID) != nullptr)
        return;
    std::string error;
    AddComponent(*gameObject, kParticleSystemRendererClassID, nullptr, &error);
    if (!error.empty())
        LogString(FormatString("%s", error.c_str()).c_str(), 0, "", 0, kLogModeLog, GetInstanceID());
}

void ParticleSystem::Deactivate(int operation)
{
    SyncJobs();
    Super::Deactivate(operation);
    // Set before Clear, which ends playing only when emission has stopped.
    m_State.stopped = m_State.emissionStopped = true;
    Clear(false);
    RemoveFromPlayingList();
}

// Restarts a stopped system from time 0, and resumes a paused one where it was, because Pause
// clears the stopped flag. Does nothing on an inactive object.
void ParticleSystem::Play(bool allowPrewarm)
{
    SyncJobs();
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActive())
        return;
    // A sub-emitter target only joins the playing list; it gets no prewarm, start delay or time
    // reset.
    if (m_State.subEmitterTarget)
    {
        if (m_State.playing)
            return;
        m_State.playing = m_State.stopped = true;
        AddToPlayingList();
        return;
    }
    m_State.emissionStopped = false;
    m_State.playing = true;
    if (m_State.stopped)
    {
        bool prewarmed = false;
        // With prewarm set, the start delay is not applied, even when the fast-forward itself is
        // skipped because the system doesn't loop.
        if (m_Settings.prewarm)
        {
            if (allowPrewarm && m_Settings.looping)
            {
                Prewarm();
                prewarmed = true;
            }
        }
        else
            m_State.delayRemaining = m_Settings.startDelay;
        // Needed again after a prewarm, since Simulate ends with playing false and the system off
        // the playing list.
        m_State.playing = true;
        m_State.stopped = true;
        m_State.time = 0.0f;
        m_State.loopCount = 0;
        m_State.closedFormBlocked = false;
        m_State.accumulatedTime = 0.0f;
        // A prewarm leaves the emission phase where the fast-forward put it.
        if (!prewarmed)
            m_State.emission = EmissionState();
    }
    if (m_State.culled && UseClosedForm())
    {
        Cull();
        return;
    }
    AddToPlayingList();
}

// Only sets flags: live particles stay in the store and playing is not cleared.
void ParticleSystem::Stop()
{
    SyncJobs();
    m_State.stopped = m_State.emissionStopped = true;
}

void ParticleSystem::Pause()
{
    SyncJobs();
    m_State.playing = false;
    // Marks the system as paused rather than stopped, so that Play doesn't take its restart
    // branch.
    m_State.stopped = false;
    RemoveFromPlayingList();
}

void ParticleSystem::Clear(bool refresh)
{
    SyncJobs();
    m_Particles.Resize(0);
    m_StagingParticles.Resize(0);
    m_State.emissionBatches.clear();
    // A system that is still emitting goes on playing with an empty store; one whose emission has
    // stopped has nothing left to do and leaves the list.
    if (m_State.emissionStopped)
    {
        m_State.playing = false;
        RemoveFromPlayingList();
    }
    if (refresh)
    {
        CaptureSharedState(GetRenderer());
        UpdateBounds();
        PostUpdate();
    }
}

// A paused system counts as alive even without particles, because Pause clears stopped.
bool ParticleSystem::IsAlive() const
{
    return m_State.playing || !m_State.stopped || m_Particles.GetParticleCount() > 0;
}

void ParticleSystem::PlayWithoutEmission()
{
    SyncJobs();
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActive())
        return;
    m_State.playing = true;
    m_State.emissionStopped = true;
    AddToPlayingList();
}

void ParticleSystem::Emit(int count)
{
    if (count <= 0)
        return;
    SyncJobs();
    PlayWithoutEmission();
    // The new particles start from the transform's present pose. The saved values are put back
    // afterwards, so an emit between two updates leaves the emitter state as the last update set
    // it.
    const Matrix4x4f savedLocalToWorld = m_State.emitterLocalToWorld;
    const Matrix4x4f savedWorldToLocal = m_State.emitterWorldToLocal;
    const Vector3f savedScale = m_State.emitterScale;
    SetEmitterMatricesFromTransform();
    if (GameObject* gameObject = GetGameObject())
        if (Transform* transform = gameObject->GetTransform())
            m_State.emitterScale = transform->GetLossyScale();
    EmitParticles(m_State.time, 0.0f, 0, count, 0);
    m_State.emitterLocalToWorld = savedLocalToWorld;
    m_State.emitterWorldToLocal = savedWorldToLocal;
    m_State.emitterScale = savedScale;
}

void ParticleSystem::Prewarm()
{
    if (m_Settings.prewarm && m_Settings.looping)
        Simulate(0.0f, true);
}

// Without restart, t is added to the present state. With it, the system is cleared and brought to
// time t from the beginning. Either way it ends paused, off the playing list, unless the
// fast-forward is refused, which leaves it stopped and empty.
void ParticleSystem::Simulate(float t, bool restart)
{
    SyncJobs();
    if (!restart)
    {
        m_State.playing = true;
        UpdateImmediate(t, kFixedSteps, false, 0);
        m_State.playing = false;
        m_State.stopped = false;
        RemoveFromPlayingList();
        return;
    }
    m_Initial.ResetSeed(m_Settings);
    m_Shape.ResetSeed(m_Settings);
    // Both flags go first: Clear then ends playing, and Play finds a stopped system and restarts
    // it. Play gets false because a prewarm would call back into Simulate.
    m_State.stopped = m_State.emissionStopped = true;
    Clear(true);
    Play(false);
    // The start delay uses up t first: a delay of 2 with t = 5 leaves no delay and 3 seconds to
    // simulate, while t = 0.5 leaves a delay of 1.5 and nothing to simulate.
    const float d = m_State.delayRemaining - t;
    m_State.delayRemaining = std::max(0.0f, d);
    t = d > 0.0f ? 0.0f : -d;
    float duration = 0.0f;
    if (!PrepareFastForward(duration, t))
    {
        m_State.stopped = m_State.emissionStopped = true;
        Clear(true);
        return;
    }
    UpdateImmediate(duration, kFixedSteps, UseClosedForm(), 0);
    m_State.playing = false;
    m_State.stopped = false;
    RemoveFromPlayingList();
}

// Particles born more than one lifetime before t are dead by then, so only the last stretch is
// simulated. This sets duration to that stretch, the system time to its start, and the emission
// accumulator to the phase reached there. False means there is nothing to simulate or the times
// are too large for float steps.
bool ParticleSystem::PrepareFastForward(float& duration, float t)
{
    const float f = GetStepSize(kFixedSteps, 0.0f);
    const float length = m_Settings.lengthInSec;
    float lifetime = m_Initial.startLifetime.GetRange().second;
    // The last particle is born by the end of the length: with length 5 and lifetime 2, nothing is
    // left at t = 8.
    if (!m_Settings.looping && lifetime + length < t)
        return false;
    if (m_Sub->enabled)
        lifetime = std::max(lifetime, MaxSubEmitterLifetime(lifetime));
    const float r = std::fmod(t, f);
    duration = lifetime + r;
    // The start of the stretch. With t = 10, lifetime 3, length 5 and a step of 0.25, r is 0 and s
    // is 7; without prewarm the system time becomes 2 and duration 3.
    float s = t - lifetime - r;
    float sign = 1.0f;
    float span;
    if (m_Settings.prewarm)
    {
        sign = s < 0.0f ? -1.0f : 1.0f;
        span = std::fabs(s);
        // A prewarm may start before time 0, so s moves up by whole loops. With t = 0, lifetime 3
        // and length 5, s goes from -3 to 2, and 3 seconds of simulation end exactly on a loop
        // border. The loop below catches a negative remainder left by rounding.
        if (s < 0.0f)
            s += std::ceil(-s / length) * length;
        while (s < 0.0f)
            s += length;
    }
    else
    {
        s = std::max(0.0f, s);
        span = s;
        duration = std::min(t, lifetime + r);
    }
    m_State.time = std::fmod(s, length);
    // When a step is too small to change a float of this size, the loop below would never end.
    // Near 1,000,000 floats lie 0.0625 apart, so adding 0.02 changes nothing.
    if (s + f <= s || s + span + f <= s + span)
    {
        ErrorStringObject("Precision issue while prewarming particle system - 'Duration' or 'Start Lifetime' is "
                          "likely a too large value.",
                          GetInstanceID());
        return false;
    }
    // Emission is only rehearsed here: no particles are made, and of the result just the
    // accumulator is kept.
    EmissionState scratch;
    float c = s;
    const float end = s + span;
    // The phase depends on the last steps only; a window of more steps than
    // one update may run starts that many steps before its end.
    if (span / f > float(kMaxStepsPerUpdate))
    {
        LogOnce(s_LoggedPhaseCap, "Particle system fast-forward is longer than its step limit; its emission phase "
                                  "is taken from the last steps only.",
                GetInstanceID());
        c = end - float(kMaxStepsPerUpdate) * f;
    }
    // The margin keeps rounding in c from adding one step too many.
    for (; c + 0.0001f < end; c += f)
    {
        int continuous = 0;
        m_Emission.CalculateEmission(scratch, Vector3f(0, 0, 0), std::fmod(c, length), std::fmod(c + f, length), f,
                                     length, continuous);
    }
    // For a start before time 0 the phase is counted backwards. If the span emits 4.3 particles,
    // starting at 0.7 makes it end on a whole 5.
    m_State.emission.accumulator = (sign > 0.0f ? scratch.accumulator : 1.0f - scratch.accumulator) + 0.0001f;
    return true;
}

float ParticleSystem::MaxSubEmitterLifetime(float base)
{
    std::vector<const ParticleSystem*> visited{this};
    return MaxSubEmitterLifetime(base, visited);
}

// Adds lifetimes along each chain of sub-emitters and returns the longest sum, or 0 without any:
// base 2, a sub-emitter of 3 and one of 1 below it give 6.
float ParticleSystem::MaxSubEmitterLifetime(float base, std::vector<const ParticleSystem*>& visited)
{
    float result = 0.0f;
    for (const PPtr<ParticleSystem>& reference : m_Sub->subEmitters)
    {
        ParticleSystem* sub = reference;
        // A system reached again through its own sub-emitters is not followed.
        if (sub == nullptr || std::find(visited.begin(), visited.end(), sub) != visited.end())
            continue;
        const float v = base + sub->m_Initial.startLifetime.GetRange().second;
        visited.push_back(sub);
        result = std::max({result, v, sub->MaxSubEmitterLifetime(v, visited)});
        // The list holds only the current chain, so a system shared by two branches is followed in
        // both.
        visited.pop_back();
    }
    return result;
}

void ParticleSystem::SetEmissionEnabled(bool enabled)
{
    SyncJobs();
    // The same flag is set by the rate, speed and lifetime setters below and by SetParticles; a
    // restarting Play clears it.
    m_State.closedFormBlocked = true;
    m_Emission.enabled = enabled;
}

void ParticleSystem::SetEmissionRate(float rate)
{
    SyncJobs();
    m_State.closedFormBlocked = true;
    m_Emission.rate.SetScalar(rate);
}

void ParticleSystem::SetStartSpeed(float speed)
{
    SyncJobs();
    m_State.closedFormBlocked = true;
    m_Initial.startSpeed.SetScalar(speed);
}

void ParticleSystem::SetStartSize(float size)
{
    SyncJobs();
    m_Initial.startSize.SetScalar(size);
}

void ParticleSystem::SetStartLifetime(float lifetime)
{
    SyncJobs();
    m_State.closedFormBlocked = true;
    m_Initial.startLifetime.SetScalar(lifetime);
}

void ParticleSystem::SetParticles(ScriptParticle* records, int count)
{
    SyncJobs();
    m_State.closedFormBlocked = true;
    count = std::max(count, 0);
    for (int i = 0; i < count; ++i)
    {
        // Changes the caller's own records. With the remaining lifetime capped at the start
        // lifetime, a particle's age can't be negative.
        records[i].lifetime = std::min(records[i].lifetime, records[i].startLifetime);
        m_State.maxParticleSize = std::max(m_State.maxParticleSize, records[i].size);
    }
    PrepareScriptRecords();
    if (!m_Particles.Resize(std::size_t(count)))
        return;
    m_Particles.ReadScriptParticles(records, std::size_t(count));
    std::size_t n = m_Particles.GetParticleCount();
    // KillParticle lowers n through its reference, and i stays put after a kill so that the slot
    // is tested again. A lifetime of exactly 0 is kept.
    for (std::size_t i = 0; i < n;)
    {
        if (m_Particles.lifetime[i] < 0.0f)
            KillParticle(i, n);
        else
            ++i;
    }
    m_Particles.Resize(n);
    if (!m_State.playing)
    {
        CaptureSharedState(GetRenderer());
        UpdateBounds();
        // No update follows to hand the bounds on: without them the renderer
        // would keep its old box, and the camera could cull the new particles.
        HandBoundsToRenderer();
    }
}

void ParticleSystem::PrepareScriptRecords()
{
    // Both stores carry the same arrays, so that staged particles merge whole.
    for (ParticleArrays* store : {&m_Particles, &m_StagingParticles})
    {
        // Only made when missing, so axes already stored are not disturbed.
        if (!store->hasRotationAxis)
            store->EnsureRotationAxis();
        store->SetAccumulatorCount(ParticleArrays::kMaxAccumulators);
    }
}

// Returns how many records were written, at most the particle count; a negative count writes none.
// Even this read may add arrays to both stores.
int ParticleSystem::GetParticles(ScriptParticle* records, int count)
{
    SyncJobs();
    PrepareScriptRecords();
    const int n = std::clamp(count, 0, GetParticleCount());
    m_Particles.WriteScriptParticles(records, std::size_t(n));
    return n;
}
