// A controller's animation set and one animator's binding of it. Building
// the set for 30 clips of 120 bindings each (40 transform parts and 80
// component floats over 60 paths, overlapping from clip to clip), against
// the same union and per-clip tables merged through a std::map. Binding a
// set of 60 transforms' positions and rotations and 12 floats to a
// 60-transform hierarchy, against finding each binding's transform by path;
// its counters give the bytes one animator's bindings and records take.

#include "Runtime/Animation/AnimationBindingCache.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator/AnimatorBindings.h"
#include "Runtime/Animation/Animator/AnimatorController.h"
#include "Runtime/Animation/Animator/AnimatorModule.h"
#include "Runtime/Animation/TransformPathHash.h"
#include "Runtime/Animation/motive/AnimatorMemory.h"
#include "Runtime/Animation/motive/CRC32.h"
#include "Runtime/Animation/motive/RecordAllocation.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/NameConversionTables.h"
#include "bench/AnimatableFieldBag.h"
#include "bench/BenchmarkBaseline.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/StandInClasses.h"
#include "tests/support/animation/AnimatorAssets.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <vector>

using namespace motive;

namespace
{
// Must stay a multiple of 3, since Rig builds kPathCount / 3 limbs of 3 bones: with 61 there would
// still be 60 hashes, and CrowdBindings would index past them.
constexpr int kPathCount = 60;
constexpr int kClipCount = 30;
constexpr int kTransformParts = 40;
constexpr int kFloats = 80;

// The heap, summing what it hands out.
class MeasuringAllocator final : public memory::Allocator
{
public:
    void* Allocate(size_t size, size_t alignment) override
    {
        void* memory = nullptr;
        // posix_memalign takes no alignment below a pointer's size, so a request for 4 is raised
        // to 8 on a 64-bit machine. An empty request becomes one byte, so it too gets a pointer of
        // its own instead of a possible null.
        if (posix_memalign(&memory, alignment < sizeof(void*) ? sizeof(void*) : alignment, size == 0 ? 1 : size) != 0)
            return nullptr;
        bytes += size;
        return memory;
    }
    // Freeing takes nothing off the count: bytes is a running total of what was handed out, not of
    // what is live, so a caller sets it to 0 before the stretch it measures.
    void Deallocate(void* pointer) override { std::free(pointer); }
    size_t bytes = 0;
};

// The object model with the animation and animator classes, a component of
// twelve floats, and a hierarchy of 60 transforms (20 limbs of 3 bones).
class Rig
{
public:
    // Sets up process-wide state, so one Rig may live at a time; each benchmark holds its own as
    // its first local, which makes it the last to be destroyed. Class callbacks must be in place
    // before RegisterAllClasses, and objects are produced after the classes, message handler and
    // binding cache are set up.
    Rig()
    {
        InitializeObjectRegistry();
        CreateNameConversionTables();
        RegisterStandInClassCallbacks();
        RegisterAnimationClipClasses();
        RegisterAnimatorClasses();
        Object::RegisterClassCallbacks(FieldBag::kClassID, &FieldBag::RegisterClass, nullptr, nullptr, nullptr);
        Object::RegisterAllClasses();
        CreateMessageHandler();
        Object::InitializeAllClasses();
        GetMessageHandler().Initialize();
        CreateAnimationBindingCache();
        root = NewObject("Root");
        for (int limb = 0; limb < kPathCount / 3; ++limb)
        {
            Transform* parent = root->GetTransform();
            uint32_t pathRegister = kRootPathRegister;
            std::string path;
            for (int depth = 0; depth < 3; ++depth)
            {
                const std::string name = "Bone" + std::to_string(limb) + "_" + std::to_string(depth);
                GameObject* bone = NewObject(name.c_str());
                bone->GetTransform()->SetParent(parent, kSetParentDefault);
                bone->AttachComponent(*static_cast<FieldBag*>(
                    Object::Produce(FieldBag::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault)));
                parent = bone->GetTransform();
                // The register carries the hash of the path so far, so a child adds just its own
                // name; it starts anew at the root for each limb. paths and hashes are filled in
                // step: limb 4, depth 1 lands at index 4 * 3 + 1 = 13 in both, as
                // "Bone4_0/Bone4_1". The root's name is not part of the path.
                pathRegister = HashChildPath(pathRegister, name.c_str());
                path += (path.empty() ? "" : "/") + name;
                paths.push_back(path);
                hashes.push_back(PathHashOfRegister(pathRegister));
            }
        }
        controller = static_cast<AnimatorController*>(
            Object::Produce(AnimatorController::kClassID, 0, kMemAnimation, ObjectCreationMode::CreateDefault));
        animator_assets::FillTwoStateController(*controller);
    }
    // Objects are torn down while their classes still exist: the binding cache goes first, then
    // the live objects, then the classes, and last the registry.
    ~Rig()
    {
        DestroyAnimationBindingCache();
        DeleteAllLiveObjects();
        Object::CleanupAllClasses();
        CleanupObjectRegistry();
    }
    // A copy would run the process-wide teardown a second time.
    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;

