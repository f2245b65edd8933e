#include "tests/Runtime/Audio/AudioFixture.h"

#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioReverbZone.h"

#include "Runtime/foundation/files/CurrentDirectory.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/objects/PersistentStore.h"
#include "Runtime/serialize/PathNamePersistentManager.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/serializedfile/SerializedFileWriter.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

// Clips and sources written the way the sample data tool writes them and
// read back through the persistent manager, as the player reads a level.
class AudioLoadingTest : public AudioFixture
{
protected:
    void SetUp() override
    {
        AudioFixture::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "nexil-audio-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_Folder = pattern;
        SetCurrentDirectory(m_Folder);
        m_Persistent = std::make_unique<PathNamePersistentManager>(2);
        SetPersistentStore(m_Persistent.get());
    }
    void TearDown() override
    {
        AudioFixture::TearDown();
        m_Persistent.reset();
        ResetCurrentDirectory();
        std::error_code ignored;
        std::filesystem::remove_all(m_Folder, ignored);
    }

    // Writes the objects (a game object first, its components, then its
    // clip last) to level0, then destroys them, as before a level load; the
    // managers stay.
    bool WriteAndForget(const std::vector<Object*>& objects)
    {
        SerializedFileWriter writer;
        for (size_t i = 0; i < objects.size(); ++i)
            writer.AddReference(objects[i]->GetInstanceID(), 0, SInt32(i + 1));
        for (size_t i = 0; i < objects.size(); ++i)
            writer.AddObject(SInt64(i + 1), *objects[i]);
        if (!writer.WriteToFile(m_Folder + "/level0"))
            return false;
        const int32_t clipID = objects.back()->GetInstanceID();
        DestroyObjectWithChecks(static_cast<GameObject*>(objects.front()));
        DestroyObjectByInstanceID(clipID);
        return true;
    }

    std::string m_Folder;
    std::unique_ptr<PathNamePersistentManager> m_Persistent;
};

