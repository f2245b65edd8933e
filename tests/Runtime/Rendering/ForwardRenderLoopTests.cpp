/*
 * Runs DoForwardRenderLoop on hand-made render objects and checks the order of what it does
 * through a text log. Renderers, queue callbacks, the clear hook and the batch routine all append
 * to that one log, so a test compares a whole run with a list of strings. AddObject builds a
 * visible node and a render object for a renderer, and Run picks the opaque or transparent queue
 * range and starts the loop. Pass selection and the comparison of render states are tested
 * directly, without a run.
 */
#include "Runtime/Rendering/BatchRenderer.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/ForwardRenderLoop.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/graphics/shaderruntime/RuntimeShader.h"
#include "tests/Runtime/graphics/materials/MaterialTestSupport.h"
#include "tests/Runtime/graphics/shaderruntime/FakeShaderDevice.h"
#include "tests/support/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
// Global because the clear hook and the batch routine are plain functions without access to the
// fixture. SetUp empties it, and tests that run the loop more than once clear it in between.
std::vector<std::string> gForwardLog;

// Reports itself as renderer type 1, the type whose batch routine BatchMeshRenderers replaces. A
// draw of its own goes through Render and logs "draw" and the name; a batched one goes to the
// routine instead.
class ForwardTestRenderer final : public BaseRenderer
{
public:
    explicit ForwardTestRenderer(std::string name) : BaseRenderer(1), m_Name(std::move(name)) {}
    void Render(int, const ChannelAssigns&) override { gForwardLog.push_back("draw " + m_Name); }
    // Nothing to update: AddObject fills in the node's matrix and bounds by hand.
    void UpdateTransformInfo() override {}
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 1; }
    PPtr<Material> GetMaterial(int) const override { return material; }
    PPtr<Material> material;

    const std::string& Name() const { return m_Name; }

private:
    std::string m_Name;
};

std::string NameOf(const BaseRenderer* renderer)
{
    // The cast is unchecked. It holds because AddObject accepts nothing but ForwardTestRenderer,
    // so the nodes here cannot carry another kind.
    return static_cast<const ForwardTestRenderer*>(renderer)->Name();
}

// Logs its bare name, which sets a queue callback apart from a "draw" line.
class LoggingRenderable final : public CameraRenderable
{
public:
    explicit LoggingRenderable(std::string name) : m_Name(std::move(name)) {}
    void RenderRenderable(Camera&) override { gForwardLog.push_back(m_Name); }

private:
    std::string m_Name;
};

std::string NameOf(const BaseRenderer* renderer);
// Writes one line for the whole batch, names in instance order, such as "batch a b c". The log
// thus shows where a batch starts and ends as well as what is in it.
void LogForwardBatch(const BatchInstance* instances, size_t count, const ChannelAssigns&)
{
    std::string line = "batch";
    for (size_t i = 0; i < count; ++i)
        line += " " + NameOf(instances[i].renderer);
    gForwardLog.push_back(line);
}

int gClears = 0;
// Takes the place of the real clear. The counter tells how often it ran, the log entry when it ran
// relative to callbacks and draws.
void CountClear(Camera&)
{
    ++gClears;
    gForwardLog.push_back("clear");
}

class ForwardRenderLoopTests : public ObjectModelFixture
{
protected:
    void SetUp() override
    {
        SetUpWithout({Camera::kClassID});
        Camera::ClassRegistrationStub();
        world.Start(device);
        CreateRenderManager();
        camera = world.New<Camera>();
        camera->Reset();
        context = RenderLoopContext::Create(*camera);
        context->PrepareFrame(false, false);
        // The context points at the fixture's own results, so nodes added later by AddObject are
        // seen without setting this again.
        context->cullResults = &results;
        gForwardLog.clear();
        gClears = 0;
        ForwardRenderLoopHooks hooks;
        hooks.clearCamera = &CountClear;
        m_Hooks.emplace(hooks);
        shader = world.NewShader("Shader \"Plain\" { SubShader { Pass { Color (1,1,1,1) } } }");
        material = world.New<Material>();
        material->SetShader(shader);
    }
    void TearDown() override
    {
        // The batch routine outlives the test, so a replaced one has to be put back. The flag
        // matters: without it a test that never replaced the routine would install the empty
        // m_SavedRoutine.
        if (m_RoutineSet)
            SetBatchRoutine(1, m_SavedRoutine);
        m_Hooks.reset();
        if (RenderManager* manager = GetRenderManagerPtr())
        {
            // Both are removed whether or not the test added them. They are members of the
            // fixture, and the manager must not keep pointers to them.
            manager->RemoveRenderCallbacks(&halo);
            manager->RemoveRenderCallbacks(&early);
        }
        DestroyRenderManager();
        RenderLoopContext::Destroy(context);
        world.Stop();
        ObjectModelFixture::TearDown();
    }

