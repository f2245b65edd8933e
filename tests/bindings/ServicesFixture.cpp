/*
 * Starts and stops the engine that every service test runs in, and wraps the calls into the
 * scenario assembly. The constructor stores a class-registration callback; SetUp then makes the
 * folders, starts the host and fills the two manager slots, and TearDown empties slots before the
 * host stops. The folder functions at the top are handed to the engine as callbacks, so they and
 * the fixture all derive their paths from ApplicationRoot.
 */
#include "tests/bindings/ServicesFixture.h"

#include "Runtime/Mono/Coroutine.h"
#include "Runtime/PlatformIOS/ApplicationPaths.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/foundation/files/ApplicationFolders.h"
#include "Runtime/objects/DelayedCallManager.h"
#include "Runtime/objects/ManagerContext.h"
#include "tests/support/enginehost/EngineTestHooks.h"
#include "tests/support/enginehost/ManagedCall.h"
#include "tests/support/enginehost/TestGameClock.h"

#include <mono/metadata/appdomain.h>

#include <unistd.h>

#include <filesystem>

namespace
{
const char* const kScenarioAssemblyName = "ServiceScenarios.dll";
const char* const kScenarioNamespace = "ServiceScenarios";

std::string DocumentsFolder()
{
    return ServicesFixture::ApplicationRoot() + "/Documents";
}

std::string CachesFolder()
{
    return ServicesFixture::ApplicationRoot() + "/Library/Caches";
}
} // namespace

std::string ServicesFixture::ApplicationRoot()
{
    // The process id keeps test programs that run at the same time out of each other's folder. The
    // static fixes the path on first use, so SetUp and TearDown work on the same one.
    static const std::string s_Root =
        (std::filesystem::temp_directory_path() / ("nexil-services-" + std::to_string(getpid()))).string();
    return s_Root;
}

ServicesFixture::ServicesFixture() : EngineHostTest(EngineHostOptions({kScenarioAssemblyName}))
{
    // Stored here, not run: a virtual call made directly from this constructor would reach the
    // empty base version of RegisterExtraClasses, not a derived fixture's override.
    Options().registerExtraClasses = [this]
    {
        TimeManager::ClassRegistrationStub();
        InputManager::ClassRegistrationStub();
        BuildSettings::ClassRegistrationStub();
        PlayerSettings::ClassRegistrationStub();
        QualitySettings::ClassRegistrationStub();
        RegisterExtraClasses();
    };
}

void ServicesFixture::SetUp()
{
    m_Log = std::make_unique<LogCapture>();
    std::filesystem::create_directories(DocumentsFolder());
    std::filesystem::create_directories(CachesFolder());
    SetApplicationHome(ApplicationRoot());
    ApplicationShellFolders folders;
    folders.GetDocumentsFolder = &DocumentsFolder;
    folders.GetCachesFolder = &CachesFolder;
    SetApplicationShellFolders(folders);
    EngineHostTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it is checked here
    // before objects are made on a host that may not have started.
    if (HasFatalFailure())
        return;
    m_Time = static_cast<TimeManager*>(EngineHost::NewLooseObject(TimeManager::kClassID));
    m_Input = static_cast<InputManager*>(EngineHost::NewLooseObject(InputManager::kClassID));
    SetManagerInSlot(ManagerContext::kTimeManager, m_Time);
    SetManagerInSlot(ManagerContext::kInputManager, m_Input);
    TestGameClock::Install();
    InstallCoroutineSupport();
    ResetJournal(Host().ScriptImage());
    // Drops what start-up logged, so that a test can expect an empty log or an exact count.
    m_Log->Clear();
}

void ServicesFixture::TearDown()
{
    // Goes over all slots, not just the two filled in SetUp, so a manager that a test put in a
    // slot itself is taken out too.
    for (int slot = 0; slot < ManagerContext::kGlobalManagerCount; ++slot)
    {
        if (slot != ManagerContext::kMonoManager && slot != ManagerContext::kDelayedCallManager)
            SetManagerInSlot(slot, nullptr);
    }
    EngineHostTest::TearDown();
    TestGameClock::Uninstall();
    m_Time = nullptr;
    m_Input = nullptr;
    SetApplicationShellFolders(ApplicationShellFolders());
    std::error_code ignored;
    // With the error code passed in, a folder that cannot be deleted does not throw out of
    // TearDown.
    std::filesystem::remove_all(ApplicationRoot(), ignored);
    // Released last, as it was made first, so messages logged while the host stops are still
    // captured.
    m_Log.reset();
}

std::string ServicesFixture::Call(const char* className, const char* methodName, std::vector<void*> arguments)
{
    return CallStatic(Host().ScriptImage(), kScenarioNamespace, className, methodName, std::move(arguments));
}

std::vector<std::string> ServicesFixture::TakeJournal()
{
    // The leading colons pick the free function; inside this class the bare name finds the member,
    // which takes no arguments.
    return ::TakeJournal(Host().ScriptImage());
}

MonoString* ServicesFixture::ManagedString(const std::string& text)
{
    // The length is given in bytes, so a zero byte inside the text does not cut it short.
    return mono_string_new_len(mono_domain_get(), text.data(), unsigned(text.size()));
}

MonoScript* ServicesFixture::NewScript(const char* className)
{
    return EngineHost::NewScript(className, kScenarioNamespace, kScenarioAssemblyName);
}

void ServicesFixture::NextFrame(double deltaSeconds)
{
    TestGameClock::NextFrame(deltaSeconds);
    // Runs after the clock has moved, so calls that fall due within deltaSeconds are judged by the
    // new time.
    GetDelayedCallManager().Update(kRunFixedFrameRate | kRunDynamicFrameRate);
}

int main(int argc, char** argv)
{
    return RunEngineHostTests(argc, argv, NEXIL_TEST_DATA_FOLDER, &InstallCoreBindingsAndTestHooks);
}
