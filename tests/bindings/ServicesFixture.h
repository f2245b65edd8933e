#pragma once

#include "tests/support/LogCapture.h"
#include "tests/support/enginehost/EngineHostTest.h"

#include <memory>
#include <string>
#include <vector>

class InputManager;
class TimeManager;

// An engine for the service bindings' tests: the scene and script classes,
// the time and input managers in their slots (the classes of the other
// global settings registered, their slots empty), a game clock the test
// moves, and a script manager that loaded the engine assembly and the
// scenario assembly (namespace ServiceScenarios). The managed runtime, with
// the core bindings and the test hooks registered, is shared by the whole
// test program. Every message logged during a test is captured. The
// application's home and its documents and caches folders lie in a
// temporary folder of the test program.
class ServicesFixture : public EngineHostTest
{
public:
    // The temporary application home, holding "Documents" and "Library/Caches".
    static std::string ApplicationRoot();

protected:
    ServicesFixture();

    void SetUp() override;
    void TearDown() override;

    // Enters the class callbacks of more engine classes, before all classes are registered.
    virtual void RegisterExtraClasses() {}

    // Calls a static method of ServiceScenarios.<className>; its result as
    // text, or "threw <type>: <message>" when it threw.
    std::string Call(const char* className, const char* methodName, std::vector<void*> arguments = {});
    // What the scenario scripts journaled since the last call, one entry per line.
    std::vector<std::string> TakeJournal();
    MonoString* ManagedString(const std::string& text);

    TimeManager& Time() { return *m_Time; }
    InputManager& Input() { return *m_Input; }
    LogCapture& Log() { return *m_Log; }

    GameObject* NewGameObject(const char* name) { return EngineHost::NewGameObject(name); }
    MonoScript* NewScript(const char* className);
    MonoBehaviour* AddScript(GameObject& gameObject, MonoScript& script)
    {
        return EngineHost::AttachScript(gameObject, script);
    }
    // The game clock and one delayed-call pass of both passes' bits, as a frame does.
    void NextFrame(double deltaSeconds = 0.02);

private:
    std::unique_ptr<LogCapture> m_Log;
    TimeManager* m_Time = nullptr;
    InputManager* m_Input = nullptr;
};
