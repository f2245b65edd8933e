/*
 * Answers height and normal queries over a grid of 16-bit samples, fills and uploads the vertices
 * of terrain patches, and keeps the physics height field that colliders share. Point lookups clamp
 * coordinates and check the array size for themselves, while patch vertices and the creation of
 * the height field depend on m_Valid, which Validate or GetHeightField sets from CheckSizes. For
 * drawing, UpdatePatchMesh goes through FillPatchVertices, whose border normals may read the
 * adjoining terrains. For physics, the samples are packed into a temporary description, handed to
 * the kit and freed again. Colliders must let go of the field before it is released for good.
 */
#include "Runtime/Terrain/Heightmap.h"

#include "Runtime/Mesh/MeshRecords.h"
#include "Runtime/Terrain/PatchIndexStrips.h"
#include "Runtime/Terrain/PatchTree.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainPatchRenderer.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/graphics/device/VBO.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace
{
// One vertex of an uploaded patch; 289 of them make 9,248 bytes.
struct PatchVertex
{
    Vector3f position;
    Vector3f normal;
    Vector2f uv;
};
static_assert(sizeof(PatchVertex) == 32, "the patch stream is 32 bytes a vertex");

// The stride is in bytes, so one fill loop can write interleaved vertices as well as separate
// arrays.
template <class T> T& StreamAt(void* stream, size_t stride, size_t index)
{
    return *reinterpret_cast<T*>(static_cast<unsigned char*>(stream) + stride * index);
}

// The sample a coordinate falls on, truncated toward zero; coordinates far
// outside any grid (and NaN) are pinned first, so the conversion stays defined
// and the lookups clamp them as they clamp every other outside sample.
int TruncateToSample(float value)
{
    // Well inside the int range, so callers can still add 1 to the pinned value without overflow.
    constexpr float kFar = 1.0e9f;
    // Written as a negated comparison because every comparison with NaN is false: NaN takes this
    // branch too.
    if (!(value > -kFar))
        return -int(kFar);
    if (value > kFar)
        return int(kFar);
    return int(value);
}
} // namespace

// The range 0..1 spans size - 1 steps, not size. With 33 samples, u = 0.4 gives fx = 12.8, so cell
// 12 and fraction 0.8; u = 1 gives sample 32 with fraction 0, and its missing right-hand neighbour
// is left to the clamping lookups.
Heightmap::Cell Heightmap::LocateCell(float u, float v) const
{
    const float fx = u * (float(m_Width) - 1.0f);
    const float fy = v * (float(m_Height) - 1.0f);
    const int ix = TruncateToSample(fx);
    const int iy = TruncateToSample(fy);
    return Cell{ix, iy, fx - float(ix), fy - float(iy)};
}

Heightmap::~Heightmap()
{
    // The colliders unlist themselves as they let go.
    while (!m_Colliders.empty())
    {
        // Taken from the back and removed again after the release, so the list shrinks on each
        // pass and the loop ends even if the collider did not unlist itself.
        HeightmapCollider* collider = m_Colliders.back();
        collider->ReleaseForHeightmap();
        RemoveCollider(*collider);
    }
    // Last, because until the loop is done collider shapes may still be made of this field.
    ReleaseHeightField();
}

float Heightmap::GetHeight(int x, int y) const
{
    if (m_Width <= 0 || m_Height <= 0 || m_Heights.size() != size_t(m_Width) * size_t(m_Height))
        return 0.0f;
    x = std::clamp(x, 0, m_Width - 1);
    y = std::clamp(y, 0, m_Height - 1);
    // With a vertical scale of 600, a sample of 16383 gives 16383 * 600 / 32766 = 300.
    return SampleAt(x, y) * (m_Scale.y / kHeightDivisor);
}

