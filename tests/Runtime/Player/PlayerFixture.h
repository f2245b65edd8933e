#pragma once

#include "Runtime/PlatformIOS/ScreenManager.h"
#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/Player/PlayerGfxDevice.h"
#include "Runtime/objects/Behaviour.h"
#include "Runtime/objects/BehaviourManager.h"
#include "Runtime/objects/GameManager.h"
#include "Runtime/objects/GameObject.h"
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

class TimeManager;
class InputManager;
class DelayedCallManager;

// The journal every recording class and hook of a player test writes into, in call order.
std::vector<std::string>& PlayerJournal();

// A behaviour in the fixed, frame and late update passes that writes
// "FixedUpdate", "Update" and "LateUpdate" and the messages it receives
// ("OnApplicationPause true", "OnApplicationQuit"), and runs the test's action
// from inside its Update.
class RecordingBehaviour : public Behaviour
{
    NEXIL_DECLARE_OBJECT_CLASS(RecordingBehaviour, Behaviour, 235, false)

public:
    RecordingBehaviour(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

    void AddToManager() override;
    void RemoveFromManager() override;
    void FixedUpdate() override { PlayerJournal().push_back("FixedUpdate"); }
    void Update() override;
    void LateUpdate() override { PlayerJournal().push_back("LateUpdate"); }

    static std::function<void()>& OnUpdate();
    // Run after a received message is written, with the journal line.
    static std::function<void(const std::string&)>& OnMessage();

private:
    BehaviourListNode m_FixedNode{this};
    BehaviourListNode m_UpdateNode{this};
    BehaviourListNode m_LateNode{this};
};

// One of the engine's own updatable components: writes "UpdateManager".
class RecordingUpdatable : public Behaviour
{
    NEXIL_DECLARE_OBJECT_CLASS(RecordingUpdatable, Behaviour, 234, false)

public:
    RecordingUpdatable(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

    void AddToManager() override { GetUpdateManager().AddBehaviour(m_Node, 0); }
    void RemoveFromManager() override { GetUpdateManager().RemoveBehaviour(m_Node); }
    void Update() override { PlayerJournal().push_back("UpdateManager"); }

private:
    BehaviourListNode m_Node{this};
};

// A manager of the network slots: writes "StepNetwork" and "OnNetworkShutdown".
class RecordingNetworkManager : public GlobalGameManager
{
    NEXIL_DECLARE_OBJECT_CLASS(RecordingNetworkManager, GlobalGameManager, 232, false)

public:
    RecordingNetworkManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

    void StepNetwork() override { PlayerJournal().push_back("StepNetwork"); }
    void OnNetworkShutdown() override { PlayerJournal().push_back("OnNetworkShutdown"); }
};

// A device that writes its frame operations and answers validity from a script
// of answers (valid once the script is used up).
class RecordingDevice : public PlayerGfxDevice
{
public:
    bool IsValidState() override;
    bool HandleInvalidState() override;
    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrame() override;
    void ResetFrameStats() override;
    void BeforeExternalRendering() override;
    void AfterExternalRendering() override;

    std::deque<bool> validity;
    bool recovers = true;
};

// The audio module, writing "audio <operation>".
class RecordingAudio : public IAudio
{
public:
    void SetPause(bool pause) override;
    void FixedUpdate() override;
    void Update() override;
    void StopVideoTextures() override;
    void UpdateVideoTextures() override;
    void PauseVideoTextures() override;
    bool IsFormatSupported(const char*) override { return false; }
    void AwakeAudioManager(int) override;
};

// A 640 x 480 screen manager writing what the player tells it of the cursor
// ("cursorInside true", "cursorLock false", "showCursor true") and
// "applyPendingResolution".
class RecordingScreenManager : public ScreenManager
{
public:
    bool ApplyRequestedResolution() override;
    void SetShowCursor(bool shown) override;
    void SetLockCursor(bool locked) override;
    void SetCursorInWindow(bool inside) override;
    int GetWidth() const override { return 640; }
    int GetHeight() const override { return 480; }
};

// Records every message logged while it lives (through the pre-log hook); one at a time.
class PlayerLogCapture
{
public:
    struct Entry
    {
        std::string message;
        int mode;
    };

    PlayerLogCapture();
    ~PlayerLogCapture();
    PlayerLogCapture(const PlayerLogCapture&) = delete;
    PlayerLogCapture& operator=(const PlayerLogCapture&) = delete;

    const std::vector<Entry>& Entries() const;
    // How many messages contain the text.
    int CountContaining(const std::string& text) const;
    void Clear();
};

// A registry with the scene classes, the player's managers, the recording
// classes and a message handler in which recording behaviours receive the
// application messages; a clock the test moves (SetClock, AdvanceClock); the
// time, input and delayed-call managers in their slots; no device and no
// audio module. Everything is removed again afterwards. The fixture registers
// only engine classes and its own: the shared test support's stand-ins carry
// the names of the player's managers and must not be linked beside them.
class PlayerFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    static void SetClock(double seconds);
    static void AdvanceClock(double seconds);

    // An active game object with a Transform and a recording behaviour.
    RecordingBehaviour* NewRecordingBehaviour(const char* name);
    // Puts build settings and player settings (made from code, not woken)
    // into their slots: the engine counts as started.
    void StartEngine();

    TimeManager* time = nullptr;
    InputManager* input = nullptr;
    DelayedCallManager* delayedCalls = nullptr;
};
