#include "ScriptFieldTestFixture.h"

#include "Runtime/Mono/ScriptFieldValues.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingThreadAttach.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/serialize/PathNamePersistentManager.h"
#include "tests/support/serializedfile/SerializedFileWriter.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
// Path IDs of the authored scene file.
constexpr SInt32 kPayloadScriptPathID = 1;
constexpr SInt32 kTargetScriptPathID = 2;
constexpr SInt32 kPayloadPathID = 3;
constexpr SInt32 kTargetPathID = 4;
constexpr SInt32 kPathIDs[] = {kPayloadScriptPathID, kTargetScriptPathID, kPayloadPathID, kTargetPathID};
constexpr int kTargetMarker = 77;

// A scene file with a script component whose fields hold every kind, made by
// the serialized-file writer, loaded through the persistent manager and
// written back.
class ScriptFieldSceneFileTests : public ScriptFieldTestFixture
{
protected:
    void SetUp() override
    {
        ScriptFieldTestFixture::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "nexil-scene-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_Folder = pattern;
        m_Path = m_Folder + "/level0";
        m_Store = std::make_unique<PathNamePersistentManager>(2);
        SetPersistentStore(m_Store.get());
    }
    void TearDown() override
    {
        // Loaded objects leave while the store that loaded them is there.
        for (int classID : {MonoBehaviour::kClassID, MonoScript::kClassID})
        {
            std::vector<Object*> objects;
            Object::FindAllDerivedObjectPointers(classID, &objects, false);
            ObjectRegistryLock lock;
            for (Object* object : objects)
                Object::DeleteObject(object);
        }
        SetPersistentStore(nullptr);
        m_Store.reset();
        ScriptFieldTestFixture::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(m_Folder, ignored);
    }

    std::string CallString(MonoObject* instance, const char* method)
    {
        MonoMethod* found = mono_class_get_method_from_name(mono_object_get_class(instance), method, 0);
        EXPECT_NE(found, nullptr) << method;
        if (found == nullptr)
            return {};
        MonoObject* exception = nullptr;
        MonoObject* result = mono_runtime_invoke(found, instance, nullptr, &exception);
        EXPECT_EQ(exception, nullptr) << method << " threw";
        return result != nullptr ? ScriptingStringToStdString(reinterpret_cast<MonoString*>(result)) : std::string();
    }

    // Authors the file and returns its bytes; the payload's description is kept.
    std::vector<UInt8> AuthorScene()
    {
        MonoScript* payloadScript = NewScript("ScenePayload");
        MonoScript* targetScript = NewScript("FieldTarget");
        GameObject* gameObject = NewGameObject("author");
        MonoBehaviour* payload = AddScript(*gameObject, *payloadScript);
        MonoBehaviour* target = AddScript(*gameObject, *targetScript);
        Set<int32_t>(target->GetInstance(), "marker", kTargetMarker);
        CallString(payload->GetInstance(), "Fill");
        SetObject(payload->GetInstance(), "target", target->GetInstance());
        MonoArray* targets = mono_array_new(mono_domain_get(), FixtureClass("FieldTarget"), 1);
        mono_array_setref(targets, 0, target->GetInstance());
        SetObject(payload->GetInstance(), "targets", targets);
        // References inside a style go through the file's identifiers too.
        GUIStyle* skin = static_cast<GUIStyle*>(GetScriptingNativePointer(GetObject(payload->GetInstance(), "skin")));
        EXPECT_NE(skin, nullptr);
        if (skin != nullptr)
        {
            skin->states[1].background = target->GetInstanceID();
            skin->font = targetScript->GetInstanceID();
        }
        m_AuthoredDescription = CallString(payload->GetInstance(), "Describe");

        SerializedFileWriter writer;
        Object* objects[] = {payloadScript, targetScript, payload, target};
        for (int i = 0; i < 4; ++i)
            writer.AddReference(objects[i]->GetInstanceID(), 0, kPathIDs[i]);
        for (int i = 0; i < 4; ++i)
            writer.AddObject(kPathIDs[i], *objects[i]);
        m_AuthoredPayload = writer.objects[2].bytes;
        EXPECT_TRUE(writer.WriteToFile(m_Path));
        m_Writer = writer;
        return writer.Build();
    }

    // The loaded objects written with the file's own identifiers.
    std::vector<UInt8> WriteBackLoadedScene(std::vector<UInt8>* payloadBody)
    {
        SerializedFileWriter writer;
        for (SInt32 pathID : kPathIDs)
            writer.AddReference(m_Store->InstanceIDForPathAndLocalID(m_Path, pathID), 0, pathID);
        for (SInt32 pathID : kPathIDs)
        {
            Object* object = Object::FindLoadedObject(m_Store->InstanceIDForPathAndLocalID(m_Path, pathID));
            EXPECT_NE(object, nullptr) << "path ID " << pathID;
            if (object == nullptr)
                return {};
            writer.AddObject(pathID, *object);
        }
        *payloadBody = writer.objects[2].bytes;
        return writer.Build();
    }

