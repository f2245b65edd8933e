// The detail database's run-time work over the real mesh, renderer, material
// and texture classes: the generator, the counts, the patch meshes of every
// render mode, the prototypes' geometry and the atlas of their textures.
#include "Runtime/Terrain/DetailDatabase.h"

#include "tests/Runtime/Terrain/TreeStoreFixture.h"

#include <algorithm>
#include <memory>
#include <set>

namespace
{
// The state grows from the seed by v * 1812433253 + 1, modulo 2^32: seed 0 gives y = 1, then z =
// 1812433254, then w = 1900727103. A default-constructed generator equals one seeded with 0.
TEST(DetailRandomTest, SeedsAndDrawsTheKnownSequence)
{
    Rand fresh;
    Rand seeded;
    seeded.SetSeed(0);
    for (const Rand* random : {&fresh, &seeded})
    {
        EXPECT_EQ(random->x, 0u);
        EXPECT_EQ(random->y, 1u);
        EXPECT_EQ(random->z, 1812433254u);
        EXPECT_EQ(random->w, 1900727103u);
    }
    // With x = 0 the first draw is w ^ (w >> 19): 1900727103 ^ 3625 = 1900725526. Changing the
    // sequence would move the details on existing terrains.
    EXPECT_EQ(seeded.Get(), 1900725526u);
    EXPECT_EQ(seeded.Get(), 1900725046u);
    EXPECT_EQ(seeded.Get(), 559298752u);

    // A draw whose low 23 bits are all set reads as exactly 1: with x = 0
    // the draw is w ^ (w >> 19), which is 0x7FFFFF for w = 0x7FFFF0.
    Rand top;
    top.x = 0;
    top.w = 0x7FFFF0u;
    // Draws from a copy, so top keeps its state and GetFloat() below converts this same draw.
    EXPECT_EQ(Rand(top).Get(), 0x7FFFFFu);
    // The float range includes 1 as well as 0, so code that turns a draw into an index must allow
    // for the top end.
    EXPECT_EQ(top.GetFloat(), 1.0f);
    Rand zero;
    zero.x = zero.y = zero.z = zero.w = 0;
    EXPECT_EQ(zero.GetFloat(), 0.0f);
}

TEST(DetailRandomTest, TheDitherTableHoldsEachStepOnce)
{
    std::set<int> seen;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            seen.insert(kDetailDither[r][c]);
    // 64 distinct values with minimum 1 and maximum 64 can only be the numbers 1 to 64, once each.
    EXPECT_EQ(seen.size(), 64u);
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), 64);
    // The offsets lie in the middle of steps of 1/64: 0.5 / 64 here and 63.5 / 64 on the next
    // line. They stay above 0 and below 1, so adding one to a whole count and truncating leaves
    // the count alone.
    EXPECT_FLOAT_EQ(DetailDitherOffset(0, 0), 0.0078125f);
    EXPECT_FLOAT_EQ(DetailDitherOffset(0, 7), 0.9921875f);
    // Cell indices wrap at 8, so 9 reads as 1 and 15 as 7.
    EXPECT_FLOAT_EQ(DetailDitherOffset(9, 15), DetailDitherOffset(1, 7));
}

TEST(DetailColorsTest, MultiplyColorsScalesEveryChannel)
{
    const ColorRGBA32 source[2] = {ColorRGBA32(255, 160, 0, 255), ColorRGBA32(100, 255, 255, 0)};
    // One slot more than the source: out[0] staying 0 shows that writing starts at index 1.
    ColorRGBA32 out[3] = {};
    MultiplyColors(source, out, ColorRGBA32(255, 127, 0, 255), 1, 2);
    EXPECT_EQ(out[0].GetWord(), 0u);
    // 160 * 127 / 255 is 79.7 and comes out as 80, while a factor of 255 leaves a channel as it
    // was.
    EXPECT_EQ(out[1].GetWord(), ColorRGBA32(255, 80, 0, 255).GetWord());
    EXPECT_EQ(out[2].GetWord(), ColorRGBA32(100, 127, 0, 0).GetWord());
}

