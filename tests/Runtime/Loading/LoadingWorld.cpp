/*
 * Builds the small engine world in which the loading tests run and takes it down again: registered
 * classes, message handler, manager table and a persistent manager over a temporary folder. Setup
 * registers every class before it initializes them, and teardown stops preloading before it
 * removes what a load could still use. Test classes and the console hook report through static
 * storage, which is cleared when a test or a capture begins.
 */
#include "tests/Runtime/Loading/LoadingWorld.h"

#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/Loading/LoadingHooks.h"
#include "Runtime/Loading/PreloadData.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/foundation/files/CurrentDirectory.h"
#include "Runtime/objects/AwakeAfterLoadQueue.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "tests/support/ObjectModelFixture.h"

#include "Runtime/foundation/logging/Logging.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace loadingtest
{
NEXIL_IMPLEMENT_OBJECT_SERIALIZE(TestAsset)
NEXIL_IMPLEMENT_OBJECT_SERIALIZE(StepManager)
NEXIL_IMPLEMENT_OBJECT_SERIALIZE(AssetHolder)

void TestAsset::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    AwakeOrder().push_back(GetName());
}

std::vector<std::string>& TestAsset::AwakeOrder()
{
    static std::vector<std::string> s_Order;
    return s_Order;
}

std::vector<StepManager::Run>& StepManager::Runs()
{
    static std::vector<Run> s_Runs;
    return s_Runs;
}

// Copies the names woken so far, so assets that wake later do not change the record. The cast
// holds because StepManager registers this step for its own class.
void StepManager::RecordAdditiveLoad(Object* loaded, const AwakeAfterLoadQueue& levelObjects)
{
    Run run{loaded->GetInstanceID(), static_cast<StepManager*>(loaded)->m_Value, TestAsset::AwakeOrder(), {}};
    const int bucket = AwakeAfterLoadQueue::kGameObjectAndComponentQueue;
    for (size_t i = 0; i < levelObjects.GetBucketSize(bucket); ++i)
        run.gameObjectAndComponentIDs.push_back(levelObjects.GetItem(bucket, i).instanceID);
    Runs().push_back(std::move(run));
}
} // namespace loadingtest

using namespace loadingtest;

namespace
{
template <class T> void RegisterCallbacksOf()
{
    Object::RegisterClassCallbacks(T::kClassID, &T::RegisterClass, nullptr, nullptr, nullptr);
}

std::string s_ConsoleText;

int CaptureConsole(int, const char* format, va_list args)
{
    // vsnprintf cuts a message after 1023 characters and ends it with a null, so longer output is
    // captured only in part.
    char buffer[1024];
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    s_ConsoleText += buffer;
    return 0;
}

// Clears only the pointers; the managers themselves stay alive until something deletes them.
void EmptyManagerTable()
{
    ManagerContext& table = GetManagerTable();
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
        table.m_Managers[slot] = nullptr;
}
} // namespace

void LoadingWorldFixture::SetUp()
{
    Thread::RecordMainThread();
    InitializeObjectRegistry();
    RegisterStandInClassCallbacks();
    RegisterCallbacksOf<standin::AssetBundle>();
    RegisterCallbacksOf<MeshFilter>();
    RegisterLoadingClassCallbacks();
    RegisterCallbacksOf<Material>();
    RegisterCallbacksOf<Shader>();
    RegisterCallbacksOf<Font>();
    RegisterCallbacksOf<MonoScript>();
    RegisterCallbacksOf<PlayerSettings>();
    RegisterCallbacksOf<TimeManager>();
    RegisterCallbacksOf<RenderSettings>();
    RegisterCallbacksOf<TestAsset>();
    RegisterCallbacksOf<LightmapSettings>();
    RegisterCallbacksOf<StepManager>();
    RegisterCallbacksOf<AssetHolder>();
    // Works on the callbacks registered above, so a new test class has to be added before this
    // line.
    Object::RegisterAllClasses();
    Object::InitializeAllClasses();
    CreateMessageHandler();
    GetMessageHandler().Initialize();
    StepManager::Runs().clear();
    InitializeManagerTable();
    EmptyManagerTable();

    // mkdtemp replaces the six X's in place, which is why the string must be writable and holds
    // the real folder name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "nexil-loading-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_Folder = pattern;
    SetCurrentDirectory(m_Folder);
    m_PersistentManager = std::make_unique<PathNamePersistentManager>(2);
    // Only a raw pointer is handed over and the fixture remains the owner, so TearDown sets the
    // store to null before it destroys the manager.
    SetPersistentStore(m_PersistentManager.get());
    TestAsset::AwakeOrder().clear();
}

void LoadingWorldFixture::TearDown()
{
    // Comes first, so that no preload operation is still using the persistent manager or the
    // loading link when they go.
    ReleasePreloadManager();
    m_PersistentManager->IntegrateAllThreadedObjects();
    // The slots are emptied before the objects are deleted, so the table never points to a
    // destroyed manager.
    EmptyManagerTable();
    DeleteAllLiveObjects();
    SetPersistentStore(nullptr);
    m_PersistentManager.reset();
    m_Loading.reset();
    GetBuiltinResourceManager().Clear();
    DestroyMessageHandler();
    DestroyComponentRuleTables();
    Object::CleanupAllClasses();
    CleanupObjectRegistry();
    ResetCurrentDirectory();
    // With an error code, remove_all reports a failure here instead of throwing, so a leftover
    // file does not fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(m_Folder, ignored);
}

GameObject* LoadingWorldFixture::NewGameObject(const char* name)
{
    const char* components[] = {"Transform", nullptr};
    GameObject* gameObject = CreateGameObject(name, components);
    EXPECT_NE(gameObject, nullptr);
    return gameObject;
}

std::string LoadingWorldFixture::PathInFolder(const std::string& name) const
{
    return m_Folder + "/" + name;
}

void LoadingWorldFixture::WriteFile(const std::string& name, const SerializedFileWriter& writer)
{
    ASSERT_TRUE(writer.WriteToFile(PathInFolder(name)));
}

ConsoleCapture::ConsoleCapture()
{
    // All captures share this one text, so a second capture would wipe what the first had
    // collected.
    s_ConsoleText.clear();
    SetConsoleHook(&CaptureConsole);
}

ConsoleCapture::~ConsoleCapture()
{
    SetConsoleHook(nullptr);
}

const std::string& ConsoleCapture::Text() const
{
    return s_ConsoleText;
}

std::vector<std::string> ConsoleCapture::Lines() const
{
    std::vector<std::string> lines;
    std::string line;
    std::istringstream stream(s_ConsoleText);
    // The final newline adds no extra entry: "a\n\nb\n" gives "a", an empty line and "b".
    while (std::getline(stream, line))
        lines.push_back(line);
    return lines;
}
