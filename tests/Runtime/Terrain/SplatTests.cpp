// The splat database's run-time work over the real texture classes: missing
// alphamaps replaced, the weights unpacked from the maps' channels, and the
// base map blended from the prototypes' tiled textures, with every defect
// reported and drawn with neutral data. Then the splat materials over the
// real material and shader classes: the passes, their shaders and queues,
// the textures each channel gets, and the template's part.
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/ShaderLanguage/TexEnv.h"
#include "Runtime/Terrain/SplatMaterials.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainModule.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/serialize/NameConversionTables.h"
#include "tests/Runtime/graphics/materials/MaterialTestSupport.h"
#include "tests/Runtime/graphics/shaderruntime/FakeShaderDevice.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/StandInRegistration.h"
#include "tests/support/terrain/TerrainAssets.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace
{
using Texel = std::array<UInt8, 4>;

class SplatDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitializeObjectRegistry();
        CreateNameConversionTables();
        RegisterStandInClassCallbacksExcept({Texture::kClassID, Texture2D::kClassID});
        RegisterTerrainClasses();
        world.Start(device);
        CreateMessageHandler();
        Object::InitializeAllClasses();
        GetMessageHandler().Initialize();
        terrain = world.New<TerrainData>();
        // 16 samples steps of 1: a terrain 16 wide along x and z.
        terrain_assets::FillHeightmap(terrain->GetHeightmap(), 0, Vector3f(1, 1, 1), &terrain_assets::Flat);
        // Equal resolutions give each base-map texel its own weights. Tests that need another size
        // set it before the first build.
        splats().m_AlphamapResolution = 4;
        splats().m_BaseMapResolution = 4;
        // Drops whatever set-up logged, so a test that expects an empty console judges only its
        // own messages.
        world.TakeConsole();
    }
    void TearDown() override
    {
        // The terrain goes while the world still runs. DeleteAllLiveObjects then takes the
        // textures and materials a test left behind, before the class tables, message handler and
        // registry they depend on are taken down in the reverse order of SetUp.
        DeleteObjectImmediate(terrain);
        world.Stop();
        DeleteAllLiveObjects();
        DestroyComponentRuleTables();
        Object::CleanupAllClasses();
        DestroyMessageHandler();
        DestroyNameConversionTables();
        CleanupObjectRegistry();
    }

    SplatDatabase& splats() { return terrain->GetSplatDatabase(); }

    // An RGBA texture of width × height, texel (x, y) from the function.
    template <class Function> Texture2D* NewTexture(int width, int height, Function texel)
    {
        // Texels are written straight into the image data, row after row at 4 bytes each with no
        // padding: in a texture 4 wide, texel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36. The
        // bytes are in red, green, blue, alpha order.
        Texture2D* texture = world.New<Texture2D>();
        texture->InitTextureData(width, height, RGBA32, 0, 1, 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const Texel value = texel(x, y);
                std::copy(value.begin(), value.end(), texture->GetRawImageData() + (size_t(y) * width + x) * 4);
            }
        return texture;
    }
    Texture2D* NewFilled(int size, Texel value)
    {
        return NewTexture(size, size, [value](int, int) { return value; });
    }
    // A null texture is stored as instance ID 0, a reference to nothing. The default tile size of
    // 16 lays exactly one tile across the fixture's terrain.
    void AddPrototype(Texture2D* texture, Vector2f tileSize = Vector2f(16, 16))
    {
        SplatPrototype prototype;
        prototype.texture.instanceID = texture != nullptr ? texture->GetInstanceID() : 0;
        prototype.tileSize = tileSize;
        // Pushing onto the list directly does not mark the base map dirty, so tests follow it with
        // RecalculateBasemap, which builds regardless, or with a call that sets the mark.
        splats().m_Splats.push_back(prototype);
    }
    // The order of calls matters: map k carries the weights of prototypes 4k to 4k + 3 in its red,
    // green, blue and alpha channels. A null map still takes its place in the list.
    void AddAlphamap(Texture2D* map)
    {
        Texture2DRef reference;
        reference.instanceID = map != nullptr ? map->GetInstanceID() : 0;
        splats().m_AlphaTextures.push_back(reference);
    }
    // Needs a base map that has already been built, since the pointer is used unchecked. It reads
    // the largest level, which comes first in the image data.
    Texel BasemapTexel(int x, int y)
    {
        Texture2D* basemap = splats().GetBasemap();
        const UInt8* at = basemap->GetRawImageData() + (size_t(y) * basemap->GetSourceWidth() + x) * 4;
        return {at[0], at[1], at[2], at[3]};
    }
    void ExpectEveryBasemapTexel(Texel expected)
    {
        const int size = splats().GetBasemap()->GetSourceWidth();
        // ASSERT_EQ leaves only this helper, so a wrong map reports its first bad texel instead of
        // all of them, and the calling test goes on.
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                ASSERT_EQ(BasemapTexel(x, y), expected) << "at " << x << ", " << y;
    }

    // Declared before the world that is started with it, so it is destroyed after that world.
    FakeShaderDevice device;
    MaterialWorld world;
    TerrainData* terrain = nullptr;
};

