// 10,000 transforms in hierarchies eight levels deep; each frame one root
// moves and the world positions of all transforms are read. The transforms'
// cached world matrices recompute only the moved subtree; the baseline is a
// plain loop that multiplies every local matrix by its parent's world matrix.
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/objects/ClassRegistry.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr int kRootCount = 10;
// Nodes per level below each root; eight levels, 1,000 nodes per root.
constexpr int kLevelSizes[] = {1, 2, 4, 8, 16, 32, 64, 873};
// Ten roots times 1 + 2 + 4 + 8 + 16 + 32 + 64 + 873 = 1,000 nodes. It feeds only the items count;
// the arrays take their size from BuildParentIndices, so a change to the level sizes needs a
// change here too.
constexpr int kTransformCount = 10000;

// Parent index of each node (-1 for a root), parents before children.
std::vector<int> BuildParentIndices()
{
    std::vector<int> parents;
    for (int root = 0; root < kRootCount; ++root)
    {
        std::vector<int> previousLevel;
        for (int levelSize : kLevelSizes)
        {
            std::vector<int> level;
            for (int i = 0; i < levelSize; ++i)
            {
                // Children are dealt to the level above in turn: under the first root, nodes 3, 4,
                // 5 and 6 get parents 1, 2, 1 and 2. On the last level the 873 nodes give 14
                // children to the first 41 parents and 13 to the other 23.
                const int parent = previousLevel.empty() ? -1 : previousLevel[size_t(i) % previousLevel.size()];
                // The size before the append is the new node's own index, so this line has to come
                // before parents.push_back.
                level.push_back(int(parents.size()));
                parents.push_back(parent);
            }
            previousLevel = level;
        }
    }
    return parents;
}

// Depends on the index alone, so the transforms and the plain loop are given the same values.
// Index 8 gives (0.5, 1, -0.5).
Vector3f LocalPositionOf(int index)
{
    return Vector3f(float(index % 7) * 0.5f, 1.0f, float(index % 3) * -0.25f);
}

Quaternionf LocalRotationOf(int index)
{
    // This is half the turn about the y axis, as a quaternion stores half angles: index 12 gives
    // 0.12, a rotation of 0.24 radians.
    const float angle = 0.01f * float(index % 13);
    return Quaternionf(0.0f, std::sin(angle), 0.0f, std::cos(angle));
}