TEST_F(AudioLoadingTest, ASourceAndItsClipLoadFromAFileAndPlay)
{
    SInt32 gameObjectID = 0;
    {
        GameObject* gameObject = NewGameObject("speaker", Vector3f(0.0f, 0.0f, 0.0f));
        auto* source = Add<AudioSource>(*gameObject);
        auto* clip = static_cast<AudioClip*>(
            Object::Produce(AudioClip::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        clip->SetName("loaded");
        clip->SetAudioData(audiotest::WriteWAV(audiotest::Sine(440.0f, 22050, 1, 0.5f), 1, 2), kSoundTypeWAV, 2,
                           AudioClip::kDecompressOnLoad, false);
        source->SetClip(clip);
        source->SetVolume(0.5f);
        source->SetLoop(true);
        ASSERT_TRUE(WriteAndForget({gameObject, gameObject->GetTransform(), source, clip}));
        gameObjectID = m_Persistent->InstanceIDForPathAndLocalID("level0", 1);
    }
    GameObject* gameObject = PPtr<GameObject>(gameObjectID);
    ASSERT_NE(gameObject, nullptr);
    auto* source = static_cast<AudioSource*>(gameObject->QueryComponentDerived(AudioSource::kClassID));
    ASSERT_NE(source, nullptr);
    AudioClip* clip = source->GetClip();
    ASSERT_NE(clip, nullptr);
    // Scene objects, as a level load makes them, and the object woken.
    for (Object* object : std::initializer_list<Object*>{gameObject, gameObject->GetTransform(), source})
        m_Persistent->ForgetObject(object->GetInstanceID(), 0);
    gameObject->ReevaluateActivation();
    ASSERT_TRUE(gameObject->IsActive());
    EXPECT_STREQ(clip->GetName(), "loaded");
    EXPECT_EQ(clip->GetSampleCount(), 22050u);
    EXPECT_EQ(clip->GetFormat(), 2);
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.5f);
    EXPECT_TRUE(source->GetLoop());
    source->Play();
    const std::vector<float> out = Render(30000);
    EXPECT_NEAR(audiotest::Peak(out, 2, 0), 0.25f, 1e-3f);
    // Looping: still sounding after the clip's length.
    EXPECT_NEAR(audiotest::Peak(out, 2, 0, 25000), 0.25f, 1e-3f);
}

// A source's filters come back from the file with their fields, and its
// sound goes through them: half a second of sine, then its echo a second on.
TEST_F(AudioLoadingTest, FiltersLoadWithTheirSourceAndShapeItsSound)
{
    SInt32 gameObjectID = 0;
    {
        GameObject* gameObject = NewGameObject("speaker", Vector3f(0.0f, 0.0f, 0.0f));
        auto* source = Add<AudioSource>(*gameObject);
        auto* echo = Add<AudioEchoFilter>(*gameObject);
        echo->SetDelay(1000);
        echo->SetDecayRatio(0.5f);
        echo->SetDryMix(0.0f);
        auto* reverb = Add<AudioReverbFilter>(*gameObject);
        reverb->SetReverbPreset(1);
        reverb->SetValue(AudioReverbFilter::kRoom, -10000.0f);
        auto* clip = static_cast<AudioClip*>(
            Object::Produce(AudioClip::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        clip->SetAudioData(audiotest::WriteWAV(audiotest::Sine(440.0f, 22050, 1, 0.5f), 1, 5), kSoundTypeWAV, 5,
                           AudioClip::kDecompressOnLoad, false);
        source->SetClip(clip);
        ASSERT_TRUE(WriteAndForget({gameObject, gameObject->GetTransform(), source, echo, reverb, clip}));
        gameObjectID = m_Persistent->InstanceIDForPathAndLocalID("level0", 1);
    }
    GameObject* gameObject = PPtr<GameObject>(gameObjectID);
    ASSERT_NE(gameObject, nullptr);
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
        m_Persistent->ForgetObject(gameObject->GetComponentAtIndex(i)->GetInstanceID(), 0);
    m_Persistent->ForgetObject(gameObject->GetInstanceID(), 0);
    gameObject->ReevaluateActivation();
    auto* source = static_cast<AudioSource*>(gameObject->QueryComponentDerived(AudioSource::kClassID));
    auto* echo = static_cast<AudioEchoFilter*>(gameObject->QueryComponentExact(AudioEchoFilter::kClassID));
    auto* reverb = static_cast<AudioReverbFilter*>(gameObject->QueryComponentExact(AudioReverbFilter::kClassID));
    ASSERT_NE(source, nullptr);
    ASSERT_NE(echo, nullptr);
    ASSERT_NE(reverb, nullptr);
    EXPECT_EQ(echo->GetDelay(), 1000u);
    // The preset holds over the room the file carries.
    EXPECT_FLOAT_EQ(reverb->GetValue(AudioReverbFilter::kRoom), -1000.0f);
    // The room bypassed, the echo alone: no dry sound, then half the sine.
    reverb->SetEnabled(false);
    source->Play();
    const std::vector<float> out = Render(60000);
    EXPECT_LT(audiotest::Peak(std::vector<float>(out.begin(), out.begin() + 2 * 44000), 2, 0), 1e-6f);
    EXPECT_NEAR(audiotest::Peak(out, 2, 0, 44100 + 2000), 0.25f, 0.005f);
}

// Zones read back from a level: a preset number overwrites the fields at
// every load, any other number keeps them; the rolloff factor reads 0 either way.
TEST_F(AudioLoadingTest, ReverbZonesLoadWithTheirPresetOrTheirOwnFields)
{
    struct Case
    {
        int preset;
        int room;
        float decay;
    };
    // The fields are set after the preset, so the file carries them beside it.
    const Case cases[] = {{27, -2500, 7.0f}, {99, -2500, 7.0f}, {5, -1000, 0.5f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.preset);
        GameObject* gameObject = NewGameObject("room");
        auto* zone = Add<AudioReverbZone>(*gameObject);
        zone->SetReverbPreset(c.preset);
        zone->SetRoom(-2500);
        zone->SetDecayTime(7.0f);
        zone->SetRoomRolloffFactor(3.0f);
        SerializedFileWriter writer;
        const std::vector<Object*> objects = {gameObject, gameObject->GetTransform(), zone};
        for (size_t i = 0; i < objects.size(); ++i)
            writer.AddReference(objects[i]->GetInstanceID(), 0, SInt32(i + 1));
        for (size_t i = 0; i < objects.size(); ++i)
            writer.AddObject(SInt64(i + 1), *objects[i]);
        const std::string file = "zone" + std::to_string(c.preset);
        ASSERT_TRUE(writer.WriteToFile(m_Folder + "/" + file));
        DestroyObjectWithChecks(gameObject);

        GameObject* read = PPtr<GameObject>(m_Persistent->InstanceIDForPathAndLocalID(file, 1));
        ASSERT_NE(read, nullptr);
        // Scene objects of the level, not assets: they wake and join the managers.
        for (int i = 0; i < read->GetComponentCount(); ++i)
            m_Persistent->ForgetObject(read->GetComponentAtIndex(i)->GetInstanceID(), 0);
        m_Persistent->ForgetObject(read->GetInstanceID(), 0);
        read->ReevaluateActivation();
        auto* back = static_cast<AudioReverbZone*>(read->QueryComponentExact(AudioReverbZone::kClassID));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetReverbPreset(), c.preset);
        EXPECT_EQ(back->GetRoom(), c.room);
        EXPECT_FLOAT_EQ(back->GetDecayTime(), c.decay);
        EXPECT_FLOAT_EQ(back->GetRoomRolloffFactor(), 0.0f);
        ASSERT_NE(back->GetKitReverb(), nullptr) << "the loaded zone joins the kit";
        audiokit::ReverbProperties kit;
        back->GetKitReverb()->GetProperties(&kit);
        EXPECT_EQ(kit.room, c.room);
    }
}
