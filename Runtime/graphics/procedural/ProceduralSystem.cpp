/*
 * Queues changes and generation requests for procedural materials and moves them between the main
 * thread and a worker. A material without a kit handle goes to the loading queue, where
 * RunWorkerStep links it. With a handle, its work travels as a job: QueueInput collects changed
 * inputs, QueueSubstance passes the job on for generation, RunWorkerStep renders the outputs, and
 * Update uploads them and frees the job. Where the job locks nest, the order is pending inputs,
 * generation, current item, finished.
 */
#include "Runtime/graphics/procedural/ProceduralSystem.h"

#include "Runtime/Player/TimeManager.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/graphics/procedural/ProceduralMaterial.h"
#include "Runtime/graphics/procedural/ProceduralTexture.h"
#include "Runtime/graphics/procedural/SubstanceLinking.h"
#include "Runtime/objects/ManagerContext.h"

#include <semaphore.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace
{
constexpr double kWorkerPollSeconds = 0.001;

ProceduralSubstanceSystem* s_System = nullptr;
sem_t s_WakeSemaphore;
// Shared by every system in the process: the first successful sem_init serves later systems too,
// and a failed one is tried again by the next constructor.
bool s_WakeSemaphoreReady = false;

bool IsBroken(const ProceduralMaterial* material)
{
    return (material->m_Flags & kProceduralBroken) != 0;
}
} // namespace

ProceduralSubstanceSystem* GetSubstanceSystem()
{
    return s_System;
}

void SetSubstanceSystem(ProceduralSubstanceSystem* system)
{
    s_System = system;
}

void UpdateProceduralTextures()
{
    if (ProceduralSubstanceSystem* system = GetSubstanceSystem())
        system->Update(0);
}

ProceduralSubstanceSystem::ProceduralSubstanceSystem(void* kitContext) : m_KitContext(kitContext)
{
    if (!s_WakeSemaphoreReady)
        s_WakeSemaphoreReady = sem_init(&s_WakeSemaphore, 0, 0) == 0;
}

// Loading entries are members of their materials, so they are only detached here, while jobs are
// deleted. Pixels are freed for the finished list alone, because jobs get outputs after leaving
// the other lists.
ProceduralSubstanceSystem::~ProceduralSubstanceSystem()
{
    {
        MutexLock lock(m_PendingMutex);
        for (SubstanceQueueItem* item : m_PendingRequests)
            static_cast<SubstanceLoadingEntry*>(item)->material = nullptr;
        m_PendingRequests.clear();
    }
    for (int list = 0; list < kRequestListCount; ++list)
    {
        MutexLock lock(m_RequestListMutexes[list]);
        for (SubstanceQueueItem* item : m_RequestLists[list])
            FreeJob(static_cast<SubstanceJob*>(item), list == kFinished);
        m_RequestLists[list].clear();
    }
}

int ProceduralSubstanceSystem::PostWakeSemaphore()
{
    if (!s_WakeSemaphoreReady)
        return EINVAL;
    return sem_post(&s_WakeSemaphore) == 0 ? 0 : errno;
}

SubstanceJob* ProceduralSubstanceSystem::NewJob(ProceduralMaterial* material)
{
    auto* job = new SubstanceJob();
    job->material = material;
    job->ownerID = material->m_CreationStamp;
    return job;
}

// Callers take the job off its list first, or empty the list under the same lock. Pass freePixels
// once the job may hold rendered images.
void ProceduralSubstanceSystem::FreeJob(SubstanceJob* job, bool freePixels)
{
    if (freePixels)
    {
        for (auto& output : job->outputs)
            if (output.second.pixels != nullptr)
                MemFree(output.second.pixels, kMemSubstance);
    }
    delete job;
}

size_t ProceduralSubstanceSystem::CountJobs(int list)
{
    MutexLock lock(m_RequestListMutexes[list]);
    return m_RequestLists[list].size();
}

