/*
 * Checks the table of managed classes and methods that the engine takes from its script assembly:
 * which slots get filled, which may stay null in silence and which misses are logged. The first
 * three tests read the table or the startup log of the shared test runtime. The last one fills two
 * tables itself, from the shared manager and from a second one with a reduced assembly, compares
 * messages and slots, and then puts the shared manager back.
 */
#include "Runtime/Mono/EngineScriptingTypes.h"
#include "Runtime/Mono/MonoManager.h"
#include "tests/Runtime/Mono/MonoTestEnvironment.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>

namespace
{
class EngineScriptingTypesTest : public MonoBridgeTest
{
};

// The capture exists before the fill starts, so it sees the messages of this fill. A multiset
// keeps repeated messages and holds them sorted, which std::set_difference and std::includes
// require of their input.
std::multiset<std::string> FillErrors(EngineScriptingTypes& table, MonoManager& manager)
{
    ScriptLogCapture log;
    FillEngineScriptingTypes(table, manager);
    std::multiset<std::string> messages;
    for (const ScriptLogCapture::Entry& entry : log.Entries())
        messages.insert(entry.message);
    return messages;
}

// The whole message must match, not a part of it, so the text passed in has to follow the log's
// wording exactly.
int CountStartupMessages(const std::string& text)
{
    int count = 0;
    for (const LogCapture::Entry& entry : MonoTestRuntime::StartupLog())
        count += entry.message == text ? 1 : 0;
    return count;
}
} // namespace

TEST_F(EngineScriptingTypesTest, Reload_FillsTheSlotsTheEngineAssemblyDefines)
{
    MonoManager& manager = MonoTestRuntime::Manager();
    const EngineScriptingTypes& types = manager.GetCommonClasses();
    EXPECT_EQ(types.monoBehaviour, manager.GetEngineClass("MonoBehaviour", true));
    EXPECT_EQ(types.component, manager.GetEngineClass("Component", true));
    EXPECT_EQ(types.engineObject, manager.GetEngineClass("Object", true));
    EXPECT_EQ(types.coroutine, manager.GetEngineClass("Coroutine", true));
    EXPECT_EQ(types.waitForSeconds, manager.GetEngineClass("WaitForSeconds", true));
    EXPECT_EQ(types.hideInInspector, manager.GetEngineClass("HideInInspector", true));
    // These three are compared with Mono's own class getters, the last with the one-dimensional
    // array class of float.
    EXPECT_EQ(types.systemEnum, mono_get_enum_class());
    EXPECT_EQ(types.string, mono_get_string_class());
    EXPECT_EQ(types.floatSingleArray, mono_array_class_get(mono_get_single_class(), 1));
    EXPECT_NE(types.setupCoroutine_InvokeMember, nullptr);
    EXPECT_NE(types.setupCoroutine_InvokeStatic, nullptr);
    EXPECT_NE(types.stackTraceUtility_ExtractStringFromExceptionInternal, nullptr);
    EXPECT_NE(types.stackTraceUtility_PostprocessStacktrace, nullptr);
    EXPECT_NE(types.iEnumerator_MoveNext, nullptr);
    // Slots 100 and 101 stay null, while slot 44 and the coroutine field give the same pointer.
    // kSlotCount is one past the last index, and asking for it answers null.
    EXPECT_EQ(types.GetSlot(100), nullptr);
    EXPECT_EQ(types.GetSlot(101), nullptr);
    EXPECT_EQ(types.GetSlot(44), types.coroutine);
    EXPECT_EQ(types.GetSlot(EngineScriptingTypes::kSlotCount), nullptr);
}

