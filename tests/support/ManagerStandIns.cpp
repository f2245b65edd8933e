/*
 * Holds the shared awake log and awake action, and enters the callbacks of the classes that
 * manager tests use. The recording classes append to the log first and then run the action, so
 * awakes that the action causes are logged after the one that triggered it.
 */
#include "tests/support/ManagerStandIns.h"

#include "Runtime/objects/TagManager.h"

std::vector<AwakeRecord>& AwakeLog()
{
    static std::vector<AwakeRecord> s_Log;
    return s_Log;
}

// Returned by reference so that a test can assign the slot; null means that no action runs.
AwakeAction& AwakeActionSlot()
{
    static AwakeAction s_Action = nullptr;
    return s_Action;
}

// Hands over T's RegisterClass alone and passes null for the three other callbacks.
template <class T> static void RegisterCallbacksOf()
{
    Object::RegisterClassCallbacks(T::kClassID, &T::RegisterClass, nullptr, nullptr, nullptr);
}

void RegisterManagerStandInClassCallbacks()
{
    RegisterCallbacksOf<EditorExtension>();
    RegisterCallbacksOf<NamedObject>();
    RegisterCallbacksOf<Component>();
    RegisterCallbacksOf<Behaviour>();
    RegisterCallbacksOf<GameManager>();
    RegisterCallbacksOf<GlobalGameManager>();
    RegisterCallbacksOf<LevelGameManager>();
    TagManager::ClassRegistrationStub();

    RegisterCallbacksOf<standin::PlayerSettings>();
    RegisterCallbacksOf<standin::InputManager>();
    RegisterCallbacksOf<standin::GraphicsSettings>();
    RegisterCallbacksOf<standin::BuildSettings>();
    RegisterCallbacksOf<standin::QualitySettings>();
    RegisterCallbacksOf<standin::AudioManager>();
    RegisterCallbacksOf<standin::TimeManager>();
    RegisterCallbacksOf<standin::DelayedCallManager>();
    RegisterCallbacksOf<standin::RenderSettings>();
    RegisterCallbacksOf<standin::LightmapSettings>();

    // A recording class added to the header needs a line here as well, or its callbacks are not
    // entered.
    RegisterCallbacksOf<RecordingGameObject>();
    RegisterCallbacksOf<RecordingComponent>();
    RegisterCallbacksOf<RecordingRigidbody>();
    RegisterCallbacksOf<RecordingRigidbody2D>();
    RegisterCallbacksOf<RecordingAnimator>();
    RegisterCallbacksOf<RecordingCanvas>();
    RegisterCallbacksOf<RecordingScriptBehaviour>();
    RegisterCallbacksOf<RecordingTerrainData>();
    RegisterCallbacksOf<RecordingAsset>();
}