TEST_F(SplatDatabaseTest, WithoutPrototypes_TheBasemapIsOpaqueWhiteAndBuiltOnceUntilDirtyAgain)
{
    // Differs from the fixture's 4, so the size checks below prove that the setting is read.
    splats().m_BaseMapResolution = 8;
    ASSERT_TRUE(splats().RecalculateBasemapIfDirty());
    Texture2D* basemap = splats().GetBasemap();
    ASSERT_NE(basemap, nullptr);
    EXPECT_EQ(basemap->GetSourceWidth(), 8);
    EXPECT_EQ(basemap->GetSourceHeight(), 8);
    EXPECT_EQ(basemap->GetTextureFormat(), RGBA32);
    EXPECT_TRUE(basemap->HasMipLevels());
    EXPECT_EQ(basemap->GetStoredColorSpace(), 0);
    EXPECT_EQ(basemap->GetHideFlags(), 13);
    EXPECT_EQ(basemap->GetWrapMode(), 1);
    // Here alpha is 255. A map blended from prototypes has alpha 0 instead, as the tests below
    // show, so this is a plain fill and not a blend with nothing in it.
    ExpectEveryBasemapTexel({255, 255, 255, 255});

    // The first build cleared the dirty mark, so this call does nothing and says so by returning
    // false.
    EXPECT_FALSE(splats().RecalculateBasemapIfDirty());
    // With no prototypes there is no map to create, yet the call still marks the base map dirty.
    splats().CreateMissingAlphamaps(0);
    EXPECT_TRUE(splats().RecalculateBasemapIfDirty());
    // The texture object must survive a rebuild, because materials refer to it and would otherwise
    // keep pointing at the old one.
    EXPECT_EQ(splats().GetBasemap(), basemap) << "rebuilt in place";
    EXPECT_EQ(world.TakeConsole(), "");
}

TEST_F(SplatDatabaseTest, AFullWeightOverWhiteGives254AndAMissingTextureAddsWhiteByItsWeight)
{
    AddPrototype(NewFilled(4, {255, 255, 255, 255}));
    AddAlphamap(NewFilled(4, {255, 0, 0, 0}));
    splats().RecalculateBasemap(true);
    // The blend divides by 256 with a shift, not by 255: 255 * 255 = 65025, and 65025 >> 8 = 254.
    // Full weight therefore never quite reaches white. Alpha comes out 0 although the source
    // texture's alpha is 255.
    ExpectEveryBasemapTexel({254, 254, 254, 0});
    EXPECT_EQ(world.TakeConsole(), "");

    // Prototype 0 lost its texture (weight 100); prototype 1 is white under weight 50.
    splats().m_Splats.clear();
    splats().m_AlphaTextures.clear();
    AddPrototype(nullptr);
    AddPrototype(NewFilled(4, {255, 255, 255, 255}));
    AddAlphamap(NewFilled(4, {100, 50, 0, 0}));
    splats().RecalculateBasemap(true);
    // Each product is shifted before the sum: 25500 >> 8 = 99 and 12750 >> 8 = 49 give 148. Adding
    // first and shifting once would give 38250 >> 8 = 149, so the expression must keep this form
    // to match the blend.
    const UInt8 expected = UInt8(((100 * 255) >> 8) + ((50 * 255) >> 8));
    ExpectEveryBasemapTexel({expected, expected, expected, 0});
    EXPECT_NE(world.TakeConsole().find("Terrain splat 0 is null."), std::string::npos);
}

