/*
 * Runs DoVertexLitRenderLoop on hand-built object lists and checks which pass each object gets, in
 * what order, and how often state is set up. Renderers, queue callbacks and the clear hook all
 * write to one global log, so a single comparison covers their relative order. A renderer can't
 * see which pass is in force, so each test pass sets a telltale colour that is read back from the
 * fake device. The fixture builds the camera, context and cull results by hand; a test then adds
 * objects and calls Run for the opaque or the transparent range.
 */
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/ForwardRenderLoop.h"
#include "Runtime/Rendering/LightmapSettings.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/VertexLitRenderLoop.h"
#include "Runtime/graphics/shaderruntime/RuntimeShader.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/objects/ManagerContext.h"
#include "tests/Runtime/graphics/materials/MaterialTestSupport.h"
#include "tests/Runtime/graphics/shaderruntime/FakeShaderDevice.h"
#include "tests/support/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace
{
// Global because the clear hook is a plain function without access to the fixture. SetUp empties
// it, and tests that run the loop more than once clear it in between.
std::vector<std::string> gVertexLitLog;
// Points at the fixture's device from SetUp to TearDown; renderers may only draw in that span,
// since Render dereferences it.
const FakeShaderDevice* gVertexLitDevice = nullptr;

// The colour of the fixed-function pass in force names the pass that drew.
std::string VertexLitPassName(const float color[4])
{
    // Red is tested before green, and the comparison is exact, so test passes must use full 1.0
    // components. The blue (0, 0, 1) of an Always pass falls through to the last name.
    if (color[0] == 1.0f)
        return "vertex";
    if (color[1] == 1.0f)
        return "lightmapped";
    return "always";
}

class VertexLitTestRenderer final : public BaseRenderer
{
public:
    explicit VertexLitTestRenderer(std::string name) : BaseRenderer(1), m_Name(std::move(name)) {}
    void Render(int, const ChannelAssigns&) override
    {
        gVertexLitLog.push_back(m_Name + " " + VertexLitPassName(gVertexLitDevice->lastColor));
    }
    // Does nothing, because AddObject fills in the node's transform data itself.
    void UpdateTransformInfo() override {}
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 1; }
    PPtr<Material> GetMaterial(int) const override { return material; }
    PPtr<Material> material;

private:
    std::string m_Name;
};

class VertexLitCallback final : public CameraRenderable
{
public:
    explicit VertexLitCallback(std::string name) : m_Name(std::move(name)) {}
    void RenderRenderable(Camera&) override { gVertexLitLog.push_back(m_Name); }

private:
    std::string m_Name;
};

void LogVertexLitClear(Camera&)
{
    gVertexLitLog.push_back("clear");
}

class VertexLitRenderLoopTests : public ObjectModelFixture
{
protected:
    void SetUp() override
    {
        // The lightmaps are real textures: the material world registers the
        // texture classes, which stand-ins would otherwise already hold.
        SetUpWithout({Camera::kClassID, LightmapSettings::kClassID, Texture::kClassID, Texture2D::kClassID});
        Camera::ClassRegistrationStub();
        LightmapSettings::ClassRegistrationStub();
        world.Start(device);
        gVertexLitDevice = &device;
        CreateRenderManager();
        camera = world.New<Camera>();
        camera->Reset();
        context = RenderLoopContext::Create(*camera);
        context->PrepareFrame(false, false);
        context->cullResults = &results;
        // Objects keep pointers into this vector, so it must not reallocate while a test adds to
        // it. The room for 16 nodes is therefore a limit on the objects a test can add between
        // clears.
        results.nodes.reserve(16);
        gVertexLitLog.clear();
        // Routes the camera clear to the log, which lets a test see whether and when the loop
        // clears.
        ForwardRenderLoopHooks hooks;
        hooks.clearCamera = &LogVertexLitClear;
        m_Hooks.emplace(hooks);
    }
    void TearDown() override
    {
        // The hooks go first and the callbacks are removed while the render manager still exists.
        // Both callbacks are removed after every test, also after those that never added them.
        m_Hooks.reset();
        GetRenderManager().RemoveRenderCallbacks(&early);
        GetRenderManager().RemoveRenderCallbacks(&late);
        DestroyRenderManager();
        RenderLoopContext::Destroy(context);
        SetManagerInSlot(ManagerContext::kLightmapSettings, nullptr);
        world.Stop();
        gVertexLitDevice = nullptr;
        ObjectModelFixture::TearDown();
    }

