/*
 * Starts newly emitted particles on the surface of a mesh: at its vertices, in turn or at random,
 * or at random points of the first sub-mesh's triangles. SetupParticles builds a bounds-checked
 * view of the mesh and the values shared by the emission, picks a place and normal for each
 * particle, and leaves the rest to SetupAtVertex. Without a usable mesh the particles start at the
 * emitter itself. The draws come from one generator shared by these emitters and seeded again
 * after a level load, so the order of the draws decides the result.
 */
#include "Runtime/Particles/Legacy/MeshParticleEmitter.h"

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/Legacy/LegacyMath.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/foundation/startup/GlobalCallbacks.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr std::uint32_t kMeshSeed = 4;
constexpr int kTriangleList = 0;
constexpr int kTriangleStrip = 1;
// Strip draws that land past the last usable triangle are drawn again at
// most this often; then the first usable triangle is taken.
constexpr int kStripRedraws = 64;

Rand gMeshRand(kMeshSeed);

void ReseedMeshRand()
{
    gMeshRand.SetSeed(kMeshSeed);
}

// What one emission reads of the mesh: its positions, normals (may be
// null) and first sub-mesh's indices, never past the index buffer.
struct MeshView
{
    StrideIterator<const Vector3f> positions;
    StrideIterator<const Vector3f> normals;
    const std::uint16_t* indices = nullptr;
    int indexCount = 0;
    int topology = -1;
    int vertexCount = 0;

    static Vector3f At(const StrideIterator<const Vector3f>& it, int v)
    {
        // The stride is in bytes, since a position or normal may sit between other vertex data;
        // hence the step through a byte pointer.
        return *reinterpret_cast<const Vector3f*>(reinterpret_cast<const std::uint8_t*>(it.pointer) +
                                                  std::size_t(v) * std::size_t(it.stride));
    }
    Vector3f Position(int v) const { return At(positions, v); }
    Vector3f Normal(int v) const { return At(normals, v); }
    bool HasNormals() const { return normals.pointer != nullptr; }
    // True when the three indices lie inside the vertex data; the triangle paths rely on it before
    // reading positions.
    bool Names(const std::uint16_t* face) const
    {
        return face[0] < vertexCount && face[1] < vertexCount && face[2] < vertexCount;
    }
};

// False means the mesh offers no place to start from. Missing normals are no failure, and null
// indices leave indexCount at 0, which still serves the vertex modes.
bool ViewMesh(const Mesh* mesh, MeshView& view)
{
    if (mesh == nullptr || mesh->GetSubMeshCount() < 1 || mesh->GetSubMesh(0).indexCount == 0)
        return false;
    const VertexData& data = mesh->GetVertexData();
    view.positions = data.MakeStrideIterator<const Vector3f>(kMeshChannelVertex);
    if (view.positions.pointer == nullptr)
        return false;
    view.normals = data.MakeStrideIterator<const Vector3f>(kMeshChannelNormal);
    view.vertexCount = mesh->GetVertexCount();
    const SubMesh& subMesh = mesh->GetSubMesh(0);
    view.topology = subMesh.topology;
    view.indices = mesh->GetSubMeshIndexPointer(0);
    if (view.indices != nullptr)
    {
        // Limits the count to what the buffer really holds: 100 bytes with firstByte 40 leave room
        // for 30 indices, whatever the sub-mesh claims.
        const std::size_t available = (mesh->GetIndexBuffer().size() - subMesh.firstByte) / sizeof(std::uint16_t);
        view.indexCount = int(std::min<std::size_t>(subMesh.indexCount, available));
    }
    return true;
}

// k is the position of the triangle's last index, so it starts at 2. Triangles that repeat an
// index, as strips use to join pieces, have no area and are passed over.
bool UsableStripTriangle(const MeshView& view, int k)
{
    const std::uint16_t* face = view.indices + k - 2;
    return face[0] != face[1] && face[1] != face[2] && face[0] != face[2] && view.Names(face);
}

// The first usable triangle of the list from t on, wrapping; -1 when none is.
int NextUsableListTriangle(const MeshView& view, int t, int count)
{
    for (int step = 0; step < count; ++step)
    {
        // With t = 3 and count = 5 the candidates are 3, 4, 0, 1, 2.
        const int candidate = (t + step) % count;
        if (view.Names(view.indices + 3 * candidate))
            return candidate;
    }
    return -1;
}

int FirstUsableStripTriangle(const MeshView& view)
{
    for (int k = 2; k < view.indexCount; ++k)
        if (UsableStripTriangle(view, k))
            return k;
    return -1;
}
} // namespace

// What every particle of one emission shares.
struct MeshParticleEmitter::Frame
{
    float deltaTime;
    Vector3f velocity;
    Matrix3x3f rotation;
    // The emitter's world scale, and the matrix that turns normals into the particle frame.
    Matrix3x3f scale;
    Matrix3x3f normalMatrix;
};

MeshParticleEmitter::MeshParticleEmitter(MemoryLabel label, ObjectCreationMode mode) : ParticleEmitter(label, mode) {}