// An 8 × 8-cell grid of PC × PC patches on the fixture's flat terrain (16 wide).
class DetailDatabaseTest : public TreeStoreTest
{
protected:
    void SetUp() override
    {
        // Has to come first, because details() reaches the database through the fixture's terrain.
        TreeStoreTest::SetUp();
        details().m_PatchCount = 2;
        details().m_PatchSamples = 8;
        // 2 * 2 patches. On a terrain 16 wide, a patch covers 8 units and one of its 8 cells
        // covers 1, which the position checks rely on.
        details().m_Patches.resize(4);
    }

    DetailDatabase& details() { return terrain->GetDetailDatabase(); }

    Texture2D* NewTexture(int size)
    {
        Texture2D* texture = world.New<Texture2D>();
        texture->InitTextureData(size, size, RGBA32, 0, 1, 0);
        // Four bytes per RGBA32 texel, all set to 200, so alpha is not zero either.
        std::fill(texture->GetRawImageData(), texture->GetRawImageData() + size_t(size) * size * 4, UInt8(200));
        return texture;
    }
    int AddBillboard(Texture2D* texture)
    {
        DetailPrototype prototype;
        prototype.renderMode = 0;
        // A null texture is stored as instance id 0, which the tests use to make a broken
        // billboard.
        prototype.prototypeTexture.instanceID = texture != nullptr ? texture->GetInstanceID() : 0;
        details().m_DetailPrototypes.push_back(prototype);
        // The returned index is what patches store in layerIndices and what indexes the geometry
        // and the atlas rects.
        return int(details().m_DetailPrototypes.size()) - 1;
    }
    // A prefab with one triangle mesh (with or without colours and normals) and the materials.
    int AddMeshPrototype(int renderMode, int materials, bool colours, bool normals)
    {
        // The list of component names ends with a null pointer. The queries below rely on both
        // components being there.
        const char* components[] = {"MeshRenderer", "MeshFilter", nullptr};
        GameObject* prefab = CreateGameObject("Rock", components);
        Mesh* mesh = world.New<Mesh>();
        const Vector3f positions[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        const Vector2f uvs[] = {{0, 0}, {1, 0}, {0, 1}};
        mesh->SetVertices(positions, 3);
        mesh->SetUv(0, uvs, 3);
        if (colours)
        {
            // All three vertices share one colour, so a test may look at any of them.
            const ColorRGBA32 c[] = {{10, 20, 30, 40}, {10, 20, 30, 40}, {10, 20, 30, 40}};
            mesh->SetColors32(c, 3);
        }
        if (normals)
        {
            // These normals point along x, not up, so a build that should use the ground's normals
            // but took these would be noticed.
            const Vector3f n[] = {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}};
            mesh->SetNormals(n, 3);
        }
        const uint32_t triangle[] = {0, 1, 2};
        mesh->SetIndices(triangle, 3, 0, 0);
        static_cast<MeshFilter*>(prefab->QueryComponentExact(MeshFilter::kClassID))->SetSharedMesh(PPtr<Mesh>(mesh));
        auto* renderer = static_cast<Renderer*>(prefab->QueryComponentExact(MeshRenderer::kClassID));
        // The slots have to exist before materials are assigned to them by index. Passing 2
        // materials makes a prototype that is rejected.
        renderer->SetMaterialCount(materials);
        for (int m = 0; m < materials; ++m)
            renderer->SetMaterial(PPtr<Material>(NewMaterial(barkShader)), m);
        DetailPrototype prototype;
        prototype.renderMode = renderMode;
        prototype.usePrototypeMesh = 1;
        prototype.prototype = PPtr<GameObject>(prefab);
        details().m_DetailPrototypes.push_back(prototype);
        return int(details().m_DetailPrototypes.size()) - 1;
    }
    // Every cell of the patch's slot for the prototype holds count.
    void Fill(int x, int y, int prototype, UInt8 count)
    {
        // Patches are stored row by row, so with 2 per row patch (0, 1) has index 2.
        DetailPatch& patch = details().m_Patches[size_t(y * details().m_PatchCount + x)];
        patch.layerIndices.push_back(UInt8(prototype));
        // Grows by one block of 64 cells, in step with layerIndices: the counts of slot k start at
        // k * 64. resize() writes count into the new cells only, and a second call for the same
        // prototype adds another slot rather than changing the first.
        patch.numberOfObjects.resize(patch.numberOfObjects.size() + 64, count);
    }
    std::unique_ptr<Mesh, void (*)(Mesh*)> Build(int x, int y, int mode, float density)
    {
        // The build reads the geometry that this refresh prepares, so a prototype added just
        // before would otherwise be missed.
        details().UpdateDetailPrototypesIfDirty();
        // The caller owns the mesh. It is an engine object, so it goes through
        // DeleteObjectImmediate instead of delete. A null result means that there was nothing to
        // build.
        return {details().BuildMesh(x, y, Vector3f(16, 10, 16), mode, density),
                [](Mesh* mesh) {
                    if (mesh != nullptr)
                        DeleteObjectImmediate(mesh);
                }};
    }
};

