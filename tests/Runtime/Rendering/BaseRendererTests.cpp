/*
 * Exercises the renderer base class and the queued mesh renderers through their public calls, with
 * no scene behind them. Base behaviour is tested on a stub that counts cache updates, queued
 * behaviour on renderers made by AddMeshIntermediateRenderer, which go into a given list or,
 * without one, the global list. What reaches the graphics side is read back from two recorders:
 * vertex buffer draws from the fixture's device, and property rows from RenderingTestDevice. The
 * global list and the renderer pools outlive a single test, so the fixture empties both after each
 * one.
 */
#include "Runtime/Rendering/BaseRenderer.h"
#include "Runtime/Rendering/IntermediateRenderer.h"
#include "Runtime/Rendering/RendererPropertyBlock.h"
#include "Runtime/graphics/device/ChannelAssigns.h"
#include "tests/Runtime/Mesh/MeshTestSupport.h"
#include "tests/Runtime/Rendering/RenderingTestDevice.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A component-style renderer whose cache update is counted.
class CountingRenderer final : public BaseRenderer
{
public:
    CountingRenderer() : BaseRenderer(1) {}
    void Render(int, const ChannelAssigns&) override {}
    void UpdateTransformInfo() override
    {
        ++updates;
        // A box that differs from a default one shows that GetWorldAABB returns what this update
        // stored.
        m_TransformInfo.worldAABB = AABB(Vector3f(1, 2, 3), Vector3f(1, 1, 1));
    }
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 0; }
    PPtr<Material> GetMaterial(int) const override { return PPtr<Material>(); }
    int updates = 0;
};

class BaseRendererTests : public MeshFixture
{
protected:
    void TearDown() override
    {
        // Queued renderers go first, then the pools, and the mesh fixture last, so no renderer is
        // still listed when its pool is cleaned up.
        GetGlobalIntermediateRenderers().Clear(0);
        CleanupIntermediateRendererPools();
        MeshFixture::TearDown();
    }
};

TEST_F(BaseRendererTests, LightmapIndex_KeepsItsRangeAndRefusesTheRest)
{
    CountingRenderer renderer;
    EXPECT_EQ(renderer.GetLightmapIndexInt(), -1);
    EXPECT_FALSE(renderer.HasLightmapIndex());

    renderer.SetLightmapIndex(3);
    EXPECT_EQ(renderer.GetLightmapIndexInt(), 3);
    EXPECT_TRUE(renderer.HasLightmap());
    renderer.SetLightmapIndex(-1);
    EXPECT_EQ(renderer.GetLightmapIndexInt(), -1);
    // 254 is kept as an index yet does not count as a lightmap: HasLightmapIndex is true while
    // HasLightmap is false. Index 3 counts as one.
    renderer.SetLightmapIndex(254);
    EXPECT_EQ(renderer.GetLightmapIndexInt(), 254);
    EXPECT_FALSE(renderer.HasLightmap());
    EXPECT_TRUE(renderer.HasLightmapIndex());

    for (int bad : {300, -2, 256})
    {
        SCOPED_TRACE(bad);
        LogCapture log;
        // A valid index goes in first, so the -1 read below must come from the refusal and not
        // from an earlier value. A refused index therefore resets the renderer instead of leaving
        // 5 in place, and logs exactly one message.
        renderer.SetLightmapIndex(5);
        renderer.SetLightmapIndex(bad);
        EXPECT_EQ(renderer.GetLightmapIndexInt(), -1);
        EXPECT_EQ(log.Messages(), std::vector<std::string>{"Lightmap index must be less than 256"});
    }
}

TEST_F(BaseRendererTests, WorldAABB_RefreshesTheCacheOnlyWhileDirty)
{
    CountingRenderer renderer;
    AABB box;
    // A new renderer starts dirty, so this call runs the update; the next one finds the cache
    // filled and leaves the count at 1.
    renderer.GetWorldAABB(box);
    renderer.GetWorldAABB(box);
    EXPECT_EQ(renderer.updates, 1);
    EXPECT_EQ(box, AABB(Vector3f(1, 2, 3), Vector3f(1, 1, 1)));
}

