/*
 * Authors a level from a shader-name map and the sample terrain, loads it, and publishes the
 * loaded map in the global manager slot. The lookups hold no pointers of their own: they search
 * the loaded objects by class, and for the terrain asset also by name, on each call.
 */
#include "tests/tools/sampledata/SampleTerrainLevel.h"

#include "Runtime/Terrain/Terrain.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/graphics/materials/ScriptMapper.h"
#include "Runtime/objects/ManagerContext.h"
#include "tools/sampledata/PlayerDataAuthoring.h"
#include "tools/sampledata/SampleTerrain.h"

#include <vector>

namespace
{
// Returns the first object of the class whose name matches; a null name accepts the first one
// found, whatever it is called. The unchecked cast relies on classID being T's own class or one
// derived from it.
template <class T> T* FindLoaded(int classID, const char* name)
{
    std::vector<Object*> objects;
    Object::FindAllDerivedObjectPointers(classID, &objects, false);
    for (Object* object : objects)
        if (name == nullptr || std::string(object->GetName()) == name)
            return static_cast<T*>(object);
    return nullptr;
}
} // namespace

bool WriteAndLoadSampleTerrain(AuthoredLevel& level, std::string& error)
{
    const auto add = [](std::vector<Object*>& objects)
    {
        objects.push_back(ProduceByClassName("ScriptMapper"));
        SampleTerrain::Add(objects);
    };
    if (!WriteAndLoadLevel("sample-terrain", add, level, error))
        return false;
    auto* mapper = FindLoaded<ScriptMapper>(ScriptMapper::kClassID, nullptr);
    if (mapper == nullptr)
    {
        error = "no shader-name map was loaded";
        return false;
    }
    SetManagerInSlot(ManagerContext::kScriptMapper, mapper);
    return true;
}

void RemoveSampleTerrain(const AuthoredLevel& level)
{
    SetManagerInSlot(ManagerContext::kScriptMapper, nullptr);
    RemoveAuthoredLevel(level);
}

TerrainData* FindLoadedSampleTerrain()
{
    return FindLoaded<TerrainData>(TerrainData::kClassID, SampleTerrain::kAssetName);
}

Terrain* FindLoadedSampleGround()
{
    return FindLoaded<Terrain>(Terrain::kClassID, nullptr);
}
