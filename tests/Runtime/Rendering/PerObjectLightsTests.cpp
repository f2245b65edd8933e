/*
 * Checks how the lights touching an object are shared out and handed to the device. Each test
 * fills ActiveLights with records, appends a ForwardLightsBlock to a byte buffer and reads it back
 * by its offset. Auto lights are ranked by importance: the first take additive passes, the next
 * are lit per vertex and what remains goes into the sh coefficients, while the main light is kept
 * apart. The last tests cover the culling that comes before this and the scissor rectangle of a
 * light.
 */
#include "Runtime/Rendering/PerObjectLights.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "tests/Runtime/Rendering/LightingTestFixture.h"
#include "tests/Runtime/Rendering/RenderingTestDevice.h"

#include <gtest/gtest.h>

#include <numeric>

namespace
{
// A node at the origin with unit bounds, and point lights at its centre, so
// a light's importance is its intensity (white colour, no distance).
class PerObjectLightsTests : public LightingFixture
{
protected:
    void SetUp() override
    {
        LightingFixture::SetUp();
        m_Transform.worldMatrix.SetIdentity();
        m_Transform.worldAABB = AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
        m_Transform.localAABB = m_Transform.worldAABB;
        m_Transform.invScale = 1.0f;
        m_Transform.transformType = 0;
        m_Node.transform = &m_Transform;
        // AddRecord returns references into this vector, so it must not reallocate while a test
        // adds lights; the largest test adds ten.
        m_Active.lights.reserve(16);
    }

    // Type and render mode are written to both the light and its record, and the two must agree.
    // Tests with a directional light add it first and count it in numDirLights, so that it leads
    // the list.
    ActiveLight& AddRecord(int type, float intensity, int renderMode = Light::kRenderAuto, bool offscreen = false)
    {
        Light* light = NewLight(type);
        light->m_Intensity = intensity;
        light->m_RenderMode = renderMode;
        m_Active.lights.emplace_back();
        ActiveLight& record = m_Active.lights.back();
        record.light = light;
        record.cullingMask = 0xFFFFFFFFu;
        record.lightType = type;
        record.lightRenderMode = renderMode;
        record.isOffscreen = offscreen;
        record.bounds = AABB(Vector3f(0, 0, 0), Vector3f(10, 10, 10));
        return record;
    }

    // Offers the records in the order they were added, so ranking is left to the code under test.
    // The returned block lies in m_Data, and a later append may move it.
    const ForwardLightsBlock& Build(int pixelLightCount, bool lightmapped = false, bool vertexLit = false,
                                    bool additivePass = true)
    {
        std::vector<int> indices(m_Active.lights.size());
        std::iota(indices.begin(), indices.end(), 0);
        const size_t offset =
            AppendForwardLightsBlock(m_Data, indices.data(), int(indices.size()), m_Active, m_Node, lightmapped, false,
                                     vertexLit, pixelLightCount, additivePass, ColorRGBAf(0, 0, 0, 0));
        return GetForwardLightsBlock(m_Data, offset);
    }

    std::vector<const Light*> LightsOf(const ForwardLightsBlock& block) const
    {
        std::vector<const Light*> lights;
        for (int i = 0; i < block.addLightCount + block.vertexLightCount; ++i)
            lights.push_back(block.GetLights()[i]->light);
        return lights;
    }

    TransformInfo m_Transform;
    PerObjectLightNode m_Node;
    ActiveLights m_Active;
    std::vector<std::uint8_t> m_Data;
};
} // namespace

TEST_F(PerObjectLightsTests, FourAutoLights_TwoAdditiveAndTheBlendedOneAlsoPerVertex)
{
    const Light* l5 = AddRecord(Light::kPoint, 5).light;
    const Light* l4 = AddRecord(Light::kPoint, 4).light;
    const Light* l3 = AddRecord(Light::kPoint, 3).light;
    const Light* l2 = AddRecord(Light::kPoint, 2).light;
    const ForwardLightsBlock& block = Build(2);
    EXPECT_EQ(block.mainLight, nullptr);
    EXPECT_EQ(block.addLightCount, 2);
    EXPECT_EQ(block.vertexLightCount, 3);
    // The additive lights come first, then the vertex lights, in one array. With two pixel lights
    // 5 and 4 are additive; 4 is the blended one and appears again at the head of the vertex
    // lights, before 3 and 2.
    EXPECT_EQ(LightsOf(block), (std::vector<const Light*>{l5, l4, l4, l3, l2}));
    EXPECT_NEAR(block.lastAddLightBlend, 1.0f / 2.001f, 1e-6f);
    EXPECT_EQ(block.lastVertexLightBlend, 1.0f);
}