    Material* NewMaterial(const std::string& passes)
    {
        Shader* shader = world.NewShader("Shader \"VertexLit\" { SubShader { " + passes + " } }");
        Material* material = world.New<Material>();
        material->SetShader(shader);
        return material;
    }

    // Adds one opaque object with its visible node. Distances are negative and grow towards zero
    // as the object gets nearer, so -3 is in front of -20. All nodes share the same bounds, which
    // leaves the distance passed in to tell objects apart.
    void AddObject(VertexLitTestRenderer& renderer, Material* material, float distance)
    {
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
        object.shader = material->GetShader();
        object.queue = 2000;
        // Copied at this moment, so a test has to set the renderer's lightmap index before adding
        // it.
        object.lightmapIndex = renderer.GetLightmapIndex();
        object.distance = distance;
        object.visibleNode = &node;
        objects.push_back(object);
    }

    void Run(bool opaque, bool clear)
    {
        // The two ranges meet at kOpaqueQueueLast + 1 without overlapping. A callback at queue
        // 1000 therefore runs in the opaque call and one at 3000 in the transparent call.
        context->queueRangeStart = opaque ? 0 : kOpaqueQueueLast + 1;
        context->queueRangeEnd = opaque ? kOpaqueQueueLast + 1 : kTransparentQueueEnd;
        DoVertexLitRenderLoop(*context, objects, opaque, results.activeLights, false, clear);
    }

    // Counts the times a pass was applied: every test pass sets a colour, so each set-up leaves
    // one SetColor call, while a draw that reuses the state leaves none.
    int SetUps() const { return int(std::count(device.calls.begin(), device.calls.end(), "SetColor")); }

    FakeShaderDevice device;
    MaterialWorld world;
    Camera* camera = nullptr;
    RenderLoopContext* context = nullptr;
    CullResults results;
    RenderObjectDataContainer objects{kMemDynamicArray};
    VertexLitCallback early{"early"};
    VertexLitCallback late{"late"};
    std::optional<ForwardRenderLoopLink> m_Hooks;
};

TEST_F(VertexLitRenderLoopTests, ARendererIsLightmappedOnlyWhenItsSlotHoldsALightmapTexture)
{
    auto* settings = NewObject<LightmapSettings>();
    std::vector<LightmapData> slots(2);
    // Only slot 0 gets a texture; slot 1 keeps its default, empty lightmap.
    slots[0].m_Lightmap = PPtr<Texture2D>(world.New<Texture2D>());
    settings->SetLightmaps(slots);
    SetManagerInSlot(ManagerContext::kLightmapSettings, settings);
    // The material offers both passes, red for the plain one and green for the lightmapped one, so
    // the logged name tells which one the loop chose.
    Material* material = NewMaterial(R"(Pass { Tags { "LightMode" = "Vertex" } Color (1, 0, 0, 1) }
                                        Pass { Tags { "LightMode" = "VertexLM" } Color (0, 1, 0, 1) })");
    const struct
    {
        int lightmapIndex;
        const char* drawn;
    } cases[] = {
        {0, "object lightmapped"},
        // The slot exists but holds no texture: the plain vertex pass.
        {1, "object vertex"},
        // Past the slots, and no lightmap at all.
        {7, "object vertex"},
        {-1, "object vertex"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.lightmapIndex);
        VertexLitTestRenderer renderer("object");
        renderer.SetLightmapIndex(c.lightmapIndex);
        // Objects point both at the nodes and at the renderer of the previous round, which no
        // longer exists, so both lists are emptied together.
        objects.clear();
        results.nodes.clear();
        gVertexLitLog.clear();
        AddObject(renderer, material, -5.0f);
        Run(true, false);
        EXPECT_EQ(gVertexLitLog, (std::vector<std::string>{c.drawn}));
    }
}

