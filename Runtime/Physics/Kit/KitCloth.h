#pragma once

#include "Runtime/Physics/Kit/KitMeshes.h"
#include "Runtime/Physics/Kit/PhysicsKit.h"

#include <cstdint>

// The kit's cloth: a sheet of particles joined by the edges of a cooked
// cloth mesh, simulated in a scene, colliding with the scene's shapes,
// pinned to shapes by attachments, and written back after every step into
// buffers its owner hands over (KitMeshData). A scene made for cloth only
// may be stepped on a worker thread; such a step touches that scene, its
// cloths and their buffers alone. Everything else runs on the main thread.

class KitCloth;
class KitClothMesh;

// Cloth flags.
// Holds a closed mesh's volume at pressure x its rest volume.
constexpr uint32_t kKitClothPressure = 0x1;
// Neither moves nor collides while set.
constexpr uint32_t kKitClothStatic = 0x2;
constexpr uint32_t kKitClothDisableCollision = 0x4;
// Keeps its own particles selfCollisionThickness apart.
constexpr uint32_t kKitClothSelfCollision = 0x8;
constexpr uint32_t kKitClothGravity = 0x20;
// Resists folding across its edges with the bending stiffness.
constexpr uint32_t kKitClothBending = 0x40;
constexpr uint32_t kKitClothDamping = 0x100;
// Pushes back on the bodies it touches, by the collision response coefficient.
constexpr uint32_t kKitClothTwoWayCollision = 0x200;
// Splits a particle where an edge stretches past the tear factor.
constexpr uint32_t kKitClothTearable = 0x1000;

// Attachment flags: the cloth pulls on the shape's body (by the attachment
// response coefficient), and the attachment lets go when stretched past the
// attachment tear factor.
constexpr uint32_t kKitClothAttachmentTwoWay = 1;
constexpr uint32_t kKitClothAttachmentTearable = 2;

// Cloth mesh descriptor flag (besides kKitMesh16BitIndices): the cooked mesh
// may tear.
constexpr uint32_t kKitClothMeshTearable = 0x100;

struct KitClothMeshDesc : KitSimpleTriangleMesh
{
};

namespace KitCooking
{
// False for a descriptor the kit cannot take, as for a triangle mesh.
bool CookClothMesh(const KitClothMeshDesc& desc, KitStream& stream);
} // namespace KitCooking

// A cooked cloth mesh: the particles' rest positions and the triangles
// between them, shared by the cloths made of it.
class KitClothMesh
{
public:
    int GetVertexCount() const;
    int GetTriangleCount() const;
    bool IsTearable() const;

protected:
    KitClothMesh() = default;
    ~KitClothMesh() = default;
};

// Mesh data flag: the index buffer holds 16-bit indices.
constexpr uint32_t kKitMeshData16BitIndices = 2;

// Where a cloth writes its particles after each step that moved them: the
// positions and (when given) the normals of the first vertexCount particles,
// the triangles (when tearing changed them) and, for each particle tearing
// made, the particle it was split from. The counters are written with the
// data; the buffers stay the owner's and must outlive the cloth.
struct KitMeshData
{
    void* positions = nullptr;
    uint32_t positionStride = 0;
    void* normals = nullptr;
    uint32_t normalStride = 0;
    uint32_t maxVertices = 0;
    uint32_t* vertexCount = nullptr;
    void* indices = nullptr;
    uint32_t indexStride = 0;
    uint32_t maxIndices = 0;
    uint32_t* indexCount = nullptr;
    uint32_t flags = 0;
    void* parentIndices = nullptr;
    uint32_t parentIndexStride = 0;
    uint32_t maxParentIndices = 0;
    uint32_t* parentIndexCount = nullptr;
};

// How far a particle may stray from its target (a skinned cloth's), per
// particle: within maxDistance of it (stretched along the target's normal by
// 1 + bias and across it by 1 - bias, bias in -1..1), and outside the sphere
// of collisionSphereRadius whose centre lies collisionSphereDistance behind
// the target; a sphere that would hold the target itself is not used. A
// maxDistance of 0 puts the particle on its target.
struct KitClothConstrainCoefficients
{
    float maxDistance = 0.0f;
    float maxDistanceBias = 0.0f;
    float collisionSphereRadius = 0.0f;
    float collisionSphereDistance = 0.0f;
};
static_assert(sizeof(KitClothConstrainCoefficients) == 16, "coefficients are handed over 16 bytes apart");

