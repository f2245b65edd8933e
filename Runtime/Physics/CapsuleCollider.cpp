/*
 * Keeps a kit capsule in step with a collider's radius, height, axis, centre and Transform scale.
 * GetGlobalExtents turns the stored end-to-end height into the kit's radius and centre distance,
 * and Create, ScaleChanged and the setters hand those to the shape. The chosen axis never enters
 * the dimensions: DirectionTurn adds it to the pose, both in the world and relative to a body.
 * Without a shape the setters only store their value for the next Create.
 */
#include "Runtime/Physics/CapsuleCollider.h"

#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>
#include <cmath>

namespace
{
// Lower bound for both kit dimensions, so a zero radius or a height used up by the end spheres
// still gives a positive number.
constexpr float kMinimumDimension = 0.00001f;
constexpr float kHalfSqrt2 = 0.70710678f;
// Four triangles fan out from tip 0 to the ring 1 to 4, eight join that ring to the ring 5 to 8,
// and four close on tip 9. The indices depend on the order of the points in CreateCCDSkeleton.
constexpr uint32_t kCapsuleSkeletonTriangles[16 * 3] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1, 1, 5, 6, 1, 6, 2,
                                                        2, 6, 7, 2, 7, 3, 3, 7, 8, 3, 8, 4, 4, 8, 5, 4, 5, 1,
                                                        9, 6, 5, 9, 7, 6, 9, 8, 7, 9, 5, 8};

// The kit capsule lies along its own y: the turn that lays it on the chosen axis.
Quaternionf DirectionTurn(int direction)
{
    // Components run x, y, z, w. Case 0 is a quarter turn about z, which takes y onto the x axis;
    // case 2 is a quarter turn about x, which takes y onto z. The default is a half turn about x:
    // it swaps the two ends, and as the capsule is symmetric it still lies along y.
    switch (direction)
    {
    case 0:
        return Quaternionf(0.0f, 0.0f, kHalfSqrt2, kHalfSqrt2);
    case 2:
        return Quaternionf(kHalfSqrt2, 0.0f, 0.0f, kHalfSqrt2);
    default:
        return Quaternionf(1.0f, 0.0f, 0.0f, 0.0f);
    }
}
} // namespace

CapsuleCollider::CapsuleCollider(MemoryLabel label, ObjectCreationMode mode) : Collider(label, mode) {}

CapsuleCollider::~CapsuleCollider() = default;

void CapsuleCollider::AwakeAfterLoad(int awakeMode)
{
    if (m_Shape != nullptr)
    {
        const float radius = m_Radius;
        const float height = m_Height;
        const Vector3f centre = m_Center;
        // NaN equals nothing, so none of the three setters below can return early as unchanged,
        // even when the loaded value is the one the shape already has.
        m_Radius = NAN;
        m_Height = NAN;
        m_Center = Vector3f(NAN, NAN, NAN);
        SetRadius(radius);
        SetHeight(height);
        SetCenter(centre);
        // None of the setters above covers m_Direction, whose own setter only stores it; the axis
        // reaches the kit through the pose.
        TransformChanged(kColliderChangedItself);
    }
    Super::AwakeAfterLoad(awakeMode);
}

void CapsuleCollider::Reset()
{
    Super::Reset();
    m_Radius = 0.5f;
    m_Height = 1.0f;
    m_Direction = 1;
    m_Center = Vector3f(0.0f, 0.0f, 0.0f);
}

void CapsuleCollider::ResetToCreationDefaults()
{
    Super::ResetToCreationDefaults();
    Vector3f centre;
    Vector3f extents;
    // The direction stays as it is.
    if (GetGameObject() != nullptr && CalculateLocalAABB(*GetGameObject(), centre, extents))
    {
        m_Center = centre;
        // The box gives half sizes: extents (0.25, 1, 0.5) make a height of 2 and a radius of 0.5,
        // the larger of the two sideways extents.
        m_Height = 2.0f * extents.y;
        m_Radius = std::max(extents.x, extents.z);
        return;
    }
    m_Radius = 0.5f;
    m_Height = 1.0f;
    m_Center = Vector3f(0.0f, 0.0f, 0.0f);
}

Vector3f CapsuleCollider::GetGlobalExtents() const
{
    const Vector3f s = GetGameObject()->GetTransform()->GetLossyScale();
    // Both end spheres come off the scaled height. Radius 0.5 and height 2 at scale 1 give (0.5,
    // 1); with height 1 nothing is left between the spheres and y becomes the minimum, close to a
    // plain sphere. Needs a game object.
    const float r = m_Radius * std::max(std::fabs(s.x), std::fabs(s.z));
    const float h = std::max(std::fabs(m_Height * s.y), kMinimumDimension);
    return Vector3f(std::max(r, kMinimumDimension), std::max(h - 2.0f * r, kMinimumDimension), 0.0f);
}

