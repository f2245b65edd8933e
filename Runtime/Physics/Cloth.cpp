/*
 * Runs a mesh as a simulated cloth. BuildMeshData welds the mesh into the arrays the kit cloth
 * works on, FillClothDescription cooks them and fills the kit's description, and
 * ProcessSimulationResults carries results to the rendered arrays, growing them when the cloth
 * tears. Where drawn and welded vertices differ, drawing uses separate arrays tied to the
 * simulated ones by m_SeamMap; otherwise both share one set. Parameters live in fields and are
 * also sent to a live kit cloth, with m_Dirty asking the next FixedUpdate to wake it. Sleeping
 * follows a pause count that outlives the kit cloth.
 */
#include "Runtime/Physics/Cloth.h"

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Physics/CollisionMeshCooking.h"
#include "Runtime/Physics/MemoryStream.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/Rand.h"
#include "Runtime/foundation/math/Rotation.h"
#include "Runtime/foundation/startup/GlobalCallbacks.h"
#include "Runtime/objects/BehaviourManager.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
constexpr uint32_t kSeed = 1;
// One over 2 to the 23rd, to match the 23 bits NextUnit keeps.
constexpr float kUnitScale = 1.0f / 8388608.0f;
constexpr float kSmallestTangentLength = 0.00001f;

// One generator serves every cloth, so the numbers a cloth draws depend on how many were drawn
// before it.
Rand s_Random(kSeed);

// The messages are the system's own; they name no object.
void ClampError(const char* message)
{
    LogString(message, 0, "", 0, kLogModeError);
}

// Compares bits, not values, so 0.0 and -0.0 count as different. A channel the mesh lacks is empty
// and counts as the same for any pair.
template <class T> bool SameChannel(const std::vector<T>& values, size_t a, size_t b)
{
    return values.empty() || std::memcmp(&values[a], &values[b], sizeof(T)) == 0;
}

// A missing channel leaves the output empty, which later code takes as absent. The count must not
// exceed the source's size.
template <class T> void CopyRendered(dynamic_array<T>& out, const std::vector<T>& source, size_t count)
{
    out.clear();
    if (source.empty())
        return;
    out.resize_uninitialized(count);
    std::copy(source.begin(), source.begin() + std::ptrdiff_t(count), out.data());
}
} // namespace

// A value out of range is reported and replaced by the end it passed, so the setters go on with
// the result: a damping of 1.5 becomes 1 and -0.5 becomes 0.
float Cloth::ClampParameter(float value, bool zeroAllowed, bool atMostOne)
{
    // The strict test is written as a negation so that NaN, which fails every comparison, is
    // caught there too.
    if (zeroAllowed ? value < 0.0f : !(value > 0.0f))
    {
        ClampError(zeroAllowed ? "value must be greater than or equal to 0" : "value must be greater than 0");
        return 0.0f;
    }
    if (atMostOne && value > 1.0f)
    {
        ClampError("value must be smaller than or equal to 1");
        return 1.0f;
    }
    return value;
}

namespace ClothRandom
{
// Registered for level loads, so each loaded level restarts the same sequence.
void Seed()
{
    s_Random.SetSeed(kSeed);
}

uint32_t NextBits()
{
    return s_Random.Get();
}

float NextUnit()
{
    // A float holds 23 bits exactly, so nothing rounds up to 1: the result runs from 0 to just
    // below 1, and 0x400000 gives 0.5.
    return float(NextBits() & 0x7FFFFFu) * kUnitScale;
}

Vector3f NextSpread()
{
    // Drawn into locals because the order in which constructor arguments are evaluated is not
    // fixed. Each number is mapped from 0..1 onto 1..-1: 0 gives 1, 0.5 gives 0 and 0.75 gives
    // -0.5.
    const float u1 = NextUnit();
    const float u2 = NextUnit();
    const float u3 = NextUnit();
    return Vector3f(1.0f - 2.0f * u1, 1.0f - 2.0f * u2, 1.0f - 2.0f * u3);
}
} // namespace ClothRandom

