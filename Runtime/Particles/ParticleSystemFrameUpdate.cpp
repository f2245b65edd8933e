// The frame's update of every playing particle system: the playing list, the
// two phases around the late scripts with the systems' updates in jobs on the
// job scheduler, the collision ray budget and the collision messages.
#include "Runtime/Particles/ParticleSystem.h"

#include "Runtime/Particles/ParticleDrawing.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/foundation/jobs/JobScheduler.h"
#include "Runtime/foundation/meshphysics/IPhysics.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace
{
constexpr float kMinFrameTime = 0.0001f;
// The work of a system's update besides its particles, in particles, for
// sharing systems out among the jobs.
constexpr std::size_t kSystemCost = 32;
// The work, in particles, of a job: a few microseconds. A job per thread
// left the whole frame waiting on the one slice of a worker that a busy core
// held off or woke late; in runs this short the other threads take what it
// has not started.
constexpr std::size_t kJobWork = 1024;
// Most jobs per thread that updates (the workers and the waiting main
// thread), so that thousands of small systems are not thousands of jobs.
constexpr int kMostJobsPerThread = 64;
// The least work, in particles, worth handing to the workers: waking one for
// less costs more than it saves.
constexpr std::size_t kMinGroupWork = 4096;

// Main thread only, like everything here but the jobs.
std::vector<ParticleSystem*> s_PlayingSystems;
// The systems Begin prepared, in list order; completed by SyncJobs.
std::vector<ParticleSystem*> s_FrameSystems;
bool s_JobsPending = false;
bool s_Syncing = false;
// The group whose jobs may still run while the late scripts do; -1 for none.
int s_LateGroup = -1;

// The systems of one job, updated one after the other; each job writes only
// its own systems.
struct UpdateBatch
{
    ParticleSystem* const* systems;
    std::size_t count;
};
std::vector<ParticleSystem*> s_EarlySystems;
std::vector<ParticleSystem*> s_LateSystems;
std::vector<UpdateBatch> s_Batches;

// Cuts the systems, in order, into at most maxBatches runs of about equal
// work; their work in particles.
std::size_t AddBatches(const std::vector<ParticleSystem*>& systems, int maxBatches)
{
    if (systems.empty())
        return 0;
    std::size_t total = 0;
    for (const ParticleSystem* system : systems)
        total += system->GetParticleCount() + kSystemCost;
    maxBatches =
        int(std::min<std::size_t>(std::size_t(std::max(maxBatches, 1)), std::max<std::size_t>(1, total / kJobWork)));
    const std::size_t target = std::max<std::size_t>(1, total / std::size_t(maxBatches));
    std::size_t first = 0;
    std::size_t work = 0;
    int made = 0;
    for (std::size_t i = 0; i < systems.size(); ++i)
    {
        work += systems[i]->GetParticleCount() + kSystemCost;
        const bool last = i + 1 == systems.size();
        if (last || (work >= target && made + 1 < maxBatches))
        {
            s_Batches.push_back(UpdateBatch{systems.data() + first, i + 1 - first});
            first = i + 1;
            work = 0;
            ++made;
        }
    }
    return total;
}

void* UpdateBatchJob(void* userData)
{
    const UpdateBatch& batch = *static_cast<const UpdateBatch*>(userData);
    for (std::size_t i = 0; i < batch.count; ++i)
        ParticleSystem::UpdateJob(batch.systems[i]);
    return nullptr;
}

std::vector<ParticleSystem*>& PlayingSystemsWithReserve()
{
    if (s_PlayingSystems.capacity() == 0)
        s_PlayingSystems.reserve(32);
    return s_PlayingSystems;
}
} // namespace

const std::vector<ParticleSystem*>& ParticleSystem::GetPlayingSystems()
{
    return s_PlayingSystems;
}

void ParticleSystem::AddToPlayingList()
{
    if (m_PlayingIndex >= 0)
        return;
    std::vector<ParticleSystem*>& systems = PlayingSystemsWithReserve();
    m_PlayingIndex = int(systems.size());
    systems.push_back(this);
}

void ParticleSystem::RemoveFromPlayingList()
{
    if (m_PlayingIndex < 0)
        return;
    ParticleSystem* last = s_PlayingSystems.back();
    s_PlayingSystems[std::size_t(m_PlayingIndex)] = last;
    last->m_PlayingIndex = m_PlayingIndex;
    s_PlayingSystems.pop_back();
    m_PlayingIndex = -1;
}

bool ParticleSystem::JobsPending()
{
    return s_JobsPending;
}