// The lock is gone when this returns, so use the result only as a test against null; TakeJob is
// the way to get the job itself.
SubstanceJob* ProceduralSubstanceSystem::FindJob(int list, const ProceduralMaterial* material)
{
    MutexLock lock(m_RequestListMutexes[list]);
    for (SubstanceQueueItem* item : m_RequestLists[list])
        if (static_cast<SubstanceJob*>(item)->material == material)
            return static_cast<SubstanceJob*>(item);
    return nullptr;
}

SubstanceJob* ProceduralSubstanceSystem::TakeJob(int list, const ProceduralMaterial* material)
{
    MutexLock lock(m_RequestListMutexes[list]);
    ItemList& jobs = m_RequestLists[list];
    for (auto it = jobs.begin(); it != jobs.end(); ++it)
    {
        auto* job = static_cast<SubstanceJob*>(*it);
        if (job->material == material)
        {
            jobs.erase(it);
            return job;
        }
    }
    return nullptr;
}

bool ProceduralSubstanceSystem::IsLoading(const ProceduralMaterial* material)
{
    MutexLock lock(m_PendingMutex);
    return std::any_of(m_PendingRequests.begin(), m_PendingRequests.end(), [material](SubstanceQueueItem* item) {
        return static_cast<SubstanceLoadingEntry*>(item)->material == material;
    });
}

void ProceduralSubstanceSystem::AppendFinished(SubstanceJob* job)
{
    MutexLock lock(m_RequestListMutexes[kFinished]);
    m_RequestLists[kFinished].push_back(job);
}

// Mode 0 is the full step, any other mode skips animation, and mode 1 also discards generation
// jobs at the end. The worker is woken first, so it can run during the uploads.
void ProceduralSubstanceSystem::Update(int mode)
{
    if (!IsIdle())
    {
        std::int32_t expected = 0;
        // Only the call that turns the flag from 0 to 1 posts, so ten Updates before the flag is
        // cleared add one count to the semaphore and not ten.
        if (m_WakePending.compare_exchange_strong(expected, 1))
        {
            const int error = PostWakeSemaphore();
            if (error != 0)
            {
                char message[96];
                std::snprintf(message, sizeof(message), "Failed to %s a semaphore (errno:%d)\n", "post to", error);
                LogString(message, 0, __FILE__, __LINE__, kLogModeError);
            }
        }
    }

    // Input changes that no generation request followed are dropped.
    {
        // Done before the animation pass, so changes queued by UpdateAnimation below last until
        // the next Update and are not thrown away at once.
        MutexLock lock(m_RequestListMutexes[kPendingInputs]);
        ItemList& pending = m_RequestLists[kPendingInputs];
        while (!pending.empty())
        {
            FreeJob(static_cast<SubstanceJob*>(pending.back()), false);
            pending.pop_back();
        }
    }

    if (!IsWaiting() && mode == 0)
    {
        MutexLock lock(m_AnimatedMutex);
        const float clock = GetTimeManagerPtr() != nullptr ? float(GetTimeManager().GetCurTime()) : 0.0f;
        // UpdateAnimation may queue work but never changes this list.
        for (ProceduralMaterial* material : m_AnimatedMaterials)
            material->UpdateAnimation(clock);
    }

    if (CountJobs(kFinished) != 0)
    {
        // The budget is tested after the upload, so a budget of n admits n + 1 jobs: with 2, jobs
        // run at 2, 1 and 0. The rest wait for a later Update.
        for (int budget = kIntegrationBudget;; --budget)
        {
            SubstanceJob* job = nullptr;
            {
                MutexLock lock(m_RequestListMutexes[kFinished]);
                ItemList& finished = m_RequestLists[kFinished];
                if (finished.empty())
                    break;
                job = static_cast<SubstanceJob*>(finished.front());
                finished.pop_front();
            }
            for (auto& output : job->outputs)
                output.first->UploadGenerated(output.second);
            FreeJob(job, true);
            if (budget == 0 || CountJobs(kFinished) == 0)
                break;
        }
    }

    if (mode == 1)
    {
        MutexLock lock(m_RequestListMutexes[kGeneration]);
        for (SubstanceQueueItem* item : m_RequestLists[kGeneration])
            FreeJob(static_cast<SubstanceJob*>(item), false);
        m_RequestLists[kGeneration].clear();
    }
}