Cloth::Cloth(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

Cloth::~Cloth()
{
    Cleanup();
    m_FixedUpdateNode.RemoveFromList();
}

void Cloth::InitializeClass()
{
    GlobalCallbacks::Get()[kGlobalCallbackDidLoadLevel].Register(&ClothRandom::Seed);
}

void Cloth::CleanupClass()
{
    GlobalCallbacks::Get()[kGlobalCallbackDidLoadLevel].Unregister(&ClothRandom::Seed);
}

void Cloth::Reset()
{
    Super::Reset();
    m_BendingStiffness = 0.0f;
    m_StretchingStiffness = 1.0f;
    m_Damping = 0.0f;
    m_Thickness = 0.2f;
    m_UseGravity = true;
    m_SelfCollision = false;
    m_ExternalAcceleration = Vector3f(0.0f, 0.0f, 0.0f);
    m_RandomAcceleration = Vector3f(0.0f, 0.0f, 0.0f);
}

void Cloth::AddToManager()
{
    GetFixedBehaviourManager().AddBehaviour(m_FixedUpdateNode, kExecutionOrder);
}

void Cloth::RemoveFromManager()
{
    GetFixedBehaviourManager().RemoveBehaviour(m_FixedUpdateNode);
}

void Cloth::AwakeAfterLoad(int awakeMode)
{
    // Loading may have changed the fields without the setters, so a live kit cloth is sent all of
    // them again.
    if (m_Cloth != nullptr)
    {
        SetThickness(m_Thickness);
        SetBendingStiffness(m_BendingStiffness);
        SetStretchingStiffness(m_StretchingStiffness);
        SetDamping(m_Damping);
        SetExternalAcceleration(m_ExternalAcceleration);
        SetRandomAcceleration(m_RandomAcceleration);
        SetUseGravity(m_UseGravity);
        SetSelfCollision(m_SelfCollision);
    }
    Super::AwakeAfterLoad(awakeMode);
    // Three outcomes: without an active object the kit cloth is released, an existing one is
    // marked to be woken at the next fixed step, and otherwise a new one is made.
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActive())
        Cleanup();
    else if (m_Cloth != nullptr)
        m_Dirty = true;
    else
        Create();
    // A cloth loaded disabled holds the pause request its disabling would
    // have made, so that enabling it later lets it run.
    if (!GetEnabled() && !m_DisabledPauseCounted)
    {
        // The flag makes the request count once, however often the object awakes while disabled.
        m_DisabledPauseCounted = true;
        ++m_PauseCount;
    }
    // Pausing comes after creation because a kit cloth made just above knows nothing of the
    // requests already counted.
    if (!GetEnabled() || m_PauseCount != 0)
        Pause();
}

// Releases the kit cloth but keeps the pause count, so requests made earlier still hold when
// AwakeAfterLoad makes a new one.
void Cloth::Deactivate(int operation)
{
    Super::Deactivate(operation);
    Cleanup();
}

void Cloth::SetEnabled(bool enabled)
{
    if (GetEnabled() == enabled)
        return;
    Super::SetEnabled(enabled);
    // Equality means the flag still describes the old state. Disabling finds it false, sets it and
    // adds a request; enabling finds it true, clears it and takes that request back.
    if (enabled == m_DisabledPauseCounted)
    {
        m_DisabledPauseCounted = !enabled;
        ChangePauseCount(!enabled);
    }
}

void Cloth::ChangePauseCount(bool pause)
{
    // Counted even without a kit cloth, for one made later. Requests add up: with the cloth
    // disabled and paused once more the count is 2, and enabling leaves 1, so it stays paused.
    m_PauseCount += pause ? 1 : -1;
    if (m_Cloth == nullptr)
        return;
    if (m_PauseCount != 0)
        Pause();
    else
        Resume();
}

void Cloth::Pause()
{
    // A cloth already asleep is not marked as paused, so Resume will not wake one that had come to
    // rest by itself.
    if (m_Cloth == nullptr || m_Cloth->IsSleeping())
        return;
    m_Paused = true;
    m_Cloth->PutToSleep();
}

