/*
 * Checks the order of engine start-up and shutdown by letting the parties involved write lines
 * into one journal. Lifecycle hooks, class callbacks and the destructors of small test classes all
 * call Note, and the tests compare the journal, or positions in it, with the expected sequence.
 * The fixture links the hooks before each test, and the tests then run the start-up without
 * graphics before the one with graphics. Shutdown runs once per test, either in the test through
 * Cleanup or in TearDown.
 */
#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/Loading/EngineInitialization.h"
#include "Runtime/Loading/KeptObjects.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/startup/GlobalCallbacks.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/GameManager.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/serialize/PathNamePersistentManager.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/StandInClasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>
#include <optional>

namespace
{
// At file scope because the writers are plain function pointers and destructors, which have no
// fixture to reach. SetUp clears it, and tests clear it again to leave out their preparations.
std::vector<std::string> s_Journal;

void Note(const std::string& line)
{
    s_Journal.push_back(line);
}
} // namespace

// Classes whose destruction is written into the journal.
namespace enginetest
{
// The class name is also turned into text, so destroying a TimeManager notes "delete TimeManager".
// The class ID has to be the one the engine's manager table expects for the slot; a test below
// compares PlayerSettings' 129 with it.
#define NEXIL_JOURNALING_MANAGER(ClassName, BaseName, ClassIDValue)                                                    \
    class ClassName : public BaseName                                                                                  \
    {                                                                                                                  \
        NEXIL_DECLARE_OBJECT_CLASS(ClassName, BaseName, ClassIDValue, false)                                           \
    public:                                                                                                            \
        ClassName(MemoryLabel label, ObjectCreationMode mode) : BaseName(label, mode) {}                               \
        ~ClassName() override { Note("delete " #ClassName); }                                                          \
    };

NEXIL_JOURNALING_MANAGER(PlayerSettings, GlobalGameManager, 129)
NEXIL_JOURNALING_MANAGER(TimeManager, GlobalGameManager, 5)
NEXIL_JOURNALING_MANAGER(RenderSettings, LevelGameManager, 104)
NEXIL_JOURNALING_MANAGER(LightmapSettings, LevelGameManager, 157)

#undef NEXIL_JOURNALING_MANAGER

class JournalingComponent : public Component
{
    NEXIL_DECLARE_OBJECT_CLASS(JournalingComponent, Component, 194, false)

public:
    JournalingComponent(MemoryLabel memoryLabel, ObjectCreationMode mode) : Component(memoryLabel, mode) {}
    // The label is the name of the game object the component was attached to, so the line tells
    // whose component died, for example "delete component root".
    ~JournalingComponent() override { Note("delete component " + label); }
    std::string label;
};

class JournalingAsset : public NamedObject
{
    NEXIL_DECLARE_OBJECT_CLASS(JournalingAsset, NamedObject, 193, false)

public:
    JournalingAsset(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    // The name belongs to the base class, which is still whole while this destructor's body runs.
    ~JournalingAsset() override { Note(std::string("delete asset ") + GetName()); }
};

// Tells the journal when the registry runs its class callbacks.
class ClassCallbackProbe : public Object
{
    NEXIL_DECLARE_OBJECT_CLASS(ClassCallbackProbe, Object, 192, true)

public:
    ClassCallbackProbe(MemoryLabel label, ObjectCreationMode mode) : Object(label, mode) {}
};
} // namespace enginetest

using namespace enginetest;

namespace
{
// The three null arguments are the callbacks for initializing, post-initializing and cleaning up a
// class; ClassCallbackProbe is the one test class that passes functions there.
template <class T> void RegisterCallbacksOf()
{
    Object::RegisterClassCallbacks(T::kClassID, &T::RegisterClass, nullptr, nullptr, nullptr);
}

void RegisterTestClasses()
{
    // The suffix records the state at the moment of the call: the classes have to be registered
    // before the message handler exists. Were the handler made first, the line would lack the
    // suffix and the comparison in the first test would fail.
    Note("registerUsedClasses" + std::string(GetMessageHandlerPointer() == nullptr ? " (no message handler)" : ""));
    RegisterStandInClassCallbacks();
    RegisterCallbacksOf<PlayerSettings>();
    RegisterCallbacksOf<TimeManager>();
    RegisterCallbacksOf<RenderSettings>();
    RegisterCallbacksOf<LightmapSettings>();
    RegisterCallbacksOf<JournalingComponent>();
    RegisterCallbacksOf<JournalingAsset>();
    // The lambdas capture nothing, so they convert to the plain function pointers the registry
    // takes. One class with callbacks is enough to show when the registry runs each round.
    Object::RegisterClassCallbacks(
        ClassCallbackProbe::kClassID, &ClassCallbackProbe::RegisterClass, [] { Note("InitializeAllClasses"); },
        [] { Note("PostInitializeAllClasses"); }, [] { Note("CleanupAllClasses"); });
}

// Each use defines a function that notes its own name, and SetUp assigns it to the hook of the
// same name. The journal lines are therefore the names of the hooks, and renaming a function
// changes the expected text.
#define NEXIL_JOURNAL_HOOK(name)                                                                                       \
    void name()                                                                                                        \
    {                                                                                                                  \
        Note(#name);                                                                                                   \
    }
NEXIL_JOURNAL_HOOK(createRenderTexturePool)
NEXIL_JOURNAL_HOOK(createScreenManager)
NEXIL_JOURNAL_HOOK(createGUIManager)
NEXIL_JOURNAL_HOOK(createJobScheduler)
NEXIL_JOURNAL_HOOK(initPrismal)
NEXIL_JOURNAL_HOOK(finishRendering)
NEXIL_JOURNAL_HOOK(flushTextMeshCache)
NEXIL_JOURNAL_HOOK(clearMessageIdList)
NEXIL_JOURNAL_HOOK(releaseErrorShader)
NEXIL_JOURNAL_HOOK(cleanupPrismal)
NEXIL_JOURNAL_HOOK(destroyRenderTexturePool)
NEXIL_JOURNAL_HOOK(destroyGUIManager)
NEXIL_JOURNAL_HOOK(destroyJobScheduler)
NEXIL_JOURNAL_HOOK(cleanupObjectModelTables)
NEXIL_JOURNAL_HOOK(destroyScreenManager)
NEXIL_JOURNAL_HOOK(clearLogHandlers)
NEXIL_JOURNAL_HOOK(releaseAllTemporaryRenderTextures)
NEXIL_JOURNAL_HOOK(resetShaderGlobalState)
NEXIL_JOURNAL_HOOK(materialsDropPropertySheets)
NEXIL_JOURNAL_HOOK(waitForScreenshotThread)
#undef NEXIL_JOURNAL_HOOK

void DidInitializeEngine()
{
    // Asks for the access state while the callback runs, so the line proves that the built-in
    // resources were already open to the listeners at that point.
    Note(std::string("callback list 5") + (GetBuiltinResourceManager().IsAccessAllowed() ? " (resources open)" : ""));
}

std::string s_Console;
// Messages are appended one after another without a separator, so a newline in s_Console comes
// from the message itself. A message longer than 511 characters is cut to fit the buffer.
int CaptureConsole(int, const char* format, va_list args)
{
    char buffer[512];
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    s_Console += buffer;
    return 0;
}

class EngineInitializationTests : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s_Journal.clear();
        s_Console.clear();
        SetConsoleHook(&CaptureConsole);
        // The registry must exist before a test starts the engine, because the registerUsedClasses
        // hook puts the test classes into it.
        InitializeObjectRegistry();
        EngineLifecycleHooks hooks;
        hooks.registerUsedClasses = &RegisterTestClasses;
        hooks.createRenderTexturePool = &createRenderTexturePool;
        hooks.createScreenManager = &createScreenManager;
        hooks.createGUIManager = &createGUIManager;
        hooks.createJobScheduler = &createJobScheduler;
        hooks.initPrismal = &initPrismal;
        hooks.finishRendering = &finishRendering;
        hooks.flushTextMeshCache = &flushTextMeshCache;
        hooks.clearMessageIdList = &clearMessageIdList;
        hooks.releaseErrorShader = &releaseErrorShader;
        hooks.cleanupPrismal = &cleanupPrismal;
        hooks.destroyRenderTexturePool = &destroyRenderTexturePool;
        hooks.destroyGUIManager = &destroyGUIManager;
        hooks.destroyJobScheduler = &destroyJobScheduler;
        // The fixture removes the tables itself, so that the registry is not cleaned twice.
        hooks.cleanupObjectModelTables = &cleanupObjectModelTables;
        hooks.destroyScreenManager = &destroyScreenManager;
        hooks.clearLogHandlers = &clearLogHandlers;
        hooks.releaseAllTemporaryRenderTextures = &releaseAllTemporaryRenderTextures;
        hooks.resetShaderGlobalState = &resetShaderGlobalState;
        hooks.materialsDropPropertySheets = &materialsDropPropertySheets;
        hooks.waitForScreenshotThread = &waitForScreenshotThread;
        // The link stays until TearDown has shut the engine down, since shutdown calls these hooks
        // as well.
        m_Lifecycle.emplace(hooks);
        GlobalCallbacks::Get()[kGlobalCallbackDidInitializeEngine].Register(&DidInitializeEngine);
        m_PersistentManager = std::make_unique<PathNamePersistentManager>(2);
        // The store is given a plain pointer while the fixture keeps the ownership; TearDown
        // therefore clears the pointer before it frees the manager.
        SetPersistentStore(m_PersistentManager.get());
    }
    void TearDown() override
    {
        // Shuts down for tests that did not do so themselves, while the store, the registry and
        // the hooks are still in place.
        if (!m_CleanedUp)
            CleanupEngine();
        GlobalCallbacks::Get()[kGlobalCallbackDidInitializeEngine].Unregister(&DidInitializeEngine);
        SetPersistentStore(nullptr);
        m_PersistentManager.reset();
        DestroyComponentRuleTables();
        // Comes after the shutdown, which still has objects to destroy. The
        // cleanupObjectModelTables hook only writes its line, so the tables are still there at
        // this point.
        CleanupObjectRegistry();
        m_Lifecycle.reset();
        SetConsoleHook(nullptr);
    }

    // Tests that examine the shutdown call this rather than CleanupEngine, so that TearDown does
    // not run it a second time.
    void Cleanup()
    {
        CleanupEngine();
        m_CleanedUp = true;
    }

    // Where the line stands in the journal; occurrence 1 is the first.
    static size_t IndexOf(const std::string& line, int occurrence = 1)
    {
        // Each further round starts one past the previous hit: in the lines a, b, a the second "a"
        // is found at index 2. A line that is absent fails the test and gives the size of the
        // journal, an index behind every real line.
        auto found = s_Journal.begin();
        for (int i = 0; i < occurrence; ++i)
        {
            if (i > 0)
                ++found;
            found = std::find(found, s_Journal.end(), line);
            if (found == s_Journal.end())
                break;
        }
        EXPECT_NE(found, s_Journal.end()) << line;
        return size_t(found - s_Journal.begin());
    }

    template <class T> T* NewObject()
    {
        // Works only after InitializeEngineNoGraphics, which registers the test classes through
        // its hook. The object is not owned by the caller; the shutdown destroys it.
        return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    }
    GameObject* NewGameObjectWithProbe(const char* name)
    {
        // The list of component names ends with a null pointer. The probe is not in it because its
        // label has to be set by hand.
        const char* components[] = {"Transform", nullptr};
        GameObject* gameObject = CreateGameObject(name, components);
        JournalingComponent* probe = NewObject<JournalingComponent>();
        probe->label = name;
        gameObject->AttachComponent(*probe);
        return gameObject;
    }

    std::unique_ptr<PathNamePersistentManager> m_PersistentManager;
    std::optional<EngineLifecycleLink> m_Lifecycle;
    bool m_CleanedUp = false;
};

TEST_F(EngineInitializationTests, WithoutGraphics_StepsRunInOrder_OnTheRecordedMainThread)
{
    EXPECT_TRUE(InitializeEngineNoGraphics());
    // The whole journal is compared, so an additional or repeated step fails as surely as a
    // missing one.
    EXPECT_EQ(s_Journal, (std::vector<std::string>{"registerUsedClasses (no message handler)",
                                                   "createRenderTexturePool", "createScreenManager", "createGUIManager",
                                                   "InitializeAllClasses"}));
    EXPECT_TRUE(Thread::CurrentThreadIsMainThread());
    // The first journal line showed no handler during class registration, so it was created later
    // within the same call.
    EXPECT_NE(GetMessageHandlerPointer(), nullptr);
    // The loading classes are registered with the build's, and the table knows the managers.
    EXPECT_EQ(Object::StringToClassID("PreloadData"), 150);
    EXPECT_EQ(Object::StringToClassID("ResourceManager"), 147);
    EXPECT_EQ(GetManagerTable().m_ManagerClassIDs[ManagerContext::kPlayerSettings], 129);
    // This half of the start-up prints nothing; the version line belongs to the graphics half.
    EXPECT_TRUE(s_Console.empty());
}

TEST_F(EngineInitializationTests, WithGraphics_StepsRunInOrder_AndASecondCallDoesNothing)
{
    InitializeEngineNoGraphics();
    // Drops the lines of the first half, leaving just what the graphics half adds.
    s_Journal.clear();
    EXPECT_TRUE(InitializeEngineGraphics());
    EXPECT_EQ(s_Console, std::string("Initialize engine version: ") + GetEngineReleaseString() + "\n");
    EXPECT_EQ(s_Journal, (std::vector<std::string>{"createJobScheduler", "initPrismal", "PostInitializeAllClasses",
                                                   "callback list 5 (resources open)"}));
    // Counted here and once more after the second call, to show that a repeated start-up leaves
    // the list of resources as it was.
    EXPECT_EQ(GetBuiltinResourceManager().GetResources().size(), 70u);
    // The built-in file is absent and Shader is not registered: no shader, no message.
    EXPECT_EQ(GetDefaultErrorShader(), nullptr);

    // Both records are emptied so that anything the second call did would stand out; it still has
    // to answer true.
    s_Journal.clear();
    s_Console.clear();
    EXPECT_TRUE(InitializeEngineGraphics());
    EXPECT_TRUE(s_Journal.empty());
    EXPECT_TRUE(s_Console.empty());
    EXPECT_EQ(GetBuiltinResourceManager().GetResources().size(), 70u);
}

TEST_F(EngineInitializationTests, Shutdown_DestroysGameObjectsFirst_ThenOtherObjects_ThenManagersFromTheLastSlot)
{
    InitializeEngineNoGraphics();
    InitializeEngineGraphics();
    GameObject* root = NewGameObjectWithProbe("root");
    GameObject* child = NewGameObjectWithProbe("child");
    // Makes root and child one hierarchy. The order in which these two die is left open: the
    // checks use the later of their positions.
    child->GetTransform()->SetParent(root->GetTransform());
    // The flag moves this object to the second round of game objects, after the scene's
    // hierarchies.
    NewGameObjectWithProbe("kept")->SetHideFlags(kKeptObjectHideFlag);
    GameObject* prefab = NewGameObjectWithProbe("prefab");
    // A persistent game object is left out of the game object rounds; its probe is expected later,
    // among the objects that are not kept.
    prefab->SetIsPersistent(true);
    NewObject<JournalingAsset>()->SetName("plain");
    JournalingAsset* keptAsset = NewObject<JournalingAsset>();
    keptAsset->SetName("kept");
    keptAsset->SetHideFlags(kKeptObjectHideFlag);
    // Nothing in the test frees these managers. The shutdown has to find them in their slots and
    // destroy them, which their "delete" lines then prove.
    SetManagerInSlot(ManagerContext::kPlayerSettings, NewObject<PlayerSettings>());
    SetManagerInSlot(ManagerContext::kTimeManager, NewObject<TimeManager>());
    SetManagerInSlot(ManagerContext::kRenderSettings, NewObject<RenderSettings>());
    SetManagerInSlot(ManagerContext::kLightmapSettings, NewObject<LightmapSettings>());
    // Clears the start-up lines so that index 0 is the first step of the shutdown.
    s_Journal.clear();

    Cleanup();
    EXPECT_EQ(s_Journal[0], "finishRendering");
    EXPECT_EQ(s_Journal[1], "flushTextMeshCache");
    // Game objects: scene hierarchies, then the kept one.
    EXPECT_LT(std::max(IndexOf("delete component root"), IndexOf("delete component child")),
              IndexOf("delete component kept"));
    // The text mesh cache is flushed twice, at index 1 and again once the game objects are gone,
    // so the second occurrence is the one to compare with.
    EXPECT_LT(IndexOf("delete component kept"), IndexOf("flushTextMeshCache", 2));
    EXPECT_LT(IndexOf("flushTextMeshCache", 2), IndexOf("releaseAllTemporaryRenderTextures"));
    EXPECT_LT(IndexOf("releaseAllTemporaryRenderTextures"), IndexOf("resetShaderGlobalState"));
    // Other objects: not kept, then kept. The stored game object's parts are plain objects.
    EXPECT_LT(IndexOf("resetShaderGlobalState"), IndexOf("delete asset plain"));
    // Taking the later of the two positions requires both to precede the kept asset without fixing
    // their order between themselves.
    EXPECT_LT(std::max(IndexOf("delete asset plain"), IndexOf("delete component prefab")), IndexOf("delete asset kept"));
    // Managers from slot 21 down, PlayerSettings after every other.
    const std::vector<std::string> tail(s_Journal.begin() + std::ptrdiff_t(IndexOf("delete asset kept")) + 1,
                                        s_Journal.end());
    // Everything behind the kept asset's line is compared exactly: with that line at index 12, the
    // tail would start at 13. Unlike the position checks above, this allows no other line in
    // between or at the end.
    EXPECT_EQ(tail, (std::vector<std::string>{"delete LightmapSettings", "delete RenderSettings", "delete TimeManager",
                                              "delete PlayerSettings",
                                              "materialsDropPropertySheets", "waitForScreenshotThread",
                                              "clearMessageIdList", "CleanupAllClasses", "releaseErrorShader",
                                              "cleanupPrismal", "destroyRenderTexturePool", "destroyGUIManager",
                                              "destroyJobScheduler", "cleanupObjectModelTables",
                                              "destroyScreenManager", "clearLogHandlers"}));
    // Every object derives from Object, so a count of 0 means that nothing survived the shutdown.
    EXPECT_EQ(Object::FindAllDerivedObjects(Object::kClassID, nullptr, false), 0);
    // The slots must be emptied too; a pointer left in one would refer to a destroyed manager.
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
        EXPECT_EQ(GetManagerFromSlotIfExists(slot), nullptr);
    // Access was open when the initialization callback ran, and the shutdown has to close it
    // again.
    EXPECT_FALSE(GetBuiltinResourceManager().IsAccessAllowed());
}
} // namespace
