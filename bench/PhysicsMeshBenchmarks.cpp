// Meshes into the kit and capsules through the scene: cooking a mesh of
// 10,000 triangles into a kit triangle mesh (extraction, welding, the cooked
// stream, reading it back, the tree) against building the library's tree
// straight from the same arrays; and one character controller move across a
// field of 100 boxes (three passes, sliding) against one bare sweep of the
// same capsule along the same motion.
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CharacterController.h"
#include "Runtime/Physics/CollisionMeshCooking.h"
#include "Runtime/Physics/Kit/KitControllers.h"
#include "Runtime/Physics/Kit/KitMeshes.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/PhysicsBenchEngine.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// A grid of 101 x 51 points: 100 x 50 squares of two triangles.
constexpr int kGridColumns = 101;
constexpr int kGridRows = 51;
constexpr int kTriangleCount = (kGridColumns - 1) * (kGridRows - 1) * 2;
constexpr int kBoxCount = 100;
constexpr float kBoxHalfExtent = 0.4f;
constexpr float kRadius = 0.3f;
constexpr float kCylinder = 1.4f;
constexpr float kSkin = 0.08f;

struct Grid
{
    std::vector<Vector3f> points;
    std::vector<uint32_t> triangles;
};

Grid MakeGrid()
{
    Grid grid;
    for (int row = 0; row < kGridRows; ++row)
        for (int column = 0; column < kGridColumns; ++column)
            grid.points.emplace_back(float(column), 0.1f * float((row * 7 + column * 3) % 5), float(row));
    for (int row = 0; row + 1 < kGridRows; ++row)
        for (int column = 0; column + 1 < kGridColumns; ++column)
        {
            const uint32_t a = uint32_t(row * kGridColumns + column);
            const uint32_t b = a + 1;
            const uint32_t c = a + uint32_t(kGridColumns);
            const uint32_t d = c + 1;
            for (uint32_t index : {a, c, b, b, c, d})
                grid.triangles.push_back(index);
        }
    return grid;
}

void BM_CookMesh_10000Triangles(benchmark::State& state)
{
    PhysicsBenchEngine engine;
    const Grid grid = MakeGrid();
    auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    mesh->Reset();
    mesh->SetVertices(grid.points.data(), int(grid.points.size()));
    mesh->SetIndices(grid.triangles.data(), int(grid.triangles.size()), 0, 0);
    Matrix4x4f identity;
    identity.SetIdentity();
    for (auto _ : state)
    {
        auto* kitMesh = static_cast<KitTriangleMesh*>(CreateKitMesh(*mesh, false, identity, 0));
        // Read only: the library's read-write form of this call hands GCC's
        // address-sanitizer builds a wrong pointer back as the variable's value.
        benchmark::DoNotOptimize(static_cast<const KitTriangleMesh*>(kitMesh));
        PhysicsManager::GetSDK()->ReleaseTriangleMesh(kitMesh);
    }
    state.SetItemsProcessed(state.iterations() * kTriangleCount);
}
BENCHMARK(BM_CookMesh_10000Triangles)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_CookMesh_10000Triangles, BM_BuildTree_10000Triangles);