// A material without a kit handle, or one on the loading queue, takes the value directly.
// Otherwise the change is merged into the material's waiting job or starts a new one, which
// generates nothing until QueueSubstance passes it on and is dropped by the next Update if that
// does not happen.
void ProceduralSubstanceSystem::QueueInput(ProceduralMaterial* material, const std::string& name,
                                           const SubstanceValue& value)
{
    if (IsBroken(material))
        return;
    if (material->GetKitHandle() == nullptr)
    {
        material->SetInputValue(name, value);
        return;
    }
    {
        MutexLock lock(m_RequestListMutexes[kGeneration]);
        for (SubstanceQueueItem* item : m_RequestLists[kGeneration])
        {
            auto* job = static_cast<SubstanceJob*>(item);
            if (job->material == material)
            {
                // A later value for the same name replaces the earlier one: setting an input to
                // 0.2 and then 0.5 before the worker takes the job renders once, with 0.5.
                job->inputs[name] = value;
                return;
            }
        }
    }
    {
        MutexLock lock(m_RequestListMutexes[kPendingInputs]);
        for (SubstanceQueueItem* item : m_RequestLists[kPendingInputs])
        {
            auto* job = static_cast<SubstanceJob*>(item);
            if (job->material == material)
            {
                job->inputs[name] = value;
                return;
            }
        }
    }
    {
        MutexLock lock(m_PendingMutex);
        for (SubstanceQueueItem* item : m_PendingRequests)
        {
            if (static_cast<SubstanceLoadingEntry*>(item)->material == material)
            {
                material->SetInputValue(name, value);
                return;
            }
        }
    }
    SubstanceJob* job = NewJob(material);
    job->inputs[name] = value;
    MutexLock lock(m_RequestListMutexes[kPendingInputs]);
    m_RequestLists[kPendingInputs].push_back(job);
}

// A request made while a generation job is waiting adds nothing. A job the worker has already
// taken does not count, so a request during rendering gets a new job.
void ProceduralSubstanceSystem::QueueSubstance(ProceduralMaterial* material)
{
    if (IsBroken(material))
        return;
    if (material->GetKitHandle() == nullptr)
    {
        if (IsGameRunning() && (material->m_LoadingBehavior == 0 || material->m_LoadingBehavior == 5))
            material->m_Flags |= kProceduralGenerateAtLoad;
        QueueLoading(material);
        return;
    }
    if (CountJobs(kGeneration) != 0 && FindJob(kGeneration, material) != nullptr)
        return;
    {
        MutexLock pendingLock(m_RequestListMutexes[kPendingInputs]);
        ItemList& pending = m_RequestLists[kPendingInputs];
        for (auto it = pending.begin(); it != pending.end(); ++it)
        {
            if (static_cast<SubstanceJob*>(*it)->material == material)
            {
                // The job moves whole, so the inputs collected by QueueInput travel with it to the
                // worker.
                SubstanceQueueItem* job = *it;
                pending.erase(it);
                MutexLock generationLock(m_RequestListMutexes[kGeneration]);
                m_RequestLists[kGeneration].push_back(job);
                return;
            }
        }
    }
    SubstanceJob* job = NewJob(material);
    MutexLock lock(m_RequestListMutexes[kGeneration]);
    m_RequestLists[kGeneration].push_back(job);
}

