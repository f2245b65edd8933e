#include "tools/sampledata/SampleNavigation.h"

#include "Runtime/Navigation/NavMeshAsset.h"
#include "Runtime/Navigation/NavMeshSettings.h"
#include "tests/support/navigation/NavMeshTileWriter.h"
#include "tools/sampledata/PlayerDataAuthoring.h"

namespace SampleNavigation
{
void Add(std::vector<Object*>& objects)
{
    auto* mesh = static_cast<NavMesh*>(ProduceByClassName("NavMesh"));
    mesh->SetName(kMeshName);
    const std::vector<unsigned char> tiles = navtest::GridTileSet(kTiles, kTiles, kTileSize, kCellsPerTile);
    mesh->SetMeshData(tiles.data(), tiles.size());
    objects.push_back(mesh);

    auto* settings = static_cast<NavMeshSettings*>(ProduceByClassName("NavMeshSettings"));
    settings->SetNavMesh(mesh);
    objects.push_back(settings);
}
} // namespace SampleNavigation