// Baseline: the library's tree over the same points and 16-bit triangles.
void BM_BuildTree_10000Triangles(benchmark::State& state)
{
    // The engine installs the kit's allocator first, so that both allocate alike.
    PhysicsBenchEngine engine;
    const Grid grid = MakeGrid();
    const std::vector<uint16_t> triangles(grid.triangles.begin(), grid.triangles.end());
    for (auto _ : state)
    {
        btIndexedMesh part;
        part.m_numTriangles = kTriangleCount;
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(triangles.data());
        part.m_triangleIndexStride = int(3 * sizeof(uint16_t));
        part.m_numVertices = int(grid.points.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(grid.points.data());
        part.m_vertexStride = int(sizeof(Vector3f));
        part.m_indexType = PHY_SHORT;
        btTriangleIndexVertexArray arrays;
        arrays.addIndexedMesh(part, PHY_SHORT);
        btBvhTriangleMeshShape shape(&arrays, true, true);
        benchmark::DoNotOptimize(&shape);
    }
    state.SetItemsProcessed(state.iterations() * kTriangleCount);
}
BENCHMARK(BM_BuildTree_10000Triangles)->Unit(benchmark::kMillisecond);

// Boxes in two rows, a corridor along +x whose walls wander in and out; the
// walk runs at a slant into the near wall and slides along it.
Vector3f BoxPosition(int i)
{
    const int k = i / 2;
    const float side = 1.2f + 0.15f * float(k % 3);
    return Vector3f(1.0f + 0.8f * float(k), kBoxHalfExtent, i % 2 == 0 ? side : -side);
}

constexpr float kStartY = 1.0f + kSkin;
const Vector3f kMotion(40.0f, -0.5f, 4.0f);

void BM_ControllerMove_Through100Boxes(benchmark::State& state)
{
    PhysicsBenchEngine engine;
    KitActorDesc floor;
    floor.position = Vector3f(0.0f, -0.5f, 0.0f);
    KitShapeDesc floorShape;
    floorShape.dimensions = Vector3f(100.0f, 0.5f, 100.0f);
    PhysicsManager::GetScene()->CreateActor(floor)->CreateShape(floorShape);
    for (int i = 0; i < kBoxCount; ++i)
    {
        GameObject* box = engine.NewGameObject(("Box" + std::to_string(i)).c_str(), BoxPosition(i));
        static_cast<BoxCollider*>(engine.Add(*box, BoxCollider::kClassID))
            ->SetSize(Vector3f(2.0f * kBoxHalfExtent, 2.0f * kBoxHalfExtent, 2.0f * kBoxHalfExtent));
    }
    GameObject* walker = engine.NewGameObject("walker", Vector3f(0.0f, kStartY, 0.0f));
    auto* controller = static_cast<CharacterController*>(engine.Add(*walker, CharacterController::kClassID));
    controller->SetRadius(kRadius);
    controller->SetHeight(kCylinder + 2.0f * kRadius);
    KitController& kit = *controller->GetKitController();
    int flags = 0;
    for (auto _ : state)
    {
        kit.SetPosition(KitExtendedVec3{0.0, double(kStartY), 0.0});
        flags = int(kit.Move(kMotion, ~0u, 0.0f, 1.0f));
        benchmark::DoNotOptimize(flags);
    }
    state.counters["flags"] = double(flags);
    state.counters["end_x"] = kit.GetFilteredPosition().x;
}
BENCHMARK(BM_ControllerMove_Through100Boxes)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_ControllerMove_Through100Boxes, BM_CapsuleSweep_Through100Boxes);

// Baseline: one closest sweep of the same capsule (the skin included) along
// the same motion's sideways part, clear of the floor, in a bare world of the
// same floor and boxes.
void BM_CapsuleSweep_Through100Boxes(benchmark::State& state)
{
    PhysicsBenchEngine engine;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &configuration);
    btBoxShape floorShape(btVector3(100.0f, 0.5f, 100.0f));
    btBoxShape boxShape(btVector3(kBoxHalfExtent, kBoxHalfExtent, kBoxHalfExtent));
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    const auto add = [&](btCollisionShape& shape, const btVector3& position) {
        objects.push_back(std::make_unique<btCollisionObject>());
        objects.back()->setCollisionShape(&shape);
        objects.back()->getWorldTransform().setOrigin(position);
        world.addCollisionObject(objects.back().get());
    };
    add(floorShape, btVector3(0.0f, -0.5f, 0.0f));
    for (int i = 0; i < kBoxCount; ++i)
    {
        const Vector3f p = BoxPosition(i);
        add(boxShape, btVector3(p.x, p.y, p.z));
    }
    world.updateAabbs();
    btCapsuleShape capsule(kRadius + kSkin, kCylinder);
    const float clearOfTheFloor = kStartY + 0.01f;
    const btTransform from(btQuaternion::getIdentity(), btVector3(0.0f, clearOfTheFloor, 0.0f));
    const btTransform to(btQuaternion::getIdentity(), btVector3(kMotion.x, clearOfTheFloor, kMotion.z));
    float fraction = 1.0f;
    for (auto _ : state)
    {
        btCollisionWorld::ClosestConvexResultCallback callback(from.getOrigin(), to.getOrigin());
        world.convexSweepTest(&capsule, from, to, callback, 0.0f);
        // Kept alive through the object hit: a float handed to
        // DoNotOptimize comes back clobbered with this compiler.
        benchmark::DoNotOptimize(callback.m_hitCollisionObject);
        fraction = callback.m_closestHitFraction;
    }
    state.counters["fraction"] = fraction;
    for (auto& object : objects)
        world.removeCollisionObject(object.get());
}
BENCHMARK(BM_CapsuleSweep_Through100Boxes)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
