/*
 * Runs the additive load step of the lightmap settings over small hand-built levels and checks the
 * merged slots, the renderers' shifted indices and the shift messages sent to behaviours. A test
 * puts one settings object in the manager slot as the current one, builds a second as the loaded
 * one, and hands that with the level's objects to Merge, which queues them and calls the step. The
 * message callback and the script hook are plain functions, so they share state with the tests
 * through globals that SetUp resets. A test that depends on script lookup has to call
 * InstallTerrainScript before it merges.
 */
#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/Rendering/LightmapSettings.h"
#include "Runtime/objects/AwakeAfterLoadQueue.h"
#include "Runtime/objects/PersistentStore.h"
#include "Runtime/objects/ScriptingHooks.h"
#include "Runtime/serialize/PathNamePersistentManager.h"
#include "tests/Runtime/Rendering/RendererTestFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The lightmap settings' additive load step, as loading finds it in the class
// registry, over a level's objects queued as a load queues them.
namespace
{
// Script behaviours and scripts under their engine IDs; script behaviours
// are queued in their own bucket, as the engine's class is.
class MergeMonoBehaviour : public Behaviour
{
    NEXIL_DECLARE_OBJECT_CLASS(MergeMonoBehaviour, Behaviour, 114, false)
public:
    static constexpr int kAwakeBucket = AwakeAfterLoadQueue::kScriptQueue;
    MergeMonoBehaviour(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
};

// Under its engine name: the resource table finds classes by name.
namespace merge
{
class MonoScript : public NamedObject
{
    NEXIL_DECLARE_OBJECT_CLASS(MonoScript, NamedObject, 115, false)
public:
    MonoScript(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
};
} // namespace merge
using MergeMonoScript = merge::MonoScript;

// Receiver's instance ID and the offset it was sent, in order of arrival.
std::vector<std::pair<int32_t, int>> gMergeShiftMessages;

// Reads the payload as an integer, which matches the kIntParameter the callback is registered
// with. The ID is kept rather than the pointer, so an entry stays comparable even if its receiver
// is destroyed.
void RecordMergeShiftMessage(Object* receiver, int, MessageData& data)
{
    gMergeShiftMessages.emplace_back(receiver->GetInstanceID(), int(data.data));
}

// Null until InstallTerrainScript runs; not an owning pointer.
Object* gMergeTerrainScript = nullptr;

// Behaviours on a game object named "terrain" run the built-in Terrain script;
// the others run some other script.
Object* MergeScriptOfBehaviour(Object* behaviour)
{
    // The cast has no check, so the hook must be given components only.
    GameObject* gameObject = static_cast<Component*>(behaviour)->GetGameObject();
    // Returning the behaviour itself gives a non-null object that can't equal the Terrain script,
    // which is all "some other script" has to mean here.
    return gameObject != nullptr && std::string(gameObject->GetName()) == "terrain" ? gMergeTerrainScript : behaviour;
}

class LightmapMergeTests : public RendererFixture
{
protected:
    void RegisterExtraClasses() override
    {
        LightmapSettings::ClassRegistrationStub();
        Object::RegisterClassCallbacks(MergeMonoBehaviour::kClassID, &MergeMonoBehaviour::RegisterClass, nullptr,
                                       nullptr, nullptr);
        Object::RegisterClassCallbacks(MergeMonoScript::kClassID, &MergeMonoScript::RegisterClass, nullptr, nullptr,
                                       nullptr);
    }
    void RegisterExtraMessages() override
    {
        // Callbacks are keyed by class ID and message, so this one records shifts sent to
        // MergeMonoBehaviour objects.
        MessageHandler::RegisterMessageCallback(MergeMonoBehaviour::kClassID, kShiftLightmapIndex,
                                                &RecordMergeShiftMessage, MessageIdentifier::kIntParameter);
    }
    void SetUp() override
    {
        RendererFixture::SetUp();
        gMergeShiftMessages.clear();
        gMergeTerrainScript = nullptr;
    }
    // The manager slot and the resource table are emptied before the base class tears down. The
    // persistent manager is released last: SetPersistentStore got a raw pointer to it, so it has
    // to outlive the base teardown.
    void TearDown() override
    {
        SetManagerInSlot(ManagerContext::kLightmapSettings, nullptr);
        GetBuiltinResourceManager().Clear();
        RendererFixture::TearDown();
        m_PersistentManager.reset();
    }

