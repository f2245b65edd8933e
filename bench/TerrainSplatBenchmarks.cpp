// The base map of a terrain 150 units wide blended at 512 x 512 from four
// prototypes (256 x 256 textures tiled every 15 units) under one 512 x 512
// alphamap: the splat database's rebuild (weights unpacked, each layer read
// at its matching mip level, the fixed-point blend, the base map's mip
// levels) against a plain loop writing the same weighted bytes from the same
// weight buffer and the same texture levels, with a division and a modulo
// per lookup and no mip levels (the floor: about 1 MB of output).
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainModule.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/serialize/NameConversionTables.h"
#include "bench/BenchmarkBaseline.h"
#include "tests/support/terrain/TerrainAssets.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

namespace
{
// With both maps at 512, each base map texel reads the alphamap texel of the same row and column.
constexpr int kBasemap = 512;
constexpr int kAlphamap = 512;
constexpr int kLayerSide = 256;
constexpr int kLayers = 4;
constexpr float kTile = 15.0f;

struct SplatWorld
{
    SplatWorld()
    {
        // The classes must be registered and initialized before the first Produce call below,
        // which looks the terrain up by its class ID.
        InitializeObjectRegistry();
        CreateNameConversionTables();
        Object::RegisterClassCallbacks(NamedObject::kClassID, &NamedObject::RegisterClass, nullptr, nullptr, nullptr);
        Texture::ClassRegistrationStub();
        Texture2D::ClassRegistrationStub();
        RegisterTerrainClasses();
        Object::RegisterAllClasses();
        Object::InitializeAllClasses();
        terrain = static_cast<TerrainData*>(
            Object::Produce(TerrainData::kClassID, 0, kMemTerrain, ObjectCreationMode::CreateDefault));
        // 128 steps of 150/128: a terrain 150 wide.
        terrain_assets::FillHeightmap(terrain->GetHeightmap(), 3, Vector3f(150.0f / 128.0f, 10.0f, 150.0f / 128.0f),
                                      &terrain_assets::Flat);
        SplatDatabase& splats = terrain->GetSplatDatabase();
        splats.m_AlphamapResolution = kAlphamap;
        splats.m_BaseMapResolution = kBasemap;
        // A fixed seed repeats the same sequence on every run, and passing the generator by
        // reference gives each texture different bytes.
        std::mt19937 random(11);
        for (int i = 0; i < kLayers; ++i)
        {
            Texture2D* layer = NewTexture(kLayerSide, true, random);
            SplatPrototype prototype;
            prototype.texture.instanceID = layer->GetInstanceID();
            prototype.tileSize = Vector2f(kTile, kTile);
            splats.m_Splats.push_back(prototype);
        }
        Texture2D* alphamap = NewTexture(kAlphamap, false, random);
        splats.m_AlphaTextures.push_back(Texture2DRef{alphamap->GetInstanceID()});
        // The resolutions, layers and alphamap must all be in place by now. This first rebuild and
        // the weight copy stay outside both timed loops.
        splats.RecalculateBasemap(false);
        splats.GetSplatWeights(weights);
        // The level the rebuild reads: 256² against 512/10 texels a tile gives mip 2.
        for (const SplatPrototype& prototype : splats.m_Splats)
        {
            auto* layer = static_cast<Texture2D*>(prototype.texture.Resolve());
            // Level 2 of a 256 texture is 64 x 64, so each buffer takes 64 * 64 * 4 = 16,384
            // bytes. It is sized first because GetPixels32 writes into it through a bare pointer.
            levels.emplace_back(size_t(kLayerSide / 4) * (kLayerSide / 4) * 4);
            layer->GetPixels32(2, levels.back().data());
        }
        output.resize(size_t(kBasemap) * kBasemap * 4);
    }

