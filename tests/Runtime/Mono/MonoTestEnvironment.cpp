/*
 * Boots one managed runtime for a whole test binary, keeps what its start printed and logged, and
 * offers captures for console text and script log messages. Start registers object classes, test
 * entry points and internal calls first, then starts the runtime and loads a script manager; the
 * class and method lookups go through that manager, so they need a successful Start before them.
 * The state sits in file-level variables that live as long as the process. Script messages arrive
 * through one global hook and land in one shared list, so two script captures cannot be alive side
 * by side without mixing.
 */
#include "tests/Runtime/Mono/MonoTestEnvironment.h"

#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/RegisterAotModulesAndPlugins.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Mono/ScriptingBridgeHooks.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/foundation/files/CurrentDirectory.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/ManagerContext.h"
#include "tests/Runtime/Mono/ScriptingBridgeTestClasses.h"

#include <array>
#include <cstdio>
#include <mutex>
#include <utility>

namespace
{
bool s_Started = false;
std::string s_DataFolder = NEXIL_MONO_TEST_DATA;
// Built from s_DataFolder, so it must stay below it: variables of one file are initialized in the
// order they are written.
std::string s_ManagedFolder = s_DataFolder + "/Managed";
std::string s_StartupConsole;
std::vector<LogCapture::Entry> s_StartupLog;
MonoManager* s_Manager = nullptr;

// Each test entry point answers its position in the list, from 1.
template <int Position> int TestEntryPoint()
{
    return Position;
}

// Index 0 pairs the first name with TestEntryPoint<1>, index 1 the second name with
// TestEntryPoint<2>, so the answer tells a caller which entry it reached.
template <size_t... Index> std::array<NativeEntryPoint, kNativeEntryPointCount> MakeEntryPointTable(std::index_sequence<Index...>)
{
    return {NativeEntryPoint{kNativeEntryPointNames[Index], reinterpret_cast<const void*>(&TestEntryPoint<int(Index) + 1>)}...};
}

int32_t RaiseIfZeroProbe(int32_t value)
{
    return RaiseNullReferenceIfZero(value);
}

void RaiseProbe(int32_t kind, int32_t value)
{
    // The raising cases have no break: they count on the raise calls not returning, since a return
    // would run on into the next case. Any other kind raises nothing.
    switch (kind)
    {
    case 0:
        RaiseNexilException("nexil %d", value);
    case 1:
        RaiseIndexOutOfRangeException("index %d", value);
    case 2:
        RaiseNullReferenceException("null %d", value);
    case 3:
        RaiseArgumentException("argument %d", value);
    case 4:
        RaiseSecurityException("security %d", value);
    case 5:
        RaiseNullReferenceExceptionNoMessage();
    default:
        return;
    }
}

void RegisterTestInternalCalls()
{
    AddInternalCall("MonoCoreTests.RaiseProbe::RaiseIfZero", reinterpret_cast<const void*>(&RaiseIfZeroProbe));
    AddInternalCall("MonoCoreTests.RaiseProbe::Raise", reinterpret_cast<const void*>(&RaiseProbe));
}
} // namespace

ConsoleCapture::ConsoleCapture() : m_File(std::tmpfile())
{
    SetConsoleOutputStream(m_File);
}

ConsoleCapture::~ConsoleCapture()
{
    // The stream is moved away before the file closes, so no later console write goes to a closed
    // file.
    SetConsoleOutputStream(stdout);
    if (m_File != nullptr)
        std::fclose(m_File);
}

std::string ConsoleCapture::Text() const
{
    if (m_File == nullptr)
        return std::string();
    // The C library wants a flush or a seek between writing and reading the same stream. Writing
    // goes on at the end, so the position here is also the length of the text.
    std::fflush(m_File);
    const long end = std::ftell(m_File);
    std::string text(size_t(end > 0 ? end : 0), '\0');
    std::rewind(m_File);
    const size_t read = std::fread(text.data(), 1, text.size(), m_File);
    text.resize(read);
    // Back to the end, so later console output is appended and Text can be called again while the
    // capture lives.
    std::fseek(m_File, 0, SEEK_END);
    return text;
}