TEST_F(SplatDatabaseTest, TexturesTileNearestTexelAcrossTheTerrain)
{
    // A 2 × 2 texture tiled every 8 units on a terrain 16 wide: two tiles
    // over a base map 4 wide, so each base-map texel takes the next texel.
    const Texel red{200, 0, 0, 255}, blue{0, 0, 200, 255}, green{0, 200, 0, 255}, grey{90, 90, 90, 255};
    // Indexed by row first, then column. Blue and green sit on opposite sides of the diagonal, so
    // a blend that swapped x and y would fail.
    const Texel texels[2][2] = {{red, blue}, {green, grey}};
    AddPrototype(NewTexture(2, 2, [&](int x, int y) { return texels[y][x]; }), Vector2f(8, 8));
    AddAlphamap(NewFilled(4, {255, 0, 0, 0}));
    splats().RecalculateBasemap(true);
    // The blend's own arithmetic at weight 255: a channel of 200 becomes 51000 >> 8 = 199, and 90
    // becomes 22950 >> 8 = 89. Exact equality also shows that neighbouring texels are not filtered
    // together.
    const auto weighed = [](Texel t) -> Texel
    { return {UInt8((255 * t[0]) >> 8), UInt8((255 * t[1]) >> 8), UInt8((255 * t[2]) >> 8), 0}; };
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(BasemapTexel(x, y), weighed(texels[y % 2][x % 2])) << x << ", " << y;
}

TEST_F(SplatDatabaseTest, WeightsComeFromTheChannelsOfEachPrototypesMap)
{
    // Six prototypes need two maps: 0 to 3 use all of map 0, while 4 and 5 use the red and green
    // of map 1.
    for (int i = 0; i < 6; ++i)
        AddPrototype(NewFilled(2, {255, 255, 255, 255}));
    // Red follows x, green follows y, and blue and alpha hold their own constants, so a swapped
    // axis or channel changes the result.
    AddAlphamap(NewTexture(4, 4, [](int x, int y) { return Texel{UInt8(x), UInt8(y), 7, 9}; }));
    AddAlphamap(nullptr);
    std::vector<UInt8> weights;
    splats().GetSplatWeights(weights);
    ASSERT_EQ(weights.size(), 6u * 16u);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            // Weights are grouped by texel, then by prototype: prototype p at (x, y) is at (y * 4
            // + x) * 6 + p. Texel (1, 2) starts at 54. The last two weights are 0 because their
            // map is null.
            const UInt8* texel = &weights[size_t(y * 4 + x) * 6];
            EXPECT_EQ(std::vector<UInt8>(texel, texel + 6), (std::vector<UInt8>{UInt8(x), UInt8(y), 7, 9, 0, 0}))
                << x << ", " << y;
        }
    const std::string console = world.TakeConsole();
    // One null map gives two messages, first as missing and then as unusable when its weights are
    // wanted. The good map 0 must not be mentioned at all.
    EXPECT_NE(console.find("splatdatabase alphamap 1 is null"), std::string::npos);
    EXPECT_NE(console.find("splatdatabase alphamap 1 is invalid"), std::string::npos);
    EXPECT_EQ(console.find("alphamap 0"), std::string::npos);
}