    static Texture2D* NewTexture(int side, bool mipmaps, std::mt19937& random)
    {
        auto* texture = static_cast<Texture2D*>(
            Object::Produce(Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
        texture->Reset();
        texture->InitTextureData(side, side, RGBA32, mipmaps ? kTextureInitMipMap : 0, 1, 0);
        std::uniform_int_distribution<int> byte(0, 255);
        // The loop fills the top level only; the smaller levels are then made from it, so
        // RegenerateMipLevels has to come after.
        for (int i = 0; i < side * side * 4; ++i)
            texture->GetRawImageData()[i] = UInt8(byte(random));
        texture->RegenerateMipLevels();
        return texture;
    }

    TerrainData* terrain = nullptr;
    // Four bytes per alphamap texel, one for each layer side by side, row after row.
    std::vector<UInt8> weights;
    std::vector<std::vector<UInt8>> levels;
    std::vector<UInt8> output;
};

// Built on the first call. Both benchmarks make that call before their loops, so the set-up is not
// measured.
SplatWorld& World()
{
    static SplatWorld world;
    return world;
}

void BM_RecalculateBasemap(benchmark::State& state)
{
    SplatDatabase& splats = World().terrain->GetSplatDatabase();
    for (auto _ : state)
    {
        splats.RecalculateBasemap(false);
        benchmark::DoNotOptimize(splats.GetBasemap()->GetRawImageData());
    }
    // Counts the top level alone, 1,048,576 bytes, the same figure as the plain loop, so the two
    // byte rates compare directly.
    state.SetBytesProcessed(int64_t(state.iterations()) * kBasemap * kBasemap * 4);
}
BENCHMARK(BM_RecalculateBasemap)->Unit(benchmark::kMillisecond);

void BM_PlainWeightedBlend(benchmark::State& state)
{
    SplatWorld& world = World();
    // Has to match the mip level copied into levels: 256 / 4 = 64 texels a side.
    const int side = kLayerSide / 4;
    // The terrain's width over the tile size: 150 / 15 = 10 repeats across the base map.
    const float tiles = 150.0f / kTile;
    for (auto _ : state)
    {
        for (int r = 0; r < kBasemap; ++r)
        {
            const int ar = r * kAlphamap / kBasemap;
            // One row advances 10 * 64 / 512 = 1.25 texels, and the modulo wraps at the tile's
            // edge: row 100 gives 125, then 125 % 64 = 61.
            const int v = int(float(r) * tiles * float(side) / float(kBasemap)) % side;
            for (int c = 0; c < kBasemap; ++c)
            {
                const int ac = c * kAlphamap / kBasemap;
                const int u = int(float(c) * tiles * float(side) / float(kBasemap)) % side;
                // The weights of row 1, column 2 start at (512 + 2) * 4 = 2,056.
                const UInt8* weight = &world.weights[(size_t(ar) * kAlphamap + size_t(ac)) * kLayers];
                uint32_t red = 0, green = 0, blue = 0;
                for (int i = 0; i < kLayers; ++i)
                {
                    const UInt8* texel = &world.levels[size_t(i)][(size_t(v) * side + size_t(u)) * 4];
                    // The shift divides by 256 rather than 255, so a full weight on a full channel
                    // gives 255 * 255 >> 8 = 254. Each layer is rounded down before it is added.
                    red += (weight[i] * texel[0]) >> 8;
                    green += (weight[i] * texel[1]) >> 8;
                    blue += (weight[i] * texel[2]) >> 8;
                }
                UInt8* out = &world.output[(size_t(r) * kBasemap + size_t(c)) * 4];
                out[0] = UInt8(red);
                out[1] = UInt8(green);
                out[2] = UInt8(blue);
                // Alpha takes no part in the blend but is still written, so all four bytes of the
                // texel are stored as the byte count assumes.
                out[3] = 0;
            }
        }
        benchmark::DoNotOptimize(world.output.data());
        // Forces the stores out to memory; every pass writes identical bytes, and the compiler
        // could otherwise drop some of them.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kBasemap * kBasemap * 4);
}
BENCHMARK(BM_PlainWeightedBlend)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_RecalculateBasemap, BM_PlainWeightedBlend);
} // namespace

BENCHMARK_MAIN();
