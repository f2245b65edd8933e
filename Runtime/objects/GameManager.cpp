/*
 * Supplies the constructors and destructors of the manager base classes; the common base
 * destructor takes a dying manager out of the manager table.
 */
#include "Runtime/objects/GameManager.h"

#include "Runtime/objects/ManagerContext.h"
#include "Runtime/serialize/TransferFunctions.h"

GameManager::GameManager(MemoryLabel label, ObjectCreationMode mode) : Object(label, mode) {}

GameManager::~GameManager()
{
    // The table never points at a destroyed manager.
    ManagerContext& table = GetManagerTable();
    // The scan goes on after a match, because nothing in the table stops one manager from filling
    // several slots.
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
    {
        if (table.m_Managers[slot] == this)
            table.m_Managers[slot] = nullptr;
    }
}

GlobalGameManager::GlobalGameManager(MemoryLabel label, ObjectCreationMode mode) : GameManager(label, mode) {}

GlobalGameManager::~GlobalGameManager() = default;

LevelGameManager::LevelGameManager(MemoryLabel label, ObjectCreationMode mode) : GameManager(label, mode) {}

LevelGameManager::~LevelGameManager() = default;

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(GlobalGameManager)
NEXIL_IMPLEMENT_OBJECT_SERIALIZE(LevelGameManager)