void Cloth::Resume()
{
    if (m_Cloth == nullptr || !m_Paused)
        return;
    m_Paused = false;
    m_Cloth->WakeUp(kWakeCounter);
}

void Cloth::Cleanup()
{
    if (m_Cloth != nullptr)
    {
        // The mesh is fetched while the cloth can still be asked for it, and released after the
        // cloth that uses it. The SDK may already be gone, hence the test.
        KitClothMesh* mesh = m_Cloth->GetClothMesh();
        m_ClothScene->ReleaseCloth(m_Cloth);
        if (KitSDK* sdk = PhysicsManager::GetSDK())
            sdk->ReleaseClothMesh(mesh);
        m_Cloth = nullptr;
        m_ClothScene = nullptr;
    }
    m_Paused = false;
    // Only the counts are cleared; the arrays keep their storage until BuildMeshData sizes them
    // again.
    m_VertexCount = m_WrittenVertexCount = m_IndexCount = m_WrittenIndexCount = m_ParentIndexCount = 0;
    m_RenderedVertexCount = m_RenderedIndexCount = 0;
}

Vector3f Cloth::DrawStepAcceleration() const
{
    // Three numbers are drawn even when the random acceleration is zero. With an external (0, -1,
    // 0), a random (2, 0, 0) and a spread x of -0.5, the result is (-1, -1, 0).
    const Vector3f spread = ClothRandom::NextSpread();
    return m_ExternalAcceleration + Vector3f(m_RandomAcceleration.x * spread.x, m_RandomAcceleration.y * spread.y,
                                             m_RandomAcceleration.z * spread.z);
}

void Cloth::FixedUpdate()
{
    if (m_Cloth == nullptr)
        return;
    m_Cloth->SetExternalAcceleration(DrawStepAcceleration());
    if (m_Dirty && !m_Paused)
        m_Cloth->WakeUp(kWakeCounter);
    // Cleared for a paused cloth too, since Resume wakes it anyway and no wake needs to stay
    // pending.
    m_Dirty = false;
}

// Parameters

void Cloth::SetKitFlag(uint32_t flag, bool on)
{
    // Nothing is lost without a kit cloth: the callers have stored their field, and
    // FillClothDescription derives the flags from the fields.
    if (m_Cloth == nullptr)
        return;
    const uint32_t flags = m_Cloth->GetFlags();
    m_Cloth->SetFlags(on ? flags | flag : flags & ~flag);
}

void Cloth::SetBendingStiffness(float value)
{
    value = ClampParameter(value, true, true);
    // Compared after clamping, so 1.5 on a cloth already at 1 changes nothing. The or keeps an
    // earlier change in the same step from being forgotten.
    m_Dirty |= value != m_BendingStiffness;
    m_BendingStiffness = value;
    if (m_Cloth == nullptr)
        return;
    // Zero is expressed by clearing the flag alone; the kit keeps its last positive stiffness,
    // which has no effect on the stored field.
    if (value > 0.0f)
        m_Cloth->SetBendingStiffness(value);
    SetKitFlag(kKitClothBending, value > 0.0f);
}

void Cloth::SetStretchingStiffness(float value)
{
    value = ClampParameter(value, false, true);
    m_Dirty |= value != m_StretchingStiffness;
    m_StretchingStiffness = value;
    if (m_Cloth != nullptr)
        m_Cloth->SetStretchingStiffness(value);
}

void Cloth::SetDamping(float value)
{
    value = ClampParameter(value, true, true);
    m_Dirty |= value != m_Damping;
    m_Damping = value;
    if (m_Cloth == nullptr)
        return;
    // Zero works as it does for bending: the flag goes off and no coefficient is sent.
    if (value > 0.0f)
        m_Cloth->SetDampingCoefficient(value);
    SetKitFlag(kKitClothDamping, value > 0.0f);
}

// One value serves both as the cloth's thickness and as its self-collision distance; it has no
// upper limit.
void Cloth::SetThickness(float value)
{
    value = ClampParameter(value, false, false);
    m_Dirty |= value != m_Thickness;
    m_Thickness = value;
    if (m_Cloth == nullptr)
        return;
    m_Cloth->SetThickness(value);
    m_Cloth->SetSelfCollisionThickness(value);
}

