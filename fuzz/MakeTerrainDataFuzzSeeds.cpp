// Writes well-formed stored terrain assets as the terrain fuzzer's seeds: a
// fresh asset, a one-patch grid with a texture layer, a detail layer with a
// patch and trees on a prototype, and a grid of five patches:
// make_terrain_data_fuzz_seeds DIR.
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainModule.h"
#include "Runtime/serialize/NameConversionTables.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "tests/support/terrain/TerrainAssets.h"

#include <cstdio>
#include <string>

namespace
{
// Creates terrain assets by class ID, fills their databases directly and saves each as serialized
// object bytes. All registration in main has to be finished before the first NewTerrain call. A
// failed save does not stop the later ones, but ok keeps the failure and the exit code becomes 1.
TerrainData* NewTerrain()
{
    return static_cast<TerrainData*>(
        Object::Produce(TerrainData::kClassID, 0, kMemTerrain, ObjectCreationMode::CreateDefault));
}

bool Save(TerrainData& terrain, const std::string& path)
{
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    WriteObjectToArray(terrain, bytes, 0);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The close flushes what is still buffered, so a full disk may show up only here. It runs even
    // when the write fell short.
    return std::fclose(file) == 0 && written;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    InitializeObjectRegistry();
    CreateNameConversionTables();
    Object::RegisterClassCallbacks(NamedObject::kClassID, &NamedObject::RegisterClass, nullptr, nullptr, nullptr);
    RegisterTerrainClasses();
    // Comes after the NamedObject and terrain registrations, so that those classes are among the
    // ones it handles.
    Object::RegisterAllClasses();

    // Nothing is set on this asset, so the seed holds the state that Produce leaves with
    // CreateDefault.
    bool ok = Save(*NewTerrain(), folder + "/fresh");

    TerrainData* small = NewTerrain();
    small->SetName("Seed");
    terrain_assets::FillHeightmap(small->GetHeightmap(), 0, Vector3f(2, 50, 2), &terrain_assets::Waves);
    small->GetSplatDatabase().m_Splats.push_back(SplatPrototype{});
    small->GetSplatDatabase().m_AlphaTextures.push_back(Texture2DRef{});
    DetailDatabase& details = small->GetDetailDatabase();
    details.m_DetailPrototypes.push_back(DetailPrototype{});
    DetailPatch patch;
    patch.layerIndices = {0, 1, 2};
    patch.numberOfObjects = {3, 4, 5, 6, 7};
    details.m_Patches.push_back(patch);
    // Set by hand because the patch was pushed straight into m_Patches; 1 fits the single patch
    // there and has to follow if more are added.
    details.m_PatchCount = 1;
    details.m_RandomRotations.push_back(Vector3f(0, 1, 0));
    TreeStore& trees = small->GetTreeDatabase();
    trees.m_TreePrototypes.push_back(TreePrototype{});
    TreeInstance tree;
    tree.position = Vector3f(0.5f, 0.0f, 0.5f);
    tree.color = ColorRGBA32(10, 20, 30, 40);
    trees.m_TreeInstances.push_back(tree);
    // Save stands on the left of && so that it runs even when an earlier save failed; the other
    // way round, it would be skipped.
    ok = Save(*small, folder + "/one-patch") && ok;

    TerrainData* levels = NewTerrain();
    // The second argument is 1 here and 0 for the small terrain. That adds a level to the patch
    // grid: 1 + 4 = 5 patches instead of one.
    terrain_assets::FillHeightmap(levels->GetHeightmap(), 1, Vector3f(1, 100, 1), &terrain_assets::Ramp);
    ok = Save(*levels, folder + "/five-patches") && ok;
    return ok ? 0 : 1;
}
