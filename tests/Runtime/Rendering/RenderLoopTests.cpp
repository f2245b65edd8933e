/*
 * Runs the forward render loop on hand-made cull results and checks the objects it gathers from
 * them. The fixture sets up a fake device, a material world, a real camera and a loop context; a
 * test then adds nodes, calls DoRenderLoop and reads the context's opaque and transparent lists,
 * which stay filled after the call. Nodes point to renderers on the test's stack, so a renderer
 * must outlive both the call and the reading of the lists. The last test sorts replacement items
 * directly, without the loop.
 */
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderLoop.h"
#include "Runtime/ShaderLanguage/ShaderTags.h"
#include "Runtime/objects/Behaviour.h"
#include "tests/Runtime/Rendering/RenderingTestDevice.h"
#include "tests/Runtime/graphics/materials/MaterialTestSupport.h"
#include "tests/Runtime/graphics/shaderruntime/FakeShaderDevice.h"
#include "tests/support/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
// A renderer with the given material slots and no drawing of its own.
class LoopTestRenderer final : public BaseRenderer
{
public:
    LoopTestRenderer() : BaseRenderer(1) {}
    void Render(int, const ChannelAssigns&) override {}
    void UpdateTransformInfo() override {}
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return int(materials.size()); }
    // There is no range check, so the index must be below GetMaterialCount.
    PPtr<Material> GetMaterial(int index) const override { return materials[size_t(index)]; }
    // The offset keeps subset and slot numbers apart, so mixing them up shows: slot 2 must yield
    // subset 12.
    int GetSubsetIndex(int slot) const override { return slot + 10; }
    std::vector<PPtr<Material>> materials;
};

class RenderLoopTests : public ObjectModelFixture
{
protected:
    void SetUp() override
    {
        // The real camera, not its stand-in.
        SetUpWithout({Camera::kClassID});
        Camera::ClassRegistrationStub();
        world.Start(device);
        camera = world.New<Camera>();
        camera->Reset();
        context = RenderLoopContext::Create(*camera);
    }
    // Takes things down in the reverse order of SetUp, so the context goes while the world that
    // made its camera is still running.
    void TearDown() override
    {
        RenderLoopContext::Destroy(context);
        world.Stop();
        ObjectModelFixture::TearDown();
    }

    Material* MaterialWithQueue(int queue, Shader* shader = nullptr)
    {
        Material* material = world.New<Material>();
        if (shader != nullptr)
            material->SetShader(shader);
        material->SetCustomRenderQueue(queue);
        return material;
    }
    // The centre goes only into the bounding box while the matrix stays identity, so distances
    // expected by the tests come from the box. Use the returned reference at once, as adding
    // another node may move the stored ones.
    VisibleNode& AddNode(LoopTestRenderer& renderer, const Vector3f& centre)
    {
        results.nodes.push_back(VisibleNode());
        VisibleNode& node = results.nodes.back();
        node.worldMatrix.SetIdentity();
        node.worldAABB = AABB(centre, Vector3f(1, 1, 1));
        node.invScale = 1.0f;
        node.renderer = &renderer;
        return node;
    }
    // The tags text is pasted in as it is, so passing none yields a subshader without a Tags
    // block.
    static std::string TaggedShader(const std::string& name, const std::string& tags)
    {
        return "Shader \"" + name + "\" { SubShader { " + tags + " Pass { Color (1,1,1,1) } } }";
    }

    FakeShaderDevice device;
    // The forward loop clears the camera's rectangle on the screen.
    RenderingTestScreen screen{640, 480};
    MaterialWorld world;
    Camera* camera = nullptr;
    RenderLoopContext* context = nullptr;
    // Nodes pile up within a test, but each test gets a fresh fixture and so starts with none.
    CullResults results;
};