void Cloth::SetUseGravity(bool value)
{
    m_Dirty |= value != m_UseGravity;
    m_UseGravity = value;
    SetKitFlag(kKitClothGravity, value);
}

void Cloth::SetSelfCollision(bool value)
{
    m_Dirty |= value != m_SelfCollision;
    m_SelfCollision = value;
    SetKitFlag(kKitClothSelfCollision, value);
}

// Mesh data

const Vector3f* Cloth::GetRenderedPositions() const
{
    // Without separate arrays the simulated positions are drawn directly. The pointer lasts only
    // until the array is next resized.
    return HasSeparateRenderedArrays() ? m_RenderedPositions.data() : m_Positions.data();
}

const Vector3f* Cloth::GetRenderedNormals() const
{
    return HasSeparateRenderedArrays() ? m_RenderedNormals.data() : m_Normals.data();
}

const uint16_t* Cloth::GetRenderedIndices() const
{
    return HasSeparateRenderedArrays() ? m_RenderedIndices.data() : m_Indices.data();
}

// Fills the simulated and rendered arrays from the mesh and returns false when there is no mesh or
// no collision data. With skipSeamCheck the separate arrays are left empty and the texture, colour
// and tangent channels are not copied. Passing worldSpace needs a game object, whose Transform is
// applied.
bool Cloth::BuildMeshData(bool worldSpace, bool skipSeamCheck, int tearRoom)
{
    Mesh* mesh = m_Mesh;
    if (mesh == nullptr)
        return false;
    dynamic_array<Vector3f> welded(kMemDynamicArray);
    dynamic_array<uint16_t> indices(kMemDynamicArray);
    dynamic_array<uint16_t> seam(kMemDynamicArray);
    if (!ExtractCollisionData(*mesh, welded, indices, seam))
        return false;
    const size_t weldedCount = welded.size();
    const size_t indexCount = indices.size();
    const size_t sourceCount = size_t(mesh->GetVertexCount());
    // A multiplier for spare space, at least 1. With 100 welded vertices, a tearRoom of 2 gives
    // space for 200, and 0 counts as 1.
    const size_t room = size_t(std::max(tearRoom, 1));
    m_VertexCount = m_WeldedVertexCount = uint32_t(weldedCount);
    m_IndexCount = uint32_t(indexCount);

    std::vector<Vector2f> uv0;
    std::vector<Vector2f> uv1;
    std::vector<ColorRGBA32> colors;
    std::vector<Vector4f> tangents;
    // The comma expression sizes the vector before its data pointer is taken; the same form is
    // used for each channel below.
    if (mesh->HasChannel(kMeshChannelTexCoord0))
        mesh->GetUv(0, (uv0.resize(sourceCount), uv0.data()));
    if (mesh->HasChannel(kMeshChannelTexCoord1))
        mesh->GetUv(1, (uv1.resize(sourceCount), uv1.data()));
    if (mesh->HasChannel(kMeshChannelColor))
        mesh->GetColors32((colors.resize(sourceCount), colors.data()));
    if (mesh->HasChannel(kMeshChannelTangent))
        mesh->GetTangents((tangents.resize(sourceCount), tangents.data()));

    if (!skipSeamCheck && seam.size() == sourceCount)
    {
        // The welded mesh is drawn as it is when its vertices are the
        // source's first ones in order and every other source vertex only
        // repeats one of them, channels and all.
        bool direct = true;
        for (size_t i = 0; i < sourceCount && direct; ++i)
        {
            // With three welded vertices, the map 0, 1, 2, 1 passes if source vertex 3 has the
            // channels of vertex 1, while 0, 0, 1, 2 fails at vertex 1.
            const size_t kept = seam[i];
            direct = i < weldedCount
                         ? kept == i
                         : SameChannel(uv0, i, kept) && SameChannel(uv1, i, kept) && SameChannel(colors, i, kept);
        }
        if (direct)
            seam.clear();
    }
    // An empty map means that welded and drawn vertices have the same numbers.
    m_SeamMap = seam;

    // Takes in the count the kit last wrote, so it must be worked out before that count is zeroed
    // below.
    const size_t positionRoom = std::max({weldedCount, size_t(m_WrittenVertexCount), weldedCount * room});
    m_Positions.resize_initialized(positionRoom, Vector3f(0.0f, 0.0f, 0.0f));
    std::copy(welded.begin(), welded.end(), m_Positions.data());
    m_Normals.resize_initialized(positionRoom, Vector3f(0.0f, 0.0f, 0.0f));
    m_Indices.resize_initialized(std::max(indexCount, indexCount * room), 0);
    std::copy(indices.begin(), indices.end(), m_Indices.data());
    // Parents matter only when there is space to tear; FillMeshDataReceiver leaves them out when
    // this array is empty.
    m_ParentIndices.resize_initialized(room >= 2 ? positionRoom : 0, 0);
    m_WrittenVertexCount = 0;
    m_WrittenIndexCount = uint32_t(indexCount);
    m_ParentIndexCount = 0;

    const bool separate = !m_SeamMap.empty() && !skipSeamCheck;
    if (separate)
    {
        std::vector<uint32_t> triangles;
        mesh->GetTriangles(triangles);
        m_RenderedIndices.resize_initialized(triangles.size() + (room - 1) * indexCount, 0);
        for (size_t i = 0; i < triangles.size(); ++i)
            m_RenderedIndices[i] = uint16_t(triangles[i]);
        m_RenderedIndexCount = uint32_t(triangles.size());
        // Source vertices come first and torn ones are appended: 120 source and 100 welded
        // vertices with a room of 2 give 220 entries.
        m_RenderedPositions.resize_initialized(sourceCount + (room - 1) * weldedCount, Vector3f(0.0f, 0.0f, 0.0f));
        m_RenderedNormals.resize_initialized(m_RenderedPositions.size(), Vector3f(0.0f, 0.0f, 0.0f));
        m_RenderedVertexCount = uint32_t(sourceCount);
    }
    else
    {
        m_RenderedIndices.clear();
        m_RenderedPositions.clear();
        m_RenderedNormals.clear();
        m_RenderedVertexCount = m_VertexCount;
        m_RenderedIndexCount = m_IndexCount;
    }

    // A mesh without normals is still built, with zero normals and a warning.
    if (mesh->HasChannel(kMeshChannelNormal))
    {
        std::vector<Vector3f> normals(sourceCount);
        mesh->GetNormals(normals.data());
        // Through the seam map each welded vertex takes its last source vertex's normal.
        if (!m_SeamMap.empty())
            for (size_t i = 0; i < m_SeamMap.size(); ++i)
                m_Normals[m_SeamMap[i]] = normals[i];
        else
            std::copy(normals.begin(), normals.begin() + std::ptrdiff_t(weldedCount), m_Normals.data());
    }
    else
        LogString("Cloth simulation requires normals!", 0, "", 0, kLogModeWarning, GetInstanceID());

    if (!skipSeamCheck)
    {
        CopyRendered(m_UV0, uv0, m_RenderedVertexCount);
        CopyRendered(m_UV1, uv1, m_RenderedVertexCount);
        CopyRendered(m_Colors, colors, m_RenderedVertexCount);
        CopyRendered(m_Tangents, tangents, m_RenderedVertexCount);
    }

    if (worldSpace)
    {
        // Runs after the channels are copied, because it also turns m_Tangents. Positions take the
        // whole matrix, while normals and tangents take only the rotation and so ignore scale.
        Transform& transform = *GetGameObject()->GetTransform();
        Matrix4x4f localToWorld;
        transform.GetLocalToWorldMatrix(localToWorld);
        Matrix4x4f rotation;
        QuaternionToMatrix(transform.GetRotation(), rotation);
        for (size_t i = 0; i < weldedCount; ++i)
        {
            m_Positions[i] = localToWorld.MultiplyPoint3(m_Positions[i]);
            m_Normals[i] = rotation.MultiplyVector3(m_Normals[i]);
        }
        for (Vector4f& tangent : m_Tangents)
        {
            const Vector3f turned = rotation.MultiplyVector3(Vector3f(tangent.x, tangent.y, tangent.z));
            // The lower bound keeps a zero tangent from being divided by zero. The w component is
            // carried over unrotated.
            const float length = std::max(Magnitude(turned), kSmallestTangentLength);
            tangent = Vector4f(turned.x / length, turned.y / length, turned.z / length, tangent.w);
        }
    }
    // The rendered arrays start from the simulated ones, so that a draw
    // before the first step shows the mesh where it is.
    if (separate)
        for (size_t i = 0; i < m_SeamMap.size(); ++i)
        {
            m_RenderedPositions[i] = m_Positions[m_SeamMap[i]];
            m_RenderedNormals[i] = m_Normals[m_SeamMap[i]];
        }
    return true;
}

