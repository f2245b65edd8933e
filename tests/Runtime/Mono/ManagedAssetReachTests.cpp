/*
 * Checks that unloading unused assets spares the script objects that managed code still refers to.
 * The fixture installs the managed reach hooks, then the tests create script objects, let a static
 * field, a private field or a running coroutine hold one of them, run the unload and look the
 * objects up by instance ID. An object that nobody holds goes through the same unload as a
 * counterpart, to show that the unload really removes something. The last test drives the hooks
 * directly to force a collection in the middle of a walk.
 */
#include "tests/Runtime/Mono/BehaviourTestFixture.h"

#include "Runtime/Loading/LoadingHooks.h"
#include "Runtime/Loading/UnloadUnusedAssets.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/ManagedAssetReach.h"
#include "Runtime/Mono/ScriptingWrapper.h"

#include <mono/metadata/mono-gc.h>
#include <mono/metadata/object.h>

#include <optional>
#include <set>

namespace
{
constexpr const char* kNamespace = "BehaviourFixtures";

class ManagedAssetReachTest : public BehaviourTestFixture
{
protected:
    void SetUp() override
    {
        BehaviourTestFixture::SetUp();
        LoadingHooks hooks;
        AddManagedAssetReach(hooks);
        // The link is held in an optional so that SetUp can install the hooks and TearDown can
        // take them out at a fixed point, before the base fixture goes down.
        m_Loading.emplace(hooks);
        CallGraphs("ClearStatics", nullptr);
    }
    void TearDown() override
    {
        CallGraphs("ClearStatics", nullptr);
        m_Loading.reset();
        BehaviourTestFixture::TearDown();
    }

    // A null argument selects the overload without parameters, so this helper can't pass a null
    // reference to a managed method.
    MonoObject* CallGraphs(const char* method, MonoObject* argument)
    {
        ScriptingClassPtr graphs = FixtureClass("LivenessGraphs", kNamespace);
        MonoMethod* found = mono_class_get_method_from_name(graphs, method, argument != nullptr ? 1 : 0);
        EXPECT_NE(found, nullptr) << method;
        if (found == nullptr)
            return nullptr;
        // A reference argument is passed as the object pointer itself, unlike a value type, which
        // Mono takes by address.
        void* args[] = {argument};
        MonoObject* exception = nullptr;
        MonoObject* result = mono_runtime_invoke(found, nullptr, argument != nullptr ? args : nullptr, &exception);
        EXPECT_EQ(exception, nullptr);
        return result;
    }