    // Empty slots are enough, since these tests compare slot counts and indices, not textures.
    static std::vector<LightmapData> Slots(int count) { return std::vector<LightmapData>(size_t(count)); }
    // Builds settings without installing them, so the result can serve as the loaded side of a
    // merge.
    LightmapSettings* Settings(int count, int mode)
    {
        LightmapSettings* settings = NewObject<LightmapSettings>();
        settings->SetLightmaps(Slots(count));
        settings->SetLightmapsMode(mode);
        return settings;
    }
    // Installs the new settings in the manager slot, replacing whatever was there; the step merges
    // into this object.
    LightmapSettings* Current(int count, int mode = LightmapSettings::kDualLightmapsMode)
    {
        LightmapSettings* current = Settings(count, mode);
        SetManagerInSlot(ManagerContext::kLightmapSettings, current);
        return current;
    }
    LoggingRenderer* RendererAt(int lightmapIndex)
    {
        LoggingRenderer* renderer = NewObject<LoggingRenderer>();
        renderer->SetLightmapIndex(lightmapIndex);
        return renderer;
    }
    // A behaviour on an active game object of that name.
    MergeMonoBehaviour* BehaviourOn(const char* gameObjectName)
    {
        const char* components[] = {"Transform", nullptr};
        GameObject* gameObject = CreateGameObject(gameObjectName, components);
        MergeMonoBehaviour* behaviour = NewObject<MergeMonoBehaviour>();
        gameObject->AttachComponent(*behaviour);
        return behaviour;
    }
    // The built-in "Terrain" script, found through the resource table.
    void InstallTerrainScript()
    {
        m_PersistentManager = std::make_unique<PathNamePersistentManager>(2);
        SetPersistentStore(m_PersistentManager.get());
        BuiltinResourceManager& resources = GetBuiltinResourceManager();
        resources.SetResourcePath(BuiltinResourceManager::kResourcePath);
        resources.SetAllowAccess(true);
        // The class is given as a string here, so it has to match the name merge::MonoScript is
        // declared with.
        resources.RegisterResource(12000, "Terrain", "MonoScript");
        resources.FinishRegistration();
        // Path and local ID 12000, the number registered above, yield the instance ID for the
        // script. Creating the object under that ID makes the lookup by class and name arrive at
        // this object, which the second assertion confirms.
        const int32_t id =
            m_PersistentManager->InstanceIDForPathAndLocalID(BuiltinResourceManager::kResourcePath, 12000);
        gMergeTerrainScript =
            Object::Produce(MergeMonoScript::kClassID, id, kMemBaseObject, ObjectCreationMode::CreateDefault);
        ASSERT_NE(gMergeTerrainScript, nullptr);
        ASSERT_EQ(resources.GetResource(MergeMonoScript::kClassID, "Terrain"), gMergeTerrainScript);
        ScriptingHooks hooks;
        hooks.getBehaviourScript = &MergeScriptOfBehaviour;
        // Held in a member so the hooks stay connected after this function returns, for the merge
        // that follows.
        m_ScriptingLink.emplace(hooks);
    }

    // Runs the step loading runs for the loaded settings over the level's objects.
    static void Merge(LightmapSettings* loaded, std::initializer_list<Object*> levelObjects)
    {
        AwakeAfterLoadQueue queue(kMemTempAlloc);
        queue.Add(loaded);
        for (Object* object : levelObjects)
            queue.Add(object);
        // The step is reached through the class registry, so a missing registration fails here
        // too. On a merge the step destroys the loaded settings, so callers that look them up
        // afterwards save the instance ID first.
        const Object::ClassInfo* info = Object::GetClassInfo(LightmapSettings::kClassID);
        ASSERT_NE(info, nullptr);
        ASSERT_NE(info->additiveLoadStep, nullptr);
        info->additiveLoadStep(loaded, queue);
    }

