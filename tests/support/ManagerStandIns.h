#pragma once

#include "Runtime/objects/AwakeAfterLoadQueue.h"
#include "Runtime/objects/Component.h"
#include "Runtime/objects/GameManager.h"
#include "tests/support/StandInClasses.h"

#include <cstdint>
#include <vector>

// One call of AwakeAfterLoad on a recording class.
struct AwakeRecord
{
    int32_t instanceID;
    int classID;
    int awakeMode;
};

// Every awake of a recording class since the last clear, in call order.
std::vector<AwakeRecord>& AwakeLog();
// Called after each recorded awake with the woken object when set (a test sets
// and clears it): what an awake does to other objects.
using AwakeAction = void (*)(Object& woken);
AwakeAction& AwakeActionSlot();

// Classes under the IDs and bases of engine classes that later subsystems
// provide, recording their awakes and resets. The managers carry the engine
// names, which the manager table looks up, inside the namespace standin, so that
// they never collide with the engine's own classes in a binary that links both;
// the others carry their own names, since only their IDs and bases decide how
// they wake.
#define NEXIL_AWAKE_RECORDING_CLASS(ClassName, BaseName, ClassIDValue, IsAbstractValue)                                \
    NEXIL_AWAKE_RECORDING_CLASS_IN(ClassName, BaseName, ClassIDValue, IsAbstractValue, BaseName::kAwakeBucket)
// The same, for a class that wakes in a bucket of its own, as the engine class
// under its ID does.
#define NEXIL_AWAKE_RECORDING_CLASS_IN(ClassName, BaseName, ClassIDValue, IsAbstractValue, AwakeBucketValue)           \
    class ClassName : public BaseName                                                                                  \
    {                                                                                                                  \
        NEXIL_DECLARE_OBJECT_CLASS(ClassName, BaseName, ClassIDValue, IsAbstractValue)                                 \
    public:                                                                                                            \
        static constexpr int kAwakeBucket = AwakeBucketValue;                                                          \
        ClassName(MemoryLabel label, ObjectCreationMode mode) : BaseName(label, mode) {}                               \
        void AwakeAfterLoad(int awakeMode) override                                                                    \
        {                                                                                                              \
            AwakeLog().push_back({GetInstanceID(), GetClassID(), awakeMode});                                          \
            if (AwakeActionSlot() != nullptr)                                                                          \
                AwakeActionSlot()(*this);                                                                              \
        }                                                                                                              \
        void Reset() override                                                                                          \
        {                                                                                                              \
            ++resetCount;                                                                                              \
        }                                                                                                              \
        int resetCount = 0;                                                                                            \
    };

namespace standin
{
// Global managers of the preload list, and others.
NEXIL_AWAKE_RECORDING_CLASS(PlayerSettings, GlobalGameManager, 129, false)
NEXIL_AWAKE_RECORDING_CLASS(InputManager, GlobalGameManager, 13, false)
NEXIL_AWAKE_RECORDING_CLASS(GraphicsSettings, GlobalGameManager, 30, false)
NEXIL_AWAKE_RECORDING_CLASS(BuildSettings, GlobalGameManager, 141, false)
NEXIL_AWAKE_RECORDING_CLASS(QualitySettings, GlobalGameManager, 47, false)
NEXIL_AWAKE_RECORDING_CLASS(AudioManager, GlobalGameManager, 11, false)
NEXIL_AWAKE_RECORDING_CLASS(TimeManager, GlobalGameManager, 5, false)
NEXIL_AWAKE_RECORDING_CLASS(DelayedCallManager, GlobalGameManager, 98, false)
// Level managers.
NEXIL_AWAKE_RECORDING_CLASS(RenderSettings, LevelGameManager, 104, false)
NEXIL_AWAKE_RECORDING_CLASS(LightmapSettings, LevelGameManager, 157, false)
} // namespace standin

// Objects of every awake bucket.
NEXIL_AWAKE_RECORDING_CLASS(RecordingGameObject, EditorExtension, 1, false)
NEXIL_AWAKE_RECORDING_CLASS(RecordingComponent, Component, 33, false)
NEXIL_AWAKE_RECORDING_CLASS_IN(RecordingRigidbody, Component, 54, false, AwakeAfterLoadQueue::kFirstComponentQueue)
NEXIL_AWAKE_RECORDING_CLASS_IN(RecordingRigidbody2D, Component, 50, false, AwakeAfterLoadQueue::kFirstComponentQueue)
NEXIL_AWAKE_RECORDING_CLASS_IN(RecordingAnimator, Behaviour, 95, false, AwakeAfterLoadQueue::kLateComponentQueue)
NEXIL_AWAKE_RECORDING_CLASS_IN(RecordingCanvas, Behaviour, 223, false, AwakeAfterLoadQueue::kSecondComponentQueue)
NEXIL_AWAKE_RECORDING_CLASS_IN(RecordingScriptBehaviour, Behaviour, 114, false, AwakeAfterLoadQueue::kScriptQueue)
NEXIL_AWAKE_RECORDING_CLASS_IN(RecordingTerrainData, NamedObject, 156, false, AwakeAfterLoadQueue::kLateAssetQueue)
NEXIL_AWAKE_RECORDING_CLASS(RecordingAsset, NamedObject, 21, false)

#undef NEXIL_AWAKE_RECORDING_CLASS
#undef NEXIL_AWAKE_RECORDING_CLASS_IN

// Enters the class callbacks of the recording classes, the manager bases,
// TagManager, and the classes they derive from (Component, EditorExtension,
// NamedObject and the stand-in Behaviour). Used instead of RegisterStandInClassCallbacks,
// whose GameObject and MonoBehaviour take the IDs the recording classes use.
void RegisterManagerStandInClassCallbacks();