void ProceduralSubstanceSystem::QueueLoading(ProceduralMaterial* material)
{
    if (IsBroken(material) || material->GetKitHandle() != nullptr)
        return;
    // Changes still on the pending-input list are written into the material now, because the next
    // Update would drop the job with them.
    if (SubstanceJob* job = TakeJob(kPendingInputs, material))
    {
        // The map keeps its names in order.
        for (const auto& input : job->inputs)
            material->SetInputValue(input.first, input.second);
        FreeJob(job, false);
    }
    MutexLock lock(m_PendingMutex);
    for (SubstanceQueueItem* item : m_PendingRequests)
        if (static_cast<SubstanceLoadingEntry*>(item)->material == material)
            return;
    // The queue stores a pointer into the material itself, so the entry must come off, as
    // ReleaseMaterial does, before the material is destroyed.
    material->m_LoadingEntry.material = material;
    material->m_LoadingEntry.ownerID = material->m_CreationStamp;
    m_PendingRequests.push_back(&material->m_LoadingEntry);
}

void ProceduralSubstanceSystem::RegisterAnimated(ProceduralMaterial* material)
{
    if ((material->m_Flags & kProceduralAnimated) == 0)
        return;
    if (std::find(m_AnimatedMaterials.begin(), m_AnimatedMaterials.end(), material) == m_AnimatedMaterials.end())
        m_AnimatedMaterials.push_back(material);
}

// May block while the worker renders. Queued generation jobs go first so the worker cannot pick
// them up, then the current item is waited for, then the finished result is taken. The released
// flag makes repeated calls return at once, such as those from several textures of one material.
void ProceduralSubstanceSystem::ReleaseMaterial(ProceduralMaterial* material)
{
    if ((material->m_Flags & kProceduralReleased) != 0)
        return;
    if ((material->m_Flags & kProceduralAnimated) != 0)
    {
        MutexLock lock(m_AnimatedMutex);
        m_AnimatedMaterials.erase(std::remove(m_AnimatedMaterials.begin(), m_AnimatedMaterials.end(), material),
                                  m_AnimatedMaterials.end());
    }
    {
        MutexLock animatedLock(m_AnimatedMutex);
        MutexLock releaseLock(m_ReleaseMutex);
        MutexLock loadingLock(m_PendingMutex);
        m_PendingRequests.erase(std::remove_if(m_PendingRequests.begin(), m_PendingRequests.end(),
                                               [material](SubstanceQueueItem* item) {
                                                   return static_cast<SubstanceLoadingEntry*>(item)->material ==
                                                          material;
                                               }),
                                m_PendingRequests.end());
    }
    {
        MutexLock lock(m_RequestListMutexes[kGeneration]);
        ItemList& jobs = m_RequestLists[kGeneration];
        for (auto it = jobs.begin(); it != jobs.end();)
        {
            if (static_cast<SubstanceJob*>(*it)->material == material)
            {
                FreeJob(static_cast<SubstanceJob*>(*it), false);
                it = jobs.erase(it);
            }
            else
            {
                ++it;
            }
        }
    }
    // The worker may be generating from the same linked data.
    m_CurrentItemMutex.Lock();
    // Compares linked data and not the material pointer, so a job of another material that points
    // to the same data also holds the release back. The lock is dropped while sleeping, since the
    // worker needs it to clear the item.
    while (m_CurrentItem != nullptr &&
           static_cast<SubstanceJob*>(m_CurrentItem)->material->m_LinkedData == material->m_LinkedData)
    {
        m_CurrentItemMutex.Unlock();
        Thread::Sleep(kWorkerPollSeconds);
        m_CurrentItemMutex.Lock();
    }
    m_CurrentItemMutex.Unlock();
    // Must follow the wait: the worker appends its job to the finished list before it clears the
    // current item, so a job that was just rendering is found here.
    if (SubstanceJob* job = TakeJob(kFinished, material))
        FreeJob(job, true);
    {
        MutexLock lock(m_LinkingMaterialMutex);
        if (m_LinkingMaterial == material)
            m_LinkingMaterial = nullptr;
    }
    material->m_Flags |= kProceduralReleased;
}