TEST_F(RenderLoopTests, EachMaterialSlotBecomesAnObjectOnTheSideOfItsQueue)
{
    LoopTestRenderer renderer;
    // 2500 is the last queue on the opaque side and 2501 the first on the transparent side, so
    // these two materials pin the boundary from both ends.
    Material* opaqueLast = MaterialWithQueue(2500);
    Material* firstTransparent = MaterialWithQueue(2501);
    Material* geometry = MaterialWithQueue(2000);
    renderer.materials = {opaqueLast, firstTransparent, geometry};
    renderer.SetSortingKey(0x00020003u);
    AddNode(renderer, Vector3f(0, 0, -5));
    // A zero scale gives an infinite inverse scale: nothing of it is drawn.
    LoopTestRenderer flat;
    flat.materials = {geometry};
    AddNode(flat, Vector3f(0, 0, -5)).invScale = std::numeric_limits<float>::infinity();

    DoRenderLoop(*context, 1, results, false);

    ASSERT_EQ(context->opaqueObjects.size(), 2u);
    ASSERT_EQ(context->transparentObjects.size(), 1u);
    // The opaque list is in slot order here, not queue order: slot 0 with queue 2500 stands before
    // slot 2 with queue 2000.
    const RenderObjectData& a = context->opaqueObjects[0];
    const RenderObjectData& b = context->opaqueObjects[1];
    const RenderObjectData& t = context->transparentObjects[0];
    EXPECT_EQ(a.material, opaqueLast);
    EXPECT_EQ(a.queue, 2500);
    EXPECT_EQ(a.materialIndex, 0);
    EXPECT_EQ(a.subsetIndex, 10);
    EXPECT_EQ(t.material, firstTransparent);
    EXPECT_EQ(t.queue, 2501);
    EXPECT_EQ(t.materialIndex, 1);
    EXPECT_EQ(b.material, geometry);
    EXPECT_EQ(b.materialIndex, 2);
    EXPECT_EQ(b.subsetIndex, 12);
    for (const RenderObjectData* object : {&a, &b, &t})
    {
        EXPECT_EQ(object->visibleNode->renderer, static_cast<BaseRenderer*>(&renderer));
        // Without a replacement shader no subshader is chosen, which reads as -1.
        EXPECT_EQ(object->subShaderIndex, -1);
        EXPECT_EQ(object->sortingKey, 0x00020003u);
        EXPECT_EQ(object->lightmapIndex, 255);
    }
    // The context lets go of the cull results when the frame is over.
    EXPECT_EQ(context->cullResults, nullptr);
}