float Heightmap::GetInterpolatedHeight(float u, float v) const
{
    const auto [ix, iy, dx, dy] = LocateCell(u, v);
    float h00, h10, h01, h11;
    if (IsInteriorCell(ix, iy))
    {
        // The whole cell lies inside the grid: no clamping needed.
        const float scale = m_Scale.y / kHeightDivisor;
        // Samples along y are adjacent in memory, so cell[1] is the next y and cell[m_Height] the
        // next x.
        const SInt16* cell = m_Heights.data() + size_t(iy) + size_t(ix) * size_t(m_Height);
        h00 = float(cell[0]) * scale;
        h01 = float(cell[1]) * scale;
        h10 = float(cell[m_Height]) * scale;
        h11 = float(cell[m_Height + 1]) * scale;
    }
    else
    {
        h00 = GetHeight(ix, iy);
        h10 = GetHeight(ix + 1, iy);
        h01 = GetHeight(ix, iy + 1);
        h11 = GetHeight(ix + 1, iy + 1);
    }
    // Picks the triangle the point lies in and walks along its two edges from h00. With h00 = 0,
    // h10 = 10, h11 = 40, dx = 0.75 and dy = 0.25 the result is 7.5 + 7.5 = 15. On the diagonal
    // both formulas give h00 + dx * (h11 - h00), so the surface has no step there.
    if (dx > dy)
        return h00 + dx * (h10 - h00) + dy * (h11 - h10);
    return h00 + dx * (h11 - h01) + dy * (h01 - h00);
}

Vector3f Heightmap::ComputeNormal(int x, int y) const
{
    // Every neighbour outside the grid clamps to its edge, so coordinates
    // further out than one sample answer as the first one outside does.
    x = std::clamp(x, -1, std::clamp(m_Width, 0, INT32_MAX - 1));
    // The inner clamp keeps the upper bound above the lower one, as std::clamp requires, even for
    // a negative stored size, and its cap leaves room for the + 1 in SobelNormal.
    y = std::clamp(y, -1, std::clamp(m_Height, 0, INT32_MAX - 1));
    // Inside the grid the eight neighbours are read directly; at its edges they clamp.
    const bool interior = IsInteriorCell(x - 1, y - 1) && IsInteriorCell(x, y);
    const float scale = m_Scale.y / kHeightDivisor;
    // Two diagonal cells that meet at (x, y) cover all of x - 1..x + 1 and y - 1..y + 1, which is
    // why the two interior tests suffice for unclamped reads.
    const auto h = [this, interior, scale](int sx, int sy)
    { return interior ? SampleAt(sx, sy) * scale : GetHeight(sx, sy); };
    return SobelNormal(x, y, h);
}

// The heights come through a callable so that the same filter serves direct, clamped and
// neighbour-aware reads.
template <class HeightAt> Vector3f Heightmap::SobelNormal(int x, int y, const HeightAt& h) const
{
    // The weights 1, 2, 1 add up to 4 and the samples lie two steps apart, so gx is eight times
    // the slope along x.
    const float gx = (h(x + 1, y - 1) + 2.0f * h(x + 1, y) + h(x + 1, y + 1) - h(x - 1, y - 1) - 2.0f * h(x - 1, y) -
                      h(x - 1, y + 1)) /
                     m_Scale.x;
    const float gy = (h(x - 1, y + 1) + 2.0f * h(x, y + 1) + h(x + 1, y + 1) - h(x - 1, y - 1) - 2.0f * h(x, y - 1) -
                      h(x + 1, y - 1)) /
                     m_Scale.z;
    // The constant 64 is the square of the 8 used as the upward part, matching the factor of eight
    // in gx and gy. Heights rising 2 per sample at a horizontal scale of 2 give gx = 8, a length
    // of about 11.31 and the normal (-0.707, 0.707, 0). Flat ground gives (0, 1, 0).
    const float length = std::sqrt(gx * gx + 64.0f + gy * gy);
    return Vector3f(-gx / length, 8.0f / length, -gy / length);
}