void ProceduralSubstanceSystem::ReleaseTexture(ProceduralTexture* texture)
{
    if (ProceduralMaterial* material = texture->GetMaterial())
        ReleaseMaterial(material);
}

// One round of the worker: links the waiting materials, then renders at most one generation job.
// Returns false when there was neither, so the caller can tell an empty round from a busy one.
bool ProceduralSubstanceSystem::RunWorkerStep()
{
    std::vector<ProceduralMaterial*> toLink;
    {
        MutexLock lock(m_PendingMutex);
        for (SubstanceQueueItem* item : m_PendingRequests)
            toLink.push_back(static_cast<SubstanceLoadingEntry*>(item)->material);
    }
    if (!toLink.empty())
    {
        {
            MutexLock lock(ProceduralMaterial::InputMutex());
            PackSubstances(toLink);
        }
        MutexLock lock(m_PendingMutex);
        // Removes just the materials of the snapshot, and only after linking: entries queued in
        // the meantime stay for the next round, and IsLoading stays true for those being linked.
        m_PendingRequests.erase(std::remove_if(m_PendingRequests.begin(), m_PendingRequests.end(),
                                               [&toLink](SubstanceQueueItem* item) {
                                                   return std::find(toLink.begin(), toLink.end(),
                                                                    static_cast<SubstanceLoadingEntry*>(item)
                                                                        ->material) != toLink.end();
                                               }),
                                m_PendingRequests.end());
        // A material linked at load that asked for generation gets it now.
        for (ProceduralMaterial* material : toLink)
            if (material->GetKitHandle() != nullptr && FindJob(kGeneration, material) == nullptr &&
                material->m_LoadingBehavior != 0 && material->m_LoadingBehavior != 5)
            {
                // Behaviour 1, the default, gets a job here as soon as the kit handle exists; 0
                // and 5 get none from linking. A job already waiting is not doubled.
                MutexLock generationLock(m_RequestListMutexes[kGeneration]);
                m_RequestLists[kGeneration].push_back(NewJob(material));
            }
    }

    SubstanceJob* job = nullptr;
    {
        MutexLock lock(m_RequestListMutexes[kGeneration]);
        if (!m_RequestLists[kGeneration].empty())
        {
            job = static_cast<SubstanceJob*>(m_RequestLists[kGeneration].front());
            m_RequestLists[kGeneration].pop_front();
            // Set while the generation lock is still held: ReleaseMaterial searches that list
            // first and the current item second, so a job in neither place could be missed and its
            // material released during rendering.
            MutexLock currentLock(m_CurrentItemMutex);
            m_CurrentItem = job;
        }
    }
    if (job == nullptr)
        return !toLink.empty();
    {
        MutexLock lock(ProceduralMaterial::InputMutex());
        for (const auto& input : job->inputs)
            job->material->SetInputValue(input.first, input.second);
    }
    SubstanceKit* kit = GetSubstanceKit();
    // With no kit or no handle the job is still finished, just without outputs, so that Update
    // frees it and the current item is cleared.
    SubstanceKitHandle* handle = job->material->GetKitHandle();
    if (kit != nullptr && handle != nullptr)
    {
        for (ProceduralTexture* texture : job->material->m_TexturePointers)
        {
            if (texture == nullptr)
                continue;
            SubstanceOutputImage image;
            // Zero means success. A failed output is left out of the job, so nothing is uploaded
            // to its texture while the others still get their images.
            if (kit->RenderOutput(handle, std::uint32_t(texture->m_SubstanceTextureUID), texture->m_TextureFormat,
                                  &image) == 0)
                job->outputs[texture] = image;
        }
    }
    // Handed over and no longer current in one step: the main thread may free
    // the job as soon as it is finished, and readers of the current job hold
    // its mutex.
    MutexLock currentLock(m_CurrentItemMutex);
    AppendFinished(job);
    m_CurrentItem = nullptr;
    return true;
}
