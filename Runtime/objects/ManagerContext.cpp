/*
 * Keeps the table of manager pointers and class IDs, both indexed by slot, and the flag that tells
 * whether the game runs. InitializeManagerTable fills only the class IDs; the pointers arrive one
 * at a time through SetManagerInSlot, and a slot reads as null until then. The accessors do not
 * check the slot's range.
 */
#include "Runtime/objects/ManagerContext.h"

#include "Runtime/objects/GameRunningState.h"
#include "Runtime/objects/Object.h"

namespace
{
// The position is the slot number, so the order must follow ManagerContext::Slot: "TimeManager"
// stands at index 7, which is kTimeManager.
constexpr const char* kManagerClassNames[ManagerContext::kManagerCount] = {
    "PlayerSettings",   "InputManager",     "TagManager",       "AudioManager",       "ScriptMapper",
    "MonoManager",      "GraphicsSettings", "TimeManager",      "DelayedCallManager", "PhysicsManager",
    "BuildSettings",    "QualitySettings",  "ResourceManager",  "NetworkManager",     "MasterServerInterface",
    "NavMeshLayers",    "Physics2DSettings", "SceneSettings",   "RenderSettings",     "HaloManager",
    "LightmapSettings", "NavMeshSettings",
};

// Main thread only; all pointers null from static initialisation.
ManagerContext s_ManagerContext;

// Only an authoring tool clears it.
bool s_IsGameRunning = true;
} // namespace

const char* GetManagerClassNameOfSlot(int slot)
{
    return kManagerClassNames[slot];
}

void InitializeManagerTable()
{
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
        s_ManagerContext.m_ManagerClassIDs[slot] = -1;
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
        s_ManagerContext.m_ManagerClassIDs[slot] = Object::StringToClassID(kManagerClassNames[slot]);
}

ManagerContext& GetManagerTable()
{
    return s_ManagerContext;
}

Object* GetManagerFromSlot(int slot)
{
    return s_ManagerContext.m_Managers[slot];
}

Object* GetManagerPtrFromSlot(int slot)
{
    return s_ManagerContext.m_Managers[slot];
}

Object* GetManagerFromSlotIfExists(int slot)
{
    return s_ManagerContext.m_Managers[slot];
}

// Only the pointer is replaced: a manager that was in the slot before is not deleted.
void SetManagerInSlot(int slot, Object* manager)
{
    s_ManagerContext.m_Managers[slot] = manager;
}

bool IsGameRunning()
{
    return s_IsGameRunning;
}

void SetGameRunning(bool running)
{
    s_IsGameRunning = running;
}
