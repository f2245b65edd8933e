/*
 * RegisterTerrainModule passes the registry a record pointing to RegisterTerrainClasses, which
 * runs the registration stubs of TerrainData, Tree and Terrain in that order.
 */
#include "Runtime/Terrain/TerrainModule.h"

#include "Runtime/Terrain/Terrain.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/Tree.h"
#include "Runtime/foundation/startup/ModuleRegistry.h"

void RegisterTerrainClasses()
{
    TerrainData::ClassRegistrationStub();
    Tree::ClassRegistrationStub();
    Terrain::ClassRegistrationStub();
}

void RegisterTerrainModule()
{
    RegisterModule(ModuleRecord{&RegisterTerrainClasses, nullptr});
}