    // Nodes are reserved up front so the objects' pointers stay put.
    RenderObjectData& AddObject(ForwardTestRenderer& renderer, int queue, float distance)
    {
        // Each render object stores the address of its node. Up to 16 nodes fit without the vector
        // moving; a test that needs more has to raise this number, or earlier objects would point
        // at freed memory.
        if (results.nodes.capacity() < 16)
            results.nodes.reserve(16);
        results.nodes.push_back(VisibleNode());
        VisibleNode& node = results.nodes.back();
        node.worldMatrix.SetIdentity();
        node.worldAABB = AABB(Vector3f(0, 0, 5), Vector3f(1, 1, 1));
        node.invScale = 1.0f;
        node.transformType = 0;
        node.renderer = &renderer;
        renderer.material = material;
        RenderObjectData object;
        object.material = material;
        object.shader = shader;
        // Queues are stored in 16 bits, so a test value has to fit in that range.
        object.queue = int16_t(queue);
        object.distance = distance;
        object.visibleNode = &node;
        objects.push_back(object);
        // The reference points into the objects list, and the next AddObject may move that list.
        // Change the object before adding another.
        return objects.back();
    }
    void Run(bool opaque, bool clear, bool disableDynamicBatching = false)
    {
        // The ranges are half-open and meet at kOpaqueQueueLast + 1, so a queue belongs to exactly
        // one of the two runs.
        context->queueRangeStart = opaque ? 0 : kOpaqueQueueLast + 1;
        context->queueRangeEnd = opaque ? kOpaqueQueueLast + 1 : kTransparentQueueEnd;
        DoForwardRenderLoop(*context, objects, opaque, disableDynamicBatching, nullptr, results.activeLights, false,
                            clear);
    }
    // Mesh renderers (type 1) batch through a recording routine.
    void BatchMeshRenderers()
    {
        BatchRoutine routine;
        routine.drawBatch = &LogForwardBatch;
        // SetBatchRoutine returns the routine it replaces, which TearDown needs. Calling this
        // twice in one test would lose the original.
        m_SavedRoutine = SetBatchRoutine(1, routine);
        m_RoutineSet = true;
    }

    // Declared before the world that is started with it, so it is destroyed after it.
    FakeShaderDevice device;
    MaterialWorld world;
    Camera* camera = nullptr;
    RenderLoopContext* context = nullptr;
    CullResults results;
    RenderObjectDataContainer objects{kMemDynamicArray};
    Shader* shader = nullptr;
    Material* material = nullptr;
    LoggingRenderable halo{"halo"};
    LoggingRenderable early{"early"};
    std::optional<ForwardRenderLoopLink> m_Hooks;
    BatchRoutine m_SavedRoutine;
    bool m_RoutineSet = false;
};