    static GameObject* NewObject(const char* name)
    {
        GameObject* gameObject = CreateGameObjectFromCode(kDefaultAwakeFromLoad, kMemBaseObject);
        gameObject->SetName(name);
        gameObject->AttachComponent(*static_cast<Transform*>(
            Object::Produce(Transform::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault)));
        gameObject->Activate();
        return gameObject;
    }

    // A compiled clip whose every curve is animated, for the bindings.
    RuntimeAnimatorController::ClipList MakeClips(const std::vector<std::vector<GenericBinding>>& bindings)
    {
        RuntimeAnimatorController::ClipList clips;
        for (const std::vector<GenericBinding>& list : bindings)
        {
            auto* clip = static_cast<AnimationClip*>(
                Object::Produce(AnimationClip::kClassID, 0, kMemAnimation, ObjectCreationMode::CreateDefault));
            clip->SetAnimationType(AnimationClip::kGeneric);
            ClipMuscleConstant* constant = clip->CreateMuscleClip(0);
            Clip* part = NewRecord<Clip>(clip->GetBlobAllocator(), 16);
            constant->m_Clip.Set(part);
            // A transform binding (class 4) takes 4 curves for a rotation (attribute 2) and 3 for
            // another part; a component float takes 1. A clip of CrowdBindings has 13 rotations,
            // 27 other parts and 80 floats: 13 * 4 + 27 * 3 + 80 = 213. The count has to agree
            // with the binding list stored below.
            uint32_t curves = 0;
            for (const GenericBinding& binding : list)
                curves += binding.classID == 4 ? (binding.attribute == 2 ? 4 : 3) : 1;
            part->m_DenseClip.m_CurveCount = curves;
            clip->SetMuscleClipSize(4096);
            clip->GetBindingConstant().genericBindings = list;
            clips.push_back(PPtr<AnimationClip>(clip));
        }
        return clips;
    }

