/*
 * Checks the way from canvas elements to what is drawn: rectangles that overlap give each element
 * a depth, sorting by depth brings equal materials together, neighbours that match form batches,
 * and the batches become vertex and index arrays. The plain tests call these steps directly on
 * elements built by ElementSet, while the fixture's tests run CanvasBatchData, which puts the
 * arrays into a mesh and picks the material of each batch. Elements come in drawing order, and an
 * element may never move before an earlier one that it overlaps.
 */
#include "Runtime/Canvas/CanvasBatching.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/graphics/materials/Material.h"
#include "tests/Runtime/Canvas/CanvasTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace
{
// Elements over quads of the tests' own vertices, placed in the canvas by
// their rectangles alone (identity matrices).
struct ElementSet
{
    // Holds one vertex list per element at the same index. The elements only point into these
    // lists, so the set must outlive any use of them.
    std::vector<std::vector<CanvasVertex>> quads;
    std::vector<CanvasElement> elements;

    // All quadCount quads lie on the same rectangle, and a count of 0 gives an element without
    // vertices. The returned reference holds only until the next Add, which may move the elements.
    CanvasElement& Add(int material, const Rectf& rect, int quadCount = 1, int texture = 0)
    {
        std::vector<CanvasVertex> vertices;
        for (int q = 0; q < quadCount; ++q)
        {
            const std::vector<CanvasVertex> quad = QuadVertices(rect);
            vertices.insert(vertices.end(), quad.begin(), quad.end());
        }
        quads.push_back(vertices);
        CanvasElement element;
        element.material = material;
        element.texture = texture;
        element.elementToCanvas.SetIdentity();
        element.localBounds = ComputeCanvasLocalBounds(quads.back().data(), int(quads.back().size()));
        // Computed once from the identity matrix. A test that changes elementToCanvas afterwards
        // keeps this old rectangle.
        element.canvasRect = TransformCanvasBounds(element.elementToCanvas, element.localBounds);
        element.vertexCount = int(quads.back().size());
        elements.push_back(element);
        return elements.back();
    }
    // The vertex pointers, once every quad is in.
    const CanvasElement* Data()
    {
        for (size_t i = 0; i < elements.size(); ++i)
            elements[i].vertices = quads[i].data();
        return elements.data();
    }
    int Count() const { return int(elements.size()); }
};

TEST(CanvasBatchingTests, RectsOverlap_UnlessOneLiesWhollyBeside_TouchingEdgesCount)
{
    struct Case
    {
        Rectf a, b;
        bool overlap;
    };
    // Rectangles are x, y, width and height. The one at y -11 with height 10 ends at -1 and so
    // misses 0, and the one with size -1 ends before it starts, which also leaves it beside the
    // other.
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 10, 10}, true},   {{0, 0, 10, 10}, {10, 0, 10, 10}, true},
        {{0, 0, 10, 10}, {0, 10, 10, 10}, true},  {{0, 0, 10, 10}, {10.5f, 0, 10, 10}, false},
        {{0, 0, 10, 10}, {0, -11, 10, 10}, false}, {{0, 0, 10, 10}, {2, 2, 2, 2}, true},
        {{0, 0, 10, 10}, {0, 0, -1, -1}, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(CanvasRectsOverlap(c.a, c.b), c.overlap) << c.b.x << ", " << c.b.y;
        // Swapping the two arguments must not change the answer.
        EXPECT_EQ(CanvasRectsOverlap(c.b, c.a), c.overlap);
    }
}

// The second element overlaps the first and gets 0 + 1. The third touches nothing and stays at 0.
// The last, from 8 to 18, overlaps both of the first two and takes the deeper one: 1 + 1 = 2.
TEST(CanvasBatchingTests, Depths_CountTheDeepestEarlierOverlap)
{
    ElementSet set;
    set.Add(1, Rectf(0, 0, 10, 10));
    set.Add(1, Rectf(5, 5, 10, 10));
    set.Add(1, Rectf(100, 0, 10, 10));
    set.Add(1, Rectf(8, 8, 10, 10));
    int32_t depths[4];
    ComputeOverlapDepths(set.Data(), set.Count(), depths);
    EXPECT_EQ(std::vector<int32_t>(depths, depths + 4), (std::vector<int32_t>{0, 1, 0, 2}));
}