TEST_F(ForwardRenderLoopTests, PassSuitabilityByModeLightmapAndAdditiveLights)
{
    using namespace Prismal;
    // Vertex passes need a vertex-lit object, and its lightmap picks among them: none for Vertex,
    // a plain one for VertexLM, an RGBM one for VertexLMRGBM. The forward passes need an object
    // that is not vertex-lit, and ForwardAdd also needs additive lights. Always fits both kinds.
    const struct
    {
        int passType;
        bool lightmapped, rgbm, vertexLit, additive;
        uint32_t passOptions;
        bool suitable;
    } cases[] = {
        {kLightModeAlways, false, false, true, false, 0, true},
        {kLightModeVertex, false, false, true, false, 0, true},
        {kLightModeVertex, true, false, true, false, 0, false},
        {kLightModeVertexLM, true, false, true, false, 0, true},
        {kLightModeVertexLM, false, false, true, false, 0, false},
        {kLightModeVertexLM, true, true, true, false, 0, false},
        {kLightModeVertexLMRGBM, true, true, true, false, 0, true},
        {kLightModeVertexLMRGBM, true, false, true, false, 0, false},
        {kLightModeForwardBase, false, false, true, false, 0, false},
        {kLightModeForwardBase, false, false, false, false, 0, true},
        {kLightModeForwardAdd, false, false, false, false, 0, false},
        {kLightModeForwardAdd, false, false, false, true, 0, true},
        {kLightModeVertex, false, false, false, false, 0, false},
        {kLightModeAlways, false, false, false, false, 0, true},
        // The pass needs soft vegetation, which the current options lack.
        {kLightModeAlways, false, false, false, false, 1, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.passType << " lightmapped " << c.lightmapped << " rgbm "
                                        << c.rgbm << " vertex-lit " << c.vertexLit << " additive " << c.additive);
        // The first argument is the set of options in force, here 0. A pass that asks for option
        // bit 1 is therefore refused even when its type would fit.
        EXPECT_EQ(IsForwardPassSuitable(0, c.passOptions, c.passType, c.lightmapped, c.rgbm, c.vertexLit, c.additive),
                  c.suitable);
    }
}

TEST_F(ForwardRenderLoopTests, AnEmptyListStillClearsAndRunsTheCallbacksOfItsRange)
{
    GetRenderManager().AddRenderCallback(&early, 1000);
    GetRenderManager().AddRenderCallback(&halo, 3000);
    // Queue 1000 lies in the opaque range and 3000 in the transparent one, so each run has one
    // callback to make.
    Run(true, true);
    EXPECT_EQ(gForwardLog, (std::vector<std::string>{"clear", "early"}));
    gForwardLog.clear();
    Run(false, false);
    EXPECT_EQ(gForwardLog, (std::vector<std::string>{"halo"}));
    // The second run was told not to clear, so the count stays at the first run's 1.
    EXPECT_EQ(gClears, 1);
}

TEST_F(ForwardRenderLoopTests, TransparentObjectsDrawBackToFrontWithTheQueueCallbackOnceAtItsQueue)
{
    GetRenderManager().AddRenderCallback(&halo, 3000);
    ForwardTestRenderer nearer("near"), farther("far"), overlay("overlay"), middle("middle");
    // Distances are negative, so the smallest is the farthest away: -50, -10 and -2 draw in that
    // order. The callback at 3000 then falls between queue 2600 and queue 3100.
    AddObject(nearer, 2600, -2.0f);
    AddObject(overlay, 3100, -1.0f);
    AddObject(farther, 2600, -50.0f);
    AddObject(middle, 2600, -10.0f);
    Run(false, false);
    EXPECT_EQ(gForwardLog, (std::vector<std::string>{"draw far", "draw middle", "draw near", "halo", "draw overlay"}));

    // With nothing at 3000 or above the callback runs after the last object.
    objects.clear();
    // Cleared together with the objects, which hold pointers to these nodes. The reserved capacity
    // remains for the next round.
    results.nodes.clear();
    gForwardLog.clear();
    AddObject(nearer, 2600, -2.0f);
    AddObject(farther, 2600, -50.0f);
    Run(false, false);
    EXPECT_EQ(gForwardLog, (std::vector<std::string>{"draw far", "draw near", "halo"}));
}

TEST_F(ForwardRenderLoopTests, OpaqueObjectsDrawNearestFirstAndLODFadesCloseEnoughShareTheState)
{
    ForwardTestRenderer a("a"), b("b");
    AddObject(a, 2000, -20.0f);
    AddObject(b, 2000, -3.0f);
    Run(true, false);
    // Same negative distances, opposite order: -3 is nearer than -20 and draws first, although it
    // was added second.
    EXPECT_EQ(gForwardLog, (std::vector<std::string>{"draw b", "draw a"}));

    ForwardLightsBlock block{};
    ForwardRenderState first, second;
    // Both states get the same value in each field set here, so that the fade alone decides the
    // comparisons in the loop.
    first.rendererType = second.rendererType = 1;
    first.transformType = second.transformType = 0;
    first.material = second.material = material;
    first.shader = second.shader = shader;
    first.lights = second.lights = &block;
    first.lodFade = 0.5f;
    const struct
    {
        float lodFade;
        bool equal;
    } cases[] = {{0.53f, true}, {0.6f, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.lodFade);
        second.lodFade = c.lodFade;
        EXPECT_EQ(first == second, c.equal);
    }
    // A state without a light block never matches another.
    second.lodFade = 0.5f;
    second.lights = nullptr;
    EXPECT_FALSE(first == second);
}