TEST_F(SplatDatabaseTest, AMapOfAnotherSizeCorrectsTheSettingOrIsRefused)
{
    AddPrototype(NewFilled(2, {255, 255, 255, 255}));
    // The map is 2 × 2 while the setting says 4. As the first map it wins: the setting becomes 2
    // and there are 2 * 2 = 4 weights, all 40.
    AddAlphamap(NewFilled(2, {40, 0, 0, 0}));
    std::vector<UInt8> weights;
    splats().GetSplatWeights(weights);
    EXPECT_EQ(splats().m_AlphamapResolution, 2);
    EXPECT_EQ(weights, std::vector<UInt8>(4, 40));
    EXPECT_NE(world.TakeConsole().find("splatdatabase alphamap 0 texture size doesn't match alphamap resolution "
                                       "setting: please resave the terrain asset."),
              std::string::npos);

    // Four more bring the count to five, so prototype 4 is the first to need map 1. That map is 4
    // × 4 and disagrees with the size of 2 taken from map 0.
    for (int i = 0; i < 4; ++i)
        AddPrototype(NewFilled(2, {255, 255, 255, 255}));
    AddAlphamap(NewFilled(4, {90, 0, 0, 0}));
    splats().GetSplatWeights(weights);
    // With five weights per texel, index 4 is prototype 4 at the first texel. It would be 90 if
    // the second map had been accepted.
    EXPECT_EQ(weights[4], 0) << "prototype 4 of the refused map weighs nothing";
    const std::string console = world.TakeConsole();
    EXPECT_NE(console.find("splatdatabase alphamap 1 texture size doesn't match to other alphamap textures."),
              std::string::npos);
    EXPECT_NE(console.find("splatdatabase alphamap 1 is invalid"), std::string::npos);
}

// A damaged asset's resolution (more than a map can have) weighs nothing and
// the basemap is the plain white of no weights, instead of a read past the
// weights or an allocation of its square.
TEST_F(SplatDatabaseTest, ADamagedResolutionGivesNoWeights_AndAWhiteBasemap)
{
    // The texture is deliberately not white, so a white base map can only come from the path
    // without weights.
    AddPrototype(NewFilled(4, {10, 20, 30, 255}));
    // A null map has no size with which to correct the damaged setting, so the bad value reaches
    // the range check.
    AddAlphamap(nullptr);
    splats().m_AlphamapResolution = 1 << 20;
    // Starts with contents to show that the refusal empties the vector instead of leaving old
    // weights in it.
    std::vector<UInt8> weights(3, 1);
    splats().GetSplatWeights(weights);
    EXPECT_TRUE(weights.empty());
    splats().RecalculateBasemap(true);
    ExpectEveryBasemapTexel({255, 255, 255, 255});
    EXPECT_NE(world.TakeConsole().find("splatdatabase alphamap 0 is invalid"), std::string::npos);
}

TEST_F(SplatDatabaseTest, MissingAlphamapsAreReplacedUnlessLoadedOnALoadingThread)
{
    for (int i = 0; i < 8; ++i)
        AddPrototype(NewFilled(2, {255, 255, 255, 255}));
    AddAlphamap(nullptr);
    AddAlphamap(nullptr);
    // Building here clears the dirty mark, so that the checks below can tell which call sets it
    // again. The null maps' messages are then thrown away.
    splats().RecalculateBasemap(true);
    world.TakeConsole();
    ASSERT_FALSE(splats().IsBasemapDirty());

    // With this flag the call neither makes textures nor marks the base map dirty; the later call
    // without it does both.
    splats().CreateMissingAlphamaps(kDidLoadThreaded);
    EXPECT_EQ(splats().GetAlphaTexture(0), nullptr);
    EXPECT_FALSE(splats().IsBasemapDirty());

    splats().CreateMissingAlphamaps(0);
    EXPECT_TRUE(splats().IsBasemapDirty());
    // The new maps are ARGB32, so alpha is byte 0 and red, the weight of prototype 0, is byte 1.
    // Only map 0 has red at 255. Map 1 is all zero, which keeps the weights of the eight
    // prototypes at a total of 255 in each texel.
    const Texel expected[2] = {{0, 255, 0, 0}, {0, 0, 0, 0}}; // alpha, red, green, blue
    for (int k = 0; k < 2; ++k)
    {
        Texture2D* map = splats().GetAlphaTexture(k);
        ASSERT_NE(map, nullptr) << k;
        // Both maps carry this same name, so the name does not tell one map from the other; only
        // the place in the list does.
        EXPECT_EQ(map->GetName(), std::string("SplatAlpha 2"));
        EXPECT_EQ(map->GetTextureFormat(), ARGB32);
        EXPECT_EQ(map->GetSourceWidth(), 4);
        EXPECT_EQ(map->GetWrapMode(), 1);
        for (int t = 0; t < 16; ++t)
            ASSERT_EQ(Texel({map->GetRawImageData()[t * 4], map->GetRawImageData()[t * 4 + 1],
                             map->GetRawImageData()[t * 4 + 2], map->GetRawImageData()[t * 4 + 3]}),
                      expected[k])
                << k << ", " << t;
    }
    // Prototype 0 now covers the terrain alone.
    splats().RecalculateBasemapIfDirty();
    // The same result as from an RGBA map with full red, so the weights are read by channel and
    // not by byte position.
    ExpectEveryBasemapTexel({254, 254, 254, 0});
    EXPECT_EQ(world.TakeConsole(), "");
}

