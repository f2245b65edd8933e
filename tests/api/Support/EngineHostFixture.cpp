/*
 * Brings up an engine host around each test and offers short calls for scripts, managed methods,
 * the journal, the log and frames. SetUp starts the log capture, the host and the game clock in
 * that order and then empties journal and log, so a test begins with neither holding set-up
 * entries. Time moves through NextFrame, and the pass methods run the delayed calls that belong to
 * one part of a frame.
 */
#include "tests/api/Support/EngineHostFixture.h"

#include "Runtime/Mono/Coroutine.h"
#include "Runtime/objects/DelayedCallManager.h"
#include "Runtime/objects/TagManager.h"
#include "bindings/CoreBindings.h"
#include "tests/support/enginehost/ManagedCall.h"
#include "tests/support/enginehost/TestGameClock.h"

#include <mono/metadata/appdomain.h>

namespace
{
const char* const kScenarioAssemblyName = "ApiScenarios.dll";
const char* const kScenarioNamespace = "ApiScenarios";
// A user tag the scenarios use besides the built-in ones.
constexpr UInt32 kEnemyTag = TagManager::kFirstUserTag;
} // namespace

EngineHostFixture::EngineHostFixture() : EngineHostTest(EngineHostOptions({kScenarioAssemblyName})) {}

void EngineHostFixture::SetUp()
{
    // Made before the host starts, so that start-up messages are captured too; ClearLog below
    // drops them once set-up has succeeded.
    m_Log = std::make_unique<LogCapture>();
    EngineHostTest::SetUp();
    // A fatal assertion ends only the base SetUp, not this one, hence the check before the host is
    // used.
    if (HasFatalFailure())
        return;
    TagManager::RegisterTag(kEnemyTag, "Enemy");
    TestGameClock::Install();
    InstallCoroutineSupport();
    ResetJournal(Host().ScriptImage());
    ClearLog();
}

void EngineHostFixture::TearDown()
{
    // The host goes down while the clock and the log capture still stand. m_Scripts holds plain
    // pointers: it is emptied, but nothing is deleted through it.
    EngineHostTest::TearDown();
    m_Scripts.clear();
    TestGameClock::Uninstall();
    m_Log.reset();
}

ScriptingClassPtr EngineHostFixture::ScenarioClass(const char* className)
{
    ScriptingClassPtr klass = mono_class_from_name(Host().ScriptImage(), kScenarioNamespace, className);
    // Not fatal: the test is marked failed with the class name, and the null goes on to the
    // caller.
    EXPECT_NE(klass, nullptr) << className;
    return klass;
}

ScriptingClassPtr EngineHostFixture::EngineClass(const char* className)
{
    ScriptingClassPtr klass = mono_class_from_name(Host().EngineImage(), "NexilEngine", className);
    EXPECT_NE(klass, nullptr) << className;
    return klass;
}

MonoScript* EngineHostFixture::Script(const char* className)
{
    auto found = m_Scripts.find(className);
    if (found != m_Scripts.end())
        return found->second;
    MonoScript* script = EngineHost::NewScript(className, kScenarioNamespace, kScenarioAssemblyName);
    m_Scripts[className] = script;
    return script;
}

MonoBehaviour* EngineHostFixture::AddScript(GameObject& gameObject, const char* className)
{
    MonoBehaviour* behaviour = EngineHost::AttachScript(gameObject, *Script(className));
    behaviour->AwakeAfterLoad(kDefaultAwakeFromLoad);
    return behaviour;
}

MonoString* EngineHostFixture::Text(const char* text)
{
    return mono_string_new(mono_domain_get(), text);
}

std::string EngineHostFixture::Call(const char* className, const char* methodName, std::vector<void*> arguments)
{
    return CallStatic(Host().ScriptImage(), kScenarioNamespace, className, methodName, std::move(arguments));
}

std::vector<std::string> EngineHostFixture::TakeJournal()
{
    // The leading :: picks the free function, which this member of the same name hides.
    return ::TakeJournal(Host().ScriptImage());
}

void EngineHostFixture::NextFrame(double deltaSeconds)
{
    TestGameClock::NextFrame(deltaSeconds);
}

void EngineHostFixture::RunFixedPass()
{
    GetDelayedCallManager().Update(kRunFixedFrameRate);
}

void EngineHostFixture::RunUpdatePass()
{
    GetDelayedCallManager().Update(kRunDynamicFrameRate);
}

void EngineHostFixture::RunEndOfFramePass()
{
    GetDelayedCallManager().Update(kEndOfFrame);
}

void EngineHostFixture::RunFrame(double deltaSeconds)
{
    // The clock moves first, so all three passes run at the new time, 0.1 s later with the default
    // step.
    NextFrame(deltaSeconds);
    RunFixedPass();
    RunUpdatePass();
    RunEndOfFramePass();
}

double EngineHostFixture::GameTime() const
{
    return TestGameClock::Time();
}

std::vector<std::string> EngineHostFixture::LoggedContaining(const std::string& text) const
{
    return m_Log->MessagesContaining(text);
}

void EngineHostFixture::ClearLog()
{
    m_Log->Clear();
}

int main(int argc, char** argv)
{
    return RunEngineHostTests(argc, argv, NEXIL_TEST_DATA_FOLDER, &InstallCoreBindings);
}
