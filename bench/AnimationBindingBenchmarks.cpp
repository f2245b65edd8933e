// Binding a legacy component's curves by name: three clips over the same 60
// transform paths (180 curve identities, 60 distinct per attribute) through
// the key map and the binder, against looking each curve's transform up by
// path. And one native field bound through the class's sorted table of
// animatable fields, against a look-up of the same hash in a hash map.

#include "Runtime/Animation/AnimationBinder.h"
#include "Runtime/Animation/AnimationBindingCache.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
#include "bench/AnimatableFieldBag.h"
#include "bench/BenchmarkBaseline.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/StandInClasses.h"

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace
{
// Must stay a multiple of 3, since the rig builds kPathCount / 3 limbs of three bones.
constexpr int kPathCount = 60;
// Indexed by clip number, so each of the three clips animates one attribute on all paths.
const char* const kAttributes[] = {"m_LocalRotation", "m_LocalPosition", "m_LocalScale"};

// Brings up the object system for one benchmark run and builds the hierarchy to bind against. The
// set-up and teardown act on program-wide state, so only one Rig may live at a time and copying is
// ruled out.
class Rig
{
public:
    Rig()
    {
        InitializeObjectRegistry();
        RegisterStandInClassCallbacks();
        // FieldBag has to be announced before RegisterAllClasses runs, or Produce below would have
        // no such class to create.
        Object::RegisterClassCallbacks(FieldBag::kClassID, &FieldBag::RegisterClass, nullptr, nullptr, nullptr);
        Object::RegisterAllClasses();
        Object::InitializeAllClasses();
        CreateAnimationBindingCache();
        CreateAnimationBinder();
        root = NewGameObject("Root");
        // A chain of three levels below each of 20 limbs.
        for (int limb = 0; limb < kPathCount / 3; ++limb)
        {
            // Each limb starts again at the root, and its path starts empty.
            Transform* parent = root->GetTransform();
            std::string path;
            for (int depth = 0; depth < 3; ++depth)
            {
                const std::string name = "Bone" + std::to_string(limb) + "_" + std::to_string(depth);
                GameObject* bone = NewGameObject(name.c_str());
                bone->GetTransform()->SetParent(parent, kSetParentDefault);
                parent = bone->GetTransform();
                // Paths are relative to the root, whose own name is left out: limb 0 gives
                // "Bone0_0", "Bone0_0/Bone0_1" and "Bone0_0/Bone0_1/Bone0_2".
                path += (path.empty() ? "" : "/") + name;
                paths.push_back(path);
            }
        }
        // The bag sits on the root itself, so the native field benchmarks need no path to reach
        // it.
        bag = static_cast<FieldBag*>(
            Object::Produce(FieldBag::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        root->AttachComponent(*bag);
    }
    ~Rig()
    {
        // Undoes the constructor from the end: binder, cache, objects, classes, and the registry
        // last.
        DestroyAnimationBinder();
        DestroyAnimationBindingCache();
        DeleteAllLiveObjects();
        Object::CleanupAllClasses();
        CleanupObjectRegistry();
    }
    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;

    static GameObject* NewGameObject(const char* name)
    {
        // The null entry ends the list of component names.
        const char* components[] = {"Transform", nullptr};
        return CreateGameObject(name, components);
    }

    GameObject* root = nullptr;
    FieldBag* bag = nullptr;
    std::vector<std::string> paths;
};

void BM_BindCurves(benchmark::State& state)
{
    Rig rig;
    // Three clips: each curve identity is built from its clip's own texts.
    std::vector<std::string> texts;
    // The keys below hold raw pointers into these strings. Without room for all 180, a growing
    // vector would move the strings and leave earlier keys pointing at freed memory.
    texts.reserve(3 * rig.paths.size());
    std::vector<LegacyCurveKey> keys;
    for (int clip = 0; clip < 3; ++clip)
    {
        for (const std::string& path : rig.paths)
        {
            // A fresh copy per clip puts the same path at three addresses, so equal paths can't be
            // recognized by their pointers alone.
            texts.push_back(path);
            LegacyCurveKey key;
            key.path = texts.back().c_str();
            key.classID = 4;
            key.attribute = kAttributes[clip];
            // Called once path, class and attribute are set, since the hash has to reflect the
            // finished key.
            key.ComputeHash();
            keys.push_back(key);
        }
    }
    // Kept outside the loop so that their storage can be reused from one iteration to the next.
    std::vector<LegacyCurveTarget> targets;
    std::vector<Transform*> affected;
    int mask = 0;
    for (auto _ : state)
    {
        // Built anew in each iteration: the cost of 180 insertions counts as part of binding.
        LegacyCurveKeyMap map;
        for (const LegacyCurveKey& key : keys)
            map.Insert(key);
        GetAnimationBinder()->BindCurves(map, *rig.root->GetTransform(), targets, affected, mask);
        benchmark::DoNotOptimize(targets.data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(keys.size()));
}
BENCHMARK(BM_BindCurves);

void BM_FindEveryCurvePath(benchmark::State& state)
{
    Rig rig;
    for (auto _ : state)
    {
        // Repeats the 60 look-ups for each clip, 180 in all, to match the number of curves
        // BM_BindCurves handles per iteration.
        for (int clip = 0; clip < 3; ++clip)
            for (const std::string& path : rig.paths)
                benchmark::DoNotOptimize(rig.root->GetTransform()->Find(path.c_str()));
    }
    state.SetItemsProcessed(state.iterations() * int64_t(3 * rig.paths.size()));
}
BENCHMARK(BM_FindEveryCurvePath);
NEXIL_BENCHMARK_BASELINE(BM_BindCurves, BM_FindEveryCurvePath);

void BM_BindNativeField(benchmark::State& state)
{
    Rig rig;
    // The attribute is given as the CRC-32 of its name; "m_H" is one of the names FieldBag
    // transfers.
    const GenericBinding binding{0, ComputeCRC32("m_H"), 0, FieldBag::kClassID, 0, 0};
    CurveTarget warm;
    // One bind ahead of the loop keeps any first-use work out of the timing.
    GetAnimationBindingCache()->BindGenericBinding(binding, *rig.root->GetTransform(), warm);
    for (auto _ : state)
    {
        CurveTarget target;
        benchmark::DoNotOptimize(GetAnimationBindingCache()->BindGenericBinding(binding, *rig.root->GetTransform(), target));
        benchmark::DoNotOptimize(target.targetPtr);
    }
}
BENCHMARK(BM_BindNativeField);

// The component found the same way, then its field's offset from a hash map.
void BM_BindFieldFromHashMap(benchmark::State& state)
{
    Rig rig;
    std::unordered_map<uint32_t, int32_t> offsets;
    static const char* const kNames[] = {"m_Enabled", "m_A", "m_B", "m_C", "m_D", "m_E", "m_F",
                                         "m_G",       "m_H", "m_I", "m_J", "m_K", "m_L"};
    // The offsets are invented, 8 bytes apart, so "m_H" at index 8 gets 64. They needn't match
    // FieldBag's layout, because the address is only formed and never read through.
    for (int i = 0; i < 13; ++i)
        offsets[ComputeCRC32(kNames[i])] = 8 * i;
    const uint32_t hash = ComputeCRC32("m_H");
    for (auto _ : state)
    {
        // Queried in every iteration, so that finding the component is timed here as well as the
        // hash look-up.
        Component* component = rig.root->QueryComponentDerived(FieldBag::kClassID);
        const auto found = offsets.find(hash);
        // No test against end() is needed, as "m_H" is among the names put into the map above.
        benchmark::DoNotOptimize(reinterpret_cast<uint8_t*>(component) + found->second);
    }
}
BENCHMARK(BM_BindFieldFromHashMap);
NEXIL_BENCHMARK_BASELINE(BM_BindNativeField, BM_BindFieldFromHashMap);
} // namespace

BENCHMARK_MAIN();