void ParticleSystem::CaptureSharedState(const ParticleSystemRenderer* renderer)
{
    float velocityScale = 0.0f;
    float lengthScale = 0.0f;
    m_State.stretched = GetStretchScales(renderer, velocityScale, lengthScale);
    m_State.stretchVelocityScale = velocityScale;
    m_State.stretchLengthScale = lengthScale;
    const IPhysics* physics = GetIPhysics();
    m_State.worldGravity = physics != nullptr ? physics->GetGravity() : Vector3f(0, 0, 0);
}

void ParticleSystem::PreUpdate(float dt, int stepMode)
{
    PrepareFromScene(dt, stepMode);
    ApplyEmitterPose(dt);
}

void ParticleSystem::ApplyEmitterPose(float dt)
{
    if (!m_Pose.pending)
        return;
    m_Pose.pending = false;
    const Vector3f oldPosition(m_State.emitterLocalToWorld[12], m_State.emitterLocalToWorld[13],
                               m_State.emitterLocalToWorld[14]);
    SetEmitterMatricesFromPose();
    if (m_Pose.read)
        m_State.emitterScale =
            m_Pose.rootScale ? Transform::RootLossyScale(m_Pose.rotation, m_Pose.scale) : m_Pose.scale;
    if (m_State.playing && dt > kMinFrameTime)
    {
        const Vector3f newPosition(m_State.emitterLocalToWorld[12], m_State.emitterLocalToWorld[13],
                                   m_State.emitterLocalToWorld[14]);
        m_State.emitterVelocity = m_Settings.moveWithTransform ? Vector3f(0, 0, 0) : (newPosition - oldPosition) / dt;
    }
}

void ParticleSystem::PrepareFromScene(float dt, int stepMode)
{
    // Only the reads of the transform stay here: the late scripts may move it
    // while the job runs. The matrices, the scale and the velocity follow in
    // the job.
    if (Transform* transform = ReadEmitterPose())
    {
        m_Pose.rootScale = transform->GetParent() == nullptr;
        m_Pose.scale = m_Pose.rootScale ? transform->GetLocalScale() : transform->GetLossyScale();
    }
    m_Pose.pending = true;
    // The sub-emitters' estimate, the collision planes and the wind are
    // prepared from the emitter's matrices and velocity.
    if (m_Sub->enabled || m_Collision->enabled || m_ExternalForces->enabled)
        ApplyEmitterPose(dt);
    MergeStagingParticles();
    // Looked up once: finding a component walks the game object's list.
    const ParticleSystemRenderer* renderer = GetRenderer();
    if (renderer != nullptr && renderer->GetRenderMode() == kParticleRenderMesh)
        EnsureRotationAxisInTree(*this, true);
    if (m_Rotation->enabled || m_RotationBySpeed->enabled)
        EnsureRotationSpeed();
    if (m_Sub->enabled)
    {
        const int births = m_Sub->CountSubEmitters(kSubEmitterBirth);
        if (births > 0)
        {
            m_Particles.SetAccumulatorCount(births);
            m_StagingParticles.SetAccumulatorCount(births);
        }
    }
    const int subEmitters = BuildSubEmitterData();
    m_SubEmitters.pending.resize_uninitialized(0);
    m_SubEmitters.pendingCapacity = 0;
    if (m_State.updatingOnWorker && subEmitters > 0)
    {
        const std::int64_t wanted = std::int64_t(EstimateStepParticleCount(dt, stepMode)) * subEmitters;
        const int capacity = int(std::min<std::int64_t>(wanted, SubEmitterFrame::kMaxPending));
        if (m_SubEmitters.pending.reserve(std::size_t(capacity)))
            m_SubEmitters.pendingCapacity = capacity;
    }
    if (m_Collision->enabled)
        m_Collision->PreparePlanes(m_Settings, m_State);
    if (m_ExternalForces->enabled)
        m_ExternalForces->PrepareWind(m_State);
    CaptureSharedState(renderer);
}

void ParticleSystem::PostUpdate()
{
    m_PreparedThisFrame = false;
    m_State.updatingOnWorker = false;
    if (!m_SubEmitters.pending.empty())
        ReplayPendingSubEmissions();
    m_SubEmitters.Release();
    CollisionModule::ReleasePlanes(m_State);
    ExternalForcesModule::ReleaseWind(m_State);
    MergeStagingParticles();
    HandBoundsToRenderer();
}

void ParticleSystem::HandBoundsToRenderer()
{
    ParticleSystemRenderer* renderer = GetRenderer();
    if (renderer == nullptr)
        return;
    MinMaxAABB box;
    ParticleSystemRenderer::ComputeBounds(*this, box, true);
    renderer->SetLocalAABB(AABB((box.m_Min + box.m_Max) * 0.5f, (box.m_Max - box.m_Min) * 0.5f));
}