MeshParticleEmitter::~MeshParticleEmitter() = default;

void MeshParticleEmitter::InitializeClass()
{
    GlobalCallbacks::Get()[kGlobalCallbackDidLoadLevel].Register(&ReseedMeshRand);
}

void MeshParticleEmitter::CleanupClass()
{
    GlobalCallbacks::Get()[kGlobalCallbackDidLoadLevel].Unregister(&ReseedMeshRand);
}

void MeshParticleEmitter::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &MeshParticleEmitter::RegisterClass,
                                   &MeshParticleEmitter::InitializeClass, nullptr, &MeshParticleEmitter::CleanupClass);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(MeshParticleEmitter)

Rand& MeshParticleEmitter::GetMeshRand()
{
    return gMeshRand;
}

// The casts are unchecked, so the hooks may be called with a MeshParticleEmitter and no other
// component.
MeshFilterEmitterHooks MeshParticleEmitter::GetMeshFilterHooks()
{
    MeshFilterEmitterHooks hooks;
    hooks.getMesh = [](Component& emitter) { return static_cast<MeshParticleEmitter&>(emitter).GetMesh(); };
    hooks.setMesh = [](Component& emitter, PPtr<Mesh> mesh) { static_cast<MeshParticleEmitter&>(emitter).SetMesh(mesh); };
    return hooks;
}

void MeshParticleEmitter::Reset()
{
    Super::Reset();
    // The mesh and the vertex counter are not touched here.
    m_InterpolateTriangles = false;
    m_Systematic = false;
    m_MinNormalVelocity = 0.0f;
    m_MaxNormalVelocity = 0.0f;
}

void MeshParticleEmitter::SetupParticles(LegacyParticleArray& particles, const Vector3f& velocity,
                                         const Matrix3x3f& rotation, std::size_t first)
{
    const TimeManager* time = GetTimeManagerPtr();
    Frame frame;
    frame.deltaTime = time != nullptr ? time->GetDeltaTime() : 0.0f;
    frame.velocity = velocity;
    frame.rotation = rotation;
    // Stays the identity unless the transform reports a scale, which also covers an emitter
    // without a transform.
    frame.scale.SetIdentity();
    GameObject* gameObject = GetGameObject();
    if (Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr)
    {
        Vector3f position;
        Quaternionf worldRotation;
        const TransformScaleType type = transform->GetPositionRotationAndScaleType(position, worldRotation);
        if ((type & (kUniformScaleTransform | kNonUniformScaleTransform)) != 0)
            frame.scale = transform->GetWorldScale();
    }
    frame.normalMatrix = rotation;
    frame.normalMatrix *= frame.scale;
    // The inverse transpose keeps normals at right angles to a surface that is scaled unevenly.
    // Scaled by (2, 1, 1), the surface direction (1, -1, 0) becomes (2, -1, 0) and the normal (1,
    // 1, 0) becomes (0.5, 1, 0), still perpendicular. The result is not of unit length, so
    // SetupAtVertex normalises it.
    frame.normalMatrix.InvertTranspose();

    Rand& rand = gMeshRand;
    const Mesh* mesh = m_Mesh;
    MeshView view;
    if (!ViewMesh(mesh, view))
    {
        // No usable mesh: the particles start at the emitter.
        for (std::size_t i = first; i < particles.size(); ++i)
        {
            InitParticleEnergy(rand, particles[i], frame.deltaTime);
            SetupAtVertex(particles[i], frame, Vector3f(0, 0, 0), nullptr);
            GetInfo().Encapsulate(particles[i].position);
        }
        return;
    }

    const int vertices = view.vertexCount;
    // The systematic mode wins over triangle interpolation when both are set.
    if (m_Systematic || !m_InterpolateTriangles)
    {
        if (vertices == 0)
            return;
        // The counter lives on between emissions, and the mesh may have been replaced by one with
        // fewer vertices since the last.
        if (m_Systematic && m_VertexCounter >= vertices)
            m_VertexCounter = 0;
        for (std::size_t i = first; i < particles.size(); ++i)
        {
            Particle& p = particles[i];
            InitParticleEnergy(rand, p, frame.deltaTime);
            int vertex;
            if (m_Systematic)
            {
                vertex = m_VertexCounter;
                // Three vertices are taken as 0, 1, 2, 0, and the next emission goes on where this
                // one ended.
                m_VertexCounter = m_VertexCounter + 1 >= vertices ? 0 : m_VertexCounter + 1;
            }
            else
                vertex = int(rand.Get() % std::uint32_t(vertices));
            const Vector3f normal = view.HasNormals() ? view.Normal(vertex) : Vector3f(0, 0, 0);
            SetupAtVertex(p, frame, view.Position(vertex), view.HasNormals() ? &normal : nullptr);
            GetInfo().Encapsulate(p.position);
        }
        return;
    }

    // On the triangles of the first sub-mesh; any other kind of sub-mesh,
    // or one with no usable triangle, sets nothing up.
    const bool list = view.topology == kTriangleList;
    if (!list && view.topology != kTriangleStrip)
        return;
    // Eight indices hold two list triangles, the last two indices being left over, or six strip
    // triangles.
    const int triangles = list ? view.indexCount / 3 : view.indexCount - 2;
    if (triangles < 1)
        return;
    const int firstUsableStrip = list ? 0 : FirstUsableStripTriangle(view);
    // Settled before the loop, so the list search inside it cannot return -1 and the strip has a
    // triangle to fall back on.
    if (list ? NextUsableListTriangle(view, 0, triangles) < 0 : firstUsableStrip < 0)
        return;
    for (std::size_t i = first; i < particles.size(); ++i)
    {
        Particle& p = particles[i];
        InitParticleEnergy(rand, p, frame.deltaTime);
        const std::uint16_t* face;
        // The draw picks a triangle, and an unusable one gives way to the next usable, wrapping at
        // the end.
        if (list)
            face = view.indices + 3 * NextUsableListTriangle(view, int(rand.Get() % std::uint32_t(triangles)), triangles);
        else
        {
            // Eight indices give k from 2 to 7, the last index of each strip triangle.
            int k = 2 + int(rand.Get() % std::uint32_t(triangles));
            // A first draw that misses is drawn again, and only then does the search walk forward.
            // A walk that runs off the end draws once more, up to the limit, so the loop is sure
            // to end.
            if (!UsableStripTriangle(view, k))
                for (int redraw = 0;; ++redraw)
                {
                    if (redraw == kStripRedraws)
                    {
                        k = firstUsableStrip;
                        break;
                    }
                    k = 2 + int(rand.Get() % std::uint32_t(triangles));
                    while (k < view.indexCount && !UsableStripTriangle(view, k))
                        ++k;
                    if (k < view.indexCount)
                        break;
                }
            face = view.indices + k - 2;
        }
        float a = rand.GetFloat();
        float b = rand.GetFloat();
        // Two free draws cover a square, twice the triangle. Folding the outer half back keeps the
        // weights valid and evenly spread: 0.8 and 0.6 become 0.2 and 0.4, leaving c = 0.4 where
        // it would have been -0.4.
        if (a + b > 1.0f)
        {
            a = 1.0f - a;
            b = 1.0f - b;
        }
        const float c = 1.0f - a - b;
        const Vector3f position =
            view.Position(face[0]) * a + view.Position(face[1]) * b + view.Position(face[2]) * c;
        // Blended normals are usually shorter than 1; SetupAtVertex restores the length after
        // transforming them.
        const Vector3f normal = view.HasNormals()
                                    ? view.Normal(face[0]) * a + view.Normal(face[1]) * b + view.Normal(face[2]) * c
                                    : Vector3f(0, 0, 0);
        SetupAtVertex(p, frame, position, view.HasNormals() ? &normal : nullptr);
        GetInfo().Encapsulate(p.position);
    }
}

