#include "Classes/App/PlayerLevelSwitch.h"
#include "Classes/App/PlayerModules.h"
#include "Classes/App/PlayerPartConnections.h"
#include "Runtime/GameCenter/GameCenterBridge.h"
#include "Runtime/Loading/LoadingHooks.h"
#include "Runtime/Loading/UnloadUnusedAssets.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/Player/LevelState.h"
#include "Runtime/objects/AwakeAfterLoadQueue.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/graphics/textures/TextureModule.h"
#include "tests/Runtime/Mono/BehaviourTestFixture.h"

#include <mono/metadata/mono-gc.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
using Journal = std::vector<std::string>;

// The player's connections over a script manager with the fixture scripts
// and the texture classes.
class PlayerScriptingConnectionsTest : public BehaviourTestFixture
{
protected:
    PlayerScriptingConnectionsTest() { Options().registerExtraClasses = &RegisterTextureClassCallbacks; }
    void SetUp() override
    {
        BehaviourTestFixture::SetUp();
        // The collection walks the managed heap and tells script objects as the player's does.
        loading.emplace(PlayerLoadingHooks());
        InstallPartConnections();
    }
    void TearDown() override
    {
        UninstallPartConnections();
        loading.reset();
        BehaviourTestFixture::TearDown();
    }

    // A script object (no game object) of the journal script, awake: nothing uses it.
    MonoBehaviour* NewScriptObject()
    {
        NewScript("ScriptableJournal");
        auto* scriptObject = static_cast<MonoBehaviour*>(
            Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        scriptObject->SetScriptClass(FixtureClass("ScriptableJournal"));
        scriptObject->ResetAndAwake();
        return scriptObject;
    }

    std::optional<LoadingLink> loading;
};

// A script object nothing uses hears OnDisable before the collection of
// unused assets unloads it (unloading is not a script's destruction: no
// OnDestroy follows).
TEST_F(PlayerScriptingConnectionsTest, UnusedScriptObject_IsToldBeforeItIsUnloaded)
{
    const int id = NewScriptObject()->GetInstanceID();
    TakeJournal();

    UnloadUnusedAssetsImmediate();
    EXPECT_EQ(Object::FindLoadedObject(id), nullptr);
    EXPECT_EQ(TakeJournal(), (Journal{"scriptable OnDisable"}));
}

// The level switch's clean-up unloads at the start of a later frame (the
// frames before it each do a slice of the walk's preparation; the first
// after the scripts load has every class to look at), its walk with no full
// collection of the managed heap, and collects the whole heap once in the
// frame after the unload; a frame without a switch collects nothing.
TEST_F(PlayerScriptingConnectionsTest, LevelSwitch_UnloadsInOneFrame_AndCollectsTheWholeManagedHeapOnceInTheNext)
{
    const int generation = mono_gc_max_generation();
    const int before = mono_gc_collection_count(generation);
    AwakeAfterLoadQueue nothingLoaded(kMemTempAlloc);
    int unused = NewScriptObject()->GetInstanceID();
    SwitchLevel(0, "level0", nothingLoaded);
    int frames = 0;
    while (Object::FindLoadedObject(unused) != nullptr && frames < 10000)
    {
        const bool tookTheFrame = CollectAfterLevelSwitch();
        EXPECT_EQ(tookTheFrame, Object::FindLoadedObject(unused) == nullptr) << "a preparation slice answers false";
        ++frames;
    }
    EXPECT_EQ(Object::FindLoadedObject(unused), nullptr);
    EXPECT_EQ(mono_gc_collection_count(generation), before) << "the unload's frame";
    EXPECT_TRUE(CollectAfterLevelSwitch());
    const int after = mono_gc_collection_count(generation);
    EXPECT_EQ(after, before + 1);
    EXPECT_FALSE(CollectAfterLevelSwitch());
    EXPECT_EQ(mono_gc_collection_count(generation), after);

    // The preparation is kept: the next switch unloads at its first frame.
    unused = NewScriptObject()->GetInstanceID();
    SwitchLevel(0, "level0", nothingLoaded);
    EXPECT_TRUE(CollectAfterLevelSwitch());
    EXPECT_EQ(Object::FindLoadedObject(unused), nullptr);
    EXPECT_EQ(mono_gc_collection_count(generation), after);
    EXPECT_TRUE(CollectAfterLevelSwitch());
    EXPECT_EQ(mono_gc_collection_count(generation), after + 1);

    // Without the walk of the managed heap the frames are the same.
    LoadingHooks withoutWalk = LoadingLink::Current();
    withoutWalk.beginManagedReach = nullptr;
    LoadingLink link(withoutWalk);
    SwitchLevel(0, "level0", nothingLoaded);
    EXPECT_TRUE(CollectAfterLevelSwitch());
    EXPECT_EQ(mono_gc_collection_count(generation), after + 1);
    EXPECT_TRUE(CollectAfterLevelSwitch());
    EXPECT_EQ(mono_gc_collection_count(generation), after + 2);
}

// The start-up's first level is collected before the first frame, its
// preparation done whole: the frames after it find nothing left to do.
TEST_F(PlayerScriptingConnectionsTest, FirstLevel_IsCollectedBeforeTheFirstFrame)
{
    const int generation = mono_gc_max_generation();
    const int before = mono_gc_collection_count(generation);
    AwakeAfterLoadQueue nothingLoaded(kMemTempAlloc);
    SwitchLevel(0, "level0", nothingLoaded);
    CollectAfterFirstLevel();
    EXPECT_EQ(mono_gc_collection_count(generation), before + 1);
    EXPECT_FALSE(GetLevelState().collectAfterSwitch);
    CollectAfterLevelSwitch();
    EXPECT_EQ(mono_gc_collection_count(generation), before + 1);
}

// A player's photo before sign-in is a blank 76 x 76 texture that scripts
// hold as a managed Texture2D.
TEST_F(PlayerScriptingConnectionsTest, GameCenterBlankImage_IsATextureOfItsSize)
{
    MonoObject* image = GetGameCenterBridge().GetUserImage();
    ASSERT_NE(image, nullptr);
    Texture2D* texture = ScriptingObjectToObject<Texture2D>(image);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetSourceWidth(), kBlankPlayerImageSize);
    EXPECT_EQ(texture->GetSourceHeight(), kBlankPlayerImageSize);
    EXPECT_EQ(int(texture->GetTextureFormat()), kGameCenterTextureFormat);
}
} // namespace