TEST_F(DetailDatabaseTest, CountsFollowTheDensityAndTheDither)
{
    const int grass = AddBillboard(NewTexture(4));
    Fill(0, 0, grass, 3);
    details().UpdateDetailPrototypesIfDirty();
    struct Case
    {
        float density;
        // -1 means that the expected count is worked out from the dither in the loop instead of
        // given here.
        int instances;
    } cases[] = {{0.0f, 0}, {1.0f, 64 * 3}, {0.5f, -1}};
    for (const Case& c : cases)
    {
        int vertices = -1, indices = -1;
        details().ComputeVertexAndTriangleCount(details().m_Patches[0], 0, c.density, vertices, indices);
        if (c.instances >= 0)
        {
            // A billboard is a quad of 4 vertices and 6 indices: 192 instances at full density
            // make 768 vertices and 1152 indices.
            EXPECT_EQ(vertices, 4 * c.instances) << c.density;
            EXPECT_EQ(indices, 6 * c.instances) << c.density;
        }
        else
        {
            // 1.5 + the offset: cells whose dither passes one half give 2, the others 1.
            int expected = 0;
            for (int sy = 0; sy < 8; ++sy)
                for (int sx = 0; sx < 8; ++sx)
                    expected += int(1.5f + DetailDitherOffset(sx, sy));
            EXPECT_EQ(vertices, 4 * expected);
            // The strict bounds show that both results occur: all ones would give 64 and all twos
            // 128.
            EXPECT_GT(expected, 64);
            EXPECT_LT(expected, 128);
        }
    }
    EXPECT_EQ(Build(0, 0, 0, 0.0f).get(), nullptr);
    EXPECT_EQ(Build(0, 0, 1, 1.0f).get(), nullptr) << "no prototype of that mode";
    // Only patch (0, 0) was filled, so this one has no layers and its build yields no mesh.
    EXPECT_TRUE(details().IsPatchEmpty(1, 0));
    EXPECT_EQ(Build(1, 0, 0, 1.0f).get(), nullptr);
    // The built mesh must agree with the counting pass, which sizes its arrays.
    EXPECT_EQ(Build(0, 0, 0, 1.0f)->GetVertexCount(), 4 * 64 * 3);
}

