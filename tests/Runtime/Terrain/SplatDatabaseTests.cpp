// The splat database's run-time work over the real texture classes: missing
// alphamaps replaced, the weights unpacked from the maps' channels, and the
// base map blended from the prototypes' tiled textures, with every defect
// reported and drawn with neutral data.
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainModule.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/ScriptingHooks.h"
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

// Sets up the object system with the real texture classes and one flat terrain, whose splat
// settings each test then fills in. The maps are 4 x 4 unless a test changes the resolution.
class SplatDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitializeObjectRegistry();
        CreateNameConversionTables();
        // Texture and Texture2D are left out because the database reads and writes real pixel data
        // through them; they need their own class callbacks.
        RegisterStandInClassCallbacksExcept({Texture::kClassID, Texture2D::kClassID});
        RegisterTerrainClasses();
        world.Start(device);
        CreateMessageHandler();
        Object::InitializeAllClasses();
        GetMessageHandler().Initialize();
        terrain = world.New<TerrainData>();
        // 16 samples steps of 1: a terrain 16 wide along x and z.
        terrain_assets::FillHeightmap(terrain->GetHeightmap(), 0, Vector3f(1, 1, 1), &terrain_assets::Flat);
        splats().m_AlphamapResolution = 4;
        splats().m_BaseMapResolution = 4;
        // Taking the console empties it, so tests see just the messages they caused.
        world.TakeConsole();
    }
    void TearDown() override
    {
        // The terrain goes first, while the world and the registries it relies on are still up.
        DeleteObjectImmediate(terrain);
        world.Stop();
        DeleteAllLiveObjects();
        SetScriptingHooks(ScriptingHooks());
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
        Texture2D* texture = world.New<Texture2D>();
        texture->InitTextureData(width, height, RGBA32, 0, 1, 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const Texel value = texel(x, y);
                // Texels are four bytes each, row after row, so (x, y) starts at byte (y * width +
                // x) * 4.
                std::copy(value.begin(), value.end(), texture->GetRawImageData() + (size_t(y) * width + x) * 4);
            }
        return texture;
    }
    Texture2D* NewFilled(int size, Texel value)
    {
        return NewTexture(size, size, [value](int, int) { return value; });
    }
    // A null texture is stored as instance ID 0, a reference that resolves to nothing. The default
    // tile size of 16 fits the texture to the terrain exactly once.
    void AddPrototype(Texture2D* texture, Vector2f tileSize = Vector2f(16, 16))
    {
        SplatPrototype prototype;
        prototype.texture.instanceID = texture != nullptr ? texture->GetInstanceID() : 0;
        prototype.tileSize = tileSize;
        splats().m_Splats.push_back(prototype);
    }
    // One map carries the weights of four prototypes in its red, green, blue and alpha channels,
    // so the order of these calls decides which prototypes it serves.
    void AddAlphamap(Texture2D* map)
    {
        Texture2DRef reference;
        reference.instanceID = map != nullptr ? map->GetInstanceID() : 0;
        splats().m_AlphaTextures.push_back(reference);
    }
    // Reads straight from the pixel data and so relies on a base map of four bytes per texel.
    Texel BasemapTexel(int x, int y)
    {
        Texture2D* basemap = splats().GetBasemap();
        const UInt8* at = basemap->GetRawImageData() + (size_t(y) * basemap->GetSourceWidth() + x) * 4;
        return {at[0], at[1], at[2], at[3]};
    }
    void ExpectEveryBasemapTexel(Texel expected)
    {
        const int size = splats().GetBasemap()->GetSourceWidth();
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                ASSERT_EQ(BasemapTexel(x, y), expected) << "at " << x << ", " << y;
    }

    FakeShaderDevice device;
    MaterialWorld world;
    TerrainData* terrain = nullptr;
};

TEST_F(SplatDatabaseTest, WithoutPrototypes_TheBasemapIsOpaqueWhiteAndBuiltOnceUntilDirtyAgain)
{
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
    ExpectEveryBasemapTexel({255, 255, 255, 255});

    // The first build cleared the dirty state, so there is nothing to do.
    EXPECT_FALSE(splats().RecalculateBasemapIfDirty());
    // Marks the base map dirty even though no prototype needs an alphamap here, which makes the
    // next call build again.
    splats().CreateMissingAlphamaps(0);
    EXPECT_TRUE(splats().RecalculateBasemapIfDirty());
    // The same texture object is refilled, so references to it stay good.
    EXPECT_EQ(splats().GetBasemap(), basemap) << "rebuilt in place";
    EXPECT_EQ(world.TakeConsole(), "");
}

