#pragma once

#include "Runtime/Loading/LoadingHooks.h"
#include "Runtime/objects/GameManager.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/ObjectDefines.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/serialize/PathNamePersistentManager.h"
#include "tests/support/SceneStandInClasses.h"
#include "tests/support/StandInClasses.h"
#include "tests/support/serializedfile/SerializedFileWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Classes of later subsystems under their engine IDs, names and bases, with the
// few fields that loading and collection look at.
namespace loadingtest
{
#define NEXIL_LOADING_STAND_IN(ClassName, BaseName, ClassIDValue)                                                      \
    class ClassName : public BaseName                                                                                  \
    {                                                                                                                  \
        NEXIL_DECLARE_OBJECT_CLASS(ClassName, BaseName, ClassIDValue, false)                                           \
    public:                                                                                                            \
        ClassName(MemoryLabel label, ObjectCreationMode mode) : BaseName(label, mode) {}                               \
    };

NEXIL_LOADING_STAND_IN(Material, NamedObject, 21)
NEXIL_LOADING_STAND_IN(Shader, NamedObject, 48)
NEXIL_LOADING_STAND_IN(Font, NamedObject, 128)
NEXIL_LOADING_STAND_IN(MonoScript, NamedObject, 115)
NEXIL_LOADING_STAND_IN(PlayerSettings, GlobalGameManager, 129)
NEXIL_LOADING_STAND_IN(TimeManager, GlobalGameManager, 5)
NEXIL_LOADING_STAND_IN(RenderSettings, LevelGameManager, 104)

#undef NEXIL_LOADING_STAND_IN

// An asset with references, loadable from files.
class TestAsset : public NamedObject
{
    NEXIL_DECLARE_OBJECT_CLASS(TestAsset, NamedObject, 197, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    TestAsset(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    // Records the name, so tests see the order in which assets were loaded.
    void AwakeAfterLoad(int awakeMode) override;

    std::vector<PPtr<Object>> m_References;

    static std::vector<std::string>& AwakeOrder();
};

template <class TransferFunction> void TestAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_References, "m_References");
}

// A scene component holding one reference.
class AssetHolder : public Component
{
    NEXIL_DECLARE_OBJECT_CLASS(AssetHolder, Component, 195, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    AssetHolder(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}

    PPtr<Object> m_Asset;
};

template <class TransferFunction> void AssetHolder::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Asset, "m_Asset");
}

// The lightmap settings under their ID and name, so that a level's managers
// fill their slot; loading itself knows nothing of them.
class LightmapSettings : public LevelGameManager
{
    NEXIL_DECLARE_OBJECT_CLASS(LightmapSettings, LevelGameManager, 157, false)

public:
    LightmapSettings(MemoryLabel label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}
};

// A level manager whose class registers an additive load step; the step
// records what it was handed (StepManager::Runs).
class StepManager : public LevelGameManager
{
    NEXIL_DECLARE_OBJECT_CLASS(StepManager, LevelGameManager, 198, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    StepManager(MemoryLabel label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}

    struct Run
    {
        int32_t managerID;
        SInt32 value;
        // What the level had done and held when the step ran.
        std::vector<std::string> assetsWoken;
        std::vector<int32_t> gameObjectAndComponentIDs;
    };
    static std::vector<Run>& Runs();
    static void RecordAdditiveLoad(Object* loaded, const AwakeAfterLoadQueue& levelObjects);
    static constexpr AdditiveLoadStep kAdditiveLoadStep = &RecordAdditiveLoad;

    SInt32 m_Value = 0;
};

template <class TransferFunction> void StepManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Value, "m_Value");
}
} // namespace loadingtest

// Collects everything printed to the console while it lives; one at a time.
class ConsoleCapture
{
public:
    ConsoleCapture();
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    const std::string& Text() const;
    // The printed lines, split at each newline (empty lines included).
    std::vector<std::string> Lines() const;
};

// A fresh registry with the scene classes, the stand-ins above and the loading
// classes, a message handler, the manager table, a persistent manager over a
// temporary folder (the current directory). Everything is removed again
// afterwards.
class LoadingWorldFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    template <class T> T* NewObject()
    {
        Object* object = Object::Produce(T::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
        EXPECT_NE(object, nullptr);
        return static_cast<T*>(object);
    }
    // An active game object with a Transform.
    GameObject* NewGameObject(const char* name);
    std::string PathInFolder(const std::string& name) const;
    void WriteFile(const std::string& name, const SerializedFileWriter& writer);
    static bool IsAlive(int32_t instanceID) { return Object::FindLoadedObject(instanceID) != nullptr; }

    std::unique_ptr<PathNamePersistentManager> m_PersistentManager;
    std::string m_Folder;
    // Loading's link to the services a test stands in for (m_Loading.emplace(hooks));
    // none: loading's defaults. Ended after the preload thread.
    std::optional<LoadingLink> m_Loading;
};