TEST_F(SplatDatabaseTest, TheAssetsAwakeReplacesMapsAndBuildsTheBasemap)
{
    // No alphamap entry is added at all. The awake must therefore lengthen the list, not only fill
    // empty entries, and then build, which leaves the base map no longer dirty.
    AddPrototype(NewFilled(2, {255, 255, 255, 255}));
    terrain->AwakeAfterLoad(0);
    ASSERT_NE(splats().GetAlphaTexture(0), nullptr);
    ASSERT_NE(splats().GetBasemap(), nullptr);
    EXPECT_FALSE(splats().IsBasemapDirty());
    ExpectEveryBasemapTexel({254, 254, 254, 0});
}

// Adds the three shaders that the material set looks up by name when no template supplies its own,
// and widens the terrain to 100 units so that tile scales come out as round numbers.
class SplatMaterialSetTest : public SplatDatabaseTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the shaders are made in the world that it starts.
        SplatDatabaseTest::SetUp();
        firstPass = AddShader(terrain_assets::SplatShaderText("Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass", "4"));
        addPass = AddShader(terrain_assets::SplatShaderText("Hidden/TerrainEngine/Splatmap/Lightmap-AddPass", "4"));
        diffuse = AddShader(R"(Shader "Diffuse" { Properties { _MainTex ("Base", 2D) = "white" {} }
            SubShader { Pass { Program "vp" { SubProgram { "ok diffuse" } } } } })");
        // 100 wide: 16 steps of 6.25.
        terrain_assets::FillHeightmap(terrain->GetHeightmap(), 0, Vector3f(6.25f, 1, 6.25f), &terrain_assets::Flat);
        world.TakeConsole();
    }

    Shader* AddShader(const std::string& text)
    {
        Shader* shader = world.NewShader(text);
        // The set finds shaders by name, so each must be entered in the mapper under the name its
        // text declares; creating it is not enough.
        world.Mapper().AddShader(shader, shader->GetName());
        return shader;
    }
    static int ID(const char* name) { return Prismal::FastPropertyName(name).index; }
    static Texture* TextureOf(Material* material, const char* name) { return material->GetTexture(ID(name)); }
    // Comparing this count before and after a call shows whether the call made materials, which
    // returned pointers alone would not reveal.
    static int CountMaterials()
    {
        std::vector<int32_t> materials;
        return Object::FindAllDerivedObjects(Material::kClassID, &materials, false);
    }

    Shader* firstPass = nullptr;
    Shader* addPass = nullptr;
    Shader* diffuse = nullptr;
};

