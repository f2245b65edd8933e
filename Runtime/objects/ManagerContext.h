#pragma once

#include <cstdint>

class Object;

// The fixed table through which the engine finds each manager: a slot holds
// the manager's class ID (-1 when that class is not registered) and a pointer
// to the live manager. Main thread only.
struct ManagerContext
{
    enum Slot : int
    {
        kPlayerSettings = 0,
        kInputManager = 1,
        kTagManager = 2,
        kAudioManager = 3,
        kScriptMapper = 4,
        kMonoManager = 5,
        kGraphicsSettings = 6,
        kTimeManager = 7,
        kDelayedCallManager = 8,
        kPhysicsManager = 9,
        kBuildSettings = 10,
        kQualitySettings = 11,
        kResourceManager = 12,
        kNetworkManager = 13,
        kMasterServerInterface = 14,
        kNavMeshLayers = 15,
        kPhysics2DSettings = 16,
        kGlobalManagerCount = 17,
        kSceneSettings = 17,
        kRenderSettings = 18,
        kHaloManager = 19,
        kLightmapSettings = 20,
        kNavMeshSettings = 21,
        kManagerCount = 22,
    };

    Object* m_Managers[kManagerCount] = {};
    int m_ManagerClassIDs[kManagerCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                            -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

// The class name of a slot's manager.
const char* GetManagerClassNameOfSlot(int slot);

// Fills every slot's class ID from the class registry; after the classes are registered.
void InitializeManagerTable();
ManagerContext& GetManagerTable();

Object* GetManagerFromSlot(int slot);
Object* GetManagerPtrFromSlot(int slot);
// For managers a build may lack.
Object* GetManagerFromSlotIfExists(int slot);
void SetManagerInSlot(int slot, Object* manager);

// True for the whole run.
bool IsGameRunning();