// The position is in the mesh's own space, and a null normal means no speed along the surface.
// InitParticleEnergy has already run for the particle.
void MeshParticleEmitter::SetupAtVertex(Particle& p, const Frame& frame, const Vector3f& position,
                                        const Vector3f* normal)
{
    Rand& rand = gMeshRand;
    const Vector3f placed = Multiply(frame.scale, position);
    Vector3f direction(0, 0, 0);
    if (normal != nullptr)
    {
        direction = Multiply(frame.normalMatrix, *normal);
        const float length = Magnitude(direction);
        // A zero normal stays zero, as dividing by its length would spread NaN into the velocity.
        direction = length > 0.0f ? direction / length : Vector3f(0, 0, 0);
    }
    p.position = m_PreviousEmitterPosition;
    p.position += frame.velocity * ((1.0f - rand.GetFloat()) * frame.deltaTime);
    p.position += (m_EmitterPosition - m_PreviousEmitterPosition) * rand.GetFloat();
    // Scaled in the mesh's axes first and rotated after; the other order would stretch along the
    // wrong axes.
    p.position += Multiply(frame.rotation, placed);

    // Evaluated even without a normal, where the zero direction cancels the speed.
    const float speed = LegacyRandomRange(rand, m_MinNormalVelocity, m_MaxNormalVelocity);
    p.velocity = frame.velocity + direction * speed;
    const Vector3f ball = RandomPointInUnitBall(rand);
    p.velocity +=
        Multiply(frame.rotation, Vector3f(rndVelocity.x * ball.x, rndVelocity.y * ball.y, rndVelocity.z * ball.z));
    p.rotation = rndRotation ? (1.0f - rand.GetFloat()) * kLegacyTwoPi : 0.0f;
    // Degrees to radians: 180 with a random part of 90 and a draw of 0.25 gives 225 degrees, about
    // 3.93.
    p.angularVelocity = (angularVelocity + rndAngularVelocity * (1.0f - 2.0f * rand.GetFloat())) / 360.0f * kLegacyTwoPi;
    p.color = ColorRGBA32(255, 255, 255, 255);
    p.size = LegacyRandomRange(rand, minSize, maxSize);
}