    // A script object (no game object) of the fixture class, awake, with its wrapper.
    MonoBehaviour* NewScriptObject(const char* className)
    {
        NewScript(className, kNamespace);
        auto* scriptObject = static_cast<MonoBehaviour*>(
            Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        scriptObject->SetScriptClass(FixtureClass(className, kNamespace));
        scriptObject->ResetAndAwake();
        EXPECT_NE(scriptObject->GetInstance(), nullptr);
        return scriptObject;
    }

    // Looks up by instance ID because a pointer to the object may be dead after an unload.
    static bool IsAlive(int32_t instanceID) { return Object::FindLoadedObject(instanceID) != nullptr; }

    void Collect() { UnloadUnusedAssetsImmediate(); }

    std::optional<LoadingLink> m_Loading;
};

TEST_F(ManagedAssetReachTest, AssetHeldOnlyByAScriptsStaticField_Survives_AndAnUnreferencedOneIsUnloaded)
{
    MonoBehaviour* held = NewScriptObject("HeldScriptAsset");
    // Only the ID is kept. The object has a wrapper like the held one, so having a wrapper alone
    // must not save it.
    const int32_t unreferenced = NewScriptObject("HeldScriptAsset")->GetInstanceID();
    CallGraphs("HoldAsset", held->GetInstance());
    const int32_t heldID = held->GetInstanceID();

    Collect();
    EXPECT_TRUE(IsAlive(heldID));
    EXPECT_FALSE(IsAlive(unreferenced));

    // Once the static lets go, the next collection unloads it.
    CallGraphs("ClearStatics", nullptr);
    Collect();
    EXPECT_FALSE(IsAlive(heldID));
}

TEST_F(ManagedAssetReachTest, AssetHeldByAPrivateFieldOfASceneScript_Survives)
{
    GameObject* gameObject = NewGameObject("keeper");
    MonoBehaviour* keeper = AddScript(*gameObject, *NewScript("AssetKeeper", kNamespace));
    MonoBehaviour* kept = NewScriptObject("HeldScriptAsset");
    const int32_t keptID = kept->GetInstanceID();
    const int32_t loose = NewScriptObject("HeldScriptAsset")->GetInstanceID();
    // The field is private, so it is filled by invoking the script's own method on the keeper's
    // instance.
    MonoMethod* keep = mono_class_get_method_from_name(FixtureClass("AssetKeeper", kNamespace), "Keep", 1);
    ASSERT_NE(keep, nullptr);
    void* args[] = {kept->GetInstance()};
    MonoObject* exception = nullptr;
    mono_runtime_invoke(keep, keeper->GetInstance(), args, &exception);
    ASSERT_EQ(exception, nullptr);

    Collect();
    EXPECT_TRUE(IsAlive(keptID));
    EXPECT_FALSE(IsAlive(loose));
    EXPECT_TRUE(IsAlive(keeper->GetInstanceID()));
}
TEST_F(ManagedAssetReachTest, AssetHeldOnlyByARunningCoroutine_Survives)
{
    InstallCoroutineSupport();
    GameObject* gameObject = NewGameObject("keeper");
    MonoBehaviour* keeper = AddScript(*gameObject, *NewScript("AssetKeeper", kNamespace));
    MonoBehaviour* held = NewScriptObject("HeldScriptAsset");
    const int32_t heldID = held->GetInstanceID();
    const int32_t loose = NewScriptObject("HeldScriptAsset")->GetInstanceID();
    // The object is handed to the coroutine as its argument; neither a static nor a field of the
    // keeper is set by the test.
    ASSERT_NE(StartCoroutineByName(*keeper, "HoldWhileRunning", held->GetInstance()), nullptr);

    Collect();
    EXPECT_TRUE(IsAlive(heldID));
    EXPECT_FALSE(IsAlive(loose));
    // Ends the coroutine, and with it the hold on the asset, before the fixture is torn down.
    StopAllCoroutineSteps(*keeper);
}
TEST_F(ManagedAssetReachTest, CollectionDuringTheWalk_FallsBackToKeepingEveryObjectWithAWrapper)
{
    MonoBehaviour* wrapped = NewScriptObject("HeldScriptAsset");
    const LoadingHooks& hooks = GetLoadingHooks();
    for (bool collectDuringWalk : {false, true})
    {
        SCOPED_TRACE(collectDuringWalk);
        std::set<int32_t> marked;
        // The callback captures nothing and gets the set through its context pointer. It collects
        // the IDs the walk wants kept, without an unload that would delete anything.
        void* reach = hooks.beginManagedReach(
            10, [](int32_t instanceID, void* context) { static_cast<std::set<int32_t>*>(context)->insert(instanceID); },
            &marked);
        ASSERT_NE(reach, nullptr);
        // Another thread's allocation would do this: the heap copy no longer matches the heap.
        if (collectDuringWalk)
            mono_gc_collect(0);
        // The collection above falls between begin and this step, so the step meets a heap copy
        // that is out of date.
        hooks.managedReachFromStatics(reach);
        hooks.endManagedReach(reach);
        // Without the collection the walk finds no path to the object and leaves it out, count 0.
        // With it the walk can't tell, and the object is marked because it has a wrapper, count 1.
        EXPECT_EQ(marked.count(wrapped->GetInstanceID()), collectDuringWalk ? 1u : 0u)
            << "no static holds it; only the fallback keeps it";
    }
}
} // namespace
