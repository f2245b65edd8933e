#pragma once

#include "Runtime/Mono/MonoManager.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The one managed runtime of a test binary: started on first use from the
// tests' Data folder through the engine's own start-up (entry points, internal
// calls, the class list), with a script manager that loaded the engine
// assembly and the test scripts. Never stopped: the runtime cannot start twice.
namespace MonoTestRuntime
{
constexpr const char* kScriptsAssembly = "MonoCoreTestScripts.dll";
constexpr const char* kScriptsNamespace = "MonoCoreTests";

void Start();
const std::string& DataFolder();
const std::string& ManagedFolder();
// Console text printed while the runtime started and the manager loaded.
const std::string& StartupConsoleText();
// Messages logged while the runtime started and the manager loaded.
const std::vector<LogCapture::Entry>& StartupLog();
MonoManager& Manager();
// A class of the test scripts (namespace MonoCoreTests); fails the test when missing.
ScriptingClassPtr ScriptClass(const char* name);
// The class's static or instance method of that name, any parameter count.
ScriptingMethodHandle* ScriptMethod(const char* className, const char* methodName);
} // namespace MonoTestRuntime

// Collects console text while it lives.
class ConsoleCapture
{
public:
    ConsoleCapture();
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    std::string Text() const;

private:
    FILE* m_File;
};

// Tests that need the runtime derive from this.
class MonoBridgeTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { MonoTestRuntime::Start(); }
};

// Records every message with its mode, instance ID, file and line (through the pre-log hook).
class ScriptLogCapture
{
public:
    struct Entry
    {
        std::string message;
        int mode;
        int instanceID;
        std::string file;
        int line;
    };

    ScriptLogCapture();
    ~ScriptLogCapture();
    ScriptLogCapture(const ScriptLogCapture&) = delete;
    ScriptLogCapture& operator=(const ScriptLogCapture&) = delete;

    std::vector<Entry> Entries() const;
    int CountContaining(const std::string& text) const;
    // The entries whose message equals the text.
    std::vector<Entry> WithMessage(const std::string& text) const;
};