TEST_F(BaseRendererTests, CustomPropertiesHash_FollowsTheValues)
{
    CountingRenderer a, b;
    // Without a property block the hash is 0, which is why a renderer with values must give
    // something else.
    EXPECT_EQ(a.ComputeCustomPropertiesHash(), 0u);
    MaterialPropertyBlock first, second;
    const float colour[4] = {1, 0.5f, 0.25f, 1};
    first.AddVector(10, colour);
    first.AddFloat(11, 2.0f);
    second.AddVector(10, colour);
    second.AddFloat(11, 2.0f);
    a.SetCustomProperties(&first);
    b.SetCustomProperties(&second);
    EXPECT_EQ(a.ComputeCustomPropertiesHash(), b.ComputeCustomPropertiesHash());
    EXPECT_NE(a.GetCustomPropertiesHash(), 0u);
    // The edit is made on the block itself, with no second SetCustomProperties. The new hash for b
    // shows that the renderer reads through the pointer it was given, while a still returns the
    // hash it stored earlier.
    second.SetFloat(11, 3.0f);
    EXPECT_NE(a.GetCustomPropertiesHash(), b.ComputeCustomPropertiesHash());
}

TEST_F(BaseRendererTests, QueuedDrawWithoutMesh_GetsAZeroBoxAtTheMatrixPosition)
{
    Matrix4x4f matrix;
    matrix.SetTranslate(Vector3f(4, 5, 6));
    // Layer 40 and submesh 3 are both unusable here: the layer falls back to 0, giving mask 1 << 0
    // = 1, and the submesh becomes 0 because there is no mesh. The null list sends the renderer to
    // the global one.
    MeshIntermediateRenderer* renderer =
        AddMeshIntermediateRenderer(matrix, nullptr, PPtr<Material>(), 40, false, true, 3, nullptr);
    const IntermediateRendererList& list = GetGlobalIntermediateRenderers();
    ASSERT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(list.GetNodes()[0].renderer, renderer);
    EXPECT_EQ(list.GetNodes()[0].layer, 0);
    EXPECT_EQ(list.GetNodes()[0].sceneData, -1);
    EXPECT_EQ(list.GetBounds()[0], AABB(Vector3f(4, 5, 6), Vector3f(0, 0, 0)));
    EXPECT_EQ(renderer->GetSubMeshIndex(), 0);
    EXPECT_TRUE(renderer->IsSeenByCamera());
    EXPECT_FALSE(renderer->GetCastShadows());
    EXPECT_EQ(renderer->GetLayerMask(), 1u);
    // The device is in place before the draw, so a buffer created by mistake would be recorded.
    UseDevice();
    renderer->Render(0, ChannelAssigns());
    EXPECT_TRUE(device.created.empty());
}

TEST_F(BaseRendererTests, QueuedMesh_TakesItsBoundsAndForgetsADestroyedMesh)
{
    RenderingTestDevice renderingDevice;
    Mesh* mesh = NewQuad();
    Matrix4x4f matrix;
    matrix.SetScale(Vector3f(2, 2, 2));
    IntermediateRendererList cameraList;
    MeshIntermediateRenderer* renderer =
        AddMeshIntermediateRenderer(matrix, mesh, PPtr<Material>(), 5, true, true, 7, &cameraList);
    EXPECT_EQ(GetGlobalIntermediateRenderers().GetCount(), 0u);
    ASSERT_EQ(cameraList.GetCount(), 1u);
    // The quad spans 0 to 1 in x and y, so its centre and extent are both (0.5, 0.5, 0); scaling
    // by 2 makes each (1, 1, 0). The inverse scale is 1 / 2 = 0.5.
    EXPECT_EQ(cameraList.GetBounds()[0], AABB(Vector3f(1, 1, 0), Vector3f(1, 1, 0)));
    EXPECT_EQ(renderer->GetTransformInfo().transformType, uint32_t(kUniformScaleTransform));
    EXPECT_FLOAT_EQ(renderer->GetTransformInfo().invScale, 0.5f);
    EXPECT_EQ(renderer->GetLayerMask(), 1u << 5);

    MaterialPropertyBlock block;
    block.AddFloat(10, 3.0f);
    // Setting the block also leaves the hash ready, with no separate compute call.
    renderer->SetPropertyBlock(block);
    EXPECT_NE(renderer->GetCustomPropertiesHash(), 0u);
    ChannelAssigns channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    renderer->Render(0, channels);
    ASSERT_EQ(renderingDevice.GetMaterialPropertyNames().size(), 1u);
    EXPECT_EQ(renderingDevice.GetMaterialPropertyValues()[0].x, 3.0f);
}