// Sets up the object registry as well as the transforms, and its destructor tears both down, so
// two graphs must not live at once. roots repeats pointers held in transforms, and deletion goes
// through transforms alone, so each object is deleted once.
class SceneGraph
{
public:
    SceneGraph()
    {
        InitializeObjectRegistry();
        Object::RegisterClassCallbacks(EditorExtension::kClassID, &EditorExtension::RegisterClass, nullptr, nullptr,
                                       nullptr);
        Object::RegisterClassCallbacks(GameObject::kClassID, &GameObject::RegisterClass, &GameObject::InitializeClass,
                                       nullptr, &GameObject::CleanupClass);
        Object::RegisterClassCallbacks(Component::kClassID, &Component::RegisterClass, nullptr, nullptr, nullptr);
        Object::RegisterClassCallbacks(Transform::kClassID, &Transform::RegisterClass, nullptr, nullptr, nullptr);
        Object::RegisterAllClasses();
        Object::InitializeAllClasses();

        const std::vector<int> parents = BuildParentIndices();
        for (size_t i = 0; i < parents.size(); ++i)
        {
            Transform* transform = static_cast<Transform*>(
                Object::Produce(Transform::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
            transform->Reset();
            transform->SetLocalPosition(LocalPositionOf(int(i)));
            transform->SetLocalRotation(LocalRotationOf(int(i)));
            if (parents[i] >= 0)
                transform->SetParent(transforms[size_t(parents[i])], kSetParentDefault);
            transforms.push_back(transform);
            if (parents[i] < 0)
                roots.push_back(transform);
        }
    }
    ~SceneGraph()
    {
        {
            // The inner braces release the lock before the classes and the registry are cleaned
            // up.
            ObjectRegistryLock lock;
            for (Transform* transform : transforms)
                Object::DeleteObject(transform);
        }
        Object::CleanupAllClasses();
        CleanupObjectRegistry();
    }
    SceneGraph(const SceneGraph&) = delete;
    SceneGraph& operator=(const SceneGraph&) = delete;

    std::vector<Transform*> transforms;
    std::vector<Transform*> roots;
};

void BM_TransformHierarchy_MoveOneRootReadAllPositions(benchmark::State& state)
{
    SceneGraph graph;
    int frame = 0;
    Matrix4x4f world;
    for (auto _ : state)
    {
        // Roots take turns, so frame 12 moves root 2 to x = 12. Each move affects 1,000 of the
        // 10,000 transforms.
        graph.roots[size_t(frame % kRootCount)]->SetLocalPosition(Vector3f(float(frame), 0.0f, 0.0f));
        float sum = 0.0f;
        for (Transform* transform : graph.transforms)
        {
            transform->GetLocalToWorldMatrix(world);
            // Elements 12, 13 and 14 are the translation. Summing them gives DoNotOptimize a
            // result that depends on every matrix read.
            sum += world[12] + world[13] + world[14];
        }
        benchmark::DoNotOptimize(sum);
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * kTransformCount);
}
BENCHMARK(BM_TransformHierarchy_MoveOneRootReadAllPositions);
NEXIL_BENCHMARK_BASELINE(BM_TransformHierarchy_MoveOneRootReadAllPositions, BM_PlainMatrixLoop_MoveOneRootComputeAllPositions);

// World positions through the quaternion walk up the father chain, without the cache.
void BM_TransformHierarchy_MoveOneRootWalkAllPositions(benchmark::State& state)
{
    SceneGraph graph;
    int frame = 0;
    for (auto _ : state)
    {
        graph.roots[size_t(frame % kRootCount)]->SetLocalPosition(Vector3f(float(frame), 0.0f, 0.0f));
        float sum = 0.0f;
        for (Transform* transform : graph.transforms)
        {
            // 873 of every 1,000 nodes sit on the eighth level with seven ancestors, so most of
            // these walks have the full length.
            const Vector3f position = transform->GetPosition();
            sum += position.x + position.y + position.z;
        }
        benchmark::DoNotOptimize(sum);
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * kTransformCount);
}
BENCHMARK(BM_TransformHierarchy_MoveOneRootWalkAllPositions);
NEXIL_BENCHMARK_BASELINE(BM_TransformHierarchy_MoveOneRootWalkAllPositions, BM_PlainMatrixLoop_MoveOneRootComputeAllPositions);

void BM_PlainMatrixLoop_MoveOneRootComputeAllPositions(benchmark::State& state)
{
    const std::vector<int> parents = BuildParentIndices();
    std::vector<Matrix4x4f> locals(parents.size());
    std::vector<Matrix4x4f> worlds(parents.size());
    std::vector<int> rootIndices;
    for (size_t i = 0; i < parents.size(); ++i)
    {
        locals[i].SetTR(LocalPositionOf(int(i)), LocalRotationOf(int(i)));
        if (parents[i] < 0)
            rootIndices.push_back(int(i));
    }
    int frame = 0;
    for (auto _ : state)
    {
        const size_t root = size_t(rootIndices[size_t(frame % kRootCount)]);
        // SetTR takes position and rotation together, so the root's unchanged rotation is passed
        // again with the new position.
        locals[root].SetTR(Vector3f(float(frame), 0.0f, 0.0f), LocalRotationOf(int(root)));
        float sum = 0.0f;
        // One forward pass is enough: a parent's index is lower than its child's, so
        // worlds[parents[i]] already holds this frame's matrix. Every node is recomputed, whether
        // or not its root moved.
        for (size_t i = 0; i < parents.size(); ++i)
        {
            if (parents[i] < 0)
                worlds[i] = locals[i];
            else
                MultiplyMatrices4x4(worlds[size_t(parents[i])], locals[i], worlds[i]);
            sum += worlds[i][12] + worlds[i][13] + worlds[i][14];
        }
        benchmark::DoNotOptimize(sum);
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * kTransformCount);
}
BENCHMARK(BM_PlainMatrixLoop_MoveOneRootComputeAllPositions);
} // namespace

BENCHMARK_MAIN();
