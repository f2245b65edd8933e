#pragma once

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

// A renderer with a lightmap index, reached through the loading hooks.
class LightmappedRenderer : public Renderer
{
    NEXIL_DECLARE_OBJECT_CLASS(LightmappedRenderer, Renderer, 196, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    LightmappedRenderer(MemoryLabel label, ObjectCreationMode mode) : Renderer(label, mode) {}

    SInt32 m_LightmapIndex = 255;
};

template <class TransferFunction> void LightmappedRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_LightmapIndex, "m_LightmapIndex");
}

// The lightmap count and mode that the merge reads; appending adds the counts.
class LightmapSettings : public LevelGameManager
{
    NEXIL_DECLARE_OBJECT_CLASS(LightmapSettings, LevelGameManager, 157, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    LightmapSettings(MemoryLabel label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}

    SInt32 m_LightmapCount = 0;
    SInt32 m_LightmapsMode = 0;
};

template <class TransferFunction> void LightmapSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_LightmapCount, "m_LightmapCount");
    transfer.Transfer(m_LightmapsMode, "m_LightmapsMode");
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

// "ShiftLightmapIndex" as script behaviours received it: {instance ID, offset}, in order.
std::vector<std::pair<int32_t, int>>& ShiftLightmapIndexLog();

// A fresh registry with the scene classes, the stand-ins above and the loading
// classes, a message handler, the manager table, a persistent manager over a
// temporary folder (the current directory) and the loading hooks of the
// lightmap stand-ins. Everything is removed again afterwards.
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
};