struct KitClothDesc
{
    KitClothMesh* clothMesh = nullptr;
    KitMeshData meshData;
    // The particles' rest positions are the cooked mesh's, placed by this pose.
    Vector3f globalPosition = Vector3f(0.0f, 0.0f, 0.0f);
    Quaternionf globalRotation = Quaternionf::identity();
    float thickness = 0.01f;
    float selfCollisionThickness = 0.01f;
    // Mass a unit of area.
    float density = 1.0f;
    float bendingStiffness = 1.0f;
    float stretchingStiffness = 1.0f;
    float dampingCoefficient = 0.5f;
    float friction = 0.5f;
    float pressure = 1.0f;
    float tearFactor = 1.5f;
    float collisionResponseCoefficient = 0.2f;
    float attachmentTearFactor = 1.5f;
    float attachmentResponseCoefficient = 0.2f;
    int solverIterations = 5;
    Vector3f externalAcceleration = Vector3f(0.0f, 0.0f, 0.0f);
    // Seconds a resting cloth stays awake.
    float wakeUpCounter = 0.4f;
    // Collision group: the cloth touches the shapes of the groups its group collides with.
    int collisionGroup = 0;
    uint32_t flags = kKitClothGravity;
    void* userData = nullptr;

    // A mesh, a thickness and density above 0, stiffnesses within 0..1 (the
    // stretching one above 0), and a position buffer that holds the mesh.
    bool IsValid() const;
};

class KitCloth
{
public:
    KitScene& GetScene() const;
    void* GetUserData() const;
    KitClothMesh* GetClothMesh() const;
    const KitMeshData& GetMeshData() const;
    // The particles, with those tearing added; the measure the engine balances scenes by.
    int GetNumberOfParticles() const;

    uint32_t GetFlags() const;
    void SetFlags(uint32_t flags);
    float GetThickness() const;
    void SetThickness(float thickness);
    float GetSelfCollisionThickness() const;
    void SetSelfCollisionThickness(float thickness);
    float GetDensity() const;
    float GetBendingStiffness() const;
    void SetBendingStiffness(float stiffness);
    float GetStretchingStiffness() const;
    void SetStretchingStiffness(float stiffness);
    float GetDampingCoefficient() const;
    void SetDampingCoefficient(float coefficient);
    float GetFriction() const;
    void SetFriction(float friction);
    float GetPressure() const;
    void SetPressure(float pressure);
    float GetTearFactor() const;
    void SetTearFactor(float factor);
    float GetCollisionResponseCoefficient() const;
    void SetCollisionResponseCoefficient(float coefficient);
    float GetAttachmentTearFactor() const;
    void SetAttachmentTearFactor(float factor);
    float GetAttachmentResponseCoefficient() const;
    void SetAttachmentResponseCoefficient(float coefficient);
    // Every particle's acceleration in the next step, besides gravity.
    Vector3f GetExternalAcceleration() const;
    void SetExternalAcceleration(const Vector3f& acceleration);

    // A sleeping cloth is not simulated; a moving body that touches it wakes
    // it. An awake cloth without targets falls asleep once its particles have
    // stayed slower than the sleep velocity for its wake counter.
    void WakeUp(float wakeCounter);
    void PutToSleep();
    bool IsSleeping() const;

    // Pins the particles within the cloth's thickness of the shape to it,
    // where they are now (attachment flags above). A shape without volume
    // (a triangle mesh, a wheel) pins nothing; the number pinned.
    int AttachToShape(const KitShape* shape, uint32_t attachmentFlags);
    int GetAttachedParticleCount() const;

    // Puts every particle at the given positions, at rest.
    void SetPositions(const void* positions, uint32_t byteStride);
    // The particles' targets: positions and normals (per particle, byteStride
    // apart) and how far each may stray (KitClothConstrainCoefficients). A
    // cloth with targets follows them and never falls asleep on its own.
    void SetConstrainPositions(const void* positions, uint32_t byteStride);
    void SetConstrainNormals(const void* normals, uint32_t byteStride);
    void SetConstrainCoefficients(const KitClothConstrainCoefficients* coefficients, uint32_t byteStride);

protected:
    KitCloth() = default;
    ~KitCloth() = default;
};