void* ParticleSystem::UpdateJob(void* userData)
{
    ParticleSystem& system = *static_cast<ParticleSystem*>(userData);
    system.ApplyEmitterPose(system.m_JobDeltaTime);
    system.Update(system.m_JobDeltaTime, kVariableSteps, false, system.m_RaycastBudget);
    return nullptr;
}

void ParticleSystem::UpdateImmediate(float dt, int stepMode, bool closedForm, int raycastBudget)
{
    m_State.updatingOnWorker = false;
    PreUpdate(dt, stepMode);
    Update(dt, stepMode, closedForm, raycastBudget);
    PostUpdate();
}

void ParticleSystem::BeginUpdateAll()
{
    // A script's call that reached no sync since the last frame still counts.
    SyncJobs();
    const TimeManager* time = GetTimeManagerPtr();
    const float dt = time != nullptr ? time->GetDeltaTime() : 0.0f;
    if (!(dt >= kMinFrameTime))
        return;
    s_FrameSystems.clear();
    for (std::size_t i = 0; i < s_PlayingSystems.size();)
    {
        ParticleSystem* system = s_PlayingSystems[i];
        GameObject* gameObject = system->GetGameObject();
        if (gameObject == nullptr || !gameObject->IsActive())
        {
            // The last system moves into this index and is looked at next.
            system->RemoveFromPlayingList();
            continue;
        }
        system->m_State.updatingOnWorker = true;
        system->PrepareFromScene(dt, kVariableSteps);
        system->m_PreparedThisFrame = true;
        system->m_JobDeltaTime = dt;
        s_FrameSystems.push_back(system);
        ++i;
    }
    s_JobsPending = true;
    DistributeRaycastBudget();

    // Systems that may cast rays finish here, before the late scripts run;
    // the others run beside them. The systems of each group are shared out
    // in runs of about a job's work, in list order.
    s_EarlySystems.clear();
    s_LateSystems.clear();
    for (ParticleSystem* system : s_FrameSystems)
        (system->m_RaycastBudget > 0 || system->m_WantsWorldCollision ? s_EarlySystems : s_LateSystems)
            .push_back(system);
    JobScheduler* scheduler = GetJobScheduler();
    const int threads = scheduler != nullptr ? scheduler->GetWorkerCount() + 1 : 1;
    s_Batches.clear();
    s_Batches.reserve(s_FrameSystems.size());
    const std::size_t earlyWork = AddBatches(s_EarlySystems, kMostJobsPerThread * threads);
    const std::size_t earlyBatches = s_Batches.size();
    const std::size_t lateWork = AddBatches(s_LateSystems, kMostJobsPerThread * threads);
    const int lateBatches = int(s_Batches.size() - earlyBatches);
    // A group with less work than a wake-up is worth runs here: handing it to a
    // worker costs the wake-up and moving every system's data to that
    // worker's cache and back for the completion.
    const int earlyGroup = scheduler != nullptr && earlyBatches > 0 && earlyWork >= kMinGroupWork
                               ? scheduler->BeginGroup(int(earlyBatches))
                               : -1;
    s_LateGroup = scheduler != nullptr && lateBatches > 0 && lateWork >= kMinGroupWork
                      ? scheduler->BeginGroup(lateBatches)
                      : -1;
    for (std::size_t b = 0; b < s_Batches.size(); ++b)
    {
        const int group = b < earlyBatches ? earlyGroup : s_LateGroup;
        // Without a scheduler or a group the job runs here and now.
        if (group < 0 || !scheduler->SubmitJob(group, &UpdateBatchJob, &s_Batches[b], nullptr))
            UpdateBatchJob(&s_Batches[b]);
    }
    if (earlyGroup >= 0)
        scheduler->WaitForGroup(earlyGroup);
}

void ParticleSystem::SyncJobs()
{
    if (!s_JobsPending || s_Syncing)
        return;
    s_Syncing = true;
    if (s_LateGroup >= 0)
    {
        if (JobScheduler* scheduler = GetJobScheduler())
            scheduler->WaitForGroup(s_LateGroup);
        s_LateGroup = -1;
    }
    s_JobsPending = false;
    // Completion may start other systems playing; they joined after this
    // frame's preparation and are not completed now.
    for (std::size_t i = 0; i < s_FrameSystems.size(); ++i)
        if (s_FrameSystems[i]->m_PreparedThisFrame)
            s_FrameSystems[i]->PostUpdate();
    s_FrameSystems.clear();
    s_Syncing = false;
}

