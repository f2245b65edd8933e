#pragma once

// Enters the terrain's classes (TerrainData) in the class table; its class
// set-up then installs the terrain manager. Before Object::RegisterAllClasses.
void RegisterTerrainClasses();
// The module record, called from the module walk (ModuleRegistrars::registerTerrainModule).
void RegisterTerrainModule();
