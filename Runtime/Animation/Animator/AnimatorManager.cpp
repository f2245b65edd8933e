#include "Runtime/Animation/Animator/AnimatorManager.h"

#include "Runtime/Animation/Animator/Animator.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/foundation/jobs/JobScheduler.h"
#include "Runtime/objects/GameObject.h"

#include <algorithm>
#include <chrono>
#include <cmath>

using namespace motive;

namespace
{
AnimatorManager* s_Manager = nullptr;

using AnimatorStep = void (Animator::*)();

// Waking a worker costs the calling thread some microseconds (far more on a
// virtual machine), so a batch goes to the workers only with this much work,
// cut into jobs of about kJobWork: more jobs than threads, so that a worker
// slowed by a busy core holds a small share of the batch back, not a whole
// slice. A batch takes the way its step's batches were faster, by their wall
// times measured both ways; every kProbeEvery-th batch takes the other way
// (a probe on the workers that lost waits twice as long for the next one).
constexpr double kWorkerBatchWork = 40000.0;
constexpr double kJobWork = 10000.0;
constexpr size_t kMinimumAnimatorsPerJob = 4;
constexpr size_t kMostJobsPerThread = 4;
constexpr uint32_t kProbeEvery = 32;
constexpr uint32_t kLongestProbeInterval = 1024;

bool HasControllerMemory(const Animator& animator)
{
    const AvatarMemory* memory = animator.GetMemorySet().memory;
    return memory != nullptr && !memory->m_ControllerMemory.IsNull();
}

// A run of animators one job steps in turn.
struct AnimatorSlice
{
    Animator* const* first;
    size_t count;
};

template <AnimatorStep Step> void StepSlice(const AnimatorSlice& slice)
{
    for (size_t i = 0; i < slice.count; ++i)
    {
        Animator* animator = slice.first[i];
        // Animators deactivated by a handler since the list was made have no records left.
        if (HasControllerMemory(*animator))
            (animator->*Step)();
    }
}

template <AnimatorStep Step> void* RunSlice(void* slice)
{
    StepSlice<Step>(*static_cast<const AnimatorSlice*>(slice));
    return nullptr;
}

// What the calling thread has learnt of one step: the wall time an animator
// costs it in line and on the workers (0 until measured). Only the thread
// that runs the passes reads and writes it.
struct StepPace
{
    // A step takes a microsecond or two until measured.
    double inLine = 1000.0;
    double onWorkers = 0.0;
    uint32_t batchesSinceProbe = 0;
    // Doubled by every probe on the workers that lost, so that on a machine
    // whose cores are all taken the probes cost little.
    uint32_t probeEvery = kProbeEvery;
};

template <AnimatorStep Step> StepPace& PaceOf()
{
    thread_local StepPace pace;
    return pace;
}

// How much of a new measure goes into a learnt figure.
constexpr double kLearning = 0.125;

double Learn(double figure, double measured)
{
    return figure == 0.0 ? measured : figure + (measured - figure) * kLearning;
}

double NanosecondsSince(std::chrono::steady_clock::time_point start)
{
    return double(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count());
}

// The animators cut into jobs for the workers; the calling thread steps the
// first and then the others the workers have not taken while it waits.
// Without a scheduler, with too little work or no free group they all run
// here, in order: no animator is skipped because the scheduler ran out of
// groups.
template <AnimatorStep Step> void RunBatch(const std::vector<Animator*>& animators)
{
    JobScheduler* scheduler = GetJobScheduler();
    const size_t count = animators.size();
    if (count == 0)
        return;
    StepPace& pace = PaceOf<Step>();
    const size_t workers = scheduler != nullptr ? size_t(scheduler->GetWorkerCount()) : 0;
    // Kept between batches: handlers run between batches, never inside one.
    // Room for the most jobs at once from the first batch on, whichever way
    // it goes, so that no later batch allocates.
    thread_local std::vector<AnimatorSlice> parts;
    parts.reserve(kMostJobsPerThread * (workers + 1));
    const size_t jobs =
        AnimatorBatchJobs(pace.inLine, pace.onWorkers, count, workers, pace.batchesSinceProbe, pace.probeEvery);
    const int group = jobs > 1 ? scheduler->BeginGroup(int(jobs - 1)) : -1;
    const bool choseWorkers = pace.onWorkers == 0.0 || pace.onWorkers < pace.inLine;
    pace.batchesSinceProbe = (jobs > 1) == choseWorkers ? pace.batchesSinceProbe + 1 : 0;
    const auto start = std::chrono::steady_clock::now();
    if (group < 0)
    {
        StepSlice<Step>({animators.data(), count});
        pace.inLine = Learn(pace.inLine, NanosecondsSince(start) / double(count));
        return;
    }
    parts.resize(jobs);
    const size_t base = count / jobs;
    const size_t extra = count % jobs;
    size_t first = 0;
    for (size_t i = 0; i < jobs; ++i)
    {
        const size_t length = base + (i < extra ? 1 : 0);
        parts[i] = {animators.data() + first, length};
        first += length;
    }
    for (size_t i = 1; i < jobs; ++i)
    {
        if (!scheduler->SubmitJob(group, &RunSlice<Step>, &parts[i], nullptr))
            StepSlice<Step>(parts[i]);
    }
    StepSlice<Step>(parts[0]);
    scheduler->WaitForGroup(group);
    const double measured = NanosecondsSince(start) / double(count);
    if (!choseWorkers)
        pace.probeEvery = measured < pace.inLine ? kProbeEvery : std::min(pace.probeEvery * 2, kLongestProbeInterval);
    pace.onWorkers = Learn(pace.onWorkers, measured);
}

// Script handlers run between the batches; they may not destroy an animator
// the pass still holds (they may deactivate it: its records are then gone and
// the later steps skip it).
class ImmediateDestroyGuard
{
public:
    ImmediateDestroyGuard() : m_Previous(IsImmediateDestroyForbidden()) { SetImmediateDestroyForbidden(true); }
    ~ImmediateDestroyGuard() { SetImmediateDestroyForbidden(m_Previous); }
    ImmediateDestroyGuard(const ImmediateDestroyGuard&) = delete;
    ImmediateDestroyGuard& operator=(const ImmediateDestroyGuard&) = delete;

private:
    bool m_Previous;
};

// A pass's list of animators, kept from frame to frame on the thread so that a
// frame allocates none once the lists have grown to the scene's animators. A
// pass borrows one for its length; a pass run inside another (a handler
// stepping an animator) borrows another.
class PassList
{
public:
    PassList()
    {
        std::vector<std::vector<Animator*>>& spare = Spare();
        if (!spare.empty())
        {
            m_List.swap(spare.back());
            spare.pop_back();
        }
    }
    ~PassList()
    {
        m_List.clear();
        Spare().push_back(std::move(m_List));
    }
    PassList(const PassList&) = delete;
    PassList& operator=(const PassList&) = delete;