void ParticleSystem::EndUpdateAll()
{
    SyncJobs();
    // Messages reach scripts, which may destroy systems: the senders are
    // collected first and looked up again by their IDs.
    std::vector<std::int32_t> senders;
    for (ParticleSystem* system : s_PlayingSystems)
    {
        GameObject* gameObject = system->GetGameObject();
        if (gameObject != nullptr && gameObject->IsActive() && system->m_Collision->collisionMessages)
            senders.push_back(system->GetInstanceID());
    }
    for (std::int32_t id : senders)
        if (auto* system = dynamic_cast<ParticleSystem*>(Object::FindLoadedObject(id)))
        {
            system->m_Particles.collisionEvents.Flip();
            system->SendCollisionMessages();
        }
    for (std::size_t i = 0; i < s_PlayingSystems.size();)
    {
        ParticleSystem* system = s_PlayingSystems[i];
        ParticleSystemUpdateState& state = system->m_State;
        const bool empty = system->m_Particles.GetParticleCount() == 0;
        if (empty && (state.emissionStopped || !state.playing))
        {
            state.playing = false;
            system->RemoveFromPlayingList();
            continue;
        }
        ++i;
    }
}

bool ParticleSystem::WantsWorldCollision()
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr && gameObject->IsActive() && m_Collision->enabled && m_Collision->type == 1 &&
           m_RaycastSkipCountdown == 0;
}

void ParticleSystem::DistributeRaycastBudget()
{
    std::vector<ParticleSystem*> sharing;
    for (ParticleSystem* system : s_PlayingSystems)
    {
        const int quality = system->m_Collision->quality;
        if (quality != system->m_LastCollisionQuality)
        {
            system->m_RaycastSkipPeriod = system->m_RaycastSkipCountdown = quality == 2 ? 4 : 0;
            system->m_LastCollisionQuality = quality;
        }
        system->m_RaycastBudget = 0;
        system->m_WantsWorldCollision = system->WantsWorldCollision();
        if (!system->m_WantsWorldCollision)
            continue;
        if (quality >= 1)
            sharing.push_back(system);
        else
            system->m_RaycastBudget = system->GetParticleCount();
    }
    if (!sharing.empty())
    {
        const QualitySettings* quality = GetQualitySettingsPtr();
        int budget =
            quality != nullptr ? quality->GetCurrent().particleRaycastBudget : QualitySetting().particleRaycastBudget;
        const int share = std::max(0, budget / int(sharing.size()));
        for (ParticleSystem* system : sharing)
        {
            system->m_RaycastBudget = std::min(share, system->GetParticleCount());
            budget = std::max(0, budget - system->m_RaycastBudget);
        }
        for (ParticleSystem* system : sharing)
        {
            const int extra = std::min(system->GetParticleCount() - system->m_RaycastBudget, budget);
            system->m_RaycastBudget += extra;
            budget -= extra;
        }
    }
    for (ParticleSystem* system : s_PlayingSystems)
        system->m_RaycastSkipCountdown =
            system->m_RaycastSkipCountdown == 0 ? system->m_RaycastSkipPeriod : system->m_RaycastSkipCountdown - 1;
}

void ParticleSystem::SendCollisionMessages()
{
    // The bodies hit, each once: the buffer is sorted by them.
    std::vector<std::int32_t> bodies;
    for (const CollisionEventRecord& record : m_Particles.collisionEvents.Previous())
        if (bodies.empty() || bodies.back() != record.bodyInstanceID)
            bodies.push_back(record.bodyInstanceID);
    const std::int32_t selfID = GetInstanceID();
    for (std::int32_t body : bodies)
    {
        // A hit object that is gone is not loaded again for a message.
        auto* component = dynamic_cast<Component*>(Object::FindLoadedObject(body));
        auto* self = dynamic_cast<ParticleSystem*>(Object::FindLoadedObject(selfID));
        if (component == nullptr || self == nullptr)
            continue;
        GameObject* other = component->GetGameObject();
        GameObject* own = self->GetGameObject();
        if (other == nullptr || own == nullptr)
            continue;
        MessageData toSelf;
        toSelf.type = kOnParticleCollision.parameterClassId;
        toSelf.data = reinterpret_cast<std::uintptr_t>(other);
        own->SendMessageAny(kOnParticleCollision, toSelf);
        // The first receiver may have destroyed either object.
        component = dynamic_cast<Component*>(Object::FindLoadedObject(body));
        self = dynamic_cast<ParticleSystem*>(Object::FindLoadedObject(selfID));
        if (component == nullptr || self == nullptr || component->GetGameObject() == nullptr ||
            self->GetGameObject() == nullptr)
            continue;
        MessageData toOther;
        toOther.type = kOnParticleCollision.parameterClassId;
        toOther.data = reinterpret_cast<std::uintptr_t>(self->GetGameObject());
        component->GetGameObject()->SendMessageAny(kOnParticleCollision, toOther);
    }
}
