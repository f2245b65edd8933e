/*
 * Simulates cloth on a skinned mesh, with the skinned vertices as the targets that hold it.
 * SetUpSkinnedBuffers hands those vertices to the cloth and remembers the buffers;
 * WriteBackSkinnedBuffers later turns the cloth's vertices by the inverse root rotation and stores
 * them there, so the buffers must stay alive between the two calls. LateUpdate feeds the root
 * bone's motion to the cloth as an acceleration and advances the fade that follows enabling. The
 * renderer is reached only through hooks, and an unset hook is skipped.
 */
#include "Runtime/Physics/SkinnedCloth.h"

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/foundation/math/Rotation.h"
#include "Runtime/objects/BehaviourManager.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>
#include <cstring>

namespace
{
// Frame times at most this short count as one second's inverse of 1.
constexpr float kShortestFrameTime = 0.00001f;


// Copies bytes because a vertex at an arbitrary stride need not be aligned for floats. With a
// stride of 40, index 2 starts at byte 80.
Vector3f ReadVector(const uint8_t* base, int stride, size_t index)
{
    Vector3f v;
    std::memcpy(&v, base + index * size_t(stride), sizeof(v));
    return v;
}

void WriteVector(uint8_t* base, int stride, size_t index, const Vector3f& v)
{
    std::memcpy(base + index * size_t(stride), &v, sizeof(v));
}

float InverseFrameTime()
{
    const TimeManager* time = GetTimeManagerPtr();
    const float delta = time != nullptr ? time->GetDeltaTime() : 0.0f;
    return delta > kShortestFrameTime ? 1.0f / delta : 1.0f;
}
} // namespace

SkinnedCloth::SkinnedCloth(MemoryLabel label, ObjectCreationMode mode) : Cloth(label, mode)
{
    m_InverseRootRotation.SetIdentity();
}

SkinnedCloth::~SkinnedCloth()
{
    m_LateUpdateNode.RemoveFromList();
    // Not unlinked from the renderer, which finds its cloth by ID: in a batch
    // that frees both, the renderer may already be gone.
    Cloth::Cleanup();
}

void SkinnedCloth::Reset()
{
    Super::Reset();
    m_WorldVelocityScale = 0.5f;
    m_WorldAccelerationScale = 1.0f;
}

void SkinnedCloth::AddToManager()
{
    GetLateBehaviourManager().AddBehaviour(m_LateUpdateNode, kExecutionOrder);
}

void SkinnedCloth::RemoveFromManager()
{
    GetLateBehaviourManager().RemoveBehaviour(m_LateUpdateNode);
}

Component* SkinnedCloth::FindRenderer() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr && GetSkinnedClothHooks().findRenderer != nullptr ? GetSkinnedClothHooks().findRenderer(*gameObject) : nullptr;
}

Transform* SkinnedCloth::RootBone() const
{
    Component* renderer = FindRenderer();
    return renderer != nullptr && GetSkinnedClothHooks().rootBone != nullptr ? GetSkinnedClothHooks().rootBone(*renderer) : nullptr;
}

void SkinnedCloth::LinkRenderer(bool link)
{
    Component* renderer = FindRenderer();
    if (renderer != nullptr && GetSkinnedClothHooks().setCloth != nullptr)
        GetSkinnedClothHooks().setCloth(*renderer, link ? this : nullptr);
}

void SkinnedCloth::Cleanup()
{
    Super::Cleanup();
    LinkRenderer(false);
}