    std::vector<Animator*>& operator*() { return m_List; }

private:
    static std::vector<std::vector<Animator*>>& Spare()
    {
        thread_local std::vector<std::vector<Animator*>> spare;
        return spare;
    }

    std::vector<Animator*> m_List;
};

bool FrameHasTime(const AnimatorFrameTimes& times)
{
    return times.deltaTime > 0.0f || (std::fabs(times.timeScale) < 1e-6f && times.unscaledDeltaTime > 0.0);
}

void FirstPassOver(Animator* const* animators, size_t count, float deltaTime, float unscaledDeltaTime)
{
    PassList borrowed;
    std::vector<Animator*>& list = *borrowed;
    list.reserve(count);
    for (size_t i = 0; i < count; ++i)
        if (animators[i]->IsInitialized())
            list.push_back(animators[i]);
    for (Animator* animator : list)
        animator->SetupDeltaTime(animator->GetUpdateMode() == Animator::kUnscaledTimeUpdate ? unscaledDeltaTime
                                                                                            : deltaTime);
    RunBatch<&Animator::EvaluateJob>(list);
    ImmediateDestroyGuard guard;
    for (Animator* animator : list)
        if (HasControllerMemory(*animator))
            animator->FireAnimationEvents();
    for (Animator* animator : list)
        if (HasControllerMemory(*animator))
            animator->ApplyRootMotion();
}

void SecondPassOver(Animator* const* animators, size_t count, float deltaTime, float unscaledDeltaTime)
{
    PassList borrowedAll;
    PassList borrowedHuman;
    std::vector<Animator*>& all = *borrowedAll;
    std::vector<Animator*>& human = *borrowedHuman;
    all.reserve(count);
    uint32_t maxLayers = 0;
    for (size_t i = 0; i < count; ++i)
    {
        Animator* animator = animators[i];
        if (!animator->IsInitialized() || !animator->IsVisible())
            continue;
        all.push_back(animator);
        ControllerScratch& scratch = *animator->GetMemorySet().scratch->m_ControllerScratch;
        scratch.m_SkeletonWritePending = true;
        maxLayers = std::max(maxLayers, animator->GetMemorySet().controllerConstant->m_LayerArray.count);
        if (animator->IsHuman())
        {
            human.push_back(animator);
            scratch.m_IKPassPending = true;
        }
    }
    // Humans: the pose retargeted, the IK the layers asked for and the
    // skeleton written; then once per layer the IK callback of a layer with
    // its IK pass on, whose new goals the next IK and write jobs take in.
    RunBatch<&Animator::RetargetJob>(human);
    RunBatch<&Animator::IKJob>(human);
    RunBatch<&Animator::WriteSkeletonJob>(human);
    for (uint32_t layer = 0; layer < maxLayers; ++layer)
    {
        {
            ImmediateDestroyGuard guard;
            for (Animator* animator : human)
            {
                if (!HasControllerMemory(*animator))
                    continue;
                const ControllerConstant& controller = *animator->GetMemorySet().controllerConstant;
                const LayerConstant* constant =
                    layer < controller.m_LayerArray.count ? controller.m_LayerArray[layer].Get() : nullptr;
                const bool ik = constant != nullptr && constant->m_IKPass;
                if (ik)
                    animator->SendOnAnimatorIK(int(layer));
                if (!HasControllerMemory(*animator))
                    continue;
                ControllerScratch& scratch = *animator->GetMemorySet().scratch->m_ControllerScratch;
                scratch.m_IKPassPending = ik;
                scratch.m_SkeletonWritePending = ik;
            }
        }
        RunBatch<&Animator::IKJob>(human);
        RunBatch<&Animator::WriteSkeletonJob>(human);
    }
    RunBatch<&Animator::WriteSkeletonJob>(all);
    ImmediateDestroyGuard guard;
    for (Animator* animator : all)
    {
        GameObject* gameObject = animator->GetGameObject();
        if (gameObject == nullptr || !gameObject->IsActive() || !HasControllerMemory(*animator))
            continue;
        animator->WriteBack();
        animator->RecordFrame(animator->GetUpdateMode() == Animator::kUnscaledTimeUpdate ? unscaledDeltaTime
                                                                                         : deltaTime);
        if (deltaTime != 0.0f)
            animator->GetMemorySet().memory->m_FirstEval = false;
    }
}
} // namespace