TEST_F(SplatDatabaseTest, AFullWeightOverWhiteGives254AndAMissingTextureAddsWhiteByItsWeight)
{
    AddPrototype(NewFilled(4, {255, 255, 255, 255}));
    AddAlphamap(NewFilled(4, {255, 0, 0, 0}));
    splats().RecalculateBasemap(true);
    // A weight is applied as (255 * 255) >> 8 = 254, so even full weight darkens white by one.
    // Alpha is written as 0, not taken from the texture.
    ExpectEveryBasemapTexel({254, 254, 254, 0});
    EXPECT_EQ(world.TakeConsole(), "");

    // Prototype 0 lost its texture (weight 100); prototype 1 is white under weight 50.
    splats().m_Splats.clear();
    // Both lists are emptied together, as a map belongs to prototypes by position.
    splats().m_AlphaTextures.clear();
    AddPrototype(nullptr);
    AddPrototype(NewFilled(4, {255, 255, 255, 255}));
    AddAlphamap(NewFilled(4, {100, 50, 0, 0}));
    splats().RecalculateBasemap(true);
    // Each product is cut down before it is added: 99 + 49 = 148. Adding first would give (150 *
    // 255) >> 8 = 149.
    const UInt8 expected = UInt8(((100 * 255) >> 8) + ((50 * 255) >> 8));
    ExpectEveryBasemapTexel({expected, expected, expected, 0});
    EXPECT_NE(world.TakeConsole().find("Terrain splat 0 is null."), std::string::npos);
}

TEST_F(SplatDatabaseTest, TexturesTileNearestTexelAcrossTheTerrain)
{
    // A 2 × 2 texture tiled every 8 units on a terrain 16 wide: two tiles
    // over a base map 4 wide, so each base-map texel takes the next texel.
    const Texel red{200, 0, 0, 255}, blue{0, 0, 200, 255}, green{0, 200, 0, 255}, grey{90, 90, 90, 255};
    const Texel texels[2][2] = {{red, blue}, {green, grey}};
    AddPrototype(NewTexture(2, 2, [&](int x, int y) { return texels[y][x]; }), Vector2f(8, 8));
    AddAlphamap(NewFilled(4, {255, 0, 0, 0}));
    splats().RecalculateBasemap(true);
    // The same integer weighting as in the blend: 200 becomes 51000 >> 8 = 199, and 90 becomes 89.
    const auto weighed = [](Texel t) -> Texel
    { return {UInt8((255 * t[0]) >> 8), UInt8((255 * t[1]) >> 8), UInt8((255 * t[2]) >> 8), 0}; };
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(BasemapTexel(x, y), weighed(texels[y % 2][x % 2])) << x << ", " << y;
}

TEST_F(SplatDatabaseTest, WeightsComeFromTheChannelsOfEachPrototypesMap)
{
    // Six prototypes need two maps: the first serves 0 to 3, the second 4 and 5.
    for (int i = 0; i < 6; ++i)
        AddPrototype(NewFilled(2, {255, 255, 255, 255}));
    // Weights that differ by position and channel reveal swapped axes or channels.
    AddAlphamap(NewTexture(4, 4, [](int x, int y) { return Texel{UInt8(x), UInt8(y), 7, 9}; }));
    AddAlphamap(nullptr);
    std::vector<UInt8> weights;
    splats().GetSplatWeights(weights);
    // Weights are laid out texel by texel, six in a row for each of the 16 texels, so prototype i
    // at (x, y) is element (y * 4 + x) * 6 + i.
    ASSERT_EQ(weights.size(), 6u * 16u);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            const UInt8* texel = &weights[size_t(y * 4 + x) * 6];
            EXPECT_EQ(std::vector<UInt8>(texel, texel + 6), (std::vector<UInt8>{UInt8(x), UInt8(y), 7, 9, 0, 0}))
                << x << ", " << y;
        }
    // A null map is reported twice, as null and as invalid, and its prototypes weigh 0.
    const std::string console = world.TakeConsole();
    EXPECT_NE(console.find("splatdatabase alphamap 1 is null"), std::string::npos);
    EXPECT_NE(console.find("splatdatabase alphamap 1 is invalid"), std::string::npos);
    EXPECT_EQ(console.find("alphamap 0"), std::string::npos);
}