TEST_F(PerObjectLightsTests, ImportantLightIsAdditiveWithoutPixelLights)
{
    const Light* important = AddRecord(Light::kPoint, 1, Light::kRenderImportant).light;
    AddRecord(Light::kPoint, 5);
    const ForwardLightsBlock& block = Build(0);
    EXPECT_EQ(block.addLightCount, 1);
    // The important light wins the additive place at intensity 1, while the auto light of 5 is
    // left to the vertices.
    EXPECT_EQ(block.GetLights()[0]->light, important);
    EXPECT_EQ(block.vertexLightCount, 1);
}

TEST_F(PerObjectLightsTests, WithoutAdditivePass_VertexThenCoefficients)
{
    for (int i = 0; i < 6; ++i)
        AddRecord(Light::kPoint, float(10 - i));
    const ForwardLightsBlock& block = Build(4, false, false, false);
    EXPECT_EQ(block.addLightCount, 0);
    // The four pixel lights asked for count for nothing without an additive pass, and the vertex
    // lights stop at four.
    EXPECT_EQ(block.vertexLightCount, 4);
    // The fifth and sixth lights went into the coefficients.
    EXPECT_GT(block.sh[0], 0.0f);
}

TEST_F(PerObjectLightsTests, LightmappedObject_GetsNoVertexOrCoefficientLights)
{
    for (int i = 0; i < 6; ++i)
        AddRecord(Light::kPoint, float(10 - i));
    const ForwardLightsBlock& block = Build(1, true);
    EXPECT_EQ(block.addLightCount, 1);
    // The light of 10 is additive and the other five are dropped, not moved into the coefficients.
    EXPECT_EQ(block.vertexLightCount, 0);
    for (float c : block.sh)
        EXPECT_EQ(c, 0.0f);
}

TEST_F(PerObjectLightsTests, ListStartingOffscreen_OnlyTheMainLight)
{
    m_Active.hasMainLight = true;
    const Light* main = AddRecord(Light::kDirectional, 1).light;
    m_Active.numDirLights = 1;
    AddRecord(Light::kPoint, 5, Light::kRenderAuto, true);
    AddRecord(Light::kPoint, 5);
    // The main light at 0 is left out of the list. The list starts with the offscreen light, and
    // this drops the onscreen light after it as well.
    std::vector<int> indices = {1, 2};
    const size_t offset = AppendForwardLightsBlock(m_Data, indices.data(), 2, m_Active, m_Node, false, false, false, 4,
                                                   true, ColorRGBAf(0.5f, 0, 0, 0));
    const ForwardLightsBlock& block = GetForwardLightsBlock(m_Data, offset);
    ASSERT_NE(block.mainLight, nullptr);
    EXPECT_EQ(block.mainLight->light, main);
    EXPECT_EQ(block.addLightCount + block.vertexLightCount, 0);
    // The colour passed in still reaches the coefficients: red 0.5 gives about 1.7725.
    EXPECT_FLOAT_EQ(block.sh[0], 0.5f * 3.5449078f);
}

TEST_F(PerObjectLightsTests, VertexLitMode_TakesTheDeviceLimit)
{
    // The capabilities are shared by the whole process, so the limit is put back at the end.
    GraphicsCapabilities& caps = GetGraphicsCaps();
    const int saved = caps.maxLights;
    caps.maxLights = 8;
    for (int i = 0; i < 10; ++i)
        AddRecord(Light::kPoint, float(i + 1));
    const ForwardLightsBlock& block = Build(2, false, true);
    EXPECT_EQ(block.vertexLightCount, 8);
    // The lights were added weakest first, so 10 in front shows the sorting; the two beyond the
    // limit of eight are dropped.
    EXPECT_EQ(block.GetLights()[0]->light->m_Intensity, 10.0f);
    for (float c : block.sh)
        EXPECT_EQ(c, 0.0f);

    caps.maxLights = 4;
    std::vector<int> indices(10);
    std::iota(indices.begin(), indices.end(), 0);
    const size_t offset = AppendVertexLightList(m_Data, indices.data(), 10, m_Active, Vector3f(0, 0, 0));
    // The list begins with its light count as a 64-bit integer.
    EXPECT_EQ(*reinterpret_cast<const std::int64_t*>(m_Data.data() + offset), 4);
    caps.maxLights = saved;
}

