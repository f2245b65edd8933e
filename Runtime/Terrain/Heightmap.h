#pragma once

#include "Runtime/Terrain/TerrainRecords.h"
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/foundation/meshphysics/IPhysics.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class TerrainData;
class TerrainPatchRenderer;
class VBO;
struct SubMesh;

// A collider made of a heightmap's height field (the terrain collider, which
// lives with the physics above this library). The heightmap lists the
// colliders that hold its field: a refresh re-creates them over the new
// field, and the heightmap's end drops their shapes before the field goes.
class HeightmapCollider
{
public:
    virtual void RecreateForHeightmap() = 0;
    virtual void ReleaseForHeightmap() = 0;

protected:
    ~HeightmapCollider() = default;
};

// The height part of a terrain asset: a grid of 16-bit samples with a world
// scale, the per-patch level-of-detail data the renderer reads (error and
// height bounds of every patch on every level) and the physics height field
// that terrain colliders share.
//
// Sample (x, y) is stored at y + x * m_Height and stands for the height
// s * m_Scale.y / 32766. A patch spans 16 sample steps on level 0 and twice
// as many on each level above; level m_Levels is one patch over the whole grid.
class Heightmap
{
public:
    static constexpr float kHeightDivisor = 32766.0f;
    static constexpr int kPatchSteps = 16;
    static constexpr int kPatchVertices = (kPatchSteps + 1) * (kPatchSteps + 1);
    // Deeper quad trees than this are refused: 4^11 patches would not be a terrain.
    static constexpr int kMaxLevels = 10;

    explicit Heightmap(TerrainData* owner) : m_Owner(owner) {}
    virtual ~Heightmap();
    Heightmap(const Heightmap&) = delete;
    Heightmap& operator=(const Heightmap&) = delete;

    // Lookups: sample coordinates clamp to the grid, and a grid whose arrays
    // do not match its sizes answers 0 rather than reading past them.
    float GetHeight(int x, int y) const;
    // On the surface split along each cell's diagonal from (ix, iy) to (ix + 1, iy + 1).
    float GetInterpolatedHeight(float u, float v) const;
    Vector3f ComputeNormal(int x, int y) const;
    Vector3f GetInterpolatedNormal(float u, float v) const;
    Vector3f GetSize() const;

    // Patches: index (finest level first, each level row by row; -1 outside
    // the quad tree), count (0 for an impossible depth), error and bounds
    // (0 and an empty box outside).
    int GetPatchIndex(int x, int y, int level) const;
    static int GetPatchCount(int levels);
    float GetPatchError(int x, int y, int level) const;
    AABB GetPatchBounds(int x, int y, int level) const;

    // The 289 vertices of patch (x, y, level), u along x outer, i along y
    // inner; each stream with its own byte stride. False (nothing written)
    // for an asset that was refused, or a patch outside the grid.
    // With a renderer, the normals on the border read the heights of the
    // renderer's neighbouring terrains, so adjoining patches shade alike.
    bool FillPatchVertices(void* positions, size_t positionStride, void* normals, size_t normalStride, void* uvs,
                           size_t uvStride, int x, int y, int level,
                           const TerrainPatchRenderer* renderer = nullptr) const;

    // The height at (x, y); past a border with an adjoining terrain (the
    // renderer's neighbour on that side) the neighbour's sample, else clamped.
    float GetHeightWithNeighbors(int x, int y, const TerrainPatchRenderer* renderer) const;
    Vector3f ComputeNormalWithNeighbors(int x, int y, const TerrainPatchRenderer* renderer) const;

    // Uploads the patch's 289 vertices (position, normal and one uv set,
    // interleaved in one 32-byte stream) into the buffer and records the
    // range; false, with nothing uploaded, where FillPatchVertices refuses.
    bool UpdatePatchMesh(VBO& buffer, SubMesh& record, int x, int y, int level, int edgeMask,
                         const TerrainPatchRenderer* renderer) const;
    // Uploads the shared index list of the edge mask and records its count
    // and topology.
    void UpdatePatchIndices(VBO& buffer, SubMesh& record, int x, int y, int level, int edgeMask) const;