TEST_F(SplatDatabaseTest, AMapOfAnotherSizeCorrectsTheSettingOrIsRefused)
{
    AddPrototype(NewFilled(2, {255, 255, 255, 255}));
    // The setting is still 4 from SetUp. The first map decides the resolution, so the setting
    // changes to 2 and the map is used.
    AddAlphamap(NewFilled(2, {40, 0, 0, 0}));
    std::vector<UInt8> weights;
    splats().GetSplatWeights(weights);
    EXPECT_EQ(splats().m_AlphamapResolution, 2);
    EXPECT_EQ(weights, std::vector<UInt8>(4, 40));
    EXPECT_NE(world.TakeConsole().find("splatdatabase alphamap 0 texture size doesn't match alphamap resolution "
                                       "setting: please resave the terrain asset."),
              std::string::npos);

    // Five prototypes now need a second map, and this one is 4 wide where the first fixed the size
    // at 2.
    for (int i = 0; i < 4; ++i)
        AddPrototype(NewFilled(2, {255, 255, 255, 255}));
    AddAlphamap(NewFilled(4, {90, 0, 0, 0}));
    splats().GetSplatWeights(weights);
    // The first texel's weights are elements 0 to 4, so this is prototype 4, which would read 90
    // if the second map were used.
    EXPECT_EQ(weights[4], 0) << "prototype 4 of the refused map weighs nothing";
    const std::string console = world.TakeConsole();
    EXPECT_NE(console.find("splatdatabase alphamap 1 texture size doesn't match to other alphamap textures."),
              std::string::npos);
    EXPECT_NE(console.find("splatdatabase alphamap 1 is invalid"), std::string::npos);
}

TEST_F(SplatDatabaseTest, MissingAlphamapsAreReplacedUnlessLoadedOnALoadingThread)
{
    for (int i = 0; i < 8; ++i)
        AddPrototype(NewFilled(2, {255, 255, 255, 255}));
    AddAlphamap(nullptr);
    AddAlphamap(nullptr);
    // Builds once with the null maps to clear the dirty state, so that a later change of it can be
    // seen. The messages about the nulls are thrown away.
    splats().RecalculateBasemap(true);
    world.TakeConsole();
    ASSERT_FALSE(splats().IsBasemapDirty());

    // With this flag the call must leave both the null references and the dirty state as they are.
    splats().CreateMissingAlphamaps(kDidLoadThreaded);
    EXPECT_EQ(splats().GetAlphaTexture(0), nullptr);
    EXPECT_FALSE(splats().IsBasemapDirty());

    splats().CreateMissingAlphamaps(0);
    EXPECT_TRUE(splats().IsBasemapDirty());
    // In the first map only red is full, giving prototype 0 the entire weight; the second map adds
    // nothing for prototypes 4 to 7.
    const Texel expected[2] = {{0, 255, 0, 0}, {0, 0, 0, 0}}; // alpha, red, green, blue
    for (int k = 0; k < 2; ++k)
    {
        Texture2D* map = splats().GetAlphaTexture(k);
        ASSERT_NE(map, nullptr) << k;
        EXPECT_EQ(map->GetName(), std::string("SplatAlpha 2"));
        EXPECT_EQ(map->GetTextureFormat(), ARGB32);
        // New maps take their size from the alphamap resolution setting.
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
    // The replaced maps store alpha first, yet the weight of prototype 0 still comes from red:
    // reading byte 0 as red would find 0 and leave the base map black.
    ExpectEveryBasemapTexel({254, 254, 254, 0});
    EXPECT_EQ(world.TakeConsole(), "");
}

TEST_F(SplatDatabaseTest, TheAssetsAwakeReplacesMapsAndBuildsTheBasemap)
{
    // No alphamap is added at all, so the awake must create the entry itself and not just fill a
    // null one.
    AddPrototype(NewFilled(2, {255, 255, 255, 255}));
    terrain->AwakeAfterLoad(0);
    ASSERT_NE(splats().GetAlphaTexture(0), nullptr);
    ASSERT_NE(splats().GetBasemap(), nullptr);
    // The awake both replaces the map, which marks the base map dirty, and then builds it, so no
    // work is left over.
    EXPECT_FALSE(splats().IsBasemapDirty());
    ExpectEveryBasemapTexel({254, 254, 254, 0});
}
} // namespace