TEST_F(DetailDatabaseTest, TheVertexBudgetAndTheCountedArraysBoundTheBuild)
{
    const int grass = AddBillboard(NewTexture(4));
    // Four full slots ask for 4 * 64 * 255 = 65280 quads, or 261120 vertices, so the budget has to
    // cut the count.
    for (int slot = 0; slot < 4; ++slot)
        Fill(0, 0, grass, 255);
    details().UpdateDetailPrototypesIfDirty();
    int vertices = 0, indices = 0;
    details().ComputeVertexAndTriangleCount(details().m_Patches[0], 0, 1.0f, vertices, indices);
    // An exact match, not just an upper bound: the budget is filled completely.
    EXPECT_EQ(vertices, DetailDatabase::kMaxVertices);
    EXPECT_EQ(Build(0, 0, 0, 1.0f)->GetVertexCount(), DetailDatabase::kMaxVertices);

    // Fewer counted than the cells ask for: the build stops at the counts.
    Mesh* mesh = CreateMeshFromCode();
    // Room for two quads, 8 vertices and 12 indices, though the patch asks for far more. Writing
    // beyond the given counts would overrun arrays of that size.
    details().GenerateMesh(*mesh, 0, 0, Vector3f(16, 10, 16), 0, 1.0f, 8, 12);
    EXPECT_EQ(mesh->GetVertexCount(), 8);
    EXPECT_EQ(mesh->GetTotalIndexCount(), 12);
    // This mesh was not made through Build(), so no deleter takes care of it.
    DeleteObjectImmediate(mesh);

    // A slot naming no prototype, and one whose counts are cut short, are left out.
    DetailPatch& patch = details().m_Patches[1];
    // There is one prototype, so index 7 names none. The grass in slot 1 needs cells 64 to 127,
    // but the array ends after 74 entries, so it is left out as a whole instead of using the 10
    // counts that exist.
    patch.layerIndices = {7, UInt8(grass)};
    patch.numberOfObjects.assign(64 + 10, 1);
    details().ComputeVertexAndTriangleCount(patch, 0, 1.0f, vertices, indices);
    EXPECT_EQ(vertices, 0);
    EXPECT_EQ(Build(1, 0, 0, 1.0f).get(), nullptr);
}

TEST_F(DetailDatabaseTest, BillboardsStandOnOnePointWithTheirCornersInTheTangents)
{
    const int grass = AddBillboard(NewTexture(4));
    DetailPrototype& prototype = details().m_DetailPrototypes[size_t(grass)];
    // Equal limits take the random size out of play, so the quad is exactly 2 wide and 3 high.
    prototype.minWidth = prototype.maxWidth = 2.0f;
    prototype.minHeight = prototype.maxHeight = 3.0f;
    // Index 3 is patch (1, 1), that is 1 * 2 + 1. One object in cell 0 leaves a single quad to
    // examine.
    details().m_Patches[3].layerIndices = {UInt8(grass)};
    details().m_Patches[3].numberOfObjects.assign(64, 0);
    details().m_Patches[3].numberOfObjects[0] = 1;
    auto mesh = Build(1, 1, 0, 1.0f);
    ASSERT_NE(mesh.get(), nullptr);
    ASSERT_EQ(mesh->GetVertexCount(), 4);
    Vector3f positions[4];
    Vector4f tangents[4];
    Vector3f normals[4];
    Vector2f uv1[4];
    mesh->GetVertices(positions);
    mesh->GetTangents(tangents);
    mesh->GetNormals(normals);
    mesh->GetUv(1, uv1);
    // Cell (0, 0) of patch (1, 1): the second half of the terrain, its first sixteenth.
    EXPECT_GE(positions[0].x, 8.0f);
    EXPECT_LE(positions[0].x, 9.0f);
    EXPECT_GE(positions[0].z, 8.0f);
    EXPECT_LE(positions[0].z, 9.0f);
    // Half the width to either side and the full height upward, in the order bottom left, top
    // left, top right, bottom right.
    const Vector2f corners[4] = {{-1, 0}, {-1, 3}, {1, 3}, {1, 0}};
    for (int k = 0; k < 4; ++k)
    {
        // The four vertices coincide; the corner's offset travels in the tangent's x and y, so the
        // quad can be turned when it is drawn.
        EXPECT_EQ(positions[k], positions[0]);
        EXPECT_FLOAT_EQ(tangents[k].x, corners[k].x);
        EXPECT_FLOAT_EQ(tangents[k].y, corners[k].y);
        EXPECT_NEAR(normals[k].y, 1.0f, 1e-5f);
        // The second uv set is the position divided by the terrain's size, the same for the whole
        // quad.
        EXPECT_FLOAT_EQ(uv1[k].x, positions[0].x / 16.0f);
        EXPECT_FLOAT_EQ(uv1[k].y, positions[0].z / 16.0f);
    }
    // The box of one point grows by the quad turned any way: width max(1, 3), height 3.
    const AABB& bounds = mesh->GetBounds();
    // The point is the foot of the quad, so the box's centre lies half the height, 1.5, above it.
    EXPECT_FLOAT_EQ(bounds.m_Center.y, positions[0].y + 1.5f);
    EXPECT_FLOAT_EQ(bounds.m_Extent.x, 3.0f);
    EXPECT_FLOAT_EQ(bounds.m_Extent.y, 1.5f);
    EXPECT_FLOAT_EQ(bounds.m_Extent.z, 3.0f);
    // The quad's colours times the healthy/dry mix: the bottom corners keep alpha 0.
    ColorRGBA32 colours[4];
    mesh->GetColors32(colours);
    EXPECT_EQ(colours[0].a, 0);
    EXPECT_GT(colours[1].a, 0);
}