namespace MonoTestRuntime
{
void Start()
{
    if (s_Started)
        return;
    // Set before the work is done, so a start that failed is not tried again by the next suite.
    s_Started = true;

    InitializeObjectRegistry();
    RegisterScriptingBridgeTestClasses();
    Object::RegisterAllClasses();
    InitializeManagerTable();
    SetCurrentDirectory(s_DataFolder);

    static const std::array<NativeEntryPoint, kNativeEntryPointCount> s_EntryPoints =
        MakeEntryPointTable(std::make_index_sequence<kNativeEntryPointCount>());
    RegisterAotModulesAndPlugins(s_EntryPoints.data(), s_EntryPoints.size());
    // Handed over before the start, so the probes are registered together with the bridge's own
    // calls.
    AddInternalCallRegistrar(&RegisterTestInternalCalls);

    // Outlives the log capture in the block below. If the start fails, the early return leaves
    // both startup records empty.
    ConsoleCapture console;
    {
        LogCapture log;
        // The object model reaches the scripts' twins and behaviours as in the player, for the process.
        static const ScriptingLink s_ScriptingLink(ScriptingBridgeHooks());
        if (!StartManagedRuntime({s_ManagedFolder}, s_ManagedFolder))
        {
            ADD_FAILURE() << "the managed runtime did not start";
            return;
        }
        Object* manager = Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
        s_Manager = static_cast<MonoManager*>(manager);
        s_Manager->SetAssemblyNames({"NexilEngine.dll", "NexilEditor.dll", kScriptsAssembly, "NotBuilt-Scripts.dll"});
        s_Manager->AwakeAfterLoad(kDidLoadFromDisk);
        s_StartupLog = log.Entries();
    }
    s_StartupConsole = console.Text();
}

const std::string& DataFolder()
{
    return s_DataFolder;
}

const std::string& ManagedFolder()
{
    return s_ManagedFolder;
}

const std::string& StartupConsoleText()
{
    return s_StartupConsole;
}

const std::vector<LogCapture::Entry>& StartupLog()
{
    return s_StartupLog;
}

MonoManager& Manager()
{
    return *s_Manager;
}

ScriptingClassPtr ScriptClass(const char* name)
{
    ScriptingClassPtr klass = Manager().GetScriptingClassFromAssembly(kScriptsAssembly, kScriptsNamespace, name);
    // A missing class is recorded as a failure, but the test goes on and the caller receives the
    // null.
    EXPECT_NE(klass, nullptr) << name;
    return klass;
}

ScriptingMethodHandle* ScriptMethod(const char* className, const char* methodName)
{
    ScriptingClassPtr klass = ScriptClass(className);
    ScriptingMethodHandle* method = Manager().GetScriptingMethodCache().FindMethod(klass, methodName, 0);
    EXPECT_NE(method, nullptr) << className << "." << methodName;
    return method;
}
} // namespace MonoTestRuntime

namespace
{
// Guarded by s_CaptureMutex: other threads log too (the unattached-thread tests).
std::mutex s_CaptureMutex;
std::vector<ScriptLogCapture::Entry> s_Captured;

void CapturingHook(std::string& message, std::string&, std::string&, int, std::string& file, int& line, int mode,
                   int instanceID)
{
    std::lock_guard<std::mutex> lock(s_CaptureMutex);
    // The values follow the order of Entry's fields, which differs from the order of the hook's
    // parameters.
    s_Captured.push_back({message, mode, instanceID, file, line});
}
} // namespace

ScriptLogCapture::ScriptLogCapture()
{
    std::lock_guard<std::mutex> lock(s_CaptureMutex);
    s_Captured.clear();
    SetPreLogHook(&CapturingHook);
}

ScriptLogCapture::~ScriptLogCapture()
{
    // The hook goes first, so a message logged after the clearing cannot refill the list.
    SetPreLogHook(nullptr);
    std::lock_guard<std::mutex> lock(s_CaptureMutex);
    s_Captured.clear();
}

std::vector<ScriptLogCapture::Entry> ScriptLogCapture::Entries() const
{
    // Copies under the lock, so callers can walk the result while other threads go on logging.
    std::lock_guard<std::mutex> lock(s_CaptureMutex);
    return s_Captured;
}

int ScriptLogCapture::CountContaining(const std::string& text) const
{
    int count = 0;
    // Counts messages, not occurrences: a message that holds the text twice adds 1.
    for (const Entry& entry : Entries())
        count += entry.message.find(text) != std::string::npos ? 1 : 0;
    return count;
}

std::vector<ScriptLogCapture::Entry> ScriptLogCapture::WithMessage(const std::string& text) const
{
    std::vector<Entry> matching;
    for (const Entry& entry : Entries())
    {
        if (entry.message == text)
            matching.push_back(entry);
    }
    return matching;
}
