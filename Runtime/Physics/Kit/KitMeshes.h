#pragma once

#include "Runtime/foundation/math/Vector3f.h"

#include <cstdint>

// The kit's collision meshes: the stream cookers write to and meshes are read
// from, the cookers, and the mesh objects shapes are made of.

// A byte stream in the device's byte order. The cookers store into it; the
// SDK reads meshes back from it.
class KitStream
{
public:
    virtual ~KitStream() = default;
    // Each typed read takes its bytes through ReadBuffer into a zeroed value:
    // a read past the end answers 0.
    virtual uint8_t ReadByte() = 0;
    virtual uint16_t ReadWord() = 0;
    virtual uint32_t ReadDword() = 0;
    virtual float ReadFloat() = 0;
    virtual double ReadDouble() = 0;
    // Copies count bytes, or nothing at all when fewer are left.
    virtual void ReadBuffer(void* destination, uint32_t count) = 0;
    virtual KitStream& StoreByte(uint8_t value) = 0;
    virtual KitStream& StoreWord(uint16_t value) = 0;
    virtual KitStream& StoreDword(uint32_t value) = 0;
    virtual KitStream& StoreFloat(float value) = 0;
    virtual KitStream& StoreDouble(double value) = 0;
    virtual KitStream& StoreBuffer(const void* source, uint32_t count) = 0;
    // How many bytes reads can still take: the kit reads and allocates no more
    // than this for a mesh, whatever the stream's counts say.
    virtual uint64_t GetReadableByteCount() const = 0;
};

// Triangle mesh descriptor flags.
constexpr uint32_t kKitMeshFlipNormals = 1;
constexpr uint32_t kKitMesh16BitIndices = 2;
// Convex descriptor flag: the hull is built from the points.
constexpr uint32_t kKitConvexComputeConvex = 4;

// Points and indexed triangles, as the triangle and cloth mesh descriptors hold them.
struct KitSimpleTriangleMesh
{
    uint32_t numVertices = 0;
    uint32_t numTriangles = 0;
    uint32_t pointStrideBytes = 0;
    uint32_t triangleStrideBytes = 0;
    const void* points = nullptr;
    const void* triangles = nullptr;
    uint32_t flags = 0;
};

struct KitTriangleMeshDesc : KitSimpleTriangleMesh
{
    float convexEdgeThreshold = 0.001f;
    bool heightFieldVerticalAxis = false;
};

struct KitConvexMeshDesc
{
    uint32_t numVertices = 0;
    uint32_t numTriangles = 0;
    uint32_t pointStrideBytes = 0;
    uint32_t triangleStrideBytes = 0;
    const void* points = nullptr;
    const void* triangles = nullptr;
    uint32_t flags = 0;
};

// The cookers. They need no SDK and touch no scene, so that meshes can be
// cooked on a loading thread; both fail until InitCooking ran.
namespace KitCooking
{
// False for a descriptor the kit cannot take (no points, an index past the
// points, more than 65,536 points, points not finite, a stride smaller than
// its element), with nothing stored.
bool CookTriangleMesh(const KitTriangleMeshDesc& desc, KitStream& stream);
// The hull of the points; false when they span no volume and no area, or as above.
bool CookConvexMesh(const KitConvexMeshDesc& desc, KitStream& stream);
bool IsStarted();
} // namespace KitCooking

// A triangle mesh: points and 16-bit triangles, kept for the ray casts and
// overlaps and as the library's bounding-volume tree.
class KitTriangleMesh
{
public:
    int GetVertexCount() const;
    int GetTriangleCount() const;
    const Vector3f* GetVertices() const;
    // Three indices a triangle.
    const uint16_t* GetTriangles() const;

protected:
    KitTriangleMesh() = default;
    ~KitTriangleMesh() = default;
};

// A convex hull: its points and the triangles of its faces, wound outwards.
class KitConvexMesh
{
public:
    int GetVertexCount() const;
    int GetTriangleCount() const;
    const Vector3f* GetVertices() const;
    const uint16_t* GetTriangles() const;
    float GetVolume() const;

protected:
    KitConvexMesh() = default;
    ~KitConvexMesh() = default;
};

// One sample of a height field.
struct KitHeightFieldSample
{
    int16_t height = 0;
    uint8_t materialIndex0 : 7 = 0;
    uint8_t tessellationFlag : 1 = 0;
    uint8_t materialIndex1 : 7 = 0;
    uint8_t unused : 1 = 0;
};
static_assert(sizeof(KitHeightFieldSample) == 4, "samples are stored four bytes apart");

struct KitHeightFieldDesc
{
    uint32_t rows = 0;
    uint32_t columns = 0;
    // rows x columns samples, row after row, sampleStride bytes apart.
    const void* samples = nullptr;
    uint32_t sampleStride = sizeof(KitHeightFieldSample);
    float verticalExtent = 0.0f;
    float thickness = 0.0f;
    float convexEdgeThreshold = 0.0f;
    uint32_t flags = 0;
};

// A grid of heights with two materials a cell, copied from its descriptor.
class KitHeightField
{
public:
    uint32_t GetRows() const;
    uint32_t GetColumns() const;
    KitHeightFieldSample GetSample(uint32_t row, uint32_t column) const;
    float GetThickness() const;

protected:
    KitHeightField() = default;
    ~KitHeightField() = default;
};
