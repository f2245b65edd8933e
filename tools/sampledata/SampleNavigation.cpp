/*
 * Builds the town's navigation objects in one pass and appends them to the caller's list, whose
 * order decides their file IDs. The baked mesh comes first because the settings point at it, and
 * the ladder's two ends exist before the link that refers to their transforms. Each game object
 * enters the list before its components, which are appended only once they are attached and set
 * up.
 */
#include "tools/sampledata/SampleNavigation.h"

#include "Runtime/Navigation/NavMeshAgent.h"
#include "Runtime/Navigation/NavMeshAsset.h"
#include "Runtime/Navigation/NavMeshObstacle.h"
#include "Runtime/Navigation/NavMeshSettings.h"
#include "Runtime/Navigation/OffMeshLink.h"
#include "Runtime/objects/Transform.h"
#include "tests/support/navigation/NavMeshTileWriter.h"
#include "tools/sampledata/PlayerDataAuthoring.h"

namespace SampleNavigation
{
void Add(std::vector<Object*>& objects)
{
    auto* mesh = static_cast<NavMesh*>(ProduceByClassName("NavMesh"));
    mesh->SetName(kMeshName);
    // References wide enough for the run-time connectors the ladder adds beside the cells.
    navtest::TileSetDescription set;
    set.tileSizeX = set.tileSizeZ = kTileSize;
    set.maxTiles = kTiles * kTiles;
    // A tile holds 4 * 4 = 16 cells, so this limit of 64 leaves 48 more polygons per tile.
    set.maxPolygons = 4 * kCellsPerTile * kCellsPerTile;
    // x runs fastest, giving tiles (0,0), (1,0), (0,1), (1,1), exactly the four that maxTiles
    // allows.
    for (int z = 0; z < kTiles; ++z)
        for (int x = 0; x < kTiles; ++x)
            set.tiles.push_back({0, navtest::WriteTile(navtest::GridTile(x, z, kTileSize, kCellsPerTile))});
    const std::vector<unsigned char> tiles = navtest::WriteTileSet(set);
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

    GameObject* cart = AddGameObject(objects, kCartName);
    cart->GetTransform()->SetPosition(Vector3f(kCartPosition[0], kCartPosition[1], kCartPosition[2]));
    auto& cartObstacle = AttachNewComponent<NavMeshObstacle>(*cart, "NavMeshObstacle");
    // Around (4, 12) a radius of 1 covers x 3 to 5 and z 11 to 13. Cells are 8 / 4 = 2 units wide,
    // so the centre is a corner shared by four cells and the box reaches into each.
    cartObstacle.m_Radius = kCartHalfSize;
    cartObstacle.m_Height = kCartHeight;
    cartObstacle.m_MoveThreshold = kCartMoveThreshold;
    cartObstacle.m_Carve = true;
    AppendComponents(*cart, objects);

    GameObject* foot = AddGameObject(objects, "Ladder Foot");
    foot->GetTransform()->SetPosition(Vector3f(kLadderFoot[0], kLadderFoot[1], kLadderFoot[2]));
    AppendComponents(*foot, objects);
    GameObject* top = AddGameObject(objects, "Ladder Top");
    top->GetTransform()->SetPosition(Vector3f(kLadderTop[0], kLadderTop[1], kLadderTop[2]));
    AppendComponents(*top, objects);
    GameObject* ladder = AddGameObject(objects, kLadderName);
    auto& link = AttachNewComponent<OffMeshLink>(*ladder, "OffMeshLink");
    // The ends are references to transforms, so both end objects must be in the list too for the
    // written link to find them.
    link.m_Start = foot->GetTransform();
    link.m_End = top->GetTransform();
    link.m_AutoUpdatePositions = true;
    AppendComponents(*ladder, objects);
}
} // namespace SampleNavigation