TEST_F(DetailDatabaseTest, MeshesAreTheSameEveryBuildAndSeededByTheirPatch)
{
    const int rock = AddMeshPrototype(1, 1, true, true);
    // Patches (0, 1) and (1, 0) have swapped coordinates, so a seed that merely added x and y
    // would give both the same sequence and fail the last check.
    Fill(0, 1, rock, 2);
    Fill(1, 0, rock, 2);
    auto first = Build(0, 1, 1, 1.0f);
    auto again = Build(0, 1, 1, 1.0f);
    auto mirror = Build(1, 0, 1, 1.0f);
    ASSERT_NE(first.get(), nullptr);
    // 3 vertices for each of 64 * 2 instances, 384 in all. The other two builds hold as many, so
    // arrays of this size fit them as well.
    ASSERT_EQ(first->GetVertexCount(), 3 * 64 * 2);
    std::vector<Vector3f> a(size_t(first->GetVertexCount())), b(a.size()), c(a.size());
    first->GetVertices(a.data());
    again->GetVertices(b.data());
    mirror->GetVertices(c.data());
    // Exact equality is meant: rebuilding a patch must not move its details.
    EXPECT_EQ(a, b);
    std::vector<uint32_t> ia, ib;
    first->GetIndices(ia, 0);
    again->GetIndices(ib, 0);
    EXPECT_EQ(ia, ib);
    // Entry 3 is the first index of the second triangle, which must be shifted by the 3 vertices
    // before it.
    EXPECT_EQ(ia[3], 3u) << "the second instance's indices follow its vertices";
    // Patch (1, 0) lies 8 along x and -8 along z from patch (0, 1): seeded
    // alike, its instances would sit at the same offsets inside their cells.
    bool differs = false;
    // Moves the second patch's vertices onto the first before comparing, so the distance between
    // the patches does not count as a difference. One vertex off by more than the tolerance is
    // enough.
    for (size_t k = 0; k < a.size(); ++k)
        differs |= std::abs(a[k].x - (c[k].x - 8.0f)) > 1e-4f || std::abs(a[k].z - (c[k].z + 8.0f)) > 1e-4f;
    EXPECT_TRUE(differs);
}