    MonoBehaviour* LoadedBehaviour(SInt32 pathID)
    {
        return dynamic_cast<MonoBehaviour*>(Object::FindLoadedObject(m_Store->InstanceIDForPathAndLocalID(m_Path, pathID)));
    }

    void ExpectLoadedSceneMatches(const std::vector<UInt8>& authoredFile)
    {
        MonoBehaviour* payload = LoadedBehaviour(kPayloadPathID);
        MonoBehaviour* target = LoadedBehaviour(kTargetPathID);
        ASSERT_NE(payload, nullptr);
        ASSERT_NE(target, nullptr);
        ASSERT_NE(payload->GetInstance(), nullptr);
        MonoObject* instance = payload->GetInstance();
        // Values in managed memory, read natively and as the script sees them.
        EXPECT_EQ(Get<uint8_t>(instance, "small"), 200);
        EXPECT_EQ(Get<int32_t>(instance, "number"), 0x01020304);
        EXPECT_EQ(Get<int32_t>(instance, "mask"), -2);
        EXPECT_EQ(GetString(instance, "title"), "Zo\xC3\xAB's level");
        EXPECT_EQ(GetObject(instance, "target"), target->GetInstance());
        const GUIStyle* skin = static_cast<GUIStyle*>(GetScriptingNativePointer(GetObject(instance, "skin")));
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(skin->states[1].background, target->GetInstanceID());
        EXPECT_EQ(skin->font, m_Store->InstanceIDForPathAndLocalID(m_Path, kTargetScriptPathID));
        EXPECT_EQ(skin->states[0].background, 0);
        EXPECT_EQ(skin->states[0].textColor.g, 0.25f);
        EXPECT_EQ(skin->offsets[1].left, 6);
        EXPECT_EQ(CallString(instance, "Describe"), m_AuthoredDescription);

        std::vector<UInt8> payloadBody;
        EXPECT_EQ(WriteBackLoadedScene(&payloadBody), authoredFile);
        EXPECT_EQ(payloadBody, m_AuthoredPayload);
    }

    std::string m_Folder;
    std::string m_Path;
    std::unique_ptr<PathNamePersistentManager> m_Store;
    std::string m_AuthoredDescription;
    std::vector<UInt8> m_AuthoredPayload;
    SerializedFileWriter m_Writer;
};

TEST_F(ScriptFieldSceneFileTests, AuthoredPayload_EndsWithTheScriptFieldsInTheirStoredForms)
{
    AuthorScene();
    // What the script itself reads back from its fields.
    for (const char* part : {"True 200 0.33333333333333331 [Zo\xC3\xAB's level] 1 2 5 9 10 400 0.5 0.75",
                             " m4=2 ", " m1=5 ", " mask -2 choice A", " key 0 1 0 2 key 2 5 2 0 wrap 2 4",
                             " colour 0 1 0.2500038", " alpha 0.5019608 1", " padding RectOffset (l:1 r:2 t:3 b:4)",
                             " skin panel 1.5 -2 True True margin 6",
                             " target 77 True", " bytes 9,8,7,6,5", " names [alpha||gamma]", " item 3 single",
                             " items 2 []", " areas 3 number 16909060"})
        EXPECT_NE(m_AuthoredDescription.find(part), std::string::npos) << part << " in " << m_AuthoredDescription;
    const std::vector<UInt8>& body = m_AuthoredPayload;
    // The last fields: one Rect in an array, then the int.
    std::vector<UInt8> tail = Bytes({1, 0, 0, 0});
    for (float value : {1.0f, 2.0f, 3.0f, 4.0f})
        AppendFloat(tail, value);
    AppendInt(tail, 0x01020304);
    ASSERT_GT(body.size(), tail.size());
    EXPECT_TRUE(std::equal(tail.rbegin(), tail.rend(), body.rbegin()));
    // The target is stored as (file 0, path 4), single and then in its array of one.
    std::vector<UInt8> references = Bytes({0, 0, 0, 0, kTargetPathID, 0, 0, 0, 1, 0, 0, 0});
    references.insert(references.end(), references.begin(), references.begin() + 8);
    EXPECT_NE(std::search(body.begin(), body.end(), references.begin(), references.end()), body.end());
    // Five bytes of the byte array, padded to four.
    const std::vector<UInt8> byteArray = Bytes({5, 0, 0, 0, 9, 8, 7, 6, 5, 0, 0, 0});
    EXPECT_NE(std::search(body.begin(), body.end(), byteArray.begin(), byteArray.end()), body.end());
}