float Heightmap::GetHeightWithNeighbors(int x, int y, const TerrainPatchRenderer* renderer) const
{
    const TerrainPatchRenderer* neighbour = nullptr;
    int nx = x;
    int ny = y;
    if (renderer != nullptr)
    {
        // Adjoining terrains share their border samples: our x = 0 is the
        // left neighbour's last column, our last column its right one's first.
        const auto side = [&](int direction) -> const Heightmap*
        {
            // Kept outside the lambda because the position of the neighbour that answered is
            // needed below. A neighbour without terrain data counts as none, and the search goes
            // on to the next side.
            neighbour = renderer->GetNeighbour(direction);
            TerrainData* data = neighbour != nullptr ? neighbour->GetTerrainData() : nullptr;
            return data != nullptr ? &data->GetHeightmap() : nullptr;
        };
        const Heightmap* other = nullptr;
        // The x sides are tried before the y sides, so past a corner the left or right terrain
        // wins and clamps the other coordinate itself. The shared border sample is skipped: x = -1
        // reads column 31 of a 33-wide left neighbour, and x = 33 past our own 33 columns reads
        // column 1 of the right one.
        if (x < 0 && (other = side(PatchTree::kLeft)) != nullptr)
            nx = x + other->m_Width - 1;
        else if (x >= m_Width && (other = side(PatchTree::kRight)) != nullptr)
            nx = x - (m_Width - 1);
        else if (y >= m_Height && (other = side(PatchTree::kTop)) != nullptr)
            ny = y - (m_Height - 1);
        else if (y < 0 && (other = side(PatchTree::kBottom)) != nullptr)
            ny = y + other->m_Height - 1;
        // Heights are relative to their own terrain, so the difference in base height is added: a
        // neighbour standing at 10 beside this terrain at 4 contributes 6.
        if (other != nullptr)
            return other->GetHeight(nx, ny) + (neighbour->GetPosition().y - renderer->GetPosition().y);
    }
    return GetHeight(x, y);
}

Vector3f Heightmap::ComputeNormalWithNeighbors(int x, int y, const TerrainPatchRenderer* renderer) const
{
    // Strictly inside the border all eight surrounding samples belong to this grid, so the
    // neighbour lookup would change nothing.
    if (renderer == nullptr || (x > 0 && y > 0 && x < m_Width - 1 && y < m_Height - 1))
        return ComputeNormal(x, y);
    return SobelNormal(x, y, [this, renderer](int sx, int sy) { return GetHeightWithNeighbors(sx, sy, renderer); });
}

// Blends the four corner normals bilinearly, unlike the height lookup, which follows the two
// triangles of the cell.
Vector3f Heightmap::GetInterpolatedNormal(float u, float v) const
{
    const auto [ix, iy, dx, dy] = LocateCell(u, v);
    const Vector3f a = ComputeNormal(ix, iy);
    const Vector3f b = ComputeNormal(ix + 1, iy);
    const Vector3f c = ComputeNormal(ix, iy + 1);
    const Vector3f d = ComputeNormal(ix + 1, iy + 1);
    const Vector3f p = a * (1.0f - dx) + b * dx;
    const Vector3f q = c * (1.0f - dx) + d * dx;
    const Vector3f n = p * (1.0f - dy) + q * dy;
    // A blend of differing unit vectors is shorter than one, so it is scaled back; a zero vector
    // is returned as it is to avoid dividing by zero.
    const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    return length > 0.0f ? n * (1.0f / length) : n;
}

// A grid has one step fewer than samples: 33 samples at a scale of 2 measure 64. The vertical size
// is the height that a sample of 32766 stands for.
Vector3f Heightmap::GetSize() const
{
    return Vector3f((float(m_Width) - 1.0f) * m_Scale.x, m_Scale.y, (float(m_Height) - 1.0f) * m_Scale.z);
}

int Heightmap::GetPatchIndex(int x, int y, int level) const
{
    // Outside the quad tree (or in a tree deeper than any asset may be) there is no patch.
    if (m_Levels < 0 || m_Levels > kMaxLevels || level < 0 || level > m_Levels)
        return -1;
    // Bounded by the depth check above, so neither this shift nor those below can overflow an int.
    const int patches = 1 << (m_Levels - level);
    if (x < 0 || y < 0 || x >= patches || y >= patches)
        return -1;
    // Skips all finer levels first. With m_Levels = 2, level 0 has 16 patches, so patch (1, 1) of
    // level 1 has index 16 + 1 + 1 * 2 = 19, and the single patch of level 2 has index 20.
    int index = 0;
    for (int i = 0; i < level; ++i)
        index += 1 << (2 * (m_Levels - i));
    return index + x + y * (1 << (m_Levels - level));
}

