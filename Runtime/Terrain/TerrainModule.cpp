#include "Runtime/Terrain/TerrainModule.h"

#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/foundation/startup/ModuleRegistry.h"

void RegisterTerrainClasses()
{
    TerrainData::ClassRegistrationStub();
}

void RegisterTerrainModule()
{
    RegisterModule(ModuleRecord{&RegisterTerrainClasses, nullptr});
}