size_t AnimatorBatchJobs(double inLine, double onWorkers, size_t count, size_t workers, uint32_t batchesSinceProbe,
                         uint32_t probeEvery)
{
    const double estimate = inLine * double(count);
    if (workers == 0 || estimate < kWorkerBatchWork)
        return 1;
    // The way that was faster, and every probeEvery-th batch the other, so
    // that both figures follow the machine's load.
    const bool workersFaster = onWorkers == 0.0 || onWorkers < inLine;
    if (workersFaster == (batchesSinceProbe + 1 >= probeEvery))
        return 1;
    const size_t jobs =
        std::min({size_t(estimate / kJobWork), count / kMinimumAnimatorsPerJob, kMostJobsPerThread * (workers + 1)});
    return std::max<size_t>(jobs, 1);
}

void AnimatorManager::AddAnimator(Animator& animator)
{
    GameObject* gameObject = animator.GetGameObject();
    if (!animator.GetEnabled() || gameObject == nullptr || !gameObject->IsActive() || !animator.HasController())
        return;
    if (animator.GetUpdateMode() == Animator::kPhysicsUpdate)
    {
        animator.m_PhysicsListIndex = int32_t(m_PhysicsList.size());
        m_PhysicsList.push_back(&animator);
    }
    else
    {
        animator.m_FrameListIndex = int32_t(m_FrameList.size());
        m_FrameList.push_back(&animator);
    }
}