TEST_F(SplatMaterialSetTest, WithoutPrototypesOnePassGetsTheBasemapAndNoSplats)
{
    splats().RecalculateBasemap(true);
    SplatMaterialSet set{PPtr<TerrainData>(terrain)};
    int passes = 0;
    Material* const* materials = set.GetMaterials(nullptr, passes);
    // A terrain without prototypes still needs one pass, or its ground would not be drawn. That
    // pass gets the base map and leaves the control and splat slots empty.
    ASSERT_EQ(passes, 1);
    ASSERT_NE(materials[0], nullptr);
    EXPECT_EQ(materials[0]->GetShader(), firstPass);
    EXPECT_EQ(materials[0]->GetHideFlags(), 13);
    EXPECT_EQ(TextureOf(materials[0], "_MainTex"), splats().GetBasemap());
    EXPECT_EQ(TextureOf(materials[0], "_Control"), nullptr);
    EXPECT_EQ(TextureOf(materials[0], "_Splat0"), nullptr);
    EXPECT_EQ(TextureOf(materials[0], "_Normal0"), nullptr);
    // The entry after the last used pass is null.
    EXPECT_EQ(materials[1], nullptr);

    Material* basemap = set.GetSplatBaseMaterial(nullptr);
    EXPECT_EQ(basemap->GetShader(), diffuse);
    EXPECT_EQ(TextureOf(basemap, "_MainTex"), splats().GetBasemap());
    EXPECT_EQ(world.TakeConsole(), "");
}

TEST_F(SplatMaterialSetTest, FivePrototypesDrawTwoPassesTheSecondOnTheAddPassAQueueLater)
{
    std::vector<Texture2D*> layers;
    for (int i = 0; i < 5; ++i)
    {
        layers.push_back(NewFilled(2, {UInt8(i * 40), 0, 0, 255}));
        AddPrototype(layers.back(), Vector2f(10, 10));
    }
    // Prototype 4 falls on pass 4 / 4 = 1, channel 4 % 4 = 0, so its normal map must appear as
    // "_Normal0" of the second material. Reusing layer 0's texture makes the pointer easy to
    // check.
    splats().m_Splats[4].normalMap.instanceID = layers[0]->GetInstanceID();
    splats().m_Splats[4].tileOffset = Vector2f(5, 5);
    splats().CreateMissingAlphamaps(0);
    splats().RecalculateBasemapIfDirty();
    world.TakeConsole();

    SplatMaterialSet set{PPtr<TerrainData>(terrain)};
    int passes = 0;
    Material* const* materials = set.GetMaterials(nullptr, passes);
    ASSERT_EQ(passes, 2);
    EXPECT_EQ(materials[0]->GetShader(), firstPass);
    EXPECT_EQ(materials[1]->GetShader(), addPass);
    // A material made straight from the shader gives the queue before the pass number is added, so
    // the test needs no fixed queue number. The value is read before the material is deleted.
    Material* plain = Material::CreateMaterial(addPass, 0);
    const int shaderQueue = plain->GetRenderQueue();
    DeleteObjectImmediate(plain);
    EXPECT_EQ(materials[1]->GetRenderQueue(), shaderQueue + 1);
    // The add-pass shader's queue serves for pass 0 too, because both shaders are made from the
    // same text with the same queue.
    EXPECT_EQ(materials[0]->GetRenderQueue(), shaderQueue);
    for (int pass = 0; pass < 2; ++pass)
        EXPECT_EQ(TextureOf(materials[pass], "_Control"), splats().GetAlphaTexture(pass)) << pass;
    const char* splatNames[] = {"_Splat0", "_Splat1", "_Splat2", "_Splat3"};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(TextureOf(materials[0], splatNames[c]), layers[size_t(c)]) << c;
    EXPECT_EQ(TextureOf(materials[1], "_Splat0"), layers[4]);
    EXPECT_EQ(TextureOf(materials[1], "_Normal0"), layers[0]);
    for (int c = 1; c < 4; ++c)
        EXPECT_EQ(TextureOf(materials[1], splatNames[c]), nullptr) << "channel " << c << " of pass 1 stays unset";
    // Tile 10 on a terrain 100 wide repeats 10 times; an offset of 5 is half a tile.
    const Prismal::TexEnv* layer4 = materials[1]->GetProperties().GetTexEnv(ID("_Splat0"));
    ASSERT_NE(layer4, nullptr);
    EXPECT_FLOAT_EQ(layer4->GetScale().x, 10.0f);
    EXPECT_FLOAT_EQ(layer4->GetScale().y, 10.0f);
    // Offsets are passed on in tiles and not in world units: 5 / 10 = 0.5.
    EXPECT_FLOAT_EQ(materials[1]->GetTextureOffset(ID("_Splat0")).x, 0.5f);
    EXPECT_FLOAT_EQ(materials[1]->GetTextureOffset(ID("_Splat0")).y, 0.5f);

    // The same template again makes nothing new.
    const int made = CountMaterials();
    Material* first = materials[0];
    set.GetMaterials(nullptr, passes);
    set.GetSplatBaseMaterial(nullptr);
    set.GetSplatBaseMaterial(nullptr);
    EXPECT_EQ(CountMaterials(), made + 1) << "only the base-map material is new";
    EXPECT_EQ(set.GetMaterials(nullptr, passes)[0], first);
    EXPECT_EQ(world.TakeConsole(), "");
}