TEST_F(RenderLoopTests, SortDistanceFollowsTheProjectionAndTheTransparencySortMode)
{
    LoopTestRenderer renderer;
    renderer.materials = {MaterialWithQueue(3000)};
    // The camera sits at the origin looking down +z: view z of (3, 0, 4) is -4.
    AddNode(renderer, Vector3f(3, 0, 4));
    // Mode 0 lets the projection decide, 1 forces distance and 2 forces view depth. Distance is
    // squared and negated, -(3*3 + 0 + 4*4) = -25, and depth is negated too, -4, so a greater
    // value is nearer in both measures.
    const struct
    {
        const char* name;
        bool orthographic;
        int sortMode;
        float distance;
    } cases[] = {
        {"orthographic, by projection", true, 0, -4.0f},
        {"perspective, by projection", false, 0, -25.0f},
        {"perspective, by view depth", false, 2, -4.0f},
        {"orthographic, by distance", true, 1, -25.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        camera->SetOrthographic(c.orthographic);
        camera->SetTransparencySortMode(c.sortMode);
        DoRenderLoop(*context, 1, results, false);
        // The same context is used for every case, so a count of one also shows that a run does
        // not append to the objects of the run before.
        ASSERT_EQ(context->transparentObjects.size(), 1u);
        EXPECT_FLOAT_EQ(context->transparentObjects[0].distance, c.distance);
        // Depth along the view stays positive and does not depend on projection or sort mode.
        EXPECT_FLOAT_EQ(context->transparentObjects[0].distanceAlongView, 4.0f);
    }
}

TEST_F(RenderLoopTests, ReplacementByTagDropsObjectsWithoutTheTagAndATaglessOneUsesSubshaderZero)
{
    Shader* opaqueShader = world.NewShader(TaggedShader("Opaque", "Tags { \"RenderType\"=\"Opaque\" }"));
    Shader* untagged = world.NewShader(TaggedShader("Untagged", ""));
    // The matching subshader comes second on purpose, so a correct match gives index 1 and cannot
    // be mistaken for the tagless fallback to 0.
    Shader* replacement = world.NewShader(
        "Shader \"Replace\" { SubShader { Tags { \"RenderType\"=\"Transparent\" } Pass { Color (1,0,0,1) } } "
        "SubShader { Tags { \"RenderType\"=\"Opaque\" } Pass { Color (0,1,0,1) } } }");
    ASSERT_NE(replacement->GetRuntimeShader(), nullptr) << MaterialWorld::TakeConsole();
    LoopTestRenderer renderer;
    renderer.materials = {MaterialWithQueue(2000, opaqueShader), MaterialWithQueue(2000, untagged)};
    AddNode(renderer, Vector3f(0, 0, -5));
    results.replacementShader = replacement;

    const struct
    {
        const char* name;
        std::string tag;
        // Slot 0 carries Opaque and matches subshader 1, while slot 1 has no RenderType and drops
        // out. Without a tag both slots stay and use subshader 0.
        std::vector<int> slots, subShaders;
    } cases[] = {
        {"by RenderType", "RenderType", {0}, {1}},
        {"no tag", "", {0, 1}, {0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        results.replacementTagID = Prismal::GetShaderTagID(c.tag);
        results.replacementHasTag = !c.tag.empty();
        DoRenderLoop(*context, 1, results, false);
        std::vector<int> slots, subShaders;
        for (const RenderObjectData& object : context->opaqueObjects)
        {
            slots.push_back(object.materialIndex);
            subShaders.push_back(object.subShaderIndex);
            EXPECT_EQ(object.shader, replacement);
        }
        EXPECT_EQ(slots, c.slots);
        EXPECT_EQ(subShaders, c.subShaders);
    }
}

TEST_F(RenderLoopTests, ReplacementItemsOrderByLayerThenOrderThenSubshaderThenNearestFirst)
{
    const auto key = [](int layer, int order) { return uint32_t(uint16_t(layer)) | (uint32_t(uint16_t(order)) << 16); };
    // Depth keys run against the wanted order: sorted by depth alone the result would be -1, -2,
    // -20, -30, -40. The nearest item comes last because its subshader is 1, and layer -2 comes
    // first although its order of 5 is the highest.
    ReplacementRenderItem far, nearer, otherSubShader, lowerOrder, lowerLayer;
    far.depthKey = -20.0f;
    nearer.depthKey = -2.0f;
    otherSubShader.subShaderIndex = 1;
    otherSubShader.depthKey = -1.0f;
    lowerOrder.sortingKey = key(0, -1);
    lowerOrder.depthKey = -30.0f;
    lowerLayer.sortingKey = key(-2, 5);
    lowerLayer.depthKey = -40.0f;
    dynamic_array<ReplacementRenderItem> items(kMemTempAlloc);
    for (const ReplacementRenderItem& item : {far, otherSubShader, nearer, lowerOrder, lowerLayer})
        items.push_back(item);
    std::sort(items.begin(), items.end(), &ReplacementRenderItem::Less);
    // All five depth keys differ, so they serve to name the items in the result.
    std::vector<float> order;
    for (const ReplacementRenderItem& item : items)
        order.push_back(item.depthKey);
    EXPECT_EQ(order, (std::vector<float>{-40.0f, -30.0f, -2.0f, -20.0f, -1.0f}));
}
} // namespace
