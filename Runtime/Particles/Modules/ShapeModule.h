#pragma once

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"
#include "Runtime/Particles/ParticleRandom.h"
#include "Runtime/Particles/ParticleSystemState.h"
#include "Runtime/foundation/memory/dynamic_array.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/objects/UserList.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class ParticleSystem;

// Emitter shapes: where new particles start and which way they head.
enum ShapeType : std::int32_t
{
    kShapeSphereVolume = 0,
    kShapeSphereSurface = 1,
    kShapeHemisphereVolume = 2,
    kShapeHemisphereSurface = 3,
    kShapeConeBase = 4,
    kShapeBox = 5,
    kShapeMeshGeometry = 6,
    kShapeConeRim = 7,
    kShapeConeVolume = 8,
    kShapeConeSurface = 9,
};

// Where on a mesh particles start.
enum MeshPlacement : std::int32_t
{
    kMeshPlacementVertex = 0,
    kMeshPlacementEdge = 1,
    kMeshPlacementTriangle = 2,
};

// The mesh shape's copy of one vertex.
struct ShapeMeshVertex
{
    Vector3f position;
    Vector3f normal;
    ColorRGBA32 color;
};

// One triangle of the mesh shape's first sub-mesh and its area.
struct ShapeMeshTriangle
{
    float area;
    std::uint16_t indices[3];
};

// Where a new particle starts relative to the emitter and which way it moves:
// on or in a sphere, hemisphere, cone or box, or on a mesh. Always held by its
// particle system; its own generator draws every sample.
class ShapeModule : public ParticleSystemModule
{
public:
    ShapeModule() : ParticleSystemModule(true) {}
    ~ShapeModule() override;
    ShapeModule(const ShapeModule&) = delete;
    ShapeModule& operator=(const ShapeModule&) = delete;
    static const char* GetTypeString() { return "ShapeModule"; }

    void CheckConsistency();
    // Reseeds from the settings; a zero seed takes the next automatic one.
    void ResetSeed(const ParticleSystemSettings& settings);
    // Remembers the system, resolves the mesh and joins its users (so that
    // its changes reach the system), rebuilds the mesh data and reseeds.
    void AwakeAfterLoad(ParticleSystem& system, const ParticleSystemSettings& settings);
    // The mesh's vertices and first sub-mesh's triangles copied again from
    // the resolved mesh; a sub-mesh that is no triangle list or strip drops
    // the mesh.
    void RebuildMeshData();
    // The mesh went: it is forgotten until the next load; the copies stay.
    void ClearMesh() { m_ResolvedMesh = nullptr; }
    ParticleSystem* GetOwner() const { return m_Owner; }
    Mesh* GetResolvedMesh() const { return m_ResolvedMesh; }

    // Places the particles [first, count), which the initial module started
    // at the emission matrix's translation heading along its z axis.
    void Start(const ParticleSystemUpdateState& state, ParticleArrays& particles, const Matrix4x4f& emissionMatrix,
               std::size_t first);
    // One particle's offset and direction applied: the offset scaled by the
    // emitter scale and turned by the matrix, the direction normalized (or
    // drawn at random) and turned; the particle keeps its speed.
    static void ApplyShapeSample(const Matrix4x4f& emissionMatrix, const Vector3f& emitterScale,
                                 ParticleArrays& particles, std::size_t i, Vector3f offset, Vector3f direction,
                                 Rand& random, bool randomDirection);
    // The box the shape and start speeds reach, in the emitter's axes;
    // nearDistance and farDistance are the longest life times the smallest
    // and the largest start speed.
    void CalculateBounds(Vector3f& boundsMin, Vector3f& boundsMax, const Vector3f& emitterScale, float nearDistance,
                         float farDistance) const;
    // A point on (edge true: on an edge of) a triangle chosen by area, with
    // its interpolated normal (not normalized) and colour.
    static void SampleMesh(const ShapeMeshVertex* vertices, const ShapeMeshTriangle* triangles,
                           std::size_t triangleCount, float area, Rand& random, bool edge, Vector3f& position,
                           Vector3f& normal, ColorRGBA32& color);

    const dynamic_array<ShapeMeshVertex>& GetMeshVertices() const { return m_MeshVertices; }
    const dynamic_array<ShapeMeshTriangle>& GetMeshTriangles() const { return m_MeshTriangles; }
    float GetMeshArea() const { return m_MeshArea; }

    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        if constexpr (!TransferFunction::IsRemapPPtrTransfer())
        {
            TransferEnabled(transfer);
            transfer.Transfer(type, "type");
            transfer.Transfer(radius, "radius");
            transfer.Transfer(angle, "angle");
            transfer.Transfer(length, "length");
            transfer.Transfer(boxX, "boxX");
            transfer.Transfer(boxY, "boxY");
            transfer.Transfer(boxZ, "boxZ");
            transfer.Transfer(placementMode, "placementMode");
        }
        transfer.Transfer(m_Mesh, "m_Mesh");
        if constexpr (!TransferFunction::IsRemapPPtrTransfer())
        {
            transfer.Transfer(randomDirection, "randomDirection");
            transfer.Align();
        }
    }

    std::int32_t type = kShapeConeBase;
    float radius = 1.0f;
    float angle = 25.0f;
    float length = 5.0f;
    float boxX = 1.0f;
    float boxY = 1.0f;
    float boxZ = 1.0f;
    std::int32_t placementMode = kMeshPlacementVertex;
    PPtr<Mesh> m_Mesh;
    bool randomDirection = false;
    Rand random;

private:
    void StartOnMesh(const ParticleSystemUpdateState& state, ParticleArrays& particles,
                     const Matrix4x4f& emissionMatrix, std::size_t first);

    ParticleSystem* m_Owner = nullptr;
    Mesh* m_ResolvedMesh = nullptr;
    // The link in the mesh's users, owned by the system; made at the first awake.
    std::unique_ptr<UserListNode> m_MeshNode;
    dynamic_array<ShapeMeshVertex> m_MeshVertices{kMemParticles};
    dynamic_array<ShapeMeshTriangle> m_MeshTriangles{kMemParticles};
    float m_MeshArea = 0.0f;
};