// The renderers hand the material property block to the device: a float as a
// vector's x, a vector whole, a matrix as its four columns under its name; a
// texture row holds a device ID, no value, and stays out.
TEST_F(BaseRendererTests, MaterialPropertyBlock_ReachesTheDeviceRowByRow)
{
    RenderingTestDevice renderingDevice;
    MaterialPropertyBlock block;
    block.AddFloat(10, 3.0f);
    const float vector[4] = {1, 2, 3, 4};
    block.AddVector(11, vector);
    Matrix4x4f matrix;
    matrix.SetTranslate(Vector3f(5, 6, 7));
    block.AddMatrix(12, matrix.GetPtr());
    block.AddTexture(13, 2, 99);

    SetRendererPropertiesOnDevice(renderingDevice, block);

    const auto& names = renderingDevice.GetMaterialPropertyNames();
    // One row for the float, one for the vector and four for the matrix make six; name 13, the
    // texture, is missing.
    EXPECT_EQ(std::vector<int>(names.begin(), names.end()), (std::vector<int>{10, 11, 12, 12, 12, 12}));
    const auto& values = renderingDevice.GetMaterialPropertyValues();
    ASSERT_EQ(values.size(), 6u);
    EXPECT_EQ(values[0], Vector4f(3, 0, 0, 0));
    EXPECT_EQ(values[1], Vector4f(1, 2, 3, 4));
    // Row 5 is the matrix's fourth column, which holds the translation (5, 6, 7) and 1.
    EXPECT_EQ(values[5], Vector4f(5, 6, 7, 1));
}

TEST_F(BaseRendererTests, QueuedMesh_DrawsItsSubmeshThroughTheMeshBuffer)
{
    UseDevice();
    Mesh* mesh = NewQuad();
    mesh->SetSubMeshCount(2);
    const uint32_t triangle[] = {0, 1, 2};
    // Submesh 1 gets three indices against the quad's six in submesh 0, so the index count tells
    // which one was drawn.
    mesh->SetIndices(triangle, 3, 1, kPrimitiveTriangles);
    Matrix4x4f identity;
    identity.SetIdentity();
    IntermediateRendererList list;
    MeshIntermediateRenderer* second =
        AddMeshIntermediateRenderer(identity, mesh, PPtr<Material>(), 0, true, true, 1, &list);
    // Index 5 is past the two submeshes and falls back to submesh 0, hence the six indices in the
    // second draw.
    MeshIntermediateRenderer* outOfRange =
        AddMeshIntermediateRenderer(identity, mesh, PPtr<Material>(), 0, true, true, 5, &list);
    ChannelAssigns channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    second->Render(0, channels);
    outOfRange->Render(0, channels);
    ASSERT_EQ(device.created.size(), 1u);
    const std::vector<RecordingVBO::Draw>& draws = device.created[0]->draws;
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].indexCount, 3u);
    EXPECT_EQ(draws[1].indexCount, 6u);

    // Destroying the mesh clears the renderer's pointer to it, so the later Render adds no third
    // draw.
    DestroyObjectByInstanceID(mesh->GetInstanceID());
    EXPECT_EQ(second->GetMesh(), nullptr);
    second->Render(0, channels);
    EXPECT_EQ(draws.size(), 2u);
    list.Clear(0);
}

TEST_F(BaseRendererTests, ListClear_DestroysFromTheKeepCountOn)
{
    Mesh* mesh = NewQuad();
    IntermediateRendererList list;
    Matrix4x4f identity;
    identity.SetIdentity();
    for (int i = 0; i < 4; ++i)
        AddMeshIntermediateRenderer(identity, mesh, PPtr<Material>(), i, true, true, 0, &list);
    // Pointers taken before the clear prove that the two kept nodes are the same renderers in the
    // same order, not merely that two remain.
    BaseRenderer* first = list.GetNodes()[0].renderer;
    BaseRenderer* second = list.GetNodes()[1].renderer;
    list.Clear(2);
    ASSERT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(list.GetBounds().size(), 2u);
    EXPECT_EQ(list.GetNodes()[0].renderer, first);
    EXPECT_EQ(list.GetNodes()[1].renderer, second);
    // The two destroyed renderers left the mesh's user list: destroying the mesh
    // now tells only the two that remain.
    DestroyObjectByInstanceID(mesh->GetInstanceID());
    EXPECT_EQ(static_cast<MeshIntermediateRenderer*>(first)->GetMesh(), nullptr);
    list.Clear(0);
    EXPECT_EQ(list.GetCount(), 0u);
}
} // namespace