TEST_F(VertexLitRenderLoopTests, AnAlwaysAndAVertexPassAreTwoEntriesThatSetUpEveryDraw)
{
    Material* twoPasses = NewMaterial(R"(Pass { Tags { "LightMode" = "Always" } Color (0, 0, 1, 1) }
                                         Pass { Tags { "LightMode" = "Vertex" } Color (1, 0, 0, 1) })");
    VertexLitTestRenderer nearer("near"), farther("far");
    // The farther object is added first, so the expected order can only come from sorting.
    AddObject(farther, twoPasses, -20.0f);
    AddObject(nearer, twoPasses, -3.0f);
    Run(true, false);
    // First passes of all objects come first, each group nearest first.
    EXPECT_EQ(gVertexLitLog, (std::vector<std::string>{"near always", "far always", "near vertex", "far vertex"}));
    // Both entries of an object carry the multi-pass mark: no draw reuses a set-up.
    EXPECT_EQ(SetUps(), 4);

    // Single-pass objects of one state share the set-up.
    Material* onePass = NewMaterial(R"(Pass { Tags { "LightMode" = "Vertex" } Color (1, 0, 0, 1) })");
    objects.clear();
    results.nodes.clear();
    gVertexLitLog.clear();
    // The four set-ups counted above would otherwise be added to this count.
    device.calls.clear();
    AddObject(farther, onePass, -20.0f);
    AddObject(nearer, onePass, -3.0f);
    Run(true, false);
    EXPECT_EQ(gVertexLitLog, (std::vector<std::string>{"near vertex", "far vertex"}));
    EXPECT_EQ(SetUps(), 1);
}

TEST_F(VertexLitRenderLoopTests, TransparentObjectsDrawFarthestFirstWithTheQueueCallbacksOfTheRange)
{
    GetRenderManager().AddRenderCallback(&early, 1000);
    GetRenderManager().AddRenderCallback(&late, 3000);
    Material* material = NewMaterial(R"(Pass { Tags { "LightMode" = "Vertex" } Color (1, 0, 0, 1) })");
    VertexLitTestRenderer nearer("near"), farther("far");
    // Added nearest first, the reverse of the order expected from the transparent range.
    AddObject(nearer, material, -3.0f);
    AddObject(farther, material, -20.0f);
    // AddObject gives every object the opaque queue 2000, so it is raised to the transparent queue
    // here.
    for (RenderObjectData& object : objects)
        object.queue = 3000;
    Run(false, false);
    // The callback at 3000 runs ahead of the objects in that same queue, and the one at 1000 stays
    // out because it lies below the range.
    EXPECT_EQ(gVertexLitLog, (std::vector<std::string>{"late", "far vertex", "near vertex"}));
}

TEST_F(VertexLitRenderLoopTests, AnEmptyListStillClearsAndRunsTheCallbacksOfItsRange)
{
    GetRenderManager().AddRenderCallback(&early, 1000);
    GetRenderManager().AddRenderCallback(&late, 3000);
    Run(true, true);
    // The clear comes before any callback; the second run below passes no clear flag and so logs
    // the callback alone.
    EXPECT_EQ(gVertexLitLog, (std::vector<std::string>{"clear", "early"}));
    gVertexLitLog.clear();
    Run(false, false);
    EXPECT_EQ(gVertexLitLog, (std::vector<std::string>{"late"}));
}

TEST_F(VertexLitRenderLoopTests, PassSuitabilityFollowsTheLightmap)
{
    using namespace Prismal;
    // An Always pass is accepted even for a lightmapped object. A Vertex pass needs an object
    // without a lightmap, and the two lightmap passes split the rest by encoding: VertexLM without
    // RGBM, VertexLMRGBM with it. Forward and prepass base passes are refused.
    const struct
    {
        int passType;
        bool lightmapped, rgbm;
        bool suitable;
    } cases[] = {
        {kLightModeAlways, true, false, true},        {kLightModeVertex, false, false, true},
        {kLightModeVertex, true, false, false},       {kLightModeVertexLM, true, false, true},
        {kLightModeVertexLM, false, false, false},    {kLightModeVertexLM, true, true, false},
        {kLightModeVertexLMRGBM, true, true, true},   {kLightModeVertexLMRGBM, true, false, false},
        {kLightModeForwardBase, false, false, false}, {kLightModePrepassBase, false, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.passType << " lightmapped " << c.lightmapped << " rgbm "
                                        << c.rgbm);
        // Both leading arguments are 0 here, so the outcome rests on the pass type and the two
        // lightmap flags alone.
        EXPECT_EQ(IsVertexLitPassSuitable(0, 0, c.passType, c.lightmapped, c.rgbm), c.suitable);
    }
    // A pass needing soft vegetation without the option.
    EXPECT_FALSE(IsVertexLitPassSuitable(0, 1, kLightModeAlways, false, false));
}
} // namespace