int Heightmap::GetPatchCount(int levels)
{
    if (levels < 0 || levels > kMaxLevels)
        return 0;
    // Closed form of 1 + 4 + 16 and so on: two levels above the finest give (64 - 1) / 3 = 21
    // patches.
    return ((1 << (2 * (levels + 1))) - 1) / 3;
}

float Heightmap::GetPatchError(int x, int y, int level) const
{
    const int index = GetPatchIndex(x, y, level);
    return index >= 0 && size_t(index) < m_PrecomputedError.size() ? m_PrecomputedError[size_t(index)] : 0.0f;
}

AABB Heightmap::GetPatchBounds(int x, int y, int level) const
{
    const int index = GetPatchIndex(x, y, level);
    if (index < 0)
        return AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));
    float low = 0.0f;
    float high = 0.0f;
    // Each patch has a low and a high value side by side. If the array is too short both stay 0,
    // and the box is flat but keeps its proper footprint.
    if (2 * size_t(index) + 1 < m_MinMaxPatchHeights.size())
    {
        low = m_MinMaxPatchHeights[2 * size_t(index)];
        high = m_MinMaxPatchHeights[2 * size_t(index) + 1];
    }
    // Patch x = 1 on level 1 has a span of 32 and covers samples 32 to 64.
    const float span = float(kPatchSteps * (1 << level));
    // The stored bounds are multiplied by the vertical scale alone, without the divisor that raw
    // samples need.
    const Vector3f minimum(m_Scale.x * span * float(x), m_Scale.y * low, m_Scale.z * span * float(y));
    const Vector3f maximum(m_Scale.x * span * float(x + 1), m_Scale.y * high, m_Scale.z * span * float(y + 1));
    // The box is made from its centre and half its size, not from its two corners.
    return AABB((minimum + maximum) * 0.5f, (maximum - minimum) * 0.5f);
}

bool Heightmap::FillPatchVertices(void* positions, size_t positionStride, void* normals, size_t normalStride, void* uvs,
                                  size_t uvStride, int x, int y, int level, const TerrainPatchRenderer* renderer) const
{
    // The unchecked SampleAt reads below rely on both tests: together they keep sx and sy within
    // 0..16 * 2^m_Levels, the last sample of the grid. They also rule out a zero divisor for the
    // uv scale.
    if (!m_Valid || GetPatchIndex(x, y, level) < 0)
        return false;
    const int step = 1 << level;
    const float heightScale = m_Scale.y / kHeightDivisor;
    const float toU = 1.0f / float(m_Width - 1);
    const float toV = 1.0f / float(m_Height - 1);
    for (int u = 0; u <= kPatchSteps; ++u)
    {
        // Level 2 takes every fourth sample. The last column of a patch is the first of the next
        // one: on level 0, patch 1 ends and patch 2 begins at sample 32.
        const int sx = (kPatchSteps * x + u) * step;
        for (int i = 0; i <= kPatchSteps; ++i)
        {
            const int sy = (kPatchSteps * y + i) * step;
            // This numbering must stay the same as that of V in PatchIndexStrips.cpp, since the
            // shared index lists address these vertices.
            const size_t vertex = size_t(17 * u + i);
            StreamAt<Vector3f>(positions, positionStride, vertex) =
                Vector3f(float(sx) * m_Scale.x, SampleAt(sx, sy) * heightScale, float(sy) * m_Scale.z);
            // The normal reads samples one step away on every level, so a vertex shared by two
            // levels is shaded the same on both.
            StreamAt<Vector3f>(normals, normalStride, vertex) = ComputeNormalWithNeighbors(sx, sy, renderer);
            StreamAt<Vector2f>(uvs, uvStride, vertex) = Vector2f(float(sx) * toU, float(sy) * toV);
        }
    }
    return true;
}