    // Whether the sizes hold together (heights = width x height, width - 1 =
    // height - 1 = 16 * 2^levels, levels <= 10, error and bounds arrays long
    // enough for every patch). An asset that fails gets no height field and
    // no patches; its lookups still clamp.
    bool CheckSizes() const;
    // CheckSizes, remembered, with one error in the log for a refused asset.
    bool Validate();
    bool IsValid() const { return m_Valid; }

    // Physics. The description's samples block is the caller's to free (FreeHeightFieldDesc).
    PhysicsHeightFieldDesc BuildHeightFieldDesc() const;
    static void FreeHeightFieldDesc(PhysicsHeightFieldDesc& desc);
    // The kit's material index of m_DefaultPhysicMaterial; 0 when it does not resolve.
    int GetMaterialIndex() const;
    // The kit height field, made on first request; null without a physics
    // module, for a refused asset, or when the kit made none (asked again next time).
    void* GetHeightField();
    void CreateHeightField();
    void UpdateHeightField();
    // Makes or updates the height field, then re-creates every listed collider over it.
    void RefreshPhysics();
    // Each collider at most once, in the order they were added.
    void AddCollider(HeightmapCollider& collider);
    void RemoveCollider(HeightmapCollider& collider);
    const std::vector<HeightmapCollider*>& GetColliders() const { return m_Colliders; }

    // Stored fields, read and written by the asset's transfer.
    std::vector<SInt16> m_Heights;
    std::vector<float> m_PrecomputedError;
    std::vector<float> m_MinMaxPatchHeights;
    PhysicMaterialRef m_DefaultPhysicMaterial;
    int m_Width = 0;
    int m_Height = 0;
    int m_Levels = 0;
    Vector3f m_Scale = Vector3f(1.0f, 1.0f, 1.0f);

    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    static const char* GetTypeString() { return "Heightmap"; }

    TerrainData* GetOwner() const { return m_Owner; }

private:
    // The eight-neighbour gradient normal at (x, y) over the heights h gives.
    template <class HeightAt> Vector3f SobelNormal(int x, int y, const HeightAt& h) const;

    // The cell under normalised (u, v): its first sample and the fractions across it.
    struct Cell
    {
        int x;
        int y;
        float dx;
        float dy;
    };
    Cell LocateCell(float u, float v) const;
    void ReleaseHeightField();
    float SampleAt(int x, int y) const { return float(m_Heights[size_t(y) + size_t(x) * size_t(m_Height)]); }
    // Whether the cell from (x, y) to (x + 1, y + 1) lies inside a grid whose
    // heights array matches its sizes, so its four samples need no clamping.
    bool IsInteriorCell(int x, int y) const
    {
        return m_Width > 1 && m_Height > 1 && x >= 0 && y >= 0 && x < m_Width - 1 && y < m_Height - 1 &&
               m_Heights.size() == size_t(m_Width) * size_t(m_Height);
    }

    TerrainData* m_Owner;
    void* m_HeightField = nullptr;
    std::vector<HeightmapCollider*> m_Colliders;
    bool m_Valid = false;
};

template <class TransferFunction> void Heightmap::Transfer(TransferFunction& transfer)
{
    TransferExactArray(transfer, m_Heights, "m_Heights");
    transfer.Align();
    TransferExactArray(transfer, m_PrecomputedError, "m_PrecomputedError");
    TransferExactArray(transfer, m_MinMaxPatchHeights, "m_MinMaxPatchHeights");
    transfer.Transfer(m_DefaultPhysicMaterial, "m_DefaultPhysicMaterial");
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_Levels, "m_Levels");
    transfer.Transfer(m_Scale, "m_Scale");
}
