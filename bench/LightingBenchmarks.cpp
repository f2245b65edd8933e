// Light culling and per-object light selection: CullLights over 200 point
// lights against a plain sphere-against-planes loop over the same spheres,
// one forward light block for 8 candidate lights against sorting 8
// importances, and a light-probe lookup starting in the right cell against
// one that walks 63 cells to reach it.
#include "Runtime/Rendering/ActiveLights.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/GraphicsSettings.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/LightManager.h"
#include "Runtime/Rendering/LightProbes.h"
#include "Runtime/Rendering/PerObjectLights.h"
#include "Runtime/Rendering/Viewport.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/Transform.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/PlayerMemory.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace
{
// EightCandidates takes the first eight of these lights by index, so the count must stay at 8 or
// more.
constexpr int kLightCount = 200;
// ProbeLookup's fixed x of 63.2 lies in the last cell, index 63, so a new count needs a new
// position there.
constexpr int kCellCount = 64;

// inputs.cullingPlanes refers to this object's own planes array, so a copied scene would still
// cull with the planes of the first one; callers take it by reference.
struct LightingScene
{
    std::vector<Light*> lights;
    LightCullInputs inputs;
    Plane planes[6];
    LightProbes* probes = nullptr;
};

// The component list names only the Transform; the light is produced on its own and attached last,
// after its position, type, range and intensity are set, so whatever attaching does finds the
// final values. Reset comes before the three fields so that it cannot undo them.
Light* MakeLight(int type, const Vector3f& position, float range, float intensity)
{
    const char* components[] = {"Transform", nullptr};
    GameObject* gameObject = CreateGameObject("Light", components);
    gameObject->GetTransform()->SetPosition(position);
    Light* light = static_cast<Light*>(
        Object::Produce(Light::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    light->Reset();
    light->m_Type = type;
    light->m_Range = range;
    light->m_Intensity = intensity;
    gameObject->AttachComponent(*light);
    return light;
}

// 200 point lights scattered around a camera at the origin (60 degrees, near
// 0.3, far 1000) whose view flips z, so it looks down +z and most of the
// lights, at depths -400 to 50, lie behind it; and a chain of 64 probe cells
// along x.
LightingScene& Scene()
{
    // The lambda runs on the first call only, and later calls return the same scene. It also
    // starts the engine parts the scene needs, so a benchmark has to call Scene() before it
    // touches an engine object. The scene is never deleted, which keeps the light and probe
    // pointers valid to the end of the run.
    static LightingScene* scene = [] {
        UsePlayerMemory();
        InitializeObjectRegistry();
        // Each class hands over its callbacks before RegisterAllClasses runs. The message handler
        // is created before InitializeAllClasses and initialized after it, and the light manager
        // is set up before the first light is made.
        Object::RegisterClassCallbacks(GameObject::kClassID, &GameObject::RegisterClass, &GameObject::InitializeClass,
                                       nullptr, &GameObject::CleanupClass);
        Object::RegisterClassCallbacks(EditorExtension::kClassID, &EditorExtension::RegisterClass, nullptr, nullptr,
                                       nullptr);
        Object::RegisterClassCallbacks(NamedObject::kClassID, &NamedObject::RegisterClass, nullptr, nullptr, nullptr);
        Object::RegisterClassCallbacks(Component::kClassID, &Component::RegisterClass, nullptr, nullptr, nullptr);
        Object::RegisterClassCallbacks(Transform::kClassID, &Transform::RegisterClass, nullptr, nullptr, nullptr);
        RegisterBehaviourClassCallbacks();
        Camera::ClassRegistrationStub();
        GraphicsSettings::ClassRegistrationStub();
        Light::ClassRegistrationStub();
        LightProbes::ClassRegistrationStub();
        Object::RegisterAllClasses();
        CreateMessageHandler();
        Object::InitializeAllClasses();
        GetMessageHandler().Initialize();
        InitializeLightManager();

        auto* s = new LightingScene;
        // A fixed seed gives one build the same lights in every run, so its timings stay
        // comparable.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> xy(-200.0f, 200.0f), depth(-400.0f, 50.0f), range(2.0f, 30.0f);
        for (int i = 0; i < kLightCount; ++i)
            s->lights.push_back(MakeLight(Light::kPoint, Vector3f(xy(random), xy(random), depth(random)),
                                          range(random), 1.0f));
        Matrix4x4f projection, view;
        projection.SetPerspective(60.0f, 1.0f, 0.3f, 1000.0f);
        view.SetScale(Vector3f(1, 1, -1));
        s->inputs.worldToClip = projection;
        s->inputs.worldToClip *= view;
        // The planes come from the combined matrix and are therefore in world space, which lets
        // BM_SpherePlaneLoop test world positions without transforming them. A light at depth -10
        // with range 20 still passes the near plane: its distance is -10.3, which is above -20.
        ExtractProjectionPlanes(s->inputs.worldToClip, s->planes);
        s->inputs.cullingPlanes = s->planes;
        s->inputs.cullingPlaneCount = 6;
        // The clip distances repeat the 0.3 and 1000 given to SetPerspective and must change
        // together with them.
        s->inputs.nearClip = s->inputs.clipNear = 0.3f;
        s->inputs.farClip = 1000.0f;
        s->inputs.shadowDistance = 150.0f;

        s->probes = static_cast<LightProbes*>(
            Object::Produce(LightProbes::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        for (int i = 0; i < kCellCount; ++i)
        {
            const float x = float(i);
            // The corner at the cell's own origin comes last, so the other three lie one unit from
            // it along x, y and z. Cell 5 owns positions 20 to 23, with position 23 at (5, 0, 0).
            for (const Vector3f& p : {Vector3f(x + 1, 0, 0), Vector3f(x, 1, 0), Vector3f(x, 0, 1), Vector3f(x, 0, 0)})
                s->probes->m_BakedPositions.push_back(p);
            Tetrahedron cell;
            for (int k = 0; k < 4; ++k)
                cell.indices[k] = 4 * i + k;
            // Neighbor 3 is across the face opposite the last corner, the slanted one towards +x.
            // The last cell has -1 there, which ends the chain.
            cell.neighbors[3] = i + 1 < kCellCount ? i + 1 : -1;
            // With unit edges along the axes, the offset from the last corner already equals the
            // weights of the first three corners, so an identity matrix is enough.
            cell.matrix.Get(0, 0) = cell.matrix.Get(1, 1) = cell.matrix.Get(2, 2) = 1.0f;
            s->probes->m_Tetrahedra.push_back(cell);
        }
        // Coefficients and hull rays are sized from the positions, one entry for each of the 256,
        // because the cells index by position.
        s->probes->m_BakedCoefficients.resize(s->probes->m_BakedPositions.size());
        s->probes->m_HullRays.assign(s->probes->m_BakedPositions.size(), Vector3f(0, 0, 0));
        return s;
    }();
    return *scene;
}

// Counts a sphere as visible when its center is less than its radius outside every plane: with
// radius 10, a distance of -9 passes and -10 does not. The spheres are copied out before timing
// starts, so reading transforms is not part of the baseline.
void BM_SpherePlaneLoop(benchmark::State& state)
{
    LightingScene& scene = Scene();
    std::vector<Vector4f> spheres;
    for (Light* light : scene.lights)
    {
        const Vector3f& p = light->GetWorldPosition();
        spheres.emplace_back(p.x, p.y, p.z, light->m_Range);
    }
    for (auto _ : state)
    {
        int visible = 0;
        for (const Vector4f& s : spheres)
        {
            bool inside = true;
            // Using &= without an early exit tests all six planes for each sphere, so the work
            // does not depend on where the lights lie.
            for (const Plane& plane : scene.planes)
                inside &= plane.GetDistanceToPoint(Vector3f(s.x, s.y, s.z)) > -s.w;
            visible += inside ? 1 : 0;
        }
        benchmark::DoNotOptimize(visible);
    }
}

void BM_CullLights(benchmark::State& state)
{
    LightingScene& scene = Scene();
    ActiveLights out;
    for (auto _ : state)
    {
        CullLights(scene.inputs, out);
        benchmark::DoNotOptimize(out.lights.data());
    }
    // Taken from the last pass and outside the timed loop, this shows how many lights the measured
    // culling left in the list.
    state.counters["kept"] = double(out.lights.size());
}

// node.transform points at the transform beside it, so a copy's node would still refer to the
// first object; EightCandidates hands out a reference for that reason.
struct BlockSetup
{
    ActiveLights active;
    TransformInfo transform;
    PerObjectLightNode node;
};

// The candidates are the scene's first eight lights, taken without culling, so the block has eight
// whatever the camera sees. Like the scene, the setup is made once and kept.
BlockSetup& EightCandidates()
{
    static BlockSetup* setup = [] {
        LightingScene& scene = Scene();
        auto* b = new BlockSetup;
        for (int i = 0; i < 8; ++i)
        {
            ActiveLight record;
            record.light = scene.lights[size_t(i)];
            record.cullingMask = 0xFFFFFFFFu;
            record.lightType = Light::kPoint;
            b->active.lights.push_back(record);
        }
        b->transform.worldMatrix.SetIdentity();
        b->transform.worldAABB = AABB(Vector3f(0, 0, -20), Vector3f(1, 1, 1));
        b->transform.localAABB = AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
        b->transform.invScale = 1.0f;
        b->transform.transformType = 0;
        b->node.transform = &b->transform;
        return b;
    }();
    return *setup;
}

void BM_SortEightImportances(benchmark::State& state)
{
    std::vector<float> values = {3, 1, 4, 1, 5, 9, 2, 6};
    for (auto _ : state)
    {
        // The sort works in place, so each pass needs a fresh unsorted copy; without it, later
        // passes would sort 9, 6, 5, 4, 3, 2, 1, 1 again. The copy's allocation is part of the
        // measured time.
        std::vector<float> copy = values;
        std::sort(copy.begin(), copy.end(), std::greater<float>());
        benchmark::DoNotOptimize(copy.data());
    }
}

void BM_AppendForwardLightsBlock8(benchmark::State& state)
{
    BlockSetup& b = EightCandidates();
    const int indices[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    std::vector<std::uint8_t> data;
    data.reserve(4096);
    for (auto _ : state)
    {
        // The block is appended, so the buffer is emptied first or it would grow with each pass.
        // clear() keeps the reserved 4096 bytes, and a block that fits them causes no allocation.
        data.clear();
        AppendForwardLightsBlock(data, indices, 8, b.active, b.node, false, false, false, 2, true,
                                 ColorRGBAf(0.2f, 0.2f, 0.2f, 1));
        benchmark::DoNotOptimize(data.data());
    }
}

void ProbeLookup(benchmark::State& state, int startIndex)
{
    LightingScene& scene = Scene();
    // Seen from cell 63 the offset is (0.2, 0.1, 0.1), which leaves 0.6 for the last corner: all
    // weights are positive and the point is inside. From cell 62 the offset is (1.2, 0.1, 0.1) and
    // the last weight is -0.4, so the walk has to go on.
    const Vector3f position(63.2f, 0.1f, 0.1f);
    float sh[27], weights[4], t = 0;
    for (auto _ : state)
    {
        // The lookup gets this index by pointer and can change it, so it is set again in each
        // pass; otherwise a cold start would be cold only once.
        int remembered = startIndex;
        int index = -1;
        scene.probes->GetInterpolatedLightProbe(position, &remembered, sh, index, weights, t);
        benchmark::DoNotOptimize(sh);
    }
}

void BM_ProbeLookupCold(benchmark::State& state)
{
    ProbeLookup(state, 0);
}

void BM_ProbeLookupWarm(benchmark::State& state)
{
    ProbeLookup(state, kCellCount - 1);
}
} // namespace

BENCHMARK(BM_SpherePlaneLoop);
BENCHMARK(BM_CullLights);
BENCHMARK(BM_SortEightImportances);
BENCHMARK(BM_AppendForwardLightsBlock8);
BENCHMARK(BM_ProbeLookupCold);
BENCHMARK(BM_ProbeLookupWarm);

// In each pair the measured benchmark comes first and the one it is compared with second.
NEXIL_BENCHMARK_AIM(BM_CullLights, BM_SpherePlaneLoop, 10);
NEXIL_BENCHMARK_BASELINE(BM_AppendForwardLightsBlock8, BM_SortEightImportances);
NEXIL_BENCHMARK_BASELINE(BM_ProbeLookupWarm, BM_ProbeLookupCold);

BENCHMARK_MAIN();
