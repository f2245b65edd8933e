#pragma once

#include "tests/tools/sampledata/AuthoredLevel.h"

#include <string>

class ScriptMapper;
class Terrain;
class TerrainData;

// The sample terrain with a shader-name map of its own, written and loaded as
// an authored level; the loaded map is put in its global slot, as the
// player's load of the global managers does with the main data's.
bool WriteAndLoadSampleTerrain(AuthoredLevel& level, std::string& error);
// Empties the map's slot and removes the level's folder.
void RemoveSampleTerrain(const AuthoredLevel& level);

// The loaded asset and the loaded ground's terrain component; null before the load.
TerrainData* FindLoadedSampleTerrain();
Terrain* FindLoadedSampleGround();