TEST_F(DetailDatabaseTest, MeshPrototypesTakeWhiteAndUpWhenTheirMeshLacksThem)
{
    const int lit = AddMeshPrototype(1, 1, false, false);
    const int coloured = AddMeshPrototype(2, 1, true, true);
    Fill(0, 0, lit, 1);
    Fill(0, 0, coloured, 1);
    details().UpdateDetailPrototypesIfDirty();
    const auto& geometry = details().GetPrototypeGeometry();
    ASSERT_EQ(geometry.size(), 2u);
    // White is neutral when colours are multiplied, so a mesh without colours takes the tint
    // unchanged.
    for (const ColorRGBA32& c : geometry[size_t(lit)].colors)
        EXPECT_EQ(c.GetWord(), ColorRGBA32(255, 255, 255, 255).GetWord());
    for (const Vector3f& n : geometry[size_t(lit)].normals)
        EXPECT_EQ(n, Vector3f(0, 1, 0));
    // Colours that the mesh does have are kept as they are, alpha included.
    EXPECT_EQ(geometry[size_t(coloured)].colors[0].GetWord(), ColorRGBA32(10, 20, 30, 40).GetWord());

    // Mode 1 turns the prototype's own normals about y (up stays up); mode 2
    // takes the ground's, which is up on the flat terrain, whatever the mesh says.
    for (int mode : {1, 2})
    {
        auto mesh = Build(0, 0, mode, 1.0f);
        ASSERT_NE(mesh.get(), nullptr) << mode;
        std::vector<Vector3f> normals(size_t(mesh->GetVertexCount()));
        mesh->GetNormals(normals.data());
        for (const Vector3f& n : normals)
        {
            EXPECT_NEAR(n.y, 1.0f, 1e-5f) << mode;
            // The squared horizontal length has to vanish too; y near 1 alone would also accept a
            // normal that is not of unit length.
            EXPECT_NEAR(n.x * n.x + n.z * n.z, 0.0f, 1e-5f) << mode;
        }
    }
}

TEST_F(DetailDatabaseTest, BrokenPrototypesYieldNothingAndSayNothing)
{
    // Three ways to be unusable: two materials on the renderer, no texture on a billboard and,
    // below, no prefab.
    const int twoMaterials = AddMeshPrototype(1, 2, true, true);
    const int noTexture = AddBillboard(nullptr);
    const int noObject = AddMeshPrototype(1, 1, true, true);
    // The prefab is built in full and then detached, so the missing reference is the sole defect
    // of this prototype.
    details().m_DetailPrototypes[size_t(noObject)].prototype = PPtr<GameObject>();
    for (int p : {twoMaterials, noTexture, noObject})
        Fill(0, 0, p, 4);
    // Empties the console first, so the check at the end sees only what the builds wrote.
    world.TakeConsole();
    EXPECT_EQ(Build(0, 0, 0, 1.0f).get(), nullptr);
    EXPECT_EQ(Build(0, 0, 1, 1.0f).get(), nullptr);
    // A rejected prototype is represented by empty geometry, which adds no vertices to a build.
    for (const auto& geometry : details().GetPrototypeGeometry())
        EXPECT_TRUE(geometry.vertices.empty());
    EXPECT_EQ(world.TakeConsole(), "");
}

