// One frame of many animators through the manager's two passes (a job per
// animator per batch, the main-thread steps between the batches), on the
// main thread alone (workers 0) and on the job scheduler's workers, against
// the same per-animator steps called one animator after another in a plain
// loop. Each animator plays a two-state controller whose clips move one of
// its three transforms. The ratio at a small count is the batches' overhead;
// at a large one, what the workers gain.

#include "Runtime/Animation/AnimationBindingCache.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator/Animator.h"
#include "Runtime/Animation/Animator/AnimatorManager.h"
#include "Runtime/Animation/Animator/AnimatorModule.h"
#include "Runtime/Animation/TransformPathHash.h"
#include "Runtime/foundation/jobs/JobScheduler.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/NameConversionTables.h"
#include "bench/BenchmarkBaseline.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/animation/AnimatorAssets.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
// Sets a batched update against a hand-written loop over identical sets of figures. A Crowd builds
// the whole object world in its constructor and tears it down in its destructor, so each benchmark
// run starts from fresh global state, and neither step falls inside the timed loop. Both
// benchmarks walk the same animators array, advance by the fixed kFrame and count one item per
// animator per iteration, which keeps their per-item rates comparable.
constexpr float kFrame = 1.0f / 60.0f;

class Crowd
{
public:
    // Order matters here: class callbacks are registered before RegisterAllClasses, and objects
    // are produced only once InitializeAllClasses has run and the binding cache exists. All
    // figures share the one controller.
    explicit Crowd(int count)
    {
        InitializeObjectRegistry();
        CreateNameConversionTables();
        RegisterSceneBaseClassCallbacks();
        RegisterAnimationClipClasses();
        RegisterAnimatorClasses();
        Object::RegisterAllClasses();
        CreateMessageHandler();
        Object::InitializeAllClasses();
        GetMessageHandler().Initialize();
        CreateAnimationBindingCache();
        AnimationClip* rest = Clip("Rest", 2.0f, 0.1f);
        AnimationClip* stride = Clip("Stride", 0.8f, 0.3f);
        auto* controller = static_cast<AnimatorController*>(
            Object::Produce(AnimatorController::kClassID, 0, kMemAnimation, ObjectCreationMode::CreateDefault));
        animator_assets::FillTwoStateController(*controller);
        // Three slots hold two distinct clips: the rest clip fills slots 0 and 1, the stride clip
        // slot 2.
        controller->SetAnimationClips(
            {PPtr<AnimationClip>(rest), PPtr<AnimationClip>(rest), PPtr<AnimationClip>(stride)});
        controller->AwakeAfterLoad(kDefaultAwakeFromLoad);
        for (int i = 0; i < count; ++i)
        {
            GameObject* root = NewObject(("Figure" + std::to_string(i)).c_str(), nullptr);
            GameObject* hips = NewObject("Hips", root);
            NewObject("Spine", hips);
            auto* animator = static_cast<Animator*>(
                Object::Produce(Animator::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
            animator->Reset();
            // The controller and the owning object are both in place before AwakeAfterLoad, so the
            // animator wakes fully wired.
            animator->SetController(controller);
            root->AttachComponent(*animator);
            animator->AwakeAfterLoad(kDefaultAwakeFromLoad);
            animators.push_back(animator);
        }
    }
    // Objects are deleted while their classes and the message handler still exist. The raw
    // pointers in animators own nothing; the vector merely drops them afterwards.
    ~Crowd()
    {
        DestroyAnimationBindingCache();
        DeleteAllLiveObjects();
        Object::CleanupAllClasses();
        DestroyMessageHandler();
        DestroyNameConversionTables();
        CleanupObjectRegistry();
    }
    // A copy would tear the global state down a second time.
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    std::vector<Animator*> animators;

private:
    static GameObject* NewObject(const char* name, GameObject* parent)
    {
        GameObject* gameObject = CreateGameObjectFromCode(kDefaultAwakeFromLoad, kMemBaseObject);
        gameObject->SetName(name);
        auto* transform = static_cast<Transform*>(
            Object::Produce(Transform::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        transform->Reset();
        gameObject->AttachComponent(*transform);
        // SetParent needs both transforms, so it follows AttachComponent; a null parent leaves the
        // object as a root.
        if (parent != nullptr)
            gameObject->GetTransform()->SetParent(parent->GetTransform(), kSetParentDefault);
        gameObject->Activate();
        return gameObject;
    }

    static AnimationClip* Clip(const char* name, float length, float lift)
    {
        auto* clip = static_cast<AnimationClip*>(
            Object::Produce(AnimationClip::kClassID, 0, kMemAnimation, ObjectCreationMode::CreateDefault));
        clip->SetName(name);
        clip->SetSampleRate(30.0f);
        animator_assets::FillCompiledClip(*clip, length, lift);
        // The path starts below the figure's root, so the hash is the same for Figure0 and
        // Figure999, and one clip fits them all.
        const uint32_t hips = PathHashOfRegister(HashChildPath(kRootPathRegister, "Hips"));
        clip->GetBindingConstant().genericBindings = {GenericBinding{hips, 1, 0, 4, 0, 0}};
        clip->AwakeAfterLoad(kDefaultAwakeFromLoad);
        return clip;
    }
};

// The first argument is the animator count, the second switches the workers on.
void BM_AnimatorPasses(benchmark::State& state)
{
    Crowd crowd(int(state.range(0)));
    const bool workers = state.range(1) != 0;
    // Created after the crowd and destroyed before its destructor runs, so the scheduler never
    // outlives the animators.
    if (workers)
        CreateJobScheduler();
    // Reads 0 both when workers are off and when no scheduler came up, so the result shows which
    // case was measured.
    state.counters["workers"] = workers && GetJobScheduler() != nullptr ? GetJobScheduler()->GetWorkerCount() : 0;
    for (auto _ : state)
        UpdateAnimatorBatch(crowd.animators.data(), crowd.animators.size(), kFrame, true, true, kFrame);
    if (workers)
        DestroyJobScheduler();
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
// Gives eight runs, four counts each with and without workers.
BENCHMARK(BM_AnimatorPasses)->ArgsProduct({{10, 50, 200, 1000}, {0, 1}});
NEXIL_BENCHMARK_BASELINE(BM_AnimatorPasses, BM_AnimatorStepsInOneLoop);

// The same steps, one animator at a time, with no batches and no lists.
void BM_AnimatorStepsInOneLoop(benchmark::State& state)
{
    Crowd crowd(int(state.range(0)));
    for (auto _ : state)
        for (Animator* animator : crowd.animators)
        {
            animator->SetupDeltaTime(kFrame);
            animator->EvaluateJob();
            animator->FireAnimationEvents();
            animator->ApplyRootMotion();
            // Raised by hand in every round, so WriteSkeletonJob finds the flag set whatever the
            // round before left in it.
            animator->GetMemorySet().scratch->m_ControllerScratch->m_SkeletonWritePending = true;
            animator->WriteSkeletonJob();
            animator->WriteBack();
        }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_AnimatorStepsInOneLoop)->Arg(10)->Arg(50)->Arg(200);
} // namespace

BENCHMARK_MAIN();
