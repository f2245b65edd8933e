/*
 * Drives MeshRenderer::RenderMultiple with lists of instances and checks where it splits them into
 * runs. The tests read two results: the batching calls recorded by the device, and the draws
 * recorded by its buffers. A batched instance shows up among the calls, while one drawn on its own
 * shows up as a draw. CanDynamicBatch, which judges a single mesh, is tested directly.
 */
#include "Runtime/MeshRenderer/MeshRenderer.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "tests/Runtime/MeshRenderer/MeshRendererFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Keeps the order of the renderers and gives them identical matrices and transform types, so
// nothing set here separates neighbours. Tests that want a split or a particular submesh edit the
// returned list.
std::vector<BatchInstance> BatchRunOf(const std::vector<MeshRenderer*>& renderers, int transformType = 0)
{
    std::vector<BatchInstance> instances;
    for (MeshRenderer* renderer : renderers)
    {
        BatchInstance instance;
        instance.worldMatrix.SetIdentity();
        instance.renderer = renderer;
        instance.transformType = transformType;
        instances.push_back(instance);
    }
    return instances;
}
} // namespace

class MeshRendererBatchingTests : public MeshRendererFixture
{
protected:
    void SetUp() override
    {
        MeshRendererFixture::SetUp();
        UseDevice();
    }

    // A mesh of vertexCount vertices whose one submesh holds indexCount
    // indices of the topology (over its first three vertices, then its last).
    Mesh* NewBatchMesh(int vertexCount, int indexCount, int topology = 0)
    {
        Mesh* mesh = NewMesh();
        std::vector<Vector3f> positions(size_t(vertexCount), Vector3f(0, 0, 0));
        for (int i = 0; i < vertexCount; ++i)
            positions[size_t(i)].x = float(i);
        mesh->SetVertices(positions.data(), vertexCount);
        std::vector<uint32_t> indices(size_t(indexCount), 0);
        for (int i = 0; i < indexCount; ++i)
            indices[size_t(i)] = uint32_t(i % 3);
        // Makes the indices reach from the first vertex to the last: 301 vertices with 3 indices
        // give 0, 1, 300. indexCount must be at least 1, as back() needs an element.
        indices.back() = uint32_t(vertexCount - 1);
        EXPECT_TRUE(mesh->SetIndices(indices.data(), indexCount, 0, topology));
        return mesh;
    }

    // The renderers share one mesh, but each sits on its own game object.
    std::vector<MeshRenderer*> Renderers(Mesh* mesh, int count)
    {
        std::vector<MeshRenderer*> out;
        for (int i = 0; i < count; ++i)
            out.push_back(NewMeshRenderer(mesh));
        return out;
    }

    ChannelAssigns channels = PositionChannels();
};

TEST_F(MeshRendererBatchingTests, CanDynamicBatch_CountsVerticesTimesChannels)
{
    struct Case
    {
        int vertices;
        uint32_t mask;
        bool batches;
    };
    // Position, normal and uv0 (3 channels): 300 x 3 = 900 fits; a fourth
    // channel (1200) or a 301st vertex does not.
    const Case cases[] = {{300, 0x0B, true}, {300, 0x0F, false}, {301, 0x01, false}, {10, 0x3F, true}};
    // The mesh holds positions alone, so the channels counted are those of the mask, not those
    // present in the mesh. Mask 0x01 with 301 vertices comes to just 301, which shows that the
    // vertex limit applies separately from the limit of 900.
    Mesh* mesh = NewBatchMesh(301, 3);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.vertices);
        EXPECT_EQ(CanDynamicBatch(*mesh, c.mask, uint32_t(c.vertices)), c.batches);
    }
    // Ten vertices with one channel are far below both limits, so the two refusals that follow
    // come from the compression and from the mesh having no data.
    mesh->SetStreamCompression(1);
    EXPECT_FALSE(CanDynamicBatch(*mesh, 0x01, 10));
    EXPECT_FALSE(CanDynamicBatch(*NewMesh(), 0x01, 10));
}