// Canvases past a few dozen elements go through coarse grids (sets of bits a
// column and a row, then cells with lists for large ones); the depths must be
// exactly those of every element tested against every earlier one, on layouts
// that stress the grids: touching edges on cell lines, stacked full-screen
// panels (an element containing earlier ones), icons on one spot, mixed sizes,
// elements without extent, one spanning the whole canvas, and an infinite
// corner. Each layout is taken whole and by its first elements, at counts on
// both sides of where the passes change.
TEST(CanvasBatchingTests, Depths_OfLargeCanvases_AreThoseOfThePairwiseDefinition)
{
    struct Layout
    {
        const char* name;
        std::vector<Rectf> rects;
    };
    std::vector<Layout> layouts;
    uint32_t seed = 12345;
    // A linear congruential generator from a fixed seed; the unsigned arithmetic wraps by
    // definition. The shift drops the lowest bits, which repeat after short periods in such a
    // generator. The range must be above zero.
    const auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % uint32_t(range));
    };
    {
        Layout touching{"touching grid", {}};
        // Since touching counts as overlap, every element meets its neighbours, diagonal ones
        // included, and its depth is its column plus twice its row. Element 21, at column 1 and
        // row 1, gets 3.
        for (int i = 0; i < 400; ++i)
            touching.rects.emplace_back(float(i % 20) * 10.0f, float(i / 20) * 10.0f, 10.0f, 10.0f);
        layouts.push_back(touching);
    }
    {
        Layout stacked{"stacked panels and icons", {}};
        // Every panel covers all the icons before it and every icon lies on the panels, so each
        // round makes the stack at least two deeper.
        for (int i = 0; i < 200; ++i)
        {
            stacked.rects.emplace_back(0.0f, 0.0f, 450.0f, 800.0f);
            stacked.rects.emplace_back(float(next(40)) * 10.0f, float(next(70)) * 10.0f, 40.0f, 40.0f);
            stacked.rects.emplace_back(100.0f, 100.0f, 20.0f, 20.0f);
        }
        layouts.push_back(stacked);
    }
    {
        // Deep on one spot, shallow and sparse elsewhere: the icons' few
        // candidates are walked, not the stack's many depths.
        Layout beside{"a deep stack beside scattered icons", {}};
        // These forty share one square and reach depths 0 to 39. The scattered icons start at 100,
        // past the square's edge at 50, and so never build on them.
        for (int i = 0; i < 40; ++i)
            beside.rects.emplace_back(0.0f, 0.0f, 50.0f, 50.0f);
        for (int i = 0; i < 160; ++i)
            beside.rects.emplace_back(100.0f + float(next(300)), 100.0f + float(next(300)), 12.0f, 12.0f);
        layouts.push_back(beside);
    }
    {
        Layout mixed{"mixed sizes, empty ones and a spanning one", {}};
        // Every later element starts inside this one, so its depth is at least 1 however small it
        // is.
        mixed.rects.emplace_back(-50.0f, -50.0f, 1000.0f, 1000.0f);
        for (int i = 0; i < 1500; ++i)
        {
            // About one element in ten has a negative size, one in ten is wide and at most 2 high,
            // and the rest are small, some with no height.
            const int kind = next(10);
            if (kind == 0)
                mixed.rects.emplace_back(float(next(900)), float(next(900)), -1.0f, -1.0f);
            else if (kind == 1)
                mixed.rects.emplace_back(float(next(900)), float(next(900)), float(next(400)), float(next(3)));
            else
                mixed.rects.emplace_back(float(next(900)) * 0.5f, float(next(900)) * 0.5f, float(1 + next(30)),
                                         float(next(30)));
        }
        layouts.push_back(mixed);
    }
    {
        Layout infinite{"an infinite corner", {}};
        for (int i = 0; i < 100; ++i)
            infinite.rects.emplace_back(float(next(300)), float(next(300)), 12.0f, 12.0f);
        // Sits at index 100, so the runs over the first 27, 28 and 100 elements leave it out and
        // the longer ones include it. Bounds taken over all the elements then have no finite width
        // to divide into cells.
        infinite.rects.emplace_back(0.0f, 0.0f, std::numeric_limits<float>::infinity(), 5.0f);
        for (int i = 0; i < 100; ++i)
            infinite.rects.emplace_back(float(next(300)), float(next(300)), 12.0f, 12.0f);
        layouts.push_back(infinite);
    }
    for (const Layout& layout : layouts)
    {
        // Every layout needs at least 129 rectangles, or copying the first ones below would read
        // past its end.
        for (const size_t first : {size_t(27), size_t(28), size_t(100), size_t(128), size_t(129), layout.rects.size()})
        {
            SCOPED_TRACE(std::string(layout.name) + ", first " + std::to_string(first));
            std::vector<CanvasElement> elements(first);
            for (size_t i = 0; i < elements.size(); ++i)
                elements[i].canvasRect = layout.rects[i];
            const int count = int(elements.size());
            // The definition written out: an element's depth depends only on earlier ones, so a
            // single pass in order finds each expected[j] already final.
            std::vector<int32_t> expected(elements.size(), 0);
            for (int i = 0; i < count; ++i)
                for (int j = 0; j < i; ++j)
                    if (CanvasRectsOverlap(elements[size_t(i)].canvasRect, elements[size_t(j)].canvasRect))
                        expected[size_t(i)] = std::max(expected[size_t(i)], expected[size_t(j)] + 1);
            // No depth can be -7, so an entry that the function leaves unwritten shows up as a
            // difference.
            std::vector<int32_t> depths(elements.size(), -7);
            ComputeOverlapDepths(elements.data(), count, depths.data());
            EXPECT_EQ(depths, expected);
            // A layout overlaps in depth; its first few elements at least overlap.
            EXPECT_GT(*std::max_element(expected.begin(), expected.end()), first == layout.rects.size() ? 2 : 0);
        }
    }
}

