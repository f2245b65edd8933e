/*
 * Builds a kit cloth from a mesh, keeps its parameters in step with the fields and notices when it
 * tears. Each parameter setter clamps, stores and then updates the live cloth; a change that
 * cannot be made in place goes through Create, which reads the fields again. CheckTorn marks a
 * torn cloth and takes its pressure away, and Create clears the mark.
 */
#include "Runtime/Physics/InteractiveCloth.h"

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace
{
// The kit flags a paused interactive cloth carries: it neither moves nor collides.
constexpr uint32_t kPausedFlags = kKitClothStatic | kKitClothDisableCollision;
} // namespace

InteractiveCloth::InteractiveCloth(MemoryLabel label, ObjectCreationMode mode) : Cloth(label, mode) {}

InteractiveCloth::~InteractiveCloth() = default;

void InteractiveCloth::Reset()
{
    Super::Reset();
    m_Friction = 0.5f;
    m_Density = 1.0f;
    m_Pressure = 0.0f;
    m_CollisionResponse = 0.0f;
    m_TearFactor = 0.0f;
    m_AttachmentTearFactor = 0.5f;
    m_AttachmentResponse = 0.2f;
}

void InteractiveCloth::AwakeAfterLoad(int awakeMode)
{
    if (m_Cloth != nullptr)
    {
        // A changed mesh needs a new cloth, and this comes first so that the setters below act on
        // that one.
        if (m_Mesh != m_MeshInUse)
            Create();
        // Passing a field to its own setter clamps the loaded value and brings the kit cloth in
        // step with it. The setter sees a difference from the field only where clamping changed
        // the value.
        SetFriction(m_Friction);
        SetPressure(m_Pressure);
        SetCollisionResponse(m_CollisionResponse);
        SetAttachmentTearFactor(m_AttachmentTearFactor);
        SetAttachmentResponse(m_AttachmentResponse);
        SetTearFactor(m_TearFactor);
        SetDensity(m_Density);
    }
    Super::AwakeAfterLoad(awakeMode);
}

void InteractiveCloth::Create()
{
    Cleanup();
    m_MeshInUse = m_Mesh;
    if (m_Mesh.GetInstanceID() == 0 || static_cast<Mesh*>(m_Mesh) == nullptr)
        return;
    m_Torn = false;
    const bool tearable = m_TearFactor > 0.0f;
    if (!BuildMeshData(true, false, tearable ? 2 : 1))
        return;
    KitScene* scene = PhysicsManager::GetScene();
    KitClothDesc desc;
    if (scene == nullptr || !FillClothDescription(desc, true))
        return;
    desc.density = m_Density;
    desc.pressure = m_Pressure;
    desc.friction = m_Friction;
    // The kit's factor is the stored one plus 1, so 0.5 becomes 1.5. A stored 0 means no tearing
    // and leaves the descriptor's own value alone.
    if (tearable)
        desc.tearFactor = m_TearFactor + 1.0f;
    desc.collisionResponseCoefficient = m_CollisionResponse;
    desc.attachmentTearFactor = m_AttachmentTearFactor + 1.0f;
    desc.attachmentResponseCoefficient = m_AttachmentResponse;
    desc.flags |= (m_Pressure > 0.0f ? kKitClothPressure : 0u) |
                  (m_CollisionResponse > 0.0f ? kKitClothTwoWayCollision : 0u) | (tearable ? kKitClothTearable : 0u);
    m_Cloth = scene->CreateCloth(desc);
    // With no cloth to take it over, the cloth mesh in the descriptor has to be released here.
    if (m_Cloth == nullptr)
    {
        // The scene's refusal is its own error; the engine adds none.
        if (KitSDK* sdk = PhysicsManager::GetSDK())
            sdk->ReleaseClothMesh(desc.clothMesh);
        return;
    }
    m_ClothScene = scene;
    for (const ClothAttachment& attachment : m_AttachedColliders)
    {
        Collider* collider = attachment.m_Collider;
        KitShape* shape = collider != nullptr ? collider->GetShape() : nullptr;
        // An entry without a collider, or whose collider has no shape, is passed over; the others
        // are still attached.
        if (shape == nullptr)
            continue;
        m_Cloth->AttachToShape(shape, (attachment.m_TwoWayInteraction ? kKitClothAttachmentTwoWay : 0u) |
                                          (attachment.m_Tearable ? kKitClothAttachmentTearable : 0u));
        m_Dirty = true;
    }
}