TEST_F(SplatMaterialSetTest, ATemplateGivesItsShadersAndPropertiesAndItsChangeRemakesTheMaterials)
{
    AddPrototype(NewFilled(2, {255, 255, 255, 255}));
    splats().CreateMissingAlphamaps(0);
    splats().RecalculateBasemapIfDirty();
    AddShader(R"(Shader "Ground Far" { Properties { _MainTex ("Base", 2D) = "white" {} }
        SubShader { Pass { Program "vp" { SubProgram { "ok far" } } } } })");
    // The shader names its own base-map shader as a dependency but no add-pass shader, so one
    // template exercises both the given and the built-in choice.
    Shader* ground = AddShader(terrain_assets::SplatShaderText("Ground", "4", R"(Dependency "BaseMapShader" = "Ground Far")"));
    Material* templateMaterial = Material::CreateMaterial(ground, 0);
    Texture2D* tint = NewFilled(2, {1, 2, 3, 4});
    // One prototype fills only channel 0. A texture in channel 3 can therefore only come from the
    // template, and survives because unused channels are not cleared.
    templateMaterial->SetTexture(ID("_Splat3"), tint);
    templateMaterial->SetShaderKeywords({"GROUND_WET"});

    SplatMaterialSet set{PPtr<TerrainData>(terrain)};
    int passes = 0;
    Material* const* materials = set.GetMaterials(templateMaterial, passes);
    ASSERT_EQ(passes, 1);
    EXPECT_EQ(set.GetFirstPassShader(), ground);
    EXPECT_EQ(set.GetAddPassShader(), addPass) << "no add-pass dependency: the built-in one";
    EXPECT_EQ(set.GetBasemapShader()->GetName(), std::string("Ground Far"));
    EXPECT_EQ(TextureOf(materials[0], "_Splat3"), tint) << "the template's properties, channel 3 unused";
    EXPECT_EQ(materials[0]->GetShaderKeywords(), std::vector<std::string>{"GROUND_WET"});
    EXPECT_EQ(TextureOf(materials[0], "_MainTex"), splats().GetBasemap());
    Material* basemap = set.GetSplatBaseMaterial(templateMaterial);
    EXPECT_EQ(basemap->GetShader(), set.GetBasemapShader());
    EXPECT_EQ(TextureOf(basemap, "_MainTex"), splats().GetBasemap()) << "the template's own _MainTex gives way";

    // The ID is kept because the material is about to be destroyed. Looking up the ID afterwards
    // is valid, while following the old pointer would not be.
    const int32_t oldPass = materials[0]->GetInstanceID();
    set.GetMaterials(nullptr, passes);
    EXPECT_EQ(Object::FindLoadedObject(oldPass), nullptr) << "a different template remakes the materials";
    EXPECT_EQ(set.GetFirstPassShader(), firstPass);
    DeleteObjectImmediate(templateMaterial);
}