TEST(CanvasBatchingTests, Sort_JoinsSeparateElementsOfOneMaterialAcrossAnother_KeepsOverlapsInOrder)
{
    {
        // Nothing overlaps, so all depths are 0 and the third element may join the first across
        // the other material. That gives a batch of two quads, hence 8 vertices, and a batch of
        // one.
        SCOPED_TRACE("apart");
        ElementSet set;
        set.Add(1, Rectf(0, 0, 10, 10));
        set.Add(2, Rectf(20, 0, 10, 10));
        set.Add(1, Rectf(40, 0, 10, 10));
        dynamic_array<CanvasElement> sorted;
        SortCanvasElements(set.Data(), set.Count(), sorted);
        dynamic_array<CanvasBatch> batches;
        FormCanvasBatches(sorted.data(), int(sorted.size()), batches);
        ASSERT_EQ(batches.size(), 2u);
        EXPECT_EQ(sorted[batches[0].firstElement].material, 1);
        EXPECT_EQ(batches[0].elementCount, 2);
        EXPECT_EQ(batches[0].vertexCount, 8);
        EXPECT_EQ(batches[1].elementCount, 1);
    }
    {
        // Each element overlaps or touches the one before, giving depths 0, 1 and 2. The two of
        // material 2 must stay on either side of material 1, although joining them would save a
        // batch.
        SCOPED_TRACE("overlapping");
        ElementSet set;
        set.Add(2, Rectf(0, 0, 10, 10));
        set.Add(1, Rectf(5, 0, 10, 10));
        set.Add(2, Rectf(10, 0, 10, 10));
        dynamic_array<CanvasElement> sorted;
        SortCanvasElements(set.Data(), set.Count(), sorted);
        ASSERT_EQ(sorted.size(), 3u);
        EXPECT_EQ(sorted[0].canvasRect.x, 0);
        EXPECT_EQ(sorted[1].canvasRect.x, 5);
        EXPECT_EQ(sorted[2].canvasRect.x, 10);
    }
}

