#pragma once

#include "Runtime/objects/ObjectDefines.h"

// The engine's singletons that are also persistent objects. Every manager is
// found through its slot of the manager table (ManagerContext.h); destroying
// one empties every slot that points at it.
class GameManager : public Object
{
    NEXIL_DECLARE_OBJECT_CLASS(GameManager, Object, 9, true)

public:
    GameManager(MemoryLabel label, ObjectCreationMode mode);
    ~GameManager() override;

    // A manager's name is its class name; SetName is ignored.
    const char* GetName() const override { return GetClassName().c_str(); }

    // Application quit, on the managers of the network slots.
    virtual void OnNetworkShutdown() {}
    // Every frame, on the managers of the network slots.
    virtual void StepNetwork() {}
};

// Managers of the main data file, alive for the whole run.
class GlobalGameManager : public GameManager
{
    NEXIL_DECLARE_OBJECT_CLASS(GlobalGameManager, GameManager, 6, true)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    GlobalGameManager(MemoryLabel label, ObjectCreationMode mode);
    ~GlobalGameManager() override;
};

// Managers stored with each scene and replaced when a level loads.
class LevelGameManager : public GameManager
{
    NEXIL_DECLARE_OBJECT_CLASS(LevelGameManager, GameManager, 3, true)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    LevelGameManager(MemoryLabel label, ObjectCreationMode mode);
    ~LevelGameManager() override;
};

// Neither base stores a field of its own.
template <class TransferFunction> void GlobalGameManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

template <class TransferFunction> void LevelGameManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}