void CapsuleCollider::GetWorldPose(Vector3f& position, Quaternionf& rotation) const
{
    const Transform& transform = *GetGameObject()->GetTransform();
    position = transform.TransformPoint(m_Center);
    // The turn stands on the right, so it acts first, in the capsule's own frame, before the
    // Transform's rotation.
    rotation = Normalize(transform.GetRotation() * DirectionTurn(m_Direction));
}

void CapsuleCollider::Create(Rigidbody* ignoreRigidbody)
{
    Cleanup();
    KitShapeDesc desc = DefaultShapeDesc(kKitShapeCapsule);
    const Vector3f extents = GetGlobalExtents();
    desc.dimensions = Vector3f(extents.x, extents.y, 0.0f);
    FinalizeCreate(desc, true, ignoreRigidbody);
}

void CapsuleCollider::ScaleChanged()
{
    if (m_Shape == nullptr)
        return;
    const Vector3f extents = GetGlobalExtents();
    m_Shape->SetDimensions(Vector3f(extents.x, extents.y, 0.0f));
    RebuildCCDSkeleton();
}

bool CapsuleCollider::GetRelativeToBodyPose(Transform& colliderTransform, Transform& bodyTransform,
                                            Vector3f& position, Quaternionf& rotation)
{
    if (!GetRelativeToBodyPoseWithOffset(colliderTransform, bodyTransform, m_Center, position, rotation))
        return false;
    // The same turn as in GetWorldPose, so the pose within a body and the pose in the world agree
    // on the axis. On failure the rotation is passed back without it.
    rotation = Normalize(rotation * DirectionTurn(m_Direction));
    return true;
}

void CapsuleCollider::TransformChanged(int flags)
{
    Collider::TransformChanged(flags);
    ApplyTransformChange(flags);
}

void CapsuleCollider::FetchPoseFromTransform()
{
    if (m_Shape == nullptr)
        return;
    Vector3f position;
    Quaternionf rotation;
    GetWorldPose(position, rotation);
    // A NaN or infinite position is not passed on, and the actor stays at its last pose.
    if (std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z))
        m_Shape->GetActor().SetGlobalPose(position, rotation);
}

void CapsuleCollider::SetRadius(float radius)
{
    if (radius == m_Radius)
        return;
    m_Radius = radius;
    if (m_Shape == nullptr)
        return;
    // The radius changes both kit dimensions, because the centre distance is the height less two
    // radii.
    const Vector3f extents = GetGlobalExtents();
    m_Shape->SetDimensions(Vector3f(extents.x, extents.y, 0.0f));
    UpdateBodyMass();
    RebuildCCDSkeleton();
}

void CapsuleCollider::SetHeight(float height)
{
    if (height == m_Height)
        return;
    m_Height = height;
    if (m_Shape == nullptr)
        return;
    const Vector3f extents = GetGlobalExtents();
    m_Shape->SetDimensions(Vector3f(extents.x, extents.y, 0.0f));
    UpdateBodyMass();
    RebuildCCDSkeleton();
}

void CapsuleCollider::SetCenter(const Vector3f& centre)
{
    if (centre == m_Center)
        return;
    m_Center = centre;
    if (m_Shape != nullptr)
        TransformChanged(kColliderCentreChanged);
}

// Built along the kit capsule's own y whatever m_Direction says, as the pose carries the turn.
// Gives null when there is no scene.
KitCCDSkeleton* CapsuleCollider::CreateCCDSkeleton(float fraction)
{
    KitScene* scene = PhysicsManager::GetScene();
    if (scene == nullptr)
        return nullptr;
    const Vector3f extents = GetGlobalExtents();
    const float a = fraction * extents.x;
    const float x = fraction * extents.y;
    const Vector3f points[10] = {Vector3f(0, -a - x, 0), Vector3f(-a, -x, 0), Vector3f(0, -x, -a),
                                 Vector3f(a, -x, 0),     Vector3f(0, -x, a),  Vector3f(-a, x, 0),
                                 Vector3f(0, x, -a),     Vector3f(a, x, 0),   Vector3f(0, x, a),
                                 Vector3f(0, x + a, 0)};
    KitCCDSkeletonDesc desc;
    desc.points = points;
    desc.pointCount = 10;
    desc.triangles = kCapsuleSkeletonTriangles;
    desc.triangleCount = 16;
    return scene->CreateCCDSkeleton(desc);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(CapsuleCollider)
