#pragma once

#include "tests/support/LogCapture.h"
#include "tests/support/enginehost/EngineHostTest.h"
#include "tests/support/enginehost/ManagedCall.h"

#include <memory>
#include <string>
#include <vector>

// An engine with the scene classes, the script and text-asset classes and a
// script manager that loaded the engine assembly and the scenario assembly
// (namespace ApiScenarios); the managed runtime, with the core bindings
// registered, is shared by the whole test program. Every message logged
// during a test is captured.
class ApiEngineFixture : public EngineHostTest
{
public:
    ApiEngineFixture();

    // Where the scenario sources live; the stack-trace tests read their line numbers.
    static std::string ScenarioSource(const char* fileName);

protected:
    void SetUp() override;
    void TearDown() override;

    // Calls a static method of ApiScenarios.<className>, or of
    // NexilEngine.<className> for CallEngine, as the engine calls its entry
    // points; the result as text (strings as they are, null as "<null>", other
    // objects through ToString), or "threw <type>: <message>" when it threw.
    std::string Call(const char* className, const char* methodName, std::vector<void*> arguments = {});
    std::string CallEngine(const char* className, const char* methodName, std::vector<void*> arguments = {});
    // The same call's raw result; a throw fails the test.
    MonoObject* Invoke(const char* nameSpace, const char* className, const char* methodName,
                       std::vector<void*> arguments = {});

    // NexilEngine.Debug.TraceHere of the assembly apart: its formatted trace.
    std::string CallNoLocationTrace();

    GameObject* NewGameObject(const char* name) { return EngineHost::NewGameObject(name); }
    Object* NewLooseObject(int classID);
    MonoObject* Wrapper(Object* object);
    MonoString* ManagedString(const std::string& text);

    LogCapture& Log() { return *m_Log; }

private:
    MonoImage* ImageOf(const char* nameSpace);

    std::unique_ptr<LogCapture> m_Log;
};