TEST_F(PerObjectLightsTests, BaseLights_OneVertexLightLeavesOtherLanesNeutral)
{
    RenderingTestDevice device;
    Light* light = AddRecord(Light::kPoint, 1).light;
    light->m_Range = 5.0f;
    const ForwardLightsBlock& block = Build(0, false, false, false);
    ASSERT_EQ(block.vertexLightCount, 1);
    SetupForwardBaseLights(block, device);
    const Vector4f& atten = device.GetBuiltinParamValues().vectors[71];
    EXPECT_FLOAT_EQ(atten.x, 1.0f);
    EXPECT_EQ(atten.y, 1.0f);
    EXPECT_EQ(atten.z, 1.0f);
    EXPECT_EQ(atten.w, 1.0f);
    EXPECT_EQ(device.GetBuiltinParamValues().vectors[0].x, 2.0f);
    EXPECT_EQ(device.GetBuiltinParamValues().vectors[1].x, 0.0f);
    EXPECT_TRUE(IsShaderKeywordEnabled(GetGlobalShaderKeywords(), ShaderKeywords::GetKeywordIndex("VERTEXLIGHT_ON")));
    // Without a main light the light colour is cleared.
    EXPECT_EQ(device.GetBuiltinParamValues().vectors[34].x, 0.0f);
}

TEST_F(PerObjectLightsTests, Culling_PointSphereAndLightmapping)
{
    ActiveLight& directional = AddRecord(Light::kDirectional, 1);
    directional.lightmappingForRender = Light::kLightmappingAuto;
    m_Active.numDirLights = 1;
    Light* point = AddRecord(Light::kPoint, 1).light;
    point->m_Range = 2.0f;
    point->GetGameObject()->GetTransform()->SetPosition(Vector3f(2.5f, 0, 0));
    m_Active.lights.back().bounds = AABB(Vector3f(2.5f, 0, 0), Vector3f(2, 2, 2));

    std::vector<int> out;
    CullPerObjectLights(m_Active, m_Transform.worldAABB, m_Transform.localAABB, m_Transform.worldMatrix, 1.0f, 1,
                        false, false, out);
    // The point light's sphere reaches from x 0.5 to 4.5 and the node's box ends at 1, so they
    // meet.
    EXPECT_EQ(out, (std::vector<int>{0, 1}));
    // Treated as lightmapped, the auto-lightmapped directional light leaves.
    out.clear();
    CullPerObjectLights(m_Active, m_Transform.worldAABB, m_Transform.localAABB, m_Transform.worldMatrix, 1.0f, 1,
                        true, false, out);
    EXPECT_EQ(out, (std::vector<int>{1}));
    // Out of the sphere's reach the point light misses the node.
    point->GetGameObject()->GetTransform()->SetPosition(Vector3f(2.9f, 2.9f, 0));
    out.clear();
    CullPerObjectLights(m_Active, m_Transform.worldAABB, m_Transform.localAABB, m_Transform.worldMatrix, 1.0f, 1,
                        false, false, out);
    // The nearest corner of the node is (1, 1, 0), 1.9 away on two axes and so about 2.69 in all,
    // beyond the range of 2. The record's bounds were not moved and still overlap the node, so the
    // sphere test alone rejects the light.
    EXPECT_EQ(out, (std::vector<int>{0}));
}

namespace
{
// Keeps the last rectangle even after the scissor is disabled, so both can be checked separately.
class ScissorRecordingDevice final : public TestGfxDevice
{
public:
    void SetScissorRect(int x, int y, int width, int height) override
    {
        rect[0] = x;
        rect[1] = y;
        rect[2] = width;
        rect[3] = height;
        enabled = true;
    }
    void DisableScissor() override { enabled = false; }
    int rect[4] = {};
    bool enabled = false;
};
} // namespace

TEST_F(PerObjectLightsTests, Scissor_FromTheLightRectangle)
{
    RenderingTestScreen screen(400, 200);
    ScissorRecordingDevice device;
    const int viewport[4] = {10, 20, 200, 100};
    // On the screen: scaled by the viewport, moved by its origin, flipped.
    SetLightScissorRect(Rectf(0.25f, 0.5f, 0.5f, 0.25f), viewport, false, device);
    // x is 10 + 0.25 * 200 = 60, and the size is 100 by 25. From the bottom y is 20 + 0.5 * 100 =
    // 70; flipped on the screen of height 200 it becomes 200 - 70 - 25 = 105.
    EXPECT_EQ(std::vector<int>(device.rect, device.rect + 4), (std::vector<int>{60, 105, 100, 25}));
    EXPECT_TRUE(device.enabled);
    SetScissorFromState(0, device.rect, device);
    EXPECT_FALSE(device.enabled);
    const int given[4] = {1, 2, 3, 4};
    // A non-zero state sets the rectangle as given, with no flip or scaling.
    SetScissorFromState(1, given, device);
    EXPECT_EQ(std::vector<int>(device.rect, device.rect + 4), (std::vector<int>{1, 2, 3, 4}));
}
