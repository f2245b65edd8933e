/*
 * Keeps a kit box shape in step with a collider's size, centre and Transform scale. Create builds
 * the shape from the half extents that GetGlobalExtents works out; a later change of size or scale
 * resizes that shape and rebuilds the CCD skeleton, while a change of centre is passed on as a
 * transform change. As long as m_Shape is null the setters only store their value, and the next
 * Create reads the stored size.
 */
#include "Runtime/Physics/BoxCollider.h"

#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <cmath>

namespace
{
// Two triangles for each face, indexing the corners as CreateCCDSkeleton numbers them: 0 to 3 lie
// on the +x side, so the first six indices are that face. All twelve are wound alike, and
// renumbering the corners means rewriting this table.
constexpr uint32_t kBoxSkeletonTriangles[12 * 3] = {0, 1, 3, 0, 3, 2, 3, 7, 6, 3, 6, 2, 1, 5, 7, 1, 7, 3,
                                                    4, 6, 7, 4, 7, 5, 1, 0, 4, 5, 1, 4, 4, 0, 2, 4, 2, 6};
} // namespace

BoxCollider::BoxCollider(MemoryLabel label, ObjectCreationMode mode) : Collider(label, mode) {}

BoxCollider::~BoxCollider() = default;

void BoxCollider::AwakeAfterLoad(int awakeMode)
{
    if (m_Shape != nullptr)
    {
        // Push the loaded values past the setters' "unchanged" test.
        const Vector3f size = m_Size;
        const Vector3f centre = m_Center;
        // NaN compares unequal to everything, so both setters run to their end and the existing
        // shape takes the loaded values.
        m_Size = Vector3f(NAN, NAN, NAN);
        m_Center = Vector3f(NAN, NAN, NAN);
        SetSize(size);
        SetCenter(centre);
    }
    Super::AwakeAfterLoad(awakeMode);
}

void BoxCollider::Reset()
{
    Super::Reset();
    m_Center = Vector3f(0.0f, 0.0f, 0.0f);
    m_Size = Vector3f(1.0f, 1.0f, 1.0f);
}

void BoxCollider::ResetToCreationDefaults()
{
    Super::ResetToCreationDefaults();
    Vector3f centre;
    Vector3f extents;
    if (GetGameObject() != nullptr && CalculateLocalAABB(*GetGameObject(), centre, extents))
    {
        m_Center = centre;
        // The fitted extents are half edges and m_Size is the full edge: 0.5 becomes 1.
        m_Size = 2.0f * extents;
        return;
    }
    m_Size = Vector3f(1.0f, 1.0f, 1.0f);
    m_Center = Vector3f(0.0f, 0.0f, 0.0f);
}

Vector3f BoxCollider::GetGlobalExtents() const
{
    // Needs a game object, since the pointer is used untested. The absolute value keeps a mirrored
    // axis positive: size 2 under scale -3 gives 3.
    const Vector3f s = GetGameObject()->GetTransform()->GetLossyScale();
    return Vector3f(std::fabs(s.x * m_Size.x) * 0.5f, std::fabs(s.y * m_Size.y) * 0.5f,
                    std::fabs(s.z * m_Size.z) * 0.5f);
}

void BoxCollider::Create(Rigidbody* ignoreRigidbody)
{
    Cleanup();
    KitShapeDesc desc = DefaultShapeDesc(kKitShapeBox);
    desc.dimensions = GetGlobalExtents();
    FinalizeCreate(desc, true, ignoreRigidbody);
}

void BoxCollider::ScaleChanged()
{
    if (m_Shape == nullptr)
        return;
    m_Shape->SetDimensions(GetGlobalExtents());
    RebuildCCDSkeleton();
}

bool BoxCollider::GetRelativeToBodyPose(Transform& colliderTransform, Transform& bodyTransform, Vector3f& position,
                                        Quaternionf& rotation)
{
    return GetRelativeToBodyPoseWithOffset(colliderTransform, bodyTransform, m_Center, position, rotation);
}

void BoxCollider::TransformChanged(int flags)
{
    Collider::TransformChanged(flags);
    ApplyTransformChange(flags);
}

void BoxCollider::FetchPoseFromTransform()
{
    SetShapeWorldPose(m_Center);
}

void BoxCollider::SetSize(const Vector3f& size)
{
    if (size == m_Size)
        return;
    m_Size = size;
    if (m_Shape == nullptr)
        return;
    m_Shape->SetDimensions(GetGlobalExtents());
    UpdateBodyMass();
    RebuildCCDSkeleton();
}

void BoxCollider::SetCenter(const Vector3f& centre)
{
    if (centre == m_Center)
        return;
    m_Center = centre;
    // The centre is no part of the shape's dimensions, it only shifts the pose, so nothing is
    // resized here.
    if (m_Shape != nullptr)
        TransformChanged(kColliderCentreChanged);
}

KitCCDSkeleton* BoxCollider::CreateCCDSkeleton(float fraction)
{
    KitScene* scene = PhysicsManager::GetScene();
    if (scene == nullptr)
        return nullptr;
    const Vector3f h = fraction * GetGlobalExtents();
    Vector3f points[8];
    // Bits 4, 2 and 1 of i choose the signs of x, y and z, with bit 4 inverted: i = 5 gives (-h.x,
    // -h.y, h.z).
    for (int i = 0; i < 8; ++i)
        points[i] = Vector3f((i & 4) ? -h.x : h.x, (i & 2) ? h.y : -h.y, (i & 1) ? h.z : -h.z);
    KitCCDSkeletonDesc desc;
    desc.points = points;
    desc.pointCount = 8;
    desc.triangles = kBoxSkeletonTriangles;
    desc.triangleCount = 12;
    return scene->CreateCCDSkeleton(desc);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(BoxCollider)