TEST_F(ScriptFieldSceneFileTests, LoadOnDemand_FillsTheManagedFields_AndWritesTheSameBytesBack)
{
    const std::vector<UInt8> authoredFile = AuthorScene();
    ASSERT_FALSE(authoredFile.empty());
    const SInt32 payloadID = m_Store->InstanceIDForPathAndLocalID(m_Path, kPayloadPathID);
    ASSERT_NE(payloadID, 0);
    ASSERT_NE(m_Store->LoadObject(payloadID), nullptr);
    ExpectLoadedSceneMatches(authoredFile);
    EXPECT_TRUE(m_Log.Entries().empty()) << m_Log.Entries().front().message;
}

TEST_F(ScriptFieldSceneFileTests, LoadingThread_FillsTheManagedFields_AndWritesTheSameBytesBack)
{
    const std::vector<UInt8> authoredFile = AuthorScene();
    ASSERT_FALSE(authoredFile.empty());
    struct Load
    {
        PathNamePersistentManager* store;
        std::string path;
        int result = -1;
    } load{m_Store.get(), m_Path};
    Thread thread;
    thread.Run(
        [](void* data) -> void* {
            auto& work = *static_cast<Load*>(data);
            // The loading thread touches managed memory: it is attached for the load.
            ScriptingThreadAttachScope attach;
            work.result = work.store->LoadFileCompletelyThreaded(work.path, nullptr, nullptr, -1, false, nullptr);
            return nullptr;
        },
        &load);
    thread.WaitForExit(false);
    ASSERT_EQ(load.result, 0);
    m_Store->IntegrateAllThreadedObjects();
    ExpectLoadedSceneMatches(authoredFile);
    EXPECT_TRUE(m_Log.Entries().empty()) << m_Log.Entries().front().message;
}

// Damaged script fields, as a level or bundle from outside may hold them: a
// seeded mutation loop over the behaviour's stored body (flipped bytes, counts
// and lengths made huge or negative, the body cut short or grown) loaded
// through the persistent manager with the real scripting runtime. Every load
// ends (the object, or none with the reader's message) without a crash or an
// exception reaching the loader, and the intact file still loads as authored
// afterwards. The libFuzzer build has no managed runtime, so this loop is the
// script fields' fuzzing.
TEST_F(ScriptFieldSceneFileTests, DamagedScriptFields_LoadOrAreRefused_AndLeaveTheReaderSound)
{
    const std::vector<UInt8> authoredFile = AuthorScene();
    ASSERT_FALSE(authoredFile.empty());
    const std::vector<UInt8> body = m_AuthoredPayload;
    ASSERT_GT(body.size(), 16u);
    UInt32 state = 0x9E3779B9u;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    constexpr UInt32 kWords[] = {0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 0x40000000u, 0x00FFFFFFu, 0x10000u, 0};
    int loaded = 0;
    constexpr int kInputs = 2000;
    for (int input = 0; input < kInputs; ++input)
    {
        std::vector<UInt8> damaged = body;
        const int edits = 1 + int(next() % 3);
        for (int edit = 0; edit < edits; ++edit)
        {
            switch (next() % 4)
            {
            case 0: // a flipped byte
                damaged[next() % damaged.size()] ^= UInt8(1u << (next() % 8));
                break;
            case 1: // a count or length word made extreme, on the format's 4-byte alignment
            {
                const size_t at = (next() % (damaged.size() / 4)) * 4;
                const UInt32 word = kWords[next() % std::size(kWords)];
                std::memcpy(damaged.data() + at, &word, sizeof word);
                break;
            }
            case 2: // cut short
                damaged.resize(next() % damaged.size());
                break;
            default: // grown by junk
                for (UInt32 extra = next() % 64; extra > 0; --extra)
                    damaged.push_back(UInt8(next()));
                break;
            }
            if (damaged.empty())
                damaged.push_back(0);
        }
        SerializedFileWriter writer = m_Writer;
        writer.objects[2].bytes = damaged;
        const std::string path = m_Folder + "/damaged" + std::to_string(input);
        ASSERT_TRUE(writer.WriteToFile(path));
        const SInt32 id = m_Store->InstanceIDForPathAndLocalID(path, kPayloadPathID);
        ASSERT_NE(id, 0);
        if (auto* behaviour = dynamic_cast<MonoBehaviour*>(m_Store->LoadObject(id)))
        {
            ++loaded;
            if (MonoObject* instance = behaviour->GetInstance())
            {
                EXPECT_STREQ(mono_class_get_name(mono_object_get_class(instance)), "ScenePayload") << input;
            }
        }
        m_Store->UnloadFile(path);
    }
    // Most damage leaves a readable object (a changed value is still a value).
    EXPECT_GT(loaded, 0);
    m_Log.Clear();

    const SInt32 payloadID = m_Store->InstanceIDForPathAndLocalID(m_Path, kPayloadPathID);
    ASSERT_NE(m_Store->LoadObject(payloadID), nullptr);
    ExpectLoadedSceneMatches(authoredFile);
    EXPECT_TRUE(m_Log.Entries().empty()) << m_Log.Entries().front().message;
}
} // namespace