void SkinnedCloth::Create()
{
    // Starting with a cleanup lets Create serve as a rebuild when the mesh has changed.
    Cleanup();
    Component* renderer = FindRenderer();
    Mesh* mesh = renderer != nullptr && GetSkinnedClothHooks().rendererMesh != nullptr ? GetSkinnedClothHooks().rendererMesh(*renderer) : nullptr;
    if (mesh == nullptr)
        return;
    Transform* root = RootBone();
    // Starting at the root's present position keeps the next LateUpdate from reading its distance
    // from an older one as velocity.
    m_PreviousRootPosition = root != nullptr ? root->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
    m_PreviousVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    LinkRenderer(true);
    m_Mesh = mesh;
    if (!BuildMeshData(false, true, 1))
        return;
    KitClothDesc desc;
    KitScene* scene = PhysicsManager::GetClothScene();
    if (scene == nullptr || !FillClothDescription(desc, false))
        return;
    // Skinned cloth collides with nothing: its targets hold it.
    desc.flags |= kKitClothDisableCollision;
    m_Cloth = scene->CreateCloth(desc);
    if (m_Cloth == nullptr)
    {
        // No cloth exists to use the mesh made for the description, so it is released here.
        if (KitSDK* sdk = PhysicsManager::GetSDK())
            sdk->ReleaseClothMesh(desc.clothMesh);
        return;
    }
    m_ClothScene = scene;
    ApplyCoefficients();
    // Forgets the buffers of an earlier set-up; write-back then does nothing until the next one.
    m_OutPositions = m_OutNormals = m_OutTangents = nullptr;
    m_OutStride = 0;
}

void SkinnedCloth::ApplyCoefficients()
{
    // Vertices without an entry get default coefficients; existing entries keep their values.
    m_Coefficients.resize(m_VertexCount, ClothConstrainCoefficients());
    if (m_Cloth == nullptr)
        return;
    ++m_CoefficientHandOvers;
    if (m_BlendWeight == 1.0f)
    {
        m_Cloth->SetConstrainCoefficients(reinterpret_cast<const KitClothConstrainCoefficients*>(m_Coefficients.data()),
                                          sizeof(ClothConstrainCoefficients));
        return;
    }
    // A copy is scaled so that the stored distances survive the fade: 0.4 at weight 0.25 goes out
    // as 0.1, and at weight 1 as 0.4 again. At weight 0 each maximum distance is 0.
    std::vector<ClothConstrainCoefficients> faded(m_Coefficients);
    for (ClothConstrainCoefficients& c : faded)
        c.maxDistance *= m_BlendWeight;
    m_Cloth->SetConstrainCoefficients(reinterpret_cast<const KitClothConstrainCoefficients*>(faded.data()),
                                      sizeof(ClothConstrainCoefficients));
}

void SkinnedCloth::SetEnabled(bool enabled)
{
    if (GetEnabled() == enabled)
        return;
    Super::SetEnabled(enabled);
    if (!enabled)
    {
        LinkRenderer(false);
        return;
    }
    // The cloth starts held to its skinned targets and gains its freedom over kBlendTime.
    m_BlendWeight = 0.0f;
    m_TargetWeight = 1.0f;
    m_BlendDuration = kBlendTime;
    m_FirstPlacement = true;
    LinkRenderer(true);
    Transform* root = RootBone();
    // Movement made while disabled must not show up as one large velocity.
    m_PreviousRootPosition = root != nullptr ? root->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
    m_PreviousVelocity = Vector3f(0.0f, 0.0f, 0.0f);
}

void SkinnedCloth::LateUpdate()
{
    const float inverseFrameTime = InverseFrameTime();
    if (m_Cloth != nullptr)
    {
        const Vector3f drawn = DrawStepAcceleration();
        Transform* root = RootBone();
        // Without a root bone the position stays the same, which makes the velocity zero.
        const Vector3f position = root != nullptr ? root->GetPosition() : m_PreviousRootPosition;
        // The cloth is dragged against the root's motion: by its velocity
        // squared and by its change of velocity.
        const Vector3f velocity = (m_PreviousRootPosition - position) * inverseFrameTime;
        m_PreviousRootPosition = position;
        // Suppose the root moves 0.1 along x in 0.02 s from rest. The velocity is -5, so with the
        // scales from Reset the drag term is -5 * 5 * 0.5 = -12.5 and the change term -5 * 50 * 1
        // = -250. At steady speed the change term falls to 0 on the next frame.
        const Vector3f acceleration = drawn + velocity * Magnitude(velocity) * m_WorldVelocityScale +
                                      (velocity - m_PreviousVelocity) * inverseFrameTime * m_WorldAccelerationScale;
        m_PreviousVelocity = velocity;
        m_Cloth->SetExternalAcceleration(acceleration);
    }
    if (m_BlendWeight != m_TargetWeight)
    {
        if (m_BlendDuration == 0.0f)
            m_BlendWeight = m_TargetWeight;
        else
        {
            // Frame time over fade time: 0.02 s of a 0.5 s fade moves the weight by 0.04. The min
            // and max land exactly on the target, which lets the inequality above end the fade.
            const float step = (1.0f / inverseFrameTime) / m_BlendDuration;
            m_BlendWeight = m_BlendWeight < m_TargetWeight ? std::min(m_BlendWeight + step, m_TargetWeight)
                                                           : std::max(m_BlendWeight - step, m_TargetWeight);
        }
        ApplyCoefficients();
    }
}

