/*
 * Runs the unused-asset collection over small object graphs and checks by instance ID which
 * objects are gone. A test builds its objects through the fixture, starts a ConsoleCapture, runs
 * the pass and then queries IsAlive; IDs are taken beforehand for objects that are expected to
 * die. What survives depends on roots (scene objects, kept objects, managers, whatever the script
 * hooks mark) and on the references followed from them. The script tests install recording hooks
 * through m_Loading and share one record through s_Record, which must be set before the pass runs
 * and cleared before the record goes out of scope.
 */
#include "Runtime/Loading/KeptObjects.h"
#include "Runtime/Loading/LoadingHooks.h"
#include "Runtime/Loading/PreloadData.h"
#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/Loading/UnloadUnusedAssets.h"
#include "Runtime/objects/ManagerContext.h"
#include "tests/Runtime/Loading/LoadingWorld.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace loadingtest;

namespace
{
class UnloadUnusedAssetsTests : public LoadingWorldFixture
{
protected:
    // The hide flag makes the new object a root: it survives with nothing pointing at it. Tests
    // use it to hold other objects alive, or as the survivor beside an unflagged object.
    template <class T> T* NewKept()
    {
        T* object = NewObject<T>();
        object->SetHideFlags(kKeptObjectHideFlag);
        return object;
    }
    // The asset returned is not itself kept. It lives through a pass when something reaches it,
    // and then its references are followed in turn.
    TestAsset* NewAssetReferencing(std::vector<Object*> references)
    {
        TestAsset* asset = NewObject<TestAsset>();
        for (Object* reference : references)
            asset->m_References.push_back(PPtr<Object>(reference));
        return asset;
    }
};

TEST_F(UnloadUnusedAssetsTests, UnreferencedRuntimeAsset_IsDestroyed_KeptOneSurvives_AndTheReportCountsThem)
{
    // Only the ID is stored, because the pass destroys this texture and a pointer to it could not
    // be used afterwards.
    const int32_t unused = NewObject<Texture2D>()->GetInstanceID();
    const int32_t kept = NewKept<Texture2D>()->GetInstanceID();
    ConsoleCapture console;
    UnloadUnusedAssetsImmediate();
    EXPECT_FALSE(IsAlive(unused));
    EXPECT_TRUE(IsAlive(kept));

    // The report: an empty line, the counts, the timing line and another empty line.
    const std::string text = console.Text();
    // Two textures exist and one goes, so the text reads 1 unloaded and 1 loaded: the second
    // figure is counted after the deletion. The leading newline is the empty line that opens the
    // report.
    const std::string counts = "\nUnloading 1 unused Assets to reduce memory usage. Loaded Objects now: 1.\n";
    const size_t at = text.find(counts);
    ASSERT_NE(at, std::string::npos) << text;
    const std::string timing = text.substr(at + counts.size());
    double total = -1, find = -1, mapping = -1, mark = -1, destroy = -1;
    int consumed = 0;
    // %n stores how many characters were read but does not add to the return value, so six
    // pointers give a result of 5. If the text stops matching early, consumed stays 0 and the next
    // check fails as well.
    EXPECT_EQ(std::sscanf(timing.c_str(),
                          "Total: %lf ms (FindLiveObjects: %lf ms CreateObjectMapping: %lf ms MarkObjects: %lf ms  "
                          "DeleteObjects: %lf ms)%n",
                          &total, &find, &mapping, &mark, &destroy, &consumed),
              5)
        << timing;
    // The first newline ends the timing line and the second is the closing empty line. Comparing
    // the whole remainder also rules out further output.
    EXPECT_EQ(timing.substr(size_t(consumed)), "\n\n");
    // The total may include time outside the four phases, hence no equality. The values were
    // parsed from printed decimals, so rounding can lift the sum slightly above the total; 1e-3 ms
    // allows for that.
    EXPECT_GE(total, find + mapping + mark + destroy - 1e-3);
}

TEST_F(UnloadUnusedAssetsTests, NothingUnused_ReportsZero)
{
    // The kept texture is the one object loaded, so the report must still appear, with 0 unloaded
    // and 1 remaining.
    NewKept<Texture2D>();
    ConsoleCapture console;
    UnloadUnusedAssetsImmediate();
    EXPECT_NE(console.Text().find("Unloading 0 unused Assets to reduce memory usage. Loaded Objects now: 1.\n"),
              std::string::npos);
}

TEST_F(UnloadUnusedAssetsTests, SceneObjects_AreNeverCollected_AndTheirComponentsKeepWhatTheyReference)
{
    // No persistent flag is set here, which is what makes this a scene object and a root; the
    // prefab test below sets the flag and loses an otherwise similar object.
    GameObject* scene = NewGameObject("scene");
    Texture2D* texture = NewObject<Texture2D>();
    TestAsset* chain = NewAssetReferencing({texture});
    AssetHolder* holder = NewObject<AssetHolder>();
    // Completes the path scene, holder, chain, texture. Neither asset is flagged as kept, so both
    // depend on the pass following the component's field and then the asset's own reference list.
    holder->m_Asset = chain;
    scene->AttachComponent(*holder);
    // Referenced by nothing: its loss shows that the pass really collected, so the survivals below
    // mean something.
    const int32_t orphanTexture = NewObject<Texture2D>()->GetInstanceID();

    ConsoleCapture console;
    UnloadUnusedAssetsImmediate();
    EXPECT_TRUE(IsAlive(scene->GetInstanceID()));
    EXPECT_TRUE(IsAlive(scene->GetTransform()->GetInstanceID()));
    EXPECT_TRUE(IsAlive(holder->GetInstanceID()));
    EXPECT_TRUE(IsAlive(chain->GetInstanceID()));
    EXPECT_TRUE(IsAlive(texture->GetInstanceID()));
    EXPECT_FALSE(IsAlive(orphanTexture));
}

TEST_F(UnloadUnusedAssetsTests, UnreferencedPrefab_IsDestroyedWithItsComponents)
{
    GameObject* prefab = NewGameObject("prefab");
    const int32_t prefabID = prefab->GetInstanceID();
    const int32_t transformID = prefab->GetTransform()->GetInstanceID();
    // Persistence is set on each object separately, so the Transform needs its own call. With both
    // flagged, the prefab no longer counts as part of a scene and must be referenced to survive.
    prefab->SetIsPersistent(true);
    prefab->GetTransform()->SetIsPersistent(true);
    GameObject* referenced = NewGameObject("referenced prefab");
    referenced->SetIsPersistent(true);
    referenced->GetTransform()->SetIsPersistent(true);
    // The reference names the GameObject alone, yet its Transform is expected to live too: marking
    // has to pass from a GameObject to its components.
    NewKept<TestAsset>()->m_References.push_back(PPtr<Object>(referenced));

    ConsoleCapture console;
    UnloadUnusedAssetsImmediate();
    EXPECT_FALSE(IsAlive(prefabID));
    EXPECT_FALSE(IsAlive(transformID));
    EXPECT_TRUE(IsAlive(referenced->GetInstanceID()));
    EXPECT_TRUE(IsAlive(referenced->GetTransform()->GetInstanceID()));
}

// A live holder of each leaf kind references a texture and a TestAsset; the
// holder survives, what only it references does not.
TEST_F(UnloadUnusedAssetsTests, AssetsReferencedOnlyByLeafHolders_AreDestroyed)
{
    // Each case pairs a trace name with a factory that receives the two fresh assets and returns
    // the holder. The assets are made inside the loop, so no case depends on objects collected in
    // an earlier round.
    const struct
    {
        const char* holder;
        std::function<Object*(const std::vector<Object*>&)> make;
    } cases[] = {
        {"AssetBundle", [this](const std::vector<Object*>&) { return static_cast<Object*>(NewObject<standin::AssetBundle>()); }},
        {"ResourceManager",
         [this](const std::vector<Object*>& assets) {
             // Not flagged as kept: the table survives because it is placed in a manager slot
             // below. Both the resource entry and the dependency list name the assets, and neither
             // may keep them.
             ResourceManager* table = NewObject<ResourceManager>();
             table->AddResource("a", assets[0]);
             table->AddDependency({PPtr<Object>(assets[0]), {PPtr<Object>(assets[1])}});
             SetManagerInSlot(ManagerContext::kResourceManager, table);
             return static_cast<Object*>(table);
         }},
        {"PreloadData",
         [this](const std::vector<Object*>& assets) {
             // Flagged as kept, so the holder is certainly a root and the loss of its assets comes
             // from its references not being followed.
             PreloadData* preload = NewKept<PreloadData>();
             for (Object* asset : assets)
                 preload->m_Assets.push_back(PPtr<Object>(asset));
             return static_cast<Object*>(preload);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.holder);
        const std::vector<Object*> assets = {NewObject<TestAsset>(), NewObject<Texture2D>()};
        // Read before the pass, since both assets are expected to be destroyed by it.
        const int32_t first = assets[0]->GetInstanceID();
        const int32_t second = assets[1]->GetInstanceID();
        const int32_t holder = c.make(assets)->GetInstanceID();
        ConsoleCapture console;
        UnloadUnusedAssetsImmediate();
        EXPECT_TRUE(IsAlive(holder));
        EXPECT_FALSE(IsAlive(first));
        EXPECT_FALSE(IsAlive(second));
    }
    // A holder that is not a leaf keeps what it references.
    Texture2D* texture = NewObject<Texture2D>();
    // The counterpart to the cases above: a kept object with the same kind of reference, but of a
    // type whose references are followed.
    NewKept<TestAsset>()->m_References.push_back(PPtr<Object>(texture));
    ConsoleCapture console;
    UnloadUnusedAssetsImmediate();
    EXPECT_TRUE(IsAlive(texture->GetInstanceID()));
}

TEST_F(UnloadUnusedAssetsTests, ReferenceChainsAreFollowed_AndUnreachedCyclesAreDestroyed)
{
    Texture2D* end = NewObject<Texture2D>();
    TestAsset* middle = NewAssetReferencing({end});
    TestAsset* root = NewKept<TestAsset>();
    // Root to middle to end: just the root carries the flag, so the texture's survival needs two
    // steps of marking.
    root->m_References.push_back(PPtr<Object>(middle));
    TestAsset* left = NewObject<TestAsset>();
    TestAsset* right = NewAssetReferencing({left});
    // The cycle is closed afterwards because right needs left to exist first. Each now references
    // the other, so counting references would keep both; reachability from a root does not.
    left->m_References.push_back(PPtr<Object>(right));
    const int32_t leftID = left->GetInstanceID();
    const int32_t rightID = right->GetInstanceID();

    ConsoleCapture console;
    UnloadUnusedAssetsImmediate();
    EXPECT_TRUE(IsAlive(middle->GetInstanceID()));
    EXPECT_TRUE(IsAlive(end->GetInstanceID()));
    EXPECT_FALSE(IsAlive(leftID));
    EXPECT_FALSE(IsAlive(rightID));
}

TEST_F(UnloadUnusedAssetsTests, ManagersAreRoots)
{
    // Neither flagged nor referenced by another object, so the manager slot is its sole reason to
    // survive.
    TimeManager* manager = NewObject<TimeManager>();
    SetManagerInSlot(ManagerContext::kTimeManager, manager);
    ConsoleCapture console;
    UnloadUnusedAssetsImmediate();
    EXPECT_TRUE(IsAlive(manager->GetInstanceID()));
}

// Input and log of the recording hooks. A test fills the two reachedFrom members before the pass;
// the hooks fill in the rest while it runs.
struct ScriptHookRecord
{
    std::vector<int32_t> notified;
    std::set<int32_t> reachedFromStatics;
    // Behaviour instance ID -> what its managed instance reaches.
    std::map<int32_t, int32_t> reachedFromBehaviour;
    std::vector<int32_t> behavioursWalked;
    // Delivered to beginManagedReach together with its context and stored, because the later hooks
    // receive just the walk handle and need both to mark an ID.
    LoadingHooks::ManagedReachMark mark = nullptr;
    void* context = nullptr;
    int begins = 0;
    int statics = 0;
    int ends = 0;
};
// The begin and will-unload hooks are not handed the record, so they find it here. It points at a
// local of the running test.
ScriptHookRecord* s_Record = nullptr;

// Starts from a copy of the current hooks, so those not replaced here keep their behaviour.
// beginManagedReach returns the record as the walk handle, and the static, behaviour and end hooks
// cast that handle back.
LoadingHooks RecordingManagedReach()
{
    LoadingHooks hooks = GetLoadingHooks();
    hooks.beginManagedReach = [](size_t, LoadingHooks::ManagedReachMark mark, void* context) -> void* {
        ++s_Record->begins;
        s_Record->mark = mark;
        s_Record->context = context;
        return s_Record;
    };
    hooks.managedReachFromStatics = [](void* reach) {
        auto* record = static_cast<ScriptHookRecord*>(reach);
        ++record->statics;
        for (int32_t id : record->reachedFromStatics)
            record->mark(id, record->context);
    };
    hooks.managedReachFromBehaviour = [](void* reach, Object* behaviour) {
        auto* record = static_cast<ScriptHookRecord*>(reach);
        // Logged before the lookup, so a behaviour that reaches nothing still shows up as walked.
        record->behavioursWalked.push_back(behaviour->GetInstanceID());
        auto found = record->reachedFromBehaviour.find(behaviour->GetInstanceID());
        if (found != record->reachedFromBehaviour.end())
            record->mark(found->second, record->context);
    };
    hooks.endManagedReach = [](void* reach) { ++static_cast<ScriptHookRecord*>(reach)->ends; };
    // Reads the ID from the behaviour itself, so the call has to come while the object still
    // exists.
    hooks.willUnloadScriptObject = [](Object* behaviour) { s_Record->notified.push_back(behaviour->GetInstanceID()); };
    return hooks;
}

TEST_F(UnloadUnusedAssetsTests, DetachedScriptBehaviour_SurvivesOnlyWhenKeptOrReached_AndIsToldBeforeDestruction)
{
    ScriptHookRecord record;
    s_Record = &record;
    // The argument is evaluated first: the current hooks are copied before emplace puts the
    // recording set in place. This must happen before the pass, which is to call them.
    m_Loading.emplace(RecordingManagedReach());

    // None of the three behaviours sits on a GameObject. This one has no root at all, the next has
    // the hide flag, and the third is marked through the statics hook.
    const int32_t detached = NewObject<MonoBehaviour>()->GetInstanceID();
    const int32_t kept = NewKept<MonoBehaviour>()->GetInstanceID();
    MonoBehaviour* reached = NewObject<MonoBehaviour>();
    record.reachedFromStatics.insert(reached->GetInstanceID());
    // Held only by a script: reached, and what it references is kept too.
    TestAsset* held = NewObject<TestAsset>();
    Texture2D* heldTexture = NewObject<Texture2D>();
    held->m_References.push_back(PPtr<Object>(heldTexture));
    record.reachedFromStatics.insert(held->GetInstanceID());

    ConsoleCapture console;
    UnloadUnusedAssetsImmediate();
    EXPECT_FALSE(IsAlive(detached));
    EXPECT_TRUE(IsAlive(kept));
    EXPECT_TRUE(IsAlive(reached->GetInstanceID()));
    EXPECT_TRUE(IsAlive(held->GetInstanceID()));
    EXPECT_TRUE(IsAlive(heldTexture->GetInstanceID()));
    // Whole-list equality: the destroyed behaviour is announced exactly once, and neither of the
    // two survivors is announced.
    EXPECT_EQ(record.notified, (std::vector<int32_t>{detached}));
    EXPECT_EQ(record.begins, 1);
    EXPECT_EQ(record.statics, 1);
    EXPECT_EQ(record.ends, 1);
    // The record is about to go out of scope. The checks above are EXPECTs, which carry on after a
    // failure, so this line is still reached.
    s_Record = nullptr;
}

TEST_F(UnloadUnusedAssetsTests, MarkedScriptBehaviours_AreWalkedFromTheirInstance_UnmarkedOnesAreNot)
{
    ScriptHookRecord record;
    s_Record = &record;
    m_Loading.emplace(RecordingManagedReach());

    GameObject* holder = NewGameObject("holder");
    MonoBehaviour* onScene = NewObject<MonoBehaviour>();
    // Attaching to a scene object is what gets this behaviour marked; the second one stays without
    // any holder.
    holder->AttachComponent(*onScene);
    MonoBehaviour* detached = NewObject<MonoBehaviour>();
    const int32_t heldByScene = NewObject<Texture2D>()->GetInstanceID();
    const int32_t heldByDetached = NewObject<Texture2D>()->GetInstanceID();
    record.reachedFromBehaviour[onScene->GetInstanceID()] = heldByScene;
    // The hook would mark this texture if it were called for the detached behaviour, so the
    // texture's loss shows that no such call had an effect.
    record.reachedFromBehaviour[detached->GetInstanceID()] = heldByDetached;

    ConsoleCapture console;
    UnloadUnusedAssetsImmediate();
    EXPECT_TRUE(IsAlive(heldByScene));
    EXPECT_FALSE(IsAlive(heldByDetached));
    EXPECT_EQ(record.behavioursWalked, (std::vector<int32_t>{onScene->GetInstanceID()}));
    s_Record = nullptr;
}

TEST_F(UnloadUnusedAssetsTests, WithTheManagedWalk_AWrapperAloneKeepsNothing)
{
    ScriptHookRecord record;
    s_Record = &record;
    m_Loading.emplace(RecordingManagedReach());
    int wrapper = 0;
    Texture2D* wrapped = NewObject<Texture2D>();
    const int32_t wrappedID = wrapped->GetInstanceID();
    // The address of a local int serves as a non-null wrapper pointer. The hooks report nothing as
    // reached, so with the managed walk installed the pointer alone must not save the texture;
    // without the walk, the same setup keeps it.
    wrapped->SetCachedScriptingObject(reinterpret_cast<ScriptingObjectPtr>(&wrapper));
    ConsoleCapture console;
    UnloadUnusedAssetsImmediate();
    EXPECT_FALSE(IsAlive(wrappedID));
    s_Record = nullptr;
}

// Kept at namespace scope so that the capture-less hook below can pass the new object's ID to the
// test.
int32_t s_LoadedDuringWalk = 0;

TEST_F(UnloadUnusedAssetsTests, ObjectsAppearingDuringTheWalk_AreReported_AndTheCollectionStillDeletes)
{
    LoadingHooks hooks = GetLoadingHooks();
    // Stands for a managed walk that makes an object appear (a load on dereference).
    hooks.beginManagedReach = [](size_t, LoadingHooks::ManagedReachMark, void*) -> void* {
        s_LoadedDuringWalk = Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault)
                                 ->GetInstanceID();
        return nullptr;
    };
    m_Loading.emplace(hooks);
    const int32_t unused = NewObject<Texture2D>()->GetInstanceID();
    // Collects the logged error, while the ConsoleCapture takes the pass's report.
    LogCapture log;
    ConsoleCapture console;
    UnloadUnusedAssetsImmediate();
    EXPECT_EQ(log.CountContaining("UnloadUnusedAssets incorrect caused some assets to load. This can easily cause "
                                  "deadlocks or crashes."),
              1);
    EXPECT_FALSE(IsAlive(unused));
    // It was no candidate, so this run leaves it alone.
    EXPECT_TRUE(IsAlive(s_LoadedDuringWalk));
}

TEST_F(UnloadUnusedAssetsTests, WithoutTheManagedWalk_AnObjectWithALiveWrapperIsKept)
{
    int wrapper = 0;
    Texture2D* wrapped = NewObject<Texture2D>();
    wrapped->SetCachedScriptingObject(reinterpret_cast<ScriptingObjectPtr>(&wrapper));
    // The same kind of object without a wrapper, so the difference in outcome rests on the pointer
    // alone.
    const int32_t bare = NewObject<Texture2D>()->GetInstanceID();
    ConsoleCapture console;
    UnloadUnusedAssetsImmediate();
    EXPECT_TRUE(IsAlive(wrapped->GetInstanceID()));
    EXPECT_FALSE(IsAlive(bare));
    // The texture outlives the test body but the int does not, so the pointer is cleared before it
    // would dangle.
    wrapped->SetCachedScriptingObject(nullptr);
}

TEST_F(UnloadUnusedAssetsTests, AssetsLoadedFromAFile_AreUnloaded_AndTheEmptyFileIsClosed)
{
    SerializedFileWriter writer;
    TestAsset* source = NewObject<TestAsset>();
    source->SetName("from file");
    writer.AddObject(1, *source);
    WriteFile("assets.assets", writer);
    // Removes the source object, so anything found under the file's ID later has to come from the
    // file.
    DeleteAllLiveObjects();

    const int32_t id = m_PersistentManager->InstanceIDForPathAndLocalID("assets.assets", 1);
    // Resolving the PPtr is what loads the object and opens the file. It is an ASSERT because the
    // unload checks would prove nothing for an asset that was never loaded.
    ASSERT_NE(static_cast<Object*>(PPtr<Object>(id)), nullptr);
    ASSERT_TRUE(m_PersistentManager->IsFileLoaded("assets.assets"));
    ConsoleCapture console;
    UnloadUnusedAssetsImmediate();
    EXPECT_FALSE(IsAlive(id));
    // The asset was the file's one object, so once it is gone nothing loaded from the file
    // remains.
    EXPECT_FALSE(m_PersistentManager->IsFileLoaded("assets.assets"));
    // Still loadable: the mapping stays.
    EXPECT_NE(static_cast<Object*>(PPtr<Object>(id)), nullptr);
}

TEST_F(UnloadUnusedAssetsTests, QueuedOperation_CollectsWhenThePreloadThreadReachesIt)
{
    const int32_t unused = NewObject<Texture2D>()->GetInstanceID();
    ConsoleCapture console;
    // Creating the operation only queues it: the texture is still alive until the wait below lets
    // the queue run.
    UnloadUnusedAssetsOperation* operation = UnloadUnusedAssetsOperation::Create();
    EXPECT_FALSE(operation->IsDone());
    EXPECT_TRUE(IsAlive(unused));
    GetPreloadManager().WaitForAllAsyncOperationsToComplete();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->GetProgress(), 1.0f);
    EXPECT_FALSE(IsAlive(unused));
    // Gives back the reference the test holds, after the last read of the operation.
    operation->Release();
}