void InteractiveCloth::CheckTorn()
{
    // With 100 known vertices, 100 written means a whole cloth and 101 a torn one.
    if (m_Cloth == nullptr || m_WrittenVertexCount <= m_VertexCount)
        return;
    m_Torn = true;
    SetKitFlag(kKitClothPressure, false);
}

void InteractiveCloth::FixedUpdate()
{
    Super::FixedUpdate();
    CheckTorn();
}

void InteractiveCloth::ProcessSimulationResults()
{
    // Checked before the base call, so that the base already works with the pressure flag cleared
    // when the cloth has torn.
    CheckTorn();
    Super::ProcessSimulationResults();
}

void InteractiveCloth::Pause()
{
    Super::Pause();
    SetKitFlag(kPausedFlags, true);
}

void InteractiveCloth::Resume()
{
    Super::Resume();
    SetKitFlag(kPausedFlags, false);
}

void InteractiveCloth::SetFriction(float value)
{
    value = ClampParameter(value, true, true);
    // Compared after clamping, so a value cut back to the current one marks nothing; the |= keeps
    // a mark set earlier.
    m_Dirty |= value != m_Friction;
    m_Friction = value;
    if (m_Cloth != nullptr)
        m_Cloth->SetFriction(value);
}

void InteractiveCloth::SetDensity(float value)
{
    value = ClampParameter(value, false, false);
    m_Dirty |= value != m_Density;
    m_Density = value;
    // Compares with the kit's density and not with the old field, so the call from AwakeAfterLoad
    // makes a new cloth only when the live one really differs.
    if (m_Cloth != nullptr && m_Cloth->GetDensity() != value)
        Create();
}

void InteractiveCloth::SetPressure(float value)
{
    value = ClampParameter(value, true, false);
    m_Dirty |= value != m_Pressure;
    m_Pressure = value;
    if (m_Cloth == nullptr)
        return;
    // A torn cloth stores the new pressure but does not get it; the next Create clears m_Torn and
    // uses the stored value.
    const bool holds = value > 0.0f && !m_Torn;
    if (holds)
        m_Cloth->SetPressure(value);
    SetKitFlag(kKitClothPressure, holds);
}

void InteractiveCloth::SetCollisionResponse(float value)
{
    value = ClampParameter(value, true, false);
    m_Dirty |= value != m_CollisionResponse;
    m_CollisionResponse = value;
    if (m_Cloth == nullptr)
        return;
    // Zero is expressed by clearing the flag below; the kit's coefficient keeps its last value.
    if (value > 0.0f)
        m_Cloth->SetCollisionResponseCoefficient(value);
    SetKitFlag(kKitClothTwoWayCollision, value > 0.0f);
}

void InteractiveCloth::SetTearFactor(float value)
{
    value = ClampParameter(value, true, false);
    m_Dirty |= value != m_TearFactor;
    m_TearFactor = value;
    if (m_Cloth == nullptr)
        return;
    // The room for torn vertices is made with the cloth.
    if (((m_Cloth->GetFlags() & kKitClothTearable) != 0) != (value > 0.0f))
        Create();
    else if (value > 0.0f)
        m_Cloth->SetTearFactor(value + 1.0f);
}

void InteractiveCloth::SetAttachmentTearFactor(float value)
{
    value = ClampParameter(value, true, false);
    m_Dirty |= value != m_AttachmentTearFactor;
    m_AttachmentTearFactor = value;
    if (m_Cloth != nullptr && value > 0.0f)
        m_Cloth->SetAttachmentTearFactor(value + 1.0f);
}

void InteractiveCloth::SetAttachmentResponse(float value)
{
    value = ClampParameter(value, true, true);
    m_Dirty |= value != m_AttachmentResponse;
    m_AttachmentResponse = value;
    if (m_Cloth != nullptr)
        m_Cloth->SetAttachmentResponseCoefficient(value);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(InteractiveCloth)
