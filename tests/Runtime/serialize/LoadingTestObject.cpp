/*
 * Backs the loading tests with an object class whose awakes can be watched and held, and with a
 * fixture that makes a temporary folder the current directory. The switches are static, so a test
 * can set them before the loader has created any object, and SetUp puts them back to their
 * defaults.
 */
#include "tests/Runtime/serialize/LoadingTestObject.h"

#include "Runtime/foundation/files/CurrentDirectory.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/objects/ClassRegistry.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "tests/support/StandInClasses.h"

#include <cstdlib>
#include <filesystem>

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(LoadedTestObject)
NEXIL_IMPLEMENT_OBJECT_SERIALIZE(ImageTestObject)

std::atomic<bool> LoadedTestObject::s_GateOpen{true};
std::atomic<int> LoadedTestObject::s_ThreadedAwakesWaiting{0};
void (*LoadedTestObject::s_OnAwake)(LoadedTestObject& object) = nullptr;
SInt32 LoadedTestObject::s_AskDuringRead = 0;
LocalSerializedObjectIdentifier LoadedTestObject::s_AnswerDuringRead;
bool LoadedTestObject::s_ResolveLinkWhileReading = false;
std::atomic<int> LoadedTestObject::s_Live{0};

void LoadedTestObject::AwakeAfterLoad(int awakeMode)
{
    // Mode and count are stored before the hook runs, so the hook sees those of this very awake.
    lastAwakeMode = awakeMode;
    ++awakeCount;
    if (s_OnAwake != nullptr)
        s_OnAwake(*this);
}

void LoadedTestObject::AwakeAfterLoadThreaded()
{
    // Counted before the gate is looked at: a test that closed the gate can wait for a nonzero
    // count and then knows that an awake has got this far.
    s_ThreadedAwakesWaiting.fetch_add(1);
    while (!s_GateOpen.load())
        Thread::Sleep(0.0005);
    s_ThreadedAwakesWaiting.fetch_sub(1);
    threadedAwakeDone = true;
}

void LoadingFixture::SetUp()
{
    InitializeObjectRegistry();
    RegisterStandInClassCallbacks();
    Object::RegisterClassCallbacks(LoadedTestObject::kClassID, &LoadedTestObject::RegisterClass, nullptr, nullptr,
                                   nullptr);
    Object::RegisterClassCallbacks(ImageTestObject::kClassID, &ImageTestObject::RegisterClass, nullptr, nullptr,
                                   nullptr);
    Object::RegisterAllClasses();
    // Statics outlive a test. s_AnswerDuringRead is not reset here, so it has meaning only after a
    // read with s_AskDuringRead set.
    LoadedTestObject::s_GateOpen = true;
    LoadedTestObject::s_OnAwake = nullptr;
    LoadedTestObject::s_AskDuringRead = 0;
    LoadedTestObject::s_ResolveLinkWhileReading = false;

    std::string pattern = (std::filesystem::temp_directory_path() / "nexil-loading-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real folder name only after this
    // call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_Folder = pattern;
    SetCurrentDirectory(m_Folder);
}

void LoadingFixture::TearDown()
{
    ObjectModelFixture::TearDown();
    // The current directory is moved away before its folder is deleted.
    ResetCurrentDirectory();
    std::error_code ignored;
    std::filesystem::remove_all(m_Folder, ignored);
}

std::string LoadingFixture::PathInFolder(const std::string& name) const
{
    return m_Folder + "/" + name;
}
