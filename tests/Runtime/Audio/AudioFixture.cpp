/*
 * Brings up a small object runtime with a time manager and an audio manager for each test, and
 * takes it down again afterwards. SetUp hands over to StartManagers, which registers classes
 * before producing any object and leaves the managers in the fixture's fields. Tests then build
 * objects, clips and sources through the helpers and pull mixed samples with Render. The object
 * registry, manager table and output override are shared by the whole process, so TearDown must
 * clear them.
 */
#include "tests/Runtime/Audio/AudioFixture.h"

#include "Runtime/Audio/AudioModule.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/PersistentStore.h"
#include "Runtime/serialize/NameConversionTables.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/StandInRegistration.h"

#include <string>

namespace
{
// A component of the rigid body's class ID: sources and listeners only ask
// whether one is on the object or above it.
class TestBody : public Component
{
    NEXIL_DECLARE_OBJECT_CLASS(TestBody, Component, 54, false)
public:
    TestBody(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
};

void RegisterTestBodyClass()
{
    // Only records the callbacks, so it has to run before Object::RegisterAllClasses.
    Object::RegisterClassCallbacks(TestBody::kClassID, &TestBody::RegisterClass, nullptr, nullptr, nullptr);
}
} // namespace

void AudioFixture::SetUp()
{
    StartManagers();
}

void AudioFixture::StartManagers()
{
    InitializeObjectRegistry();
    CreateNameConversionTables();
    RegisterStandInClassCallbacksWithoutColliders();
    RegisterTestBodyClass();
    TimeManager::ClassRegistrationStub();
    RegisterAudioClasses();
    Object::RegisterAllClasses();
    CreateMessageHandler();
    InitializeManagerTable();
    ManagerContext& table = GetManagerTable();
    // The table outlives a single test, so slots are emptied before class initialization and
    // managers are set afterwards.
    for (Object*& manager : table.m_Managers)
        manager = nullptr;
    Object::InitializeAllClasses();
    GetMessageHandler().Initialize();

    time = static_cast<TimeManager*>(
        Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    SetManagerInSlot(ManagerContext::kTimeManager, time);
    // Must precede producing and waking the audio manager; a later change to the output field has
    // no effect on it.
    SetAudioKitOutputOverride(output);
    audio = static_cast<AudioManager*>(
        Object::Produce(AudioManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    SetManagerInSlot(ManagerContext::kAudioManager, audio);
    audio->AwakeAfterLoad(0);
}

void AudioFixture::TearDown()
{
    // Objects go first, while their classes are still registered; the steps from class cleanup on
    // undo StartManagers in reverse order.
    DeleteAllLiveObjects();
    ManagerContext& table = GetManagerTable();
    for (Object*& manager : table.m_Managers)
        manager = nullptr;
    SetPersistentStore(nullptr);
    SetIAudio(nullptr);
    Object::CleanupAllClasses();
    DestroyMessageHandler();
    DestroyNameConversionTables();
    CleanupObjectRegistry();
    SetAudioKitOutputOverride(audiokit::kOutputAutoDetect);
}

GameObject* AudioFixture::NewGameObject(const char* name, const Vector3f& position)
{
    const char* components[] = {"Transform", nullptr};
    GameObject* gameObject = CreateGameObject(name, components);
    // ASSERT macros need a void function, so helpers that return a value use EXPECT.
    EXPECT_NE(gameObject, nullptr);
    gameObject->GetTransform()->SetPosition(position);
    return gameObject;
}

Component* AudioFixture::Add(GameObject& gameObject, int classID)
{
    std::string error;
    Component* component = AddComponent(gameObject, classID, nullptr, &error);
    EXPECT_NE(component, nullptr) << error;
    return component;
}

AudioClip* AudioFixture::NewClip(const std::vector<uint8_t>& bytes, int type, int loadMode, bool is3D,
                                 const char* name)
{
    auto* clip = static_cast<AudioClip*>(
        Object::Produce(AudioClip::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    clip->SetName(name);
    // InitFromMemory takes the load mode before the type, the reverse of this helper's order.
    EXPECT_TRUE(clip->InitFromMemory(bytes.data(), bytes.size(), is3D, false, loadMode, type, 0));
    return clip;
}

AudioSource* AudioFixture::NewSource(AudioClip* clip, const Vector3f& position)
{
    GameObject* gameObject = NewGameObject("source", position);
    auto* source = Add<AudioSource>(*gameObject);
    source->SetClip(clip);
    return source;
}

std::vector<float> AudioFixture::Render(size_t frames, bool update)
{
    if (update)
        audio->Update();
    // Two interleaved floats per frame: Render(512) returns 1024, with frame 10 at indices 20 and
    // 21.
    std::vector<float> out(frames * 2);
    EXPECT_EQ(audio->GetSystem()->MixManual(out.data(), frames), audiokit::kKitOK);
    return out;
}
