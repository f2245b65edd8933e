#pragma once

#include "tests/support/enginehost/EngineHostTest.h"

#include <string>
#include <vector>

// One logged message with everything the log core was given.
struct RecordedLog
{
    std::string message;
    int mode = 0;
    int instanceID = 0;
    int identifier = 0;
    std::string file;
};

// Records every message logged while it lives; one at a time.
class ScriptLogRecorder
{
public:
    ScriptLogRecorder();
    ~ScriptLogRecorder();
    ScriptLogRecorder(const ScriptLogRecorder&) = delete;
    ScriptLogRecorder& operator=(const ScriptLogRecorder&) = delete;

    const std::vector<RecordedLog>& Entries() const;
    std::vector<RecordedLog> Containing(const std::string& text) const;
    int CountContaining(const std::string& text) const { return int(Containing(text).size()); }
    void Clear();
};

// A registry with the scene classes, the script classes and a script manager
// that loaded the engine assembly and the fixture scripts; the managed runtime
// is shared by the whole test program.
class BehaviourTestFixture : public EngineHostTest
{
protected:
    BehaviourTestFixture();

    void SetUp() override;
    void TearDown() override;

    // A class of the fixture assembly; fails the test when it is missing.
    ScriptingClassPtr FixtureClass(const char* className, const char* nameSpace = "");
    // A script asset of the class, entered in the manager's set and bound.
    MonoScript* NewScript(const char* className, const char* nameSpace = "", int executionOrder = 0);
    // An active game object with a Transform.
    GameObject* NewGameObject(const char* name, bool active = true) { return EngineHost::NewGameObject(name, active); }
    // A behaviour of the script attached to the game object (enabled unless told otherwise).
    MonoBehaviour* AddScript(GameObject& gameObject, MonoScript& script, bool enabled = true)
    {
        return EngineHost::AttachScript(gameObject, script, enabled);
    }
    // What the fixture scripts journaled since the last call, one entry per line.
    std::vector<std::string> TakeJournal();
    // One pass of the per-frame, fixed and late update managers.
    void RunUpdatePasses();
    // One per-frame pass of the delayed calls.
    void RunDelayedCalls(int modeMask);

    ScriptLogRecorder m_Log;
};

// The fixture assembly's file name inside the Managed folder.
extern const char* const kFixtureAssemblyName;