TEST_F(MeshRendererBatchingTests, DynamicRuns_EndAtTheirIndexAndVertexLimits)
{
    // batches lists the expected number of meshes in each dynamic run, in order; singleDraws
    // counts the instances left to be drawn outside a run.
    struct Case
    {
        const char* name;
        int vertices;
        int indices;
        int topology;
        int renderers;
        std::vector<int> batches;
        int singleDraws;
    };
    // 8,000 line indices each: four fill a run to exactly 32,000. 300
    // vertices each: 218 make 65,400, the 219th would pass 65,535.
    const Case cases[] = {
        {"indices", 100, 8000, 3, 5, {4}, 1},
        {"vertices", 300, 3, 0, 220, {218, 2}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both cases use the same device. The calls can be cleared between them, but the draws
        // keep adding up, so they are compared as a difference.
        device.calls.clear();
        const int drawsBefore = DrawCount();
        const std::vector<BatchInstance> instances =
            BatchRunOf(Renderers(NewBatchMesh(c.vertices, c.indices, c.topology), c.renderers));
        MeshRenderer::RenderMultiple(instances.data(), instances.size(), channels);
        // Rebuilds the run sizes from the call order, closing a run at each EndDynamic. With 220
        // renderers of 300 vertices this gives 218 and then 2.
        std::vector<int> runs;
        int current = 0;
        for (const BatchCallDevice::Call& call : device.calls)
        {
            if (call.name == "DynamicMesh")
                ++current;
            if (call.name == "EndDynamic")
            {
                runs.push_back(current);
                current = 0;
            }
        }
        EXPECT_EQ(runs, c.batches);
        // A run of one is drawn on its own.
        EXPECT_EQ(DrawCount() - drawsBefore, c.singleDraws);
        // The limits passed to the device are checked too; the bounds are inclusive, as a run may
        // fill the index limit exactly.
        for (const BatchCallDevice::Call& begin : device.Of("BeginDynamic"))
        {
            EXPECT_LE(begin.a, 65535);
            EXPECT_LE(begin.b, 32000);
        }
    }
}

TEST_F(MeshRendererBatchingTests, DifferentTransformTypes_NeverShareARun)
{
    std::vector<BatchInstance> instances = BatchRunOf(Renderers(NewBatchMesh(24, 36), 4));
    // The types now read 0, 0, 1, 1, which makes two runs of two.
    instances[2].transformType = 1;
    instances[3].transformType = 1;
    MeshRenderer::RenderMultiple(instances.data(), instances.size(), channels);
    // An assertion that stops the test, because the lines below index both entries.
    ASSERT_EQ(device.Of("EndDynamic").size(), 2u);
    EXPECT_EQ(device.Of("EndDynamic")[0].b, 2);
    // A run with uniform scale is drawn as non-uniform: the vertices are baked.
    EXPECT_EQ(device.Of("EndDynamic")[0].a, 0);
    EXPECT_EQ(device.Of("EndDynamic")[1].a, 2);
}

TEST_F(MeshRendererBatchingTests, DynamicBatchingOff_OrTangentsOnARefusingDevice_DrawsOneByOne)
{
    const std::vector<BatchInstance> instances = BatchRunOf(Renderers(NewBatchMesh(24, 36), 3));
    // The caps are not part of the fixture, so the flag is set back right after the one call that
    // needs it. The same instances could otherwise form a run, being alike in mesh and transform
    // type.
    GetGraphicsCaps().dynamicBatchingSkipsTangents = true;
    ChannelAssigns tangents = channels;
    tangents.Bind(kShaderChannelTangent, kVertexCompTexCoord2);
    MeshRenderer::RenderMultiple(instances.data(), instances.size(), tangents);
    GetGraphicsCaps().dynamicBatchingSkipsTangents = false;
    EXPECT_TRUE(device.Of("BeginDynamic").empty());
    EXPECT_EQ(DrawCount(), 3);
}

TEST_F(MeshRendererBatchingTests, StaticallyBatchedRenderers_DrawAsOneBatchCallSequence)
{
    Mesh* combined = NewTwoSubmeshMesh();
    std::vector<MeshRenderer*> renderers = Renderers(combined, 3);
    // The subset index sets these renderers apart from those in the dynamic tests. It is given to
    // the renderer and again to its instance below, and the two must agree: here 0, 1, 0.
    for (size_t i = 0; i < renderers.size(); ++i)
        renderers[i]->SetSubsetIndex(0, int(i % 2));
    std::vector<BatchInstance> instances = BatchRunOf(renderers);
    for (size_t i = 0; i < instances.size(); ++i)
        instances[i].subsetIndex = int(i % 2);
    MeshRenderer::RenderMultiple(instances.data(), instances.size(), channels);
    EXPECT_EQ(device.Names(),
              (std::vector<std::string>{"BeginStatic", "StaticMesh", "StaticMesh", "StaticMesh", "EndStatic"}));
    // Each instance adds its own submesh of the combined mesh.
    EXPECT_EQ(device.Of("StaticMesh")[1].a, int(combined->GetSubMesh(1).firstVertex));
    // The batch goes to the device as calls, so no buffer records a draw.
    EXPECT_EQ(DrawCount(), 0);
}

TEST_F(MeshRendererBatchingTests, StaticRuns_EndAtTheStaticBatchIndexLimit)
{
    // Submeshes of 16,384 line indices: three fill 49,152 exactly.
    Mesh* combined = NewBatchMesh(600, 2, 3);
    // The submeshes must exist before their indices are set; the loop below also replaces the two
    // indices submesh 0 was made with.
    combined->SetSubMeshCount(4);
    std::vector<uint32_t> indices(16384, 0);
    // The indices stay within the first three vertices, so it is the index count that ends the
    // run: a fourth submesh would bring it to 65,536.
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = uint32_t(i % 3);
    for (int s = 0; s < 4; ++s)
        EXPECT_TRUE(combined->SetIndices(indices.data(), int(indices.size()), s, 3));
    std::vector<MeshRenderer*> renderers = Renderers(combined, 4);
    std::vector<BatchInstance> instances = BatchRunOf(renderers);
    for (int i = 0; i < 4; ++i)
    {
        renderers[size_t(i)]->SetSubsetIndex(0, i);
        instances[size_t(i)].subsetIndex = i;
    }
    MeshRenderer::RenderMultiple(instances.data(), instances.size(), channels);
    ASSERT_EQ(device.Of("EndStatic").size(), 1u);
    // For EndStatic, b is the number of meshes added since the previous batch ended.
    EXPECT_EQ(device.Of("EndStatic")[0].b, 3);
    // The fourth is a run of one: drawn on its own.
    EXPECT_EQ(DrawCount(), 1);
}