void AnimatorManager::RemoveAnimator(Animator& animator)
{
    auto remove = [&animator](std::vector<Animator*>& list, int32_t& index, int32_t Animator::*slot)
    {
        if (index == -1)
            return;
        // A slot that names another animator (one of an earlier manager's lists) is only forgotten.
        if (size_t(index) >= list.size() || list[size_t(index)] != &animator)
        {
            index = -1;
            return;
        }
        Animator* last = list.back();
        list[size_t(index)] = last;
        last->*slot = index;
        list.pop_back();
        index = -1;
    };
    remove(m_FrameList, animator.m_FrameListIndex, &Animator::m_FrameListIndex);
    remove(m_PhysicsList, animator.m_PhysicsListIndex, &Animator::m_PhysicsListIndex);
}

void AnimatorManager::FixedFirstPass()
{
    const AnimatorFrameTimes times = GetAnimatorFrameTimes();
    if (!m_PhysicsList.empty() && times.fixedDeltaTime != 0.0f)
        UpdateAnimatorBatch(m_PhysicsList.data(), m_PhysicsList.size(), times.fixedDeltaTime, true, false, 0.0f);
}

void AnimatorManager::FixedSecondPass()
{
    const AnimatorFrameTimes times = GetAnimatorFrameTimes();
    if (!m_PhysicsList.empty() && times.fixedDeltaTime != 0.0f)
        UpdateAnimatorBatch(m_PhysicsList.data(), m_PhysicsList.size(), times.fixedDeltaTime, false, true, 0.0f);
}

void AnimatorManager::FirstPass()
{
    const AnimatorFrameTimes times = GetAnimatorFrameTimes();
    if (!m_FrameList.empty() && FrameHasTime(times))
        UpdateAnimatorBatch(m_FrameList.data(), m_FrameList.size(), times.deltaTime, true, false,
                            float(times.unscaledDeltaTime));
}

void AnimatorManager::SecondPass()
{
    const AnimatorFrameTimes times = GetAnimatorFrameTimes();
    if (!m_FrameList.empty() && FrameHasTime(times))
        UpdateAnimatorBatch(m_FrameList.data(), m_FrameList.size(), times.deltaTime, false, true,
                            float(times.unscaledDeltaTime));
}

void CreateAnimatorManager()
{
    if (s_Manager == nullptr)
        s_Manager = new AnimatorManager();
}

void DestroyAnimatorManager()
{
    delete s_Manager;
    s_Manager = nullptr;
}

AnimatorManager* GetAnimatorManager()
{
    return s_Manager;
}

AnimatorFrameTimes GetAnimatorFrameTimes()
{
    AnimatorFrameTimes times;
    if (const TimeManager* time = GetTimeManagerPtr())
    {
        times.deltaTime = time->GetDeltaTime();
        times.fixedDeltaTime = time->GetFixedDeltaTime();
        times.timeScale = time->GetTimeScale();
        times.unscaledDeltaTime = time->GetUnscaledDeltaTime();
    }
    return times;
}

void UpdateAnimatorBatch(Animator* const* animators, size_t count, float deltaTime, bool firstPass, bool secondPass,
                         float unscaledDeltaTime)
{
    if (firstPass)
        FirstPassOver(animators, count, deltaTime, unscaledDeltaTime);
    if (secondPass)
        SecondPassOver(animators, count, deltaTime, unscaledDeltaTime);
}
