#pragma once

#include "tests/support/LogCapture.h"
#include "tests/support/enginehost/EngineHostTest.h"

#include <memory>
#include <string>
#include <vector>

// An engine with the scene classes, the script classes, tags, a game clock
// the test moves, and a script manager that loaded the engine assembly and
// the scenario assembly; the managed runtime, with the core bindings
// registered, is shared by the whole test program.
class BindingsTestFixture : public EngineHostTest
{
protected:
    BindingsTestFixture();

    void SetUp() override;
    void TearDown() override;

    // Enters the class callbacks of more engine classes, before all classes are registered.
    virtual void RegisterExtraClasses() {}

    // A class of the scenario assembly (namespace BindingsFixtures).
    ScriptingClassPtr FixtureClass(const char* className);
    // An active (or inactive) game object with a Transform.
    GameObject* NewGameObject(const char* name, bool active = true) { return EngineHost::NewGameObject(name, active); }
    // A component of class ID classID attached to nothing.
    Object* NewLooseObject(int classID);
    MonoScript* NewScript(const char* className);
    MonoBehaviour* AddScript(GameObject& gameObject, MonoScript& script)
    {
        return EngineHost::AttachScript(gameObject, script);
    }
    MonoObject* Wrapper(Object* object) { return EngineHost::Wrapper(object); }

    // Calls a static method of BindingsFixtures.<className>; its string result,
    // or "threw <type>: <message>" when it threw.
    std::string Call(const char* className, const char* methodName, std::vector<void*> arguments = {});
    // What the scenario scripts journaled since the last call, one entry per line.
    std::vector<std::string> TakeJournal();
    // The game clock, in seconds.
    void SetGameTime(double seconds);
    // One delayed-call pass of the frame (both passes' bits).
    void RunDelayedCalls();
    // Messages logged since SetUp (or Clear) that contain the text.
    std::vector<std::string> LoggedContaining(const std::string& text) const;
    void ClearLog();

private:
    std::unique_ptr<LogCapture> m_Log;
};
