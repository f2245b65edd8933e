#pragma once

#include "Runtime/foundation/substance/SubstanceSystem.h"
#include "Runtime/foundation/threads/Mutex.h"
#include "Runtime/graphics/procedural/SubstanceTypes.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class ProceduralMaterial;
class ProceduralTexture;

// One unit of work for one material: input values to apply and, once the
// worker has generated them, one image per output texture. Its owner ID is
// the material's creation stamp, which the waits look for.
struct SubstanceJob : SubstanceQueueItem
{
    ProceduralMaterial* material = nullptr;
    std::map<std::string, SubstanceValue> inputs;
    std::map<ProceduralTexture*, SubstanceOutputImage> outputs;
};

// A material's place on the loading queue.
struct SubstanceLoadingEntry : SubstanceQueueItem
{
    ProceduralMaterial* material = nullptr;
};

// The engine side of procedural textures: the queues through which materials
// travel (materials waiting to be linked, input changes, generation jobs,
// finished jobs), the per-frame integration of generated images, and the
// "$time" input of animated materials.
//
// The queue collections of the base serve as this system's: its pending
// requests are the loading queue (loadingMutex), its three request lists the
// pending input changes, the generation queue and the finished jobs (each
// with its own mutex), its current item the worker's job. Its waited-on owner
// ID is the load stamp, so the base's idle test and wait are IsIdle,
// IsStampCompleted and WaitForCompletion.
//
// Lock order where two are held: pendingInputs before generation; animated,
// release, loading.
class ProceduralSubstanceSystem : public SubstanceSystem
{
public:
    static constexpr int kPendingInputs = 0;
    static constexpr int kGeneration = 1;
    static constexpr int kFinished = 2;
    // One Update integrates at most this many plus one finished jobs.
    static constexpr int kIntegrationBudget = 40;

    // kitContext is handed to the kit when handles open.
    explicit ProceduralSubstanceSystem(void* kitContext = nullptr);
    ~ProceduralSubstanceSystem() override;

    // mode 0 every frame; 1 while the preload manager stops, which also
    // empties the generation queue.
    void Update(int mode) override;
    void QueueInput(ProceduralMaterial* material, const std::string& name, const SubstanceValue& value);
    void QueueSubstance(ProceduralMaterial* material);
    void QueueLoading(ProceduralMaterial* material);
    void RegisterAnimated(ProceduralMaterial* material);
    void ReleaseMaterial(ProceduralMaterial* material);
    void ReleaseTexture(ProceduralTexture* texture);

    // Nothing queued, current or finished belongs to a material of the
    // current stamp.
    bool IsStampCompleted() { return IsProcessingDone(); }
    void WaitForCompletion(ILoadProgress* progress) { WaitForProcessing(progress); }

    std::int32_t GetStamp() const { return m_WaitedOnOwnerID.load(std::memory_order_acquire); }
    // A level preload starts.
    void AdvanceStamp() { m_WaitedOnOwnerID.fetch_add(1, std::memory_order_acq_rel); }
    void* GetKitContext() const { return m_KitContext; }

    // What the worker does, one step at a time: links every material of the
    // loading queue, then generates one queued job through the kit. False
    // when there was nothing to do.
    bool RunWorkerStep();
    // The worker took the wake-up.
    void ClearWakePending() { m_WakePending.store(0, std::memory_order_release); }
    bool IsWakePending() const { return m_WakePending.load(std::memory_order_acquire) != 0; }

    // Test and worker access to the queues, each under its mutex.
    size_t CountJobs(int list);
    SubstanceJob* FindJob(int list, const ProceduralMaterial* material);
    bool IsLoading(const ProceduralMaterial* material);
    void AppendFinished(SubstanceJob* job);
    const std::vector<ProceduralMaterial*>& GetAnimatedMaterials() const { return m_AnimatedMaterials; }

    Mutex m_LinkingMaterialMutex;
    ProceduralMaterial* m_LinkingMaterial = nullptr;

protected:
    // Posts the worker's semaphore; 0 or an errno value.
    virtual int PostWakeSemaphore();

private:
    SubstanceJob* NewJob(ProceduralMaterial* material);
    static void FreeJob(SubstanceJob* job, bool freePixels);
    SubstanceJob* TakeJob(int list, const ProceduralMaterial* material);

    void* m_KitContext = nullptr;
    std::vector<ProceduralMaterial*> m_AnimatedMaterials;
    Mutex m_ReleaseMutex;
    Mutex m_AnimatedMutex;
    std::atomic<std::int32_t> m_WakePending{0};
    std::atomic<int> m_WakePosts{0};
};

// The one system, or null (the player never creates one).
ProceduralSubstanceSystem* GetSubstanceSystem();
void SetSubstanceSystem(ProceduralSubstanceSystem* system);

// The player loop's step: Update(0) when there is a system, nothing else.
void UpdateProceduralTextures();