void SkinnedCloth::SetUpSkinnedBuffers(void* positions, void* normals, void* tangents, int stride)
{
    Component* renderer = FindRenderer();
    Mesh* mesh = renderer != nullptr && GetSkinnedClothHooks().rendererMesh != nullptr ? GetSkinnedClothHooks().rendererMesh(*renderer) : nullptr;
    if (mesh == nullptr || positions == nullptr || stride < int(sizeof(Vector3f)))
        return;
    // The seam map has one entry per mesh vertex, so another mesh or count calls for a rebuild.
    // The count is checked again below because Create can fail.
    if (mesh != static_cast<Mesh*>(m_Mesh) || size_t(mesh->GetVertexCount()) != m_SeamMap.size())
        Create();
    if (m_Cloth == nullptr || size_t(mesh->GetVertexCount()) != m_SeamMap.size())
        return;
    Transform* root = RootBone();
    // The conjugate is the inverse of a unit rotation. Without a root bone the identity leaves
    // vertices unturned.
    QuaternionToMatrix(root != nullptr ? Conjugate(root->GetRotation()) : Quaternionf::identity(),
                       m_InverseRootRotation);
    const auto* in = static_cast<const uint8_t*>(positions);
    const auto* inNormals = static_cast<const uint8_t*>(normals);
    for (size_t i = 0; i < m_SeamMap.size(); ++i)
    {
        // Mesh vertices that share a cloth vertex write to the same slot and the last one stays:
        // if 3 and 7 both map to 2, slot 2 ends with the position of 7.
        m_Positions[m_SeamMap[i]] = ReadVector(in, stride, i);
        if (inNormals != nullptr)
            m_Normals[m_SeamMap[i]] = ReadVector(inNormals, stride, i);
    }
    // The first set-up after enabling places the cloth on the skin outright; later ones move only
    // its targets.
    if (m_FirstPlacement)
    {
        m_FirstPlacement = false;
        m_Cloth->SetPositions(m_Positions.data(), sizeof(Vector3f));
    }
    m_Cloth->SetConstrainPositions(m_Positions.data(), sizeof(Vector3f));
    if (inNormals != nullptr)
        m_Cloth->SetConstrainNormals(m_Normals.data(), sizeof(Vector3f));
    m_OutPositions = static_cast<uint8_t*>(positions);
    m_OutNormals = static_cast<uint8_t*>(normals);
    m_OutTangents = static_cast<uint8_t*>(tangents);
    m_OutStride = stride;
}

void SkinnedCloth::WriteBackSkinnedBuffers()
{
    if (m_OutPositions == nullptr)
        return;
    for (uint32_t v = 0; v < m_VertexCount; ++v)
    {
        // Turned in place, so a second write-back without new values would turn them twice. Only
        // rotation is undone, not translation.
        m_Positions[v] = m_InverseRootRotation.MultiplyVector3(m_Positions[v]);
        m_Normals[v] = m_InverseRootRotation.MultiplyVector3(m_Normals[v]);
    }
    for (size_t i = 0; i < m_SeamMap.size(); ++i)
    {
        WriteVector(m_OutPositions, m_OutStride, i, m_Positions[m_SeamMap[i]]);
        if (m_OutNormals != nullptr)
            WriteVector(m_OutNormals, m_OutStride, i, m_Normals[m_SeamMap[i]]);
        // Tangents bypass the cloth: the skinned ones are turned where they lie. Only three floats
        // are rewritten, so bytes after them keep their value.
        if (m_OutTangents != nullptr)
            WriteVector(m_OutTangents, m_OutStride, i,
                        m_InverseRootRotation.MultiplyVector3(ReadVector(m_OutTangents, m_OutStride, i)));
    }
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(SkinnedCloth)
