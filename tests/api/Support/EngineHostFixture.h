#pragma once

#include "tests/support/LogCapture.h"
#include "tests/support/enginehost/EngineHostTest.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class MonoScript;

// The engine's host for the managed API's own tests: the scene and script
// classes, tags, a game clock and frame counter the test moves, and a script
// manager that loaded the engine assembly and the scenario assembly
// (namespace ApiScenarios). The managed runtime, with the core bindings and
// the coroutine scheduler installed, is shared by the whole test program.
class EngineHostFixture : public EngineHostTest
{
protected:
    EngineHostFixture();

    void SetUp() override;
    void TearDown() override;

    ScriptingClassPtr ScenarioClass(const char* className);
    ScriptingClassPtr EngineClass(const char* className);

    // An active (or inactive) game object with a Transform, optionally a child of parent.
    GameObject* NewGameObject(const char* name, bool active = true, GameObject* parent = nullptr)
    {
        return EngineHost::NewGameObject(name, active, parent);
    }
    // The scenario script class ApiScenarios.<className>; one script object per class.
    MonoScript* Script(const char* className);
    // A script behaviour of the scenario class, attached and awake as a loaded one would be.
    MonoBehaviour* AddScript(GameObject& gameObject, const char* className);
    MonoObject* Wrapper(Object* object) { return EngineHost::Wrapper(object); }
    MonoString* Text(const char* text);

    // Calls a static method of ApiScenarios.<className>; its result as text
    // (ToString of a non-string), or "threw <type>: <message>" when it threw.
    std::string Call(const char* className, const char* methodName, std::vector<void*> arguments = {});
    // What the scenario scripts journaled since the last call, one entry per line.
    std::vector<std::string> TakeJournal();

    // One frame as the player runs it for scripts: the clock moves by
    // deltaSeconds and the frame count by one, then the fixed step's
    // delayed calls, the update's, and the end of the frame's.
    void RunFrame(double deltaSeconds = kFrameSeconds);
    // Single passes, for tests that look inside one frame.
    void NextFrame(double deltaSeconds = kFrameSeconds);
    void RunFixedPass();
    void RunUpdatePass();
    void RunEndOfFramePass();
    double GameTime() const;

    std::vector<std::string> LoggedContaining(const std::string& text) const;
    void ClearLog();

    static constexpr double kFrameSeconds = 0.1;

private:
    std::unique_ptr<LogCapture> m_Log;
    // One script object per scenario class, for the test's life.
    std::map<std::string, MonoScript*> m_Scripts;
};