// Hands the kit pointers into this object's arrays and counters, so the arrays must not be
// reallocated while a kit cloth uses them. The maxima are the allocated sizes, spare space for
// tearing included.
KitMeshData Cloth::FillMeshDataReceiver()
{
    KitMeshData data;
    data.positions = m_Positions.data();
    data.positionStride = sizeof(Vector3f);
    if (!m_Normals.empty())
    {
        data.normals = m_Normals.data();
        data.normalStride = sizeof(Vector3f);
    }
    data.maxVertices = uint32_t(m_Positions.size());
    data.vertexCount = &m_WrittenVertexCount;
    data.indices = m_Indices.data();
    data.indexStride = sizeof(uint16_t);
    data.maxIndices = uint32_t(m_Indices.size());
    data.indexCount = &m_WrittenIndexCount;
    data.flags = kKitMeshData16BitIndices;
    if (!m_ParentIndices.empty())
    {
        data.parentIndices = m_ParentIndices.data();
        data.parentIndexStride = sizeof(uint16_t);
        data.maxParentIndices = uint32_t(m_ParentIndices.size());
        data.parentIndexCount = &m_ParentIndexCount;
    }
    return data;
}

KitClothMesh* Cloth::CookClothMesh(bool tearable)
{
    KitClothMeshDesc desc;
    // The counts in use, not the array sizes, because the spare entries at the end are still zero.
    desc.numVertices = m_VertexCount;
    desc.numTriangles = m_IndexCount / 3;
    desc.pointStrideBytes = sizeof(Vector3f);
    desc.triangleStrideBytes = 3 * sizeof(uint16_t);
    desc.points = m_Positions.data();
    desc.triangles = m_Indices.data();
    desc.flags = kKitMesh16BitIndices | (tearable ? kKitClothMeshTearable : 0u);
    // Cooking writes into the stream and the SDK then reads the mesh back from it. A missing SDK
    // and a failed cook both end in null and the error below.
    MemoryStream stream(nullptr, 0);
    KitSDK* sdk = PhysicsManager::GetSDK();
    KitClothMesh* mesh =
        sdk != nullptr && KitCooking::CookClothMesh(desc, stream) ? sdk->CreateClothMesh(stream) : nullptr;
    if (mesh == nullptr)
        LogString("Failed cooking cloth", 0, "", 0, kLogModeError, GetInstanceID());
    return mesh;
}