TEST(CanvasBatchingTests, FormBatches_SplitsOnTextureAndGivesPlaceholdersTheirOwn)
{
    ElementSet set;
    set.Add(1, Rectf(0, 0, 1, 1), 1, 7);
    set.Add(1, Rectf(0, 0, 1, 1), 1, 8);
    // The placeholder has the same material and texture as its neighbours, yet it forms a batch
    // without vertices and keeps the elements around it apart. That makes four batches where the
    // textures alone would give two.
    CanvasElement& nested = set.Add(1, Rectf(0, 0, 1, 1), 0, 8);
    nested.nested = 1;
    nested.vertexCount = 0;
    set.Add(1, Rectf(0, 0, 1, 1), 1, 8);
    dynamic_array<CanvasBatch> batches;
    FormCanvasBatches(set.Data(), set.Count(), batches);
    ASSERT_EQ(batches.size(), 4u);
    EXPECT_TRUE(batches[0].mergeable);
    EXPECT_FALSE(batches[2].mergeable);
    EXPECT_EQ(batches[2].vertexCount, 0);
    EXPECT_EQ(batches[3].firstElement, 3);
}

TEST(CanvasBatchingTests, Colors_ScaleByTheElementAndTheCanvasAlpha)
{
    EXPECT_EQ(CanvasAlphaByte(1.0f), 255);
    // 0.5 * 255 is 127.5, which rounds up to 128.
    EXPECT_EQ(CanvasAlphaByte(0.5f), 128);
    EXPECT_EQ(CanvasAlphaByte(0.0f), 0);
    const ColorRGBA32 white(255, 255, 255, 255);
    EXPECT_EQ(CanvasVertexColor(white, white, 255), white);
    EXPECT_EQ(CanvasVertexColor(white, white, 128).a, 128);
    // Channels multiply as fractions of 255 and round to the nearest: 200 * 127 / 255 is 99.6 and
    // becomes 100.
    EXPECT_EQ(CanvasVertexColor(ColorRGBA32(200, 100, 50, 255), ColorRGBA32(127, 255, 0, 127), 255),
              ColorRGBA32(100, 100, 0, 127));
}

TEST(CanvasBatchingTests, Indices_SixPerQuadRunningOnAcrossBatches)
{
    ElementSet set;
    set.Add(1, Rectf(0, 0, 10, 10), 3);
    set.Add(2, Rectf(50, 0, 10, 10), 1);
    CanvasMeshData data;
    ASSERT_TRUE(BuildCanvasMeshData(set.Data(), set.Count(), 1.0f, false, false, data));
    ASSERT_EQ(data.batches.size(), 2u);
    EXPECT_EQ(data.indexCount[0], 18);
    EXPECT_EQ(data.indexCount[1], 6);
    EXPECT_EQ(data.indexStart[1], 18);
    // The first batch has 3 quads, so 12 vertices and 18 indices. The second therefore starts at
    // index 18 and its vertex numbers at 12, because all batches share one vertex array. Each quad
    // is the triangles 0, 1, 2 and 2, 3, 0 from its first vertex.
    const std::vector<uint16_t> second(data.indices.begin() + 18, data.indices.end());
    EXPECT_EQ(second, (std::vector<uint16_t>{12, 13, 14, 14, 15, 12}));
    EXPECT_EQ(std::vector<uint16_t>(data.indices.begin(), data.indices.begin() + 6),
              (std::vector<uint16_t>{0, 1, 2, 2, 3, 0}));
    EXPECT_EQ(data.positions.size(), 16u);
    EXPECT_TRUE(data.normals.empty());
    EXPECT_TRUE(data.uv1.empty());
}

TEST(CanvasBatchingTests, Vertices_GoThroughTheElementMatrix_WithNormalsAndPositionUVsOnRequest)
{
    ElementSet set;
    CanvasElement& element = set.Add(1, Rectf(0, 0, 10, 10));
    // The matrix is changed through the reference while no other Add has followed. Corner 2 at
    // (10, 10) must then land on (110, 60), while uv1 keeps (10, 10).
    element.elementToCanvas.SetTranslate(Vector3f(100, 50, 0));
    CanvasMeshData data;
    ASSERT_TRUE(BuildCanvasMeshData(set.Data(), set.Count(), 0.5f, true, true, data));
    EXPECT_EQ(data.positions[2], Vector3f(110, 60, 0));
    EXPECT_EQ(data.uv1[2], Vector2f(10, 10)) << "the untransformed position";
    EXPECT_EQ(data.normals[0], Vector3f(0, 0, -1));
    EXPECT_EQ(data.tangents[3], Vector4f(1, 0, 0, -1));
    EXPECT_EQ(data.colors[0].a, 128);
}

