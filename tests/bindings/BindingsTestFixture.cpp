/*
 * Runs C# scenarios in a hosted engine and gives tests the means to watch their effects. The
 * constructor names the scenario assembly, SetUp starts the host with log capture, clock and
 * coroutines, and the helpers then call into the host's script image, so they need SetUp to have
 * succeeded. The program's entry point passes on the function that installs the natives under
 * test.
 */
#include "tests/bindings/BindingsTestFixture.h"

#include "Runtime/GameCenter/GameCenterInternalCalls.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/objects/DelayedCallManager.h"
#include "Runtime/objects/TagManager.h"
#include "bindings/CoreBindings.h"
#include "tests/support/enginehost/ManagedCall.h"
#include "tests/support/enginehost/TestGameClock.h"

namespace
{
const char* const kScenarioAssemblyName = "BindingsFixtures.dll";
const char* const kScenarioNamespace = "BindingsFixtures";
// A user tag the scenarios use besides the built-in ones.
constexpr UInt32 kEnemyTag = TagManager::kFirstUserTag;
} // namespace

BindingsTestFixture::BindingsTestFixture() : EngineHostTest(EngineHostOptions({kScenarioAssemblyName}))
{
    // The virtual call is put in a lambda to run later. Called directly in this constructor, it
    // would reach the base version and not the derived fixture's.
    Options().registerExtraClasses = [this] { RegisterExtraClasses(); };
}

void BindingsTestFixture::SetUp()
{
    // Capture starts before the engine, so messages from its start are caught too; ClearLog below
    // then drops them.
    m_Log = std::make_unique<LogCapture>();
    EngineHostTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be checked
    // here.
    if (HasFatalFailure())
        return;
    TagManager::RegisterTag(kEnemyTag, "Enemy");
    TestGameClock::Install();
    InstallCoroutineSupport();
    TakeJournal();
    ClearLog();
}

void BindingsTestFixture::TearDown()
{
    // The engine stops first, while the clock and the log capture are still in place.
    EngineHostTest::TearDown();
    TestGameClock::Uninstall();
    m_Log.reset();
}

ScriptingClassPtr BindingsTestFixture::FixtureClass(const char* className)
{
    ScriptingClassPtr klass = mono_class_from_name(Host().ScriptImage(), kScenarioNamespace, className);
    EXPECT_NE(klass, nullptr) << className;
    return klass;
}

Object* BindingsTestFixture::NewLooseObject(int classID)
{
    Object* object = EngineHost::NewLooseObject(classID);
    EXPECT_NE(object, nullptr);
    return object;
}

MonoScript* BindingsTestFixture::NewScript(const char* className)
{
    return EngineHost::NewScript(className, kScenarioNamespace, kScenarioAssemblyName);
}

std::string BindingsTestFixture::Call(const char* className, const char* methodName, std::vector<void*> arguments)
{
    return CallStatic(Host().ScriptImage(), kScenarioNamespace, className, methodName, std::move(arguments));
}

std::vector<std::string> BindingsTestFixture::TakeJournal()
{
    // The member hides the free function of the same name, hence the global scope.
    return ::TakeJournal(Host().ScriptImage());
}

void BindingsTestFixture::SetGameTime(double seconds)
{
    TestGameClock::SetTime(seconds);
}

void BindingsTestFixture::RunDelayedCalls()
{
    GetDelayedCallManager().Update(kRunFixedFrameRate | kRunDynamicFrameRate);
}

std::vector<std::string> BindingsTestFixture::LoggedContaining(const std::string& text) const
{
    return m_Log->MessagesContaining(text);
}

void BindingsTestFixture::ClearLog()
{
    m_Log->Clear();
}

namespace
{
// The core classes' natives and the scripts' Game Center, as the player has them.
void InstallBindingsUnderTest()
{
    InstallCoreBindings();
    InstallGameCenterInternalCalls();
}
} // namespace

int main(int argc, char** argv)
{
    return RunEngineHostTests(argc, argv, NEXIL_TEST_DATA_FOLDER, &InstallBindingsUnderTest);
}