    std::unique_ptr<PathNamePersistentManager> m_PersistentManager;
    std::optional<ScriptingLink> m_ScriptingLink;
};

// Two current and three loaded slots make five, and the renderer's index 1 moves past the two
// current ones to 3. The current mode wins over the loaded one. A texture ID count of 5 shows that
// the table was rebuilt along with the slot list.
TEST_F(LightmapMergeTests, LoadedLightmaps_JoinTheCurrentOnes_WithTheModeWarning_AndTheLoadedSettingsGo)
{
    LightmapSettings* current = Current(2, LightmapSettings::kSingleLightmapsMode);
    LightmapSettings* loaded = Settings(3, LightmapSettings::kDualLightmapsMode);
    const int32_t loadedID = loaded->GetInstanceID();
    LoggingRenderer* renderer = RendererAt(1);

    LogCapture log;
    Merge(loaded, {renderer});
    EXPECT_EQ(log.CountContaining("The loaded level has a different lightmaps mode than the current one. Current: "
                                  "Single Lightmaps. Loaded: Dual Lightmaps. Will use: Single Lightmaps."),
              1);
    EXPECT_EQ(current->GetLightmaps().size(), 5u);
    EXPECT_EQ(current->GetLightmapsMode(), LightmapSettings::kSingleLightmapsMode);
    EXPECT_EQ(current->GetTextureIDSlotCount(), 5);
    EXPECT_EQ(renderer->GetLightmapIndex(), 3);
    EXPECT_EQ(Object::FindLoadedObject(loadedID), nullptr);
    EXPECT_EQ(GetLightmapSettingsPtr(), current);
}

TEST_F(LightmapMergeTests, RendererShift_KeepsIndicesWithoutLightmaps_AndRefusesToLeaveTheRange)
{
    // A shifted index is the renderer's index plus currentCount: 0 + 4 = 4, and 3 + 250 = 253
    // still fits. 10 + 250 = 260 doesn't, so that renderer keeps 10 and a warning is logged. 254
    // and 255 mean no lightmap and aren't shifted at all.
    const struct
    {
        const char* name;
        int currentCount;
        int loadedCount;
        int rendererIndex;
        int expectedIndex;
        bool warned;
    } cases[] = {
        {"shift", 4, 1, 0, 4, false},
        {"no current lightmaps", 0, 1, 1, 1, false},
        {"no loaded lightmaps: nothing merges", 3, 0, 1, 1, false},
        {"no lightmap on the renderer (254)", 2, 1, 254, 254, false},
        {"none (255) stays none", 2, 1, 255, 255, false},
        {"last index that still fits", 250, 1, 3, 253, false},
        {"shift past the range is refused", 250, 1, 10, 10, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        LightmapSettings* current = Current(c.currentCount, LightmapSettings::kSingleLightmapsMode);
        const size_t countAfter = size_t(c.currentCount + c.loadedCount);
        LightmapSettings* loaded = Settings(c.loadedCount, LightmapSettings::kSingleLightmapsMode);
        // Saved before the merge, because the loaded pointer can't be used after it.
        const int32_t loadedID = loaded->GetInstanceID();
        LoggingRenderer* renderer = RendererAt(c.rendererIndex);
        LogCapture log;
        Merge(loaded, {renderer});
        EXPECT_EQ(renderer->GetLightmapIndex(), c.expectedIndex);
        EXPECT_EQ(current->GetLightmaps().size(), countAfter);
        EXPECT_EQ(log.CountContaining("leaves the lightmap range; the renderer keeps its index."), c.warned ? 1 : 0);
        EXPECT_EQ(Object::FindLoadedObject(loadedID), nullptr);
        // Each row starts without objects or current settings, so nothing carries over from the
        // row before.
        DeleteAllLiveObjects();
        SetManagerInSlot(ManagerContext::kLightmapSettings, nullptr);
    }
}

TEST_F(LightmapMergeTests, OnlyBehavioursRunningTheBuiltinTerrainScript_AreToldTheOffset)
{
    InstallTerrainScript();
    // Same mode as the loaded settings, so the modes don't conflict here.
    LightmapSettings* current = Current(3);
    LightmapSettings* loaded = Settings(2, LightmapSettings::kDualLightmapsMode);
    MergeMonoBehaviour* terrain = BehaviourOn("terrain");
    MergeMonoBehaviour* other = BehaviourOn("other");

    Merge(loaded, {terrain->GetGameObject(), terrain, other->GetGameObject(), other});
    // One message in total: the terrain behaviour gets 3, the number of current slots before the
    // merge. The other behaviour and both game objects were queued too but add no entry.
    EXPECT_EQ(gMergeShiftMessages, (std::vector<std::pair<int32_t, int>>{{terrain->GetInstanceID(), 3}}));
    EXPECT_EQ(current->GetLightmaps().size(), 5u);

    // Without current lightmaps there is nothing to shift by.
    gMergeShiftMessages.clear();
    SetManagerInSlot(ManagerContext::kLightmapSettings, nullptr);
    Merge(Settings(2, LightmapSettings::kDualLightmapsMode), {terrain});
    EXPECT_TRUE(gMergeShiftMessages.empty());
}
} // namespace