// Needs the arrays from BuildMeshData and a game object, whose layer becomes the collision group.
// When cooking fails it returns false with the description only partly filled.
bool Cloth::FillClothDescription(KitClothDesc& desc, bool tearable)
{
    desc.meshData = FillMeshDataReceiver();
    desc.collisionGroup = int(GetGameObject()->GetLayer());
    desc.clothMesh = CookClothMesh(tearable);
    if (desc.clothMesh == nullptr)
        return false;
    desc.bendingStiffness = m_BendingStiffness;
    desc.stretchingStiffness = m_StretchingStiffness;
    desc.dampingCoefficient = m_Damping;
    desc.thickness = m_Thickness;
    desc.selfCollisionThickness = m_Thickness;
    desc.userData = this;
    // Follows the setters' rule that a zero stiffness or damping means the flag is off.
    desc.flags = (m_BendingStiffness > 0.0f ? kKitClothBending : 0u) | (m_Damping > 0.0f ? kKitClothDamping : 0u) |
                 (m_UseGravity ? kKitClothGravity : 0u) | (m_SelfCollision ? kKitClothSelfCollision : 0u);
    return true;
}

void Cloth::ProcessSimulationResults()
{
    if (m_WrittenVertexCount > m_VertexCount)
    {
        // The cloth tore: each new vertex is drawn with its parent's channels.
        for (uint32_t v = m_VertexCount; v < m_WrittenVertexCount; ++v)
        {
            // Each torn vertex is drawn as itself, and this entry keeps the map as long as the
            // list of rendered vertices.
            if (!m_SeamMap.empty())
                m_SeamMap.push_back(uint16_t(v));
            // Parents are numbered from the first torn vertex: with 100 welded vertices, vertex
            // 102 reads entry 2. The welded count stays fixed as m_VertexCount grows, so later
            // tears still find their entries. Without an entry the parent is vertex 0.
            const uint32_t torn = v - m_WeldedVertexCount;
            const uint32_t parentOf = torn < m_ParentIndexCount ? m_ParentIndices[torn] : 0;
            // The rendered vertex of the parent: itself without a seam map, else
            // the first source vertex that maps onto it.
            uint32_t parentRendered = parentOf;
            if (!m_SeamMap.empty())
                for (uint32_t i = 0; i < m_RenderedVertexCount; ++i)
                    if (m_SeamMap[i] == parentOf)
                    {
                        parentRendered = i;
                        break;
                    }
            // A channel the mesh lacks stays empty; one that exists gains an entry per torn
            // vertex, in step with the rendered count.
            if (!m_UV0.empty() && parentRendered < m_UV0.size())
                m_UV0.push_back(m_UV0[parentRendered]);
            if (!m_UV1.empty() && parentRendered < m_UV1.size())
                m_UV1.push_back(m_UV1[parentRendered]);
            if (!m_Colors.empty() && parentRendered < m_Colors.size())
                m_Colors.push_back(m_Colors[parentRendered]);
            if (!m_Tangents.empty() && parentRendered < m_Tangents.size())
                m_Tangents.push_back(m_Tangents[parentRendered]);
            ++m_RenderedVertexCount;
        }
        m_VertexCount = m_WrittenVertexCount;
    }
    if (HasSeparateRenderedArrays())
    {
        // Tearing can raise the rendered count past the space set aside, so the copy stops at the
        // array's end.
        const uint32_t rendered = std::min<uint32_t>(m_RenderedVertexCount, uint32_t(m_RenderedPositions.size()));
        for (uint32_t i = 0; i < rendered && i < m_SeamMap.size(); ++i)
        {
            m_RenderedPositions[i] = m_Positions[m_SeamMap[i]];
            m_RenderedNormals[i] = m_Normals[m_SeamMap[i]];
        }
        if (m_WrittenIndexCount > m_IndexCount)
        {
            // Only indices added since the last call are copied, and no more than fit. Going from
            // 300 to 330 written indices appends 30, or 20 if only 20 places are left.
            const uint32_t appended = std::min<uint32_t>(m_WrittenIndexCount - m_IndexCount,
                                                         uint32_t(m_RenderedIndices.size()) - m_RenderedIndexCount);
            std::copy(m_Indices.data() + m_IndexCount, m_Indices.data() + m_IndexCount + appended,
                      m_RenderedIndices.data() + m_RenderedIndexCount);
            m_RenderedIndexCount += appended;
            // Set to the written count even when the copy was cut short, so the next call starts
            // from indices not yet seen.
            m_IndexCount = m_WrittenIndexCount;
        }
    }
    else if (m_WrittenIndexCount > m_IndexCount)
        m_IndexCount = m_RenderedIndexCount = m_WrittenIndexCount;
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(Cloth)
