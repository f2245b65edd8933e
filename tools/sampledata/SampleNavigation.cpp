#include "tools/sampledata/SampleNavigation.h"

#include "Runtime/Navigation/NavMeshAgent.h"
#include "Runtime/Navigation/NavMeshAsset.h"
#include "Runtime/Navigation/NavMeshObstacle.h"
#include "Runtime/Navigation/NavMeshSettings.h"
#include "Runtime/objects/Transform.h"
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

    GameObject* walker = AddGameObject(objects, kWalkerName);
    walker->GetTransform()->SetPosition(Vector3f(kWalkerStart[0], kWalkerStart[1], kWalkerStart[2]));
    auto& agent = AttachNewComponent<NavMeshAgent>(*walker, "NavMeshAgent");
    agent.m_Speed = 4.0f;
    agent.m_StoppingDistance = 0.1f;
    AppendComponents(*walker, objects);

    GameObject* well = AddGameObject(objects, kWellName);
    well->GetTransform()->SetPosition(Vector3f(kWellPosition[0], kWellPosition[1], kWellPosition[2]));
    auto& obstacle = AttachNewComponent<NavMeshObstacle>(*well, "NavMeshObstacle");
    obstacle.m_Radius = kWellRadius;
    AppendComponents(*well, objects);
}
} // namespace SampleNavigation