TEST_F(EngineScriptingTypesTest, OptionalTypesMissing_LeaveTheirSlotsNullWithoutMessage)
{
    const EngineScriptingTypes& types = MonoTestRuntime::Manager().GetCommonClasses();
    // A build without the networking types.
    for (int slot = 57; slot <= 62; ++slot)
    {
        SCOPED_TRACE(slot);
        EXPECT_EQ(types.GetSlot(slot), nullptr);
    }
    for (const LogCapture::Entry& entry : MonoTestRuntime::StartupLog())
    {
        for (const char* name : {"RPC", "HostData", "BitStream", "NetworkPlayer", "NetworkViewID", "NetworkMessageInfo",
                                 "ADBannerView", "GameCenterPlatform"})
            EXPECT_THAT(entry.message, ::testing::Not(::testing::HasSubstr(std::string("NexilEngine.") + name)));
    }
}

TEST_F(EngineScriptingTypesTest, RequiredTypes_AreAllFound)
{
    // Every class and entry point the engine names is in the engine assembly.
    EXPECT_EQ(CountStartupMessages("Unable to find type [NexilEngine.dll]NexilEngine.ResourceRequest"), 0);
    EXPECT_EQ(CountStartupMessages("Unable to find type [NexilEngine.dll]NexilEngine.Particle"), 0);
    EXPECT_EQ(CountStartupMessages(
                  "Unable to find method InvokeFontTextureRebuildCallback_Internal in [NexilEngine.dll]NexilEngine.Font"),
              0);
    EXPECT_EQ(CountStartupMessages("Unable to find method RecreateDisplayList in [NexilEngine.dll]NexilEngine.Display"),
              0);
    EXPECT_EQ(CountStartupMessages("Unable to find type [NexilEngine.dll]NexilEngine.MonoBehaviour"), 0);
}

TEST_F(EngineScriptingTypesTest, EngineAssemblyWithoutSetupCoroutine_AddsExactlyItsTwoMethodErrors)
{
    EngineScriptingTypes complete;
    const std::multiset<std::string> completeErrors = FillErrors(complete, MonoTestRuntime::Manager());

    MonoManager* other = static_cast<MonoManager*>(
        Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    other->SetAssemblyNames({"NexilEngineWithoutSetupCoroutine.dll"});
    EXPECT_FALSE(other->LoadAssemblies({true}));
    EngineScriptingTypes reduced;
    const std::multiset<std::string> reducedErrors = FillErrors(reduced, *other);

    std::multiset<std::string> added;
    // The difference counts repeats: a message logged once by the complete fill and twice by the
    // reduced one stays in the result once. What both log equally often drops out.
    std::set_difference(reducedErrors.begin(), reducedErrors.end(), completeErrors.begin(), completeErrors.end(),
                        std::inserter(added, added.begin()));
    EXPECT_THAT(added, ::testing::UnorderedElementsAre(
                           "Unable to find method InvokeMember in [NexilEngine.dll]NexilEngine.SetupCoroutine",
                           "Unable to find method InvokeStatic in [NexilEngine.dll]NexilEngine.SetupCoroutine"));
    // The difference can't show a message that went away, so this checks the other direction: the
    // reduced fill still logs everything the complete one did.
    EXPECT_TRUE(std::includes(reducedErrors.begin(), reducedErrors.end(), completeErrors.begin(), completeErrors.end()));
    for (int slot = 0; slot < EngineScriptingTypes::kSlotCount; ++slot)
    {
        SCOPED_TRACE(slot);
        const bool isSetupCoroutine = slot == 68 || slot == 69;
        // Slots 68 and 69 must be null in the reduced table; every other slot must be null in both
        // tables or in neither.
        EXPECT_EQ(reduced.GetSlot(slot) == nullptr, isSetupCoroutine || complete.GetSlot(slot) == nullptr);
    }

    // The manager slot must name the shared manager again before the other one is deleted, or it
    // could be left with a dead pointer. The tables are rebuilt last, once the shared manager is
    // the current one.
    SetManagerInSlot(ManagerContext::kMonoManager, &MonoTestRuntime::Manager());
    DeleteObjectLocked(other);
    MonoTestRuntime::Manager().RebuildClassTables();
}