TEST_F(ForwardRenderLoopTests, OpaqueObjectsGroupByMaterialThenDrawNearestFirstAndTieInListOrder)
{
    Material* other = world.New<Material>();
    // Same shader as the fixture's material, so the grouping cannot come from the shader.
    other->SetShader(shader);
    // The material of the lower instance ID sorts first.
    Material* firstMaterial = material->GetInstanceID() < other->GetInstanceID() ? material : other;
    Material* secondMaterial = firstMaterial == material ? other : material;
    ForwardTestRenderer a("a"), b("b"), c("c"), d("d"), e("e");
    const struct
    {
        ForwardTestRenderer* renderer;
        Material* material;
        float distance;
    } placed[] = {{&a, firstMaterial, -9.0f},
                  {&b, secondMaterial, -1.0f},
                  {&c, firstMaterial, -3.0f},
                  {&d, secondMaterial, -5.0f},
                  {&e, firstMaterial, -3.0f}};
    for (const auto& p : placed)
    {
        RenderObjectData& object = AddObject(*p.renderer, 2000, p.distance);
        object.material = p.material;
        p.renderer->material = p.material;
    }
    Run(true, false);
    // b is the nearest object of all but draws fourth, because material ranks above distance.
    // Within the first material c and e tie at -3 and keep their list order, followed by a at -9.
    EXPECT_EQ(gForwardLog, (std::vector<std::string>{"draw c", "draw e", "draw a", "draw b", "draw d"}));
}

TEST_F(ForwardRenderLoopTests, DrawsSharingTheirSetUpGoOutAsOneBatchEndedByAQueueCallback)
{
    BatchMeshRenderers();
    // Queue 2450 is where d sits. The callback has to run before d, so the batch collected from
    // queue 2000 must go out first.
    GetRenderManager().AddRenderCallback(&early, 2450);
    ForwardTestRenderer a("a"), b("b"), c("c"), d("d");
    AddObject(a, 2000, -3.0f);
    AddObject(b, 2000, -6.0f);
    AddObject(c, 2000, -9.0f);
    AddObject(d, 2450, -1.0f);
    Run(true, false);
    // The last object is left on its own and goes through its renderer's Render, not through the
    // batch routine.
    EXPECT_EQ(gForwardLog, (std::vector<std::string>{"batch a b c", "early", "draw d"}));
}

TEST_F(ForwardRenderLoopTests, DisabledDynamicBatchingAndMultiPassShadersDrawEachObjectAlone)
{
    BatchMeshRenderers();
    Shader* twoPasses =
        world.NewShader("Shader \"Two\" { SubShader { Pass { Color (1,0,0,1) } Pass { Color (0,1,0,1) } } }");
    Material* twoPassMaterial = world.New<Material>();
    twoPassMaterial->SetShader(twoPasses);
    // With two passes the log repeats the whole list: the first pass runs over all objects before
    // the second starts. No "batch" line may appear in either case.
    const struct
    {
        const char* name;
        bool disableDynamicBatching, multiPass;
        std::vector<std::string> log;
    } cases[] = {
        {"dynamic batching disabled", true, false, {"draw a", "draw b", "draw c"}},
        {"two passes", false, true, {"draw a", "draw b", "draw c", "draw a", "draw b", "draw c"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The renderers of the previous round were local to it and are gone, so the objects and
        // nodes that refer to them must not reach the next run.
        objects.clear();
        results.nodes.clear();
        gForwardLog.clear();
        ForwardTestRenderer a("a"), b("b"), cc("c");
        AddObject(a, 2000, -3.0f);
        AddObject(b, 2000, -6.0f);
        AddObject(cc, 2000, -9.0f);
        if (c.multiPass)
        {
            for (RenderObjectData& object : objects)
            {
                // Material and shader are switched together because the render object carries
                // both. The renderer's own material stays the one-pass one.
                object.material = twoPassMaterial;
                object.shader = twoPasses;
            }
        }
        Run(true, false, c.disableDynamicBatching);
        EXPECT_EQ(gForwardLog, c.log);
    }
}
} // namespace