// The edge mask is unused because the vertices are the same for every mask; only the index list
// differs where a border is drawn at half resolution.
bool Heightmap::UpdatePatchMesh(VBO& buffer, SubMesh& record, int x, int y, int level, int,
                                const TerrainPatchRenderer* renderer) const
{
    constexpr int kStride = int(sizeof(PatchVertex));
    PatchVertex vertices[kPatchVertices];
    if (!FillPatchVertices(&vertices[0].position, kStride, &vertices[0].normal, kStride, &vertices[0].uv, kStride, x, y,
                           level, renderer))
        return false;
    VertexBufferData data;
    data.channels[kShaderChannelVertex] = {0, uint8_t(offsetof(PatchVertex, position)), kChannelFormatFloat, 3};
    data.channels[kShaderChannelNormal] = {0, uint8_t(offsetof(PatchVertex, normal)), kChannelFormatFloat, 3};
    data.channels[kShaderChannelTexCoord0] = {0, uint8_t(offsetof(PatchVertex, uv)), kChannelFormatFloat, 2};
    data.streams[0].channelMask =
        (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal) | (1u << kShaderChannelTexCoord0);
    data.streams[0].stride = uint8_t(kStride);
    // Points into the local array, so it is valid only until this method returns.
    data.buffer = reinterpret_cast<const uint8_t*>(vertices);
    data.bufferSize = int(sizeof(vertices));
    data.vertexCount = kPatchVertices;
    buffer.UpdateVertexData(data);
    record.firstVertex = 0;
    record.vertexCount = kPatchVertices;
    return true;
}

// Position and level are unused: all patches with the same edge mask share one cached list, which
// stays owned by that cache.
void Heightmap::UpdatePatchIndices(VBO& buffer, SubMesh& record, int, int, int, int edgeMask) const
{
    const PatchIndexStrip strip = GetPatchIndexStrip(unsigned(edgeMask));
    IndexBufferData data;
    data.indices = strip.indices;
    data.count = int(strip.indexCount);
    // A bit mask indexed by topology, whereas the record below stores the topology itself.
    data.hasTopologies = 1u << strip.topology;
    buffer.UpdateIndexData(data);
    record.firstByte = 0;
    record.indexCount = strip.indexCount;
    record.topology = strip.topology;
}

bool Heightmap::CheckSizes() const
{
    if (m_Levels < 0 || m_Levels > kMaxLevels)
        return false;
    // Three levels need 16 * 8 + 1 = 129 samples a side. The depth has to be checked first to keep
    // the shift in range.
    const int samples = kPatchSteps * (1 << m_Levels) + 1;
    if (m_Width != samples || m_Height != samples)
        return false;
    if (m_Heights.size() != size_t(m_Width) * size_t(m_Height))
        return false;
    const size_t patches = size_t(GetPatchCount(m_Levels));
    // Longer arrays are accepted here, while the heights must match exactly because lookups
    // compare their count with the sizes.
    return m_PrecomputedError.size() >= patches && m_MinMaxPatchHeights.size() >= 2 * patches;
}

bool Heightmap::Validate()
{
    m_Valid = CheckSizes();
    if (!m_Valid)
    {
        const std::string message = "Terrain heightmap refused: " + std::to_string(m_Width) + " x " +
                                    std::to_string(m_Height) + " samples, " + std::to_string(m_Levels) +
                                    " levels and " + std::to_string(m_Heights.size()) + " heights do not fit together";
        ErrorString(message.c_str());
    }
    return m_Valid;
}

// Needs sizes that CheckSizes accepts, since the loop reads one height for every grid position.
PhysicsHeightFieldDesc Heightmap::BuildHeightFieldDesc() const
{
    PhysicsHeightFieldDesc desc;
    // A row is a run of m_Height adjacent samples, the order in which m_Heights is stored, so
    // width maps to rows and height to columns.
    desc.rows = uint32_t(m_Width);
    desc.columns = uint32_t(m_Height);
    desc.sampleStride = 4;
    desc.verticalExtent = 0.0f;
    desc.thickness = 0.0f;
    desc.convexEdgeThreshold = 4.0f;
    desc.flags = 0;
    const size_t count = size_t(m_Width) * size_t(m_Height);
    auto* samples = static_cast<uint32_t*>(MemAlloc(count * sizeof(uint32_t), kMemTerrain, 16, __FILE__, __LINE__));
    const uint32_t material = uint32_t(GetMaterialIndex()) & 0x7Fu;
    // The 7-bit material index goes in twice, at bits 16 to 22 and 24 to 30, with bit 23 set for
    // every sample. Index 3 gives 0x03830000, and a height of -1 then makes 0x0383FFFF. The cast
    // through uint16_t in the loop stops a negative height from spreading its sign over these
    // bits.
    const uint32_t materialBits = (material << 16) | (1u << 23) | (material << 24);
    for (size_t i = 0; i < count; ++i)
        samples[i] = uint32_t(uint16_t(m_Heights[i])) | materialBits;
    desc.samples = samples;
    return desc;
}

