#include "tests/Runtime/Player/SettingsFixture.h"

#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/foundation/files/CurrentDirectory.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/objects/PersistentStore.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/StandInClasses.h"
#include "tests/support/serializedfile/SerializedFileWriter.h"

#include <filesystem>

void SettingsFixture::SetUp()
{
    InitializeObjectRegistry();
    RegisterStandInClassCallbacks();
    Object::RegisterClassCallbacks(GameManager::kClassID, &GameManager::RegisterClass, nullptr, nullptr, nullptr);
    Object::RegisterClassCallbacks(GlobalGameManager::kClassID, &GlobalGameManager::RegisterClass, nullptr, nullptr,
                                   nullptr);
    PlayerSettings::ClassRegistrationStub();
    BuildSettings::ClassRegistrationStub();
    QualitySettings::ClassRegistrationStub();
    Object::RegisterAllClasses();
    Object::InitializeAllClasses();
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
        SetManagerInSlot(slot, nullptr);

    std::string pattern = (std::filesystem::temp_directory_path() / "nexil-settings-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_Folder = pattern;
    SetCurrentDirectory(m_Folder);
    m_Persistent = std::make_unique<PathNamePersistentManager>(2);
    SetPersistentStore(m_Persistent.get());
}

void SettingsFixture::TearDown()
{
    DeleteAllLiveObjects();
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
        SetManagerInSlot(slot, nullptr);
    SetPersistentStore(nullptr);
    m_Persistent.reset();
    Object::CleanupAllClasses();
    CleanupObjectRegistry();
    ResetCurrentDirectory();
    std::error_code ignored;
    std::filesystem::remove_all(m_Folder, ignored);
}

Object* SettingsFixture::LoadObject(int classID, const std::vector<UInt8>& bytes, int slot)
{
    // One file per load: a loaded file keeps its objects.
    const std::string name = "mainData" + std::to_string(m_FileCount++);
    SerializedFileWriter writer;
    writer.AddObject(1, classID, bytes);
    EXPECT_TRUE(writer.WriteToFile(m_Folder + "/" + name));
    const SInt32 instanceID = m_Persistent->InstanceIDForPathAndLocalID(name, 1);
    Object* object = static_cast<Object*>(PPtr<Object>(instanceID));
    EXPECT_NE(object, nullptr);
    if (object != nullptr)
    {
        EXPECT_EQ(object->GetClassID(), classID);
        SetManagerInSlot(slot, object);
    }
    return object;
}