    GameObject* root = nullptr;
    AnimatorController* controller = nullptr;
    std::vector<std::string> paths;
    std::vector<uint32_t> hashes;
};

// Clip c starts its transform parts at path 7c and goes round the 60 paths, with the attribute
// following i. Clip 0 covers paths 0 to 39, and clip 3 covers 21 to 59 and then 0; as 21 is a
// multiple of 3 the attributes line up too, and the two share 20 transform bindings.
std::vector<std::vector<GenericBinding>> CrowdBindings(const Rig& rig)
{
    std::vector<std::vector<GenericBinding>> clips(kClipCount);
    for (int c = 0; c < kClipCount; ++c)
    {
        for (int i = 0; i < kTransformParts; ++i)
            clips[size_t(c)].push_back(
                GenericBinding{rig.hashes[size_t((c * 7 + i) % kPathCount)], uint32_t(1 + i % 3), 0, 4, 0, 0});
        // Since 12 divides 60, the field follows the path: path p bears field p % 12 in whichever
        // clip it comes up, so the float bindings of different clips fall together in the union.
        for (int i = 0; i < kFloats; ++i)
            clips[size_t(c)].push_back(GenericBinding{rig.hashes[size_t((c + i) % kPathCount)],
                                                      ComputeCRC32(FieldBag::kFieldNames[(c + i) % 12]), 0, FieldBag::kClassID, 0,
                                                      0});
    }
    return clips;
}

void BM_BuildAnimationSet(benchmark::State& state)
{
    Rig rig;
    const RuntimeAnimatorController::ClipList clips = rig.MakeClips(CrowdBindings(rig));
    memory::MotiveAllocator allocator(kMemAnimation);
    for (auto _ : state)
    {
        AnimationSetBindings* bindings = CreateAnimationSetBindings(rig.controller->GetControllerConstant(), clips,
                                                                    allocator);
        benchmark::DoNotOptimize(bindings);
        DestroyAnimationSetBindings(bindings, allocator);
    }
    state.SetItemsProcessed(state.iterations() * kClipCount * (kTransformParts + kFloats));
}
BENCHMARK(BM_BuildAnimationSet);

// The same union and per-clip curve tables, merged the plain way.
void BM_MergeWithStdMap(benchmark::State& state)
{
    Rig rig;
    const std::vector<std::vector<GenericBinding>> clips = CrowdBindings(rig);
    using Key = std::tuple<uint16_t, uint32_t, uint32_t, int32_t, uint8_t, uint8_t>;
    for (auto _ : state)
    {
        // The 3600 bindings of the 30 clips come down to 240 keys: 60 paths with 3 transform
        // attributes, and one float on each path.
        std::map<Key, int32_t> merged;
        for (const auto& clip : clips)
            for (const GenericBinding& b : clip)
                merged.emplace(Key{b.classID, b.attribute, b.path, b.script, b.customType, b.isPPtrCurve}, 0);
        // Slots are numbered in a second pass, since a key added later may sort ahead of earlier
        // ones. They then run in key order, class ID first.
        int32_t next = 0;
        for (auto& entry : merged)
            entry.second = next++;
        // One row for each clip and one column for each merged key; -1 stays where the clip does
        // not animate the key.
        std::vector<std::vector<int16_t>> tables(clips.size(), std::vector<int16_t>(merged.size(), -1));
        for (size_t c = 0; c < clips.size(); ++c)
        {
            // The first curve of the current binding within its clip, advanced by the same widths
            // as in MakeClips. Clip 0 opens with attributes 1, 2 and 3, which start at 0, 3 and 7,
            // so its fourth binding starts at 10.
            int16_t curve = 0;
            for (const GenericBinding& b : clips[c])
            {
                tables[c][size_t(merged[Key{b.classID, b.attribute, b.path, b.script, b.customType, b.isPPtrCurve}])] =
                    curve;
                curve = int16_t(curve + (b.classID == 4 ? (b.attribute == 2 ? 4 : 3) : 1));
            }
        }
        benchmark::DoNotOptimize(tables.data());
    }
    state.SetItemsProcessed(state.iterations() * kClipCount * (kTransformParts + kFloats));
}
BENCHMARK(BM_MergeWithStdMap);
NEXIL_BENCHMARK_BASELINE(BM_BuildAnimationSet, BM_MergeWithStdMap);

// Every transform's position and rotation, and a float on each fifth transform.
std::vector<GenericBinding> RigBindings(const Rig& rig)
{
    // Gives 60 * 2 + 12 = 132 bindings. The floats sit on transforms 0, 5, 10 and so on up to 55,
    // and as 5 and 12 share no factor, i % 12 hits all twelve fields once.
    std::vector<GenericBinding> bindings;
    for (int i = 0; i < kPathCount; ++i)
    {
        bindings.push_back(GenericBinding{rig.hashes[size_t(i)], 1, 0, 4, 0, 0});
        bindings.push_back(GenericBinding{rig.hashes[size_t(i)], 2, 0, 4, 0, 0});
        if (i % 5 == 0)
            bindings.push_back(
                GenericBinding{rig.hashes[size_t(i)], ComputeCRC32(FieldBag::kFieldNames[i % 12]), 0, FieldBag::kClassID, 0, 0});
    }
    return bindings;
}

void BM_CreateControllerBindings(benchmark::State& state)
{
    Rig rig;
    const RuntimeAnimatorController::ClipList clips = rig.MakeClips({RigBindings(rig)});
    // The set gets an allocator of its own, so its memory stays out of the byte counts taken below
    // for one animator.
    memory::MotiveAllocator setAllocator(kMemAnimation);
    AnimationSetBindings* set = CreateAnimationSetBindings(rig.controller->GetControllerConstant(), clips, setAllocator);
    AvatarConstant avatar;
    const ControllerConstant& controller = *rig.controller->GetControllerConstant();
    MeasuringAllocator allocator;
    size_t bindingBytes = 0;
    for (auto _ : state)
    {
        // Reset on each pass, so binding_bytes is the size of one build and not the sum over the
        // passes.
        allocator.bytes = 0;
        ControllerBindings* bindings =
            CreateControllerBindings(*set, *rig.root->GetTransform(), avatar, controller, false, allocator);
        benchmark::DoNotOptimize(bindings);
        bindingBytes = allocator.bytes;
        DestroyControllerBindings(bindings, allocator);
    }
    // What one animator of this set keeps: its bindings and all its records.
    allocator.bytes = 0;
    ControllerBindings* bindings =
        CreateControllerBindings(*set, *rig.root->GetTransform(), avatar, controller, false, allocator);
    // The value constant is reached through the bindings, so they must stay alive while the
    // records below are created from it. The teardown therefore runs in reverse order and ends
    // with the set.
    const ValueArrayConstant& values = *bindings->valueConstant->dynamicValuesConstant;
    const AnimationSet& animationSet = *set->animationSet;
    AvatarMemory* avatarMemory = CreateAvatarMemory(avatar, allocator);
    AvatarFrameInput* input = CreateAvatarFrameInput(avatar, allocator);
    AvatarScratch* avatarScratch = CreateAvatarScratch(avatar, allocator);
    AvatarFrameOutput* output = CreateAvatarFrameOutput(avatar, true, allocator);
    ControllerMemory* controllerMemory = CreateControllerMemory(controller, avatar, animationSet, values, allocator);
    AnimationSetMemory* setMemory = CreateAnimationSetMemory(animationSet, false, allocator);
    ControllerScratch* controllerScratch = CreateControllerScratch(controller, avatar, animationSet, values, allocator);
    state.counters["binding_bytes"] = double(bindingBytes);
    // The total by now covers the bindings built after the loop and the seven records that follow
    // them.
    state.counters["animator_bytes"] = double(allocator.bytes);
    DestroyControllerScratch(controllerScratch, allocator);
    DestroyAnimationSetMemory(setMemory, allocator);
    DestroyControllerMemory(controllerMemory, allocator);
    DestroyAvatarFrameOutput(output, allocator);
    DestroyAvatarScratch(avatarScratch, allocator);
    DestroyAvatarFrameInput(input, allocator);
    DestroyAvatarMemory(avatarMemory, allocator);
    DestroyControllerBindings(bindings, allocator);
    DestroyAnimationSetBindings(set, setAllocator);
    state.SetItemsProcessed(state.iterations() * int64_t(RigBindings(rig).size()));
}
BENCHMARK(BM_CreateControllerBindings);

// Each binding's transform found by its path, the plain way.
void BM_FindEveryBindingTransform(benchmark::State& state)
{
    Rig rig;
    const std::vector<GenericBinding> bindings = RigBindings(rig);
    std::vector<const char*> paths;
    // Hashes are turned into paths before the timing, so the loop times just the searches. A
    // transform's position, rotation and float each add its path again, which makes 132 searches
    // over 60 transforms. The pointers lead into rig.paths, which is no longer changed.
    for (const GenericBinding& binding : bindings)
        for (size_t i = 0; i < rig.hashes.size(); ++i)
            if (rig.hashes[i] == binding.path)
                paths.push_back(rig.paths[i].c_str());
    for (auto _ : state)
        for (const char* path : paths)
            benchmark::DoNotOptimize(rig.root->GetTransform()->Find(path));
    state.SetItemsProcessed(state.iterations() * int64_t(bindings.size()));
}
BENCHMARK(BM_FindEveryBindingTransform);
NEXIL_BENCHMARK_BASELINE(BM_CreateControllerBindings, BM_FindEveryBindingTransform);
} // namespace

BENCHMARK_MAIN();