void Heightmap::FreeHeightFieldDesc(PhysicsHeightFieldDesc& desc)
{
    // The memory label has to match the one BuildHeightFieldDesc allocated with.
    MemFree(const_cast<void*>(desc.samples), kMemTerrain);
    desc.samples = nullptr;
}

int Heightmap::GetMaterialIndex() const
{
    Object* material = m_DefaultPhysicMaterial.Resolve();
    IPhysics* physics = GetIPhysics();
    // Without a physics module the index is 0 as well.
    return material != nullptr && physics != nullptr ? physics->GetPhysicMaterialIndex(*material) : 0;
}

void* Heightmap::GetHeightField()
{
    // A collider may ask before the asset awakes (components awake before
    // terrain data): a grid whose sizes fit is good for physics already; a
    // refused one is reported when the asset awakes.
    if (!m_Valid)
        m_Valid = CheckSizes();
    if (m_HeightField == nullptr)
        CreateHeightField();
    return m_HeightField;
}

void Heightmap::CreateHeightField()
{
    IPhysics* physics = GetIPhysics();
    if (physics == nullptr || !m_Valid)
        return;
    // An existing field is replaced rather than kept, so RefreshPhysics can call this method for
    // the first build and for later ones.
    if (m_HeightField != nullptr)
    {
        UpdateHeightField();
        return;
    }
    PhysicsHeightFieldDesc desc = BuildHeightFieldDesc();
    m_HeightField = physics->CreateKitHeightField(desc);
    // The samples are freed whether or not the kit made a field.
    FreeHeightFieldDesc(desc);
}

void Heightmap::UpdateHeightField()
{
    IPhysics* physics = GetIPhysics();
    if (m_HeightField == nullptr || physics == nullptr)
        return;
    // A new field from the current heights takes the old one's place; the
    // kit keeps a released field for the collider shapes still made of it
    // until RefreshPhysics re-creates them over the new one.
    physics->ReleaseKitHeightField(m_HeightField);
    // Cleared at once, so the member does not hold a released field while the new one is prepared.
    m_HeightField = nullptr;
    PhysicsHeightFieldDesc desc = BuildHeightFieldDesc();
    m_HeightField = physics->CreateKitHeightField(desc);
    FreeHeightFieldDesc(desc);
}

void Heightmap::RefreshPhysics()
{
    // Has to come before the loop so that the colliders find the new field. The loop runs even
    // when no field could be made.
    CreateHeightField();
    // A copy: a collider that fails to re-create unlists itself.
    const std::vector<HeightmapCollider*> colliders = m_Colliders;
    for (HeightmapCollider* collider : colliders)
        collider->RecreateForHeightmap();
}

void Heightmap::AddCollider(HeightmapCollider& collider)
{
    if (std::find(m_Colliders.begin(), m_Colliders.end(), &collider) == m_Colliders.end())
        m_Colliders.push_back(&collider);
}

void Heightmap::RemoveCollider(HeightmapCollider& collider)
{
    // Does nothing for a collider that is not listed, which the destructor relies on after a
    // collider has already unlisted itself.
    m_Colliders.erase(std::remove(m_Colliders.begin(), m_Colliders.end(), &collider), m_Colliders.end());
}

void Heightmap::ReleaseHeightField()
{
    if (m_HeightField == nullptr)
        return;
    if (IPhysics* physics = GetIPhysics())
        physics->ReleaseKitHeightField(m_HeightField);
    // Forgotten even when the physics module is gone and there is nothing left to release it with.
    m_HeightField = nullptr;
}