TEST_F(UnloadUnusedAssetsTests, FileAssetsReferencedFromRuntimeObjects_AreFoundThroughTheIndex)
{
    SerializedFileWriter writer;
    for (SInt64 pathID = 1; pathID <= 2; ++pathID)
        writer.AddObject(pathID, *NewObject<TestAsset>());
    WriteFile("pair.assets", writer);
    DeleteAllLiveObjects();
    const int32_t first = m_PersistentManager->InstanceIDForPathAndLocalID("pair.assets", 1);
    const int32_t second = m_PersistentManager->InstanceIDForPathAndLocalID("pair.assets", 2);
    // The case relies on the sign of the IDs: file assets have positive ones, runtime objects
    // negative ones, and the reference below must be resolved across that boundary.
    ASSERT_GT(first, 0);
    // Both assets are loaded first; otherwise the unreferenced one would count as not alive
    // without having been collected.
    ASSERT_NE(static_cast<Object*>(PPtr<Object>(first)), nullptr);
    ASSERT_NE(static_cast<Object*>(PPtr<Object>(second)), nullptr);
    // A runtime (negative ID) holder references a file (positive ID) asset.
    NewKept<TestAsset>()->m_References.push_back(PPtr<Object>(second));

    ConsoleCapture console;
    UnloadUnusedAssetsImmediate();
    EXPECT_FALSE(IsAlive(first));
    EXPECT_TRUE(IsAlive(second));
}
} // namespace
