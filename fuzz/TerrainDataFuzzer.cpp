// Hostile stored terrain assets. Whatever the reader keeps must hold
// together: trees left by the consistency check name a prototype, and a
// heightmap the awake accepted has the sizes its patches need. Every lookup
// then runs at the grid's edges and beyond (the sanitizers see any read past
// an array), every patch of an accepted grid yields its vertices, and the
// asset is written, read back and written again to the same bytes.
#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "Runtime/Terrain/TerrainModule.h"
#include "Runtime/serialize/NameConversionTables.h"
#include "Runtime/serialize/SerializedObjectCopy.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
bool SetUp()
{
    InitializeObjectRegistry();
    CreateNameConversionTables();
    Object::RegisterClassCallbacks(NamedObject::kClassID, &NamedObject::RegisterClass, nullptr, nullptr, nullptr);
    RegisterTerrainClasses();
    Object::RegisterAllClasses();
    Object::InitializeAllClasses();
    return true;
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

TerrainData* NewTerrain()
{
    return static_cast<TerrainData*>(
        Object::Produce(TerrainData::kClassID, 0, kMemTerrain, ObjectCreationMode::CreateDefault));
}

struct PatchVertex
{
    Vector3f position;
    Vector3f normal;
    Vector2f uv;
};

void WalkLookups(Heightmap& heightmap)
{
    // The stored sizes may be anything: the probes stay within int.
    const auto near = [](int64_t value) { return int(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); };
    const int64_t width = heightmap.m_Width;
    const int64_t height = heightmap.m_Height;
    for (const int x : {-3, 0, near(width / 2), near(width - 1), near(width), near(width + 3), INT32_MIN, INT32_MAX})
        for (const int y : {-3, 0, near(height / 2), near(height - 1), near(height + 3), INT32_MIN, INT32_MAX})
        {
            heightmap.GetHeight(x, y);
            heightmap.ComputeNormal(x, y);
        }
    for (const float u : {-0.5f, 0.0f, 0.37f, 1.0f, 1.5f})
        for (const float v : {-0.5f, 0.0f, 0.61f, 1.0f, 1.5f})
        {
            heightmap.GetInterpolatedHeight(u, v);
            heightmap.GetInterpolatedNormal(u, v);
        }
    // The stored level count may be INT32_MAX: compare in 64 bits.
    for (int level = -1; level <= Heightmap::kMaxLevels + 1 && level <= int64_t(heightmap.m_Levels) + 1; ++level)
        for (const int p : {-1, 0, 1, 2})
        {
            heightmap.GetPatchError(p, p, level);
            heightmap.GetPatchBounds(p, 0, level);
        }
    heightmap.GetSize();
    float sampled = 0.0f;
    if (ITerrainManager* manager = GetITerrainManager())
        manager->SampleHeight(heightmap.GetOwner(), Vector3f(0, 0, 0), Vector3f(1, 0, 1), sampled);
}

void WalkPatches(Heightmap& heightmap)
{
    std::vector<PatchVertex> vertices(Heightmap::kPatchVertices);
    for (int level = 0; level <= heightmap.m_Levels; ++level)
    {
        const int patches = 1 << (heightmap.m_Levels - level);
        for (int y = 0; y < patches; ++y)
            for (int x = 0; x < patches; ++x)
                Check(heightmap.FillPatchVertices(&vertices[0].position, sizeof(PatchVertex), &vertices[0].normal,
                                                  sizeof(PatchVertex), &vertices[0].uv, sizeof(PatchVertex), x, y,
                                                  level));
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    static const bool s_Ready = SetUp();
    (void)s_Ready;
    TerrainData* terrain = NewTerrain();
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    bytes.resize_uninitialized(size);
    if (size != 0)
        std::memcpy(bytes.data(), data, size);
    ReadObjectFromArray(*terrain, bytes, 0);
    terrain->CheckConsistency();
    const TreeStore& trees = terrain->GetTreeDatabase();
    for (const TreeInstance& tree : trees.m_TreeInstances)
        Check(tree.index >= 0 && size_t(tree.index) < trees.m_TreePrototypes.size());
    terrain->AwakeAfterLoad(0);

    Heightmap& heightmap = terrain->GetHeightmap();
    Check(heightmap.IsValid() == heightmap.CheckSizes());
    WalkLookups(heightmap);
    if (heightmap.IsValid())
        WalkPatches(heightmap);

    dynamic_array<UInt8> written(kMemTempAlloc);
    WriteObjectToArray(*terrain, written, 0);
    TerrainData* again = NewTerrain();
    ReadObjectFromArray(*again, written, 0);
    dynamic_array<UInt8> rewritten(kMemTempAlloc);
    WriteObjectToArray(*again, rewritten, 0);
    Check(rewritten.size() == written.size() &&
          (written.size() == 0 || std::memcmp(rewritten.data(), written.data(), written.size()) == 0));

    ObjectRegistryLock lock;
    Object::DeleteObject(again);
    Object::DeleteObject(terrain);
    return 0;
}