// A template whose shader lacks "_MainTex" takes the slot away with its
// copy; the base-map material still draws the base map, and is kept from
// call to call rather than made again every frame.
TEST_F(SplatMaterialSetTest, ATemplateWithoutAMainTexture_KeepsOneBasemapMaterialThatDrawsTheBasemap)
{
    AddPrototype(NewFilled(2, {255, 255, 255, 255}));
    splats().CreateMissingAlphamaps(0);
    splats().RecalculateBasemapIfDirty();
    Shader* plain = AddShader(R"(Shader "Plain" { Properties { _Color ("Colour", Color) = (1, 1, 1, 1) }
        SubShader { Pass { Program "vp" { SubProgram { "ok plain" } } } } })");
    Material* templateMaterial = Material::CreateMaterial(plain, 0);
    SplatMaterialSet set{PPtr<TerrainData>(terrain)};
    Material* basemap = set.GetSplatBaseMaterial(templateMaterial);
    ASSERT_NE(basemap, nullptr);
    // IDs are compared instead of pointers, since a material deleted and made again could land at
    // the same address and look like the one that was kept.
    const int32_t kept = basemap->GetInstanceID();
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(set.GetSplatBaseMaterial(templateMaterial)->GetInstanceID(), kept) << frame;
    EXPECT_EQ(Object::FindLoadedObject(kept), basemap);
    const Prismal::TexEnv* drawn = basemap->GetProperties().GetTexEnv(ID("_MainTex"));
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->GetTexture(), splats().GetBasemap());
    // The template belongs to the test. The set draws with materials of its own, so it does not
    // delete this one.
    DeleteObjectImmediate(templateMaterial);
}

TEST_F(SplatMaterialSetTest, APassThatIsNotAFourSplatPassEndsTheSetUpThere)
{
    // Six prototypes would normally take two passes, so a count of 1 shows that the set-up stopped
    // early and not that one pass was enough.
    for (int i = 0; i < 6; ++i)
        AddPrototype(NewFilled(2, {255, 255, 255, 255}));
    splats().CreateMissingAlphamaps(0);
    splats().RecalculateBasemapIfDirty();
    Shader* single = AddShader(terrain_assets::SplatShaderText("Single", "1"));
    Material* templateMaterial = Material::CreateMaterial(single, 0);
    SplatMaterialSet set{PPtr<TerrainData>(terrain)};
    int passes = 0;
    Material* const* materials = set.GetMaterials(templateMaterial, passes);
    EXPECT_EQ(passes, 1);
    // The base map is set before the shader is checked for four splats, and the control map after
    // it. The rejected pass therefore keeps "_MainTex" and has no "_Control".
    EXPECT_EQ(TextureOf(materials[0], "_MainTex"), splats().GetBasemap());
    EXPECT_EQ(TextureOf(materials[0], "_Control"), nullptr);
    EXPECT_EQ(materials[1], nullptr);
    DeleteObjectImmediate(templateMaterial);
}

TEST_F(SplatMaterialSetTest, WithoutTheTerrainShadersDiffuseDrawsAndTheLackIsReported)
{
    std::vector<Object*> gone{firstPass, addPass};
    // Both shaders go before the set first looks for them. The fixture's two pointers are stale
    // from here on, so the checks compare with diffuse only.
    for (Object* shader : gone)
        DeleteObjectImmediate(shader);
    SplatMaterialSet set{PPtr<TerrainData>(terrain)};
    int passes = 0;
    set.GetMaterials(nullptr, passes);
    EXPECT_EQ(set.GetFirstPassShader(), diffuse);
    EXPECT_EQ(set.GetAddPassShader(), diffuse);
    EXPECT_NE(world.TakeConsole().find("Unable to find shaders used for the terrain engine. Please include "
                                       "Nature/Terrain/Diffuse shader in Graphics settings."),
              std::string::npos);
}
} // namespace