TEST(CanvasBatchingTests, MoreVerticesThanSixteenBitIndicesReach_AreRefused)
{
    ElementSet set;
    set.Add(1, Rectf(0, 0, 1, 1), kMaxCanvasVertices / 4);
    CanvasMeshData data;
    EXPECT_TRUE(BuildCanvasMeshData(set.Data(), set.Count(), 1.0f, false, false, data));
    // A quad's six indices end on its first vertex, so the last index is four below the vertex
    // count.
    EXPECT_EQ(data.indices.back(), kMaxCanvasVertices - 4);

    // One quad past the limit. The same data object is used again, so the empty batches below show
    // that a refused build drops the earlier result.
    set.Add(1, Rectf(0, 0, 1, 1), 1);
    LogCapture log;
    EXPECT_FALSE(BuildCanvasMeshData(set.Data(), set.Count(), 1.0f, false, false, data));
    EXPECT_TRUE(data.batches.empty());
    EXPECT_EQ(log.CountContaining("more UI vertices than one mesh can index"), 1);
}

class CanvasBatchDataTests : public CanvasFixture
{
};

TEST_F(CanvasBatchDataTests, Build_FillsTheHiddenMeshWithOnlyTheChannelsAskedFor)
{
    Material* material = NewMaterial();
    ElementSet set;
    set.Add(material->GetInstanceID(), Rectf(0, 0, 10, 10), 3);
    CanvasBatchData batches;
    batches.Build(set.Data(), set.Count(), 1.0f, false, false);
    Mesh* mesh = batches.GetMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_STREQ(mesh->GetName(), "BatchedMesh");
    EXPECT_EQ(mesh->GetHideFlags(), 13);
    // The mask is compared whole, so a normal, tangent or second UV channel that nobody asked for
    // would fail here.
    EXPECT_EQ(mesh->GetAvailableChannels(),
              (1u << kMeshChannelVertex) | (1u << kMeshChannelColor) | (1u << kMeshChannelTexCoord0));
    ASSERT_EQ(mesh->GetSubMeshCount(), 1);
    EXPECT_EQ(mesh->GetSubMesh(0).indexCount, 18u);
    EXPECT_EQ(batches.GetBatchMaterial(0), material);
    EXPECT_EQ(batches.GetAlphaUsed(), 1.0f);

    // The pointer from the first build is still used for these checks: a rebuild has to refill the
    // same mesh with the added channels, not replace it.
    batches.Build(set.Data(), set.Count(), 1.0f, true, true);
    EXPECT_TRUE(mesh->HasChannel(kMeshChannelNormal));
    EXPECT_TRUE(mesh->HasChannel(kMeshChannelTangent));
    EXPECT_TRUE(mesh->HasChannel(kMeshChannelTexCoord1));
    EXPECT_EQ(batches.GetMesh(), mesh) << "the mesh is made once";
}

TEST_F(CanvasBatchDataTests, ABatchOfAnotherTexture_DrawsWithAHiddenCopyBoundToIt)
{
    // The shader declares _MainTex because the element's texture is looked up under that name on
    // the drawn material.
    Material* material = NewMaterial("Shader \"Canvas/Textured\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} } "
                                     "SubShader { Pass { Color (1,1,1,1) } } }");
    GUITestTexture* texture = NewObject<GUITestTexture>();
    ElementSet set;
    set.Add(material->GetInstanceID(), Rectf(0, 0, 10, 10), 1, texture->GetInstanceID());
    CanvasBatchData batches;
    batches.Build(set.Data(), set.Count(), 1.0f, false, false);
    // The element names a texture that the material itself was never given, so the batch has to
    // draw with another material object that carries it.
    Material* drawn = batches.GetBatchMaterial(0);
    ASSERT_NE(drawn, nullptr);
    EXPECT_NE(drawn, material);
    EXPECT_EQ(drawn->GetHideFlags(), 13);
    EXPECT_EQ(drawn->GetTexture(Prismal::FastPropertyName("_MainTex").index), texture);
    // A rebuild with the same material and texture must find the copy it already has; making a new
    // one each time would change this pointer.
    batches.Build(set.Data(), set.Count(), 1.0f, false, false);
    EXPECT_EQ(batches.GetBatchMaterial(0), drawn) << "kept while used";
}
} // namespace