TEST_F(DetailDatabaseTest, TheAtlasHoldsThePrototypesTexturesAndTheirUvsPointIntoIt)
{
    Texture2D* big = NewTexture(8);
    const int first = AddBillboard(big);
    // Two prototypes with the same texture share one place in the atlas, as the equal rects below
    // show.
    const int shared = AddBillboard(big);
    const int other = AddBillboard(NewTexture(4));
    const int broken = AddBillboard(nullptr);
    details().UpdateDetailPrototypesIfDirty();
    Texture2D* atlas = details().GetAtlas();
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->GetHideFlags(), 13);
    const auto& rects = details().GetAtlasRects();
    ASSERT_EQ(rects.size(), 4u);
    EXPECT_EQ(rects[size_t(first)].x, rects[size_t(shared)].x);
    EXPECT_EQ(rects[size_t(first)].width, rects[size_t(shared)].width);
    EXPECT_GT(rects[size_t(first)].width, rects[size_t(other)].width);
    // The broken prototype still gets a rect, of zero width, so that rects stay indexed by
    // prototype.
    EXPECT_EQ(rects[size_t(broken)].width, 0.0f);
    // Returns a copy looked up anew at each call, so it remains valid after the refresh below.
    const auto uvsOf = [&](int p) { return details().GetPrototypeGeometry()[size_t(p)].uvs; };
    const Rectf r = rects[size_t(other)];
    // The uvs run in the same corner order as the billboard's tangents: bottom left, top left, top
    // right, bottom right.
    const std::vector<Vector2f> expected = {Vector2f(r.x, r.y), Vector2f(r.x, r.y + r.height),
                                            Vector2f(r.x + r.width, r.y + r.height), Vector2f(r.x + r.width, r.y)};
    EXPECT_EQ(uvsOf(other), expected);
    // A second refresh repacks into the same atlas; the uvs do not compound.
    details().SetDetailPrototypesDirty();
    details().UpdateDetailPrototypesIfDirty();
    EXPECT_EQ(details().GetAtlas(), atlas);
    // Mapping uvs that were already mapped would shrink them again at each refresh; equality shows
    // that they start from the full 0 to 1 quad.
    EXPECT_EQ(uvsOf(other), expected);
}

TEST_F(DetailDatabaseTest, AMissingPreloadTextureLeavesTheAtlasToTheMainThread)
{
    Texture2D* texture = NewTexture(4);
    AddBillboard(texture);
    Texture2DRef missing;
    // An instance id that belongs to no loaded object here, so the lookup fails.
    missing.instanceID = 987654;
    details().m_PreloadTextureAtlasData = {details().m_DetailPrototypes[0].prototypeTexture, missing};
    details().GenerateTextureAtlasThreaded();
    // One missing texture gives up the whole atlas, even though the other is present; nothing half
    // packed is left behind.
    EXPECT_EQ(details().GetAtlas(), nullptr);
    details().UpdateDetailPrototypesIfDirty();
    ASSERT_NE(details().GetAtlas(), nullptr);
    // The atlas built by the refresh can be found by its instance id, so it is a registered
    // object.
    EXPECT_NE(Object::FindLoadedObject(details().GetAtlas()->GetInstanceID()), nullptr);
    EXPECT_GT(details().GetAtlasRects()[0].width, 0.0f);

}

TEST_F(DetailDatabaseTest, TheLoadingThreadsAtlasIsRegisteredByTheFirstRefresh)
{
    Texture2D* texture = NewTexture(4);
    AddBillboard(texture);
    details().m_PreloadTextureAtlasData = {details().m_DetailPrototypes[0].prototypeTexture};
    // Runs before any refresh, as it does during loading, and takes its textures from the preload
    // list filled just above.
    details().GenerateTextureAtlasThreaded();
    Texture2D* atlas = details().GetAtlas();
    ASSERT_NE(atlas, nullptr);
    // Copied, so the uv check compares against the rect from the loading step even if the refresh
    // touches the list.
    const Rectf rect = details().GetAtlasRects().at(0);
    EXPECT_GT(rect.width, 0.0f);
    details().UpdateDetailPrototypesIfDirty();
    // The refresh adopts the existing atlas; a different pointer would mean that the packing was
    // done twice.
    EXPECT_EQ(details().GetAtlas(), atlas);
    EXPECT_EQ(atlas->GetHideFlags(), 13);
    // Corner 2 is the top right one, so it lands on the far edges of the rect.
    EXPECT_EQ(details().GetPrototypeGeometry()[0].uvs[2], Vector2f(rect.x + rect.width, rect.y + rect.height));
    // The refresh clears the flag, so the next one has nothing to redo until it is set again.
    EXPECT_FALSE(details().prototypesDirty);
}
} // namespace
