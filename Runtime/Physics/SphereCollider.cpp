/*
 * Keeps a kit sphere shape in step with a stored radius and centre. Create builds the shape; after
 * that the setters, a scale change or a Transform change edit the live shape in place. The radius
 * reaches the kit through GetScaledRadius on each of these paths, while the centre is never part
 * of the dimensions and acts only as an offset when a pose is worked out.
 */
#include "Runtime/Physics/SphereCollider.h"

#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kMinimumDimension = 0.00001f;
// Indices into the six points of CreateCCDSkeleton: 0 and 5 are the poles, 1 to 4 the ring between
// them. Reordering the points there breaks these triangles.
constexpr uint32_t kOctahedronTriangles[8 * 3] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1,
                                                  5, 2, 1, 5, 3, 2, 5, 4, 3, 5, 1, 4};
} // namespace

SphereCollider::SphereCollider(MemoryLabel label, ObjectCreationMode mode) : Collider(label, mode) {}

SphereCollider::~SphereCollider() = default;

void SphereCollider::AwakeAfterLoad(int awakeMode)
{
    if (m_Shape != nullptr)
    {
        const float radius = m_Radius;
        const Vector3f centre = m_Center;
        // NaN equals nothing, so the setters' early returns cannot trigger and the loaded values
        // reach the live shape.
        m_Radius = NAN;
        m_Center = Vector3f(NAN, NAN, NAN);
        SetRadius(radius);
        SetCenter(centre);
    }
    Super::AwakeAfterLoad(awakeMode);
}

void SphereCollider::Reset()
{
    Super::Reset();
    m_Radius = 0.5f;
    m_Center = Vector3f(0.0f, 0.0f, 0.0f);
}

void SphereCollider::ResetToCreationDefaults()
{
    Super::ResetToCreationDefaults();
    Vector3f centre;
    Vector3f extents;
    if (GetGameObject() != nullptr && CalculateLocalAABB(*GetGameObject(), centre, extents))
    {
        m_Center = centre;
        // The largest extent wins: (1, 2, 0.5) gives a radius of 2.
        m_Radius = std::max({extents.x, extents.y, extents.z});
        return;
    }
    m_Radius = 0.5f;
    m_Center = Vector3f(0.0f, 0.0f, 0.0f);
}

float SphereCollider::GetScaledRadius() const
{
    const Vector3f s = GetGameObject()->GetTransform()->GetLossyScale();
    // Magnitudes, so mirroring does not matter: radius 0.5 under scale (-2, 1, 0.5) gives 1. A
    // zero scale ends at the floor below.
    const float largest = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return std::max(std::fabs(m_Radius * largest), kMinimumDimension);
}

void SphereCollider::Create(Rigidbody* ignoreRigidbody)
{
    Cleanup();
    KitShapeDesc desc = DefaultShapeDesc(kKitShapeSphere);
    const float r = GetScaledRadius();
    desc.dimensions = Vector3f(r, r, r);
    FinalizeCreate(desc, true, ignoreRigidbody);
}

void SphereCollider::ScaleChanged()
{
    if (m_Shape == nullptr)
        return;
    const float r = GetScaledRadius();
    m_Shape->SetDimensions(Vector3f(r, r, r));
    RebuildCCDSkeleton();
}

bool SphereCollider::GetRelativeToBodyPose(Transform& colliderTransform, Transform& bodyTransform, Vector3f& position,
                                           Quaternionf& rotation)
{
    return GetRelativeToBodyPoseWithOffset(colliderTransform, bodyTransform, m_Center, position, rotation);
}

void SphereCollider::TransformChanged(int flags)
{
    Collider::TransformChanged(flags);
    ApplyTransformChange(flags);
}

void SphereCollider::FetchPoseFromTransform()
{
    SetShapeWorldPose(m_Center);
}

void SphereCollider::SetRadius(float radius)
{
    if (radius == m_Radius)
        return;
    // Stored before the shape test, so that without a shape the value waits for the next Create;
    // GetScaledRadius below reads it too.
    m_Radius = radius;
    if (m_Shape == nullptr)
        return;
    const float r = GetScaledRadius();
    m_Shape->SetDimensions(Vector3f(r, r, r));
    UpdateBodyMass();
    RebuildCCDSkeleton();
}

void SphereCollider::SetCenter(const Vector3f& centre)
{
    if (centre == m_Center)
        return;
    m_Center = centre;
    if (m_Shape != nullptr)
        TransformChanged(kColliderCentreChanged);
}

KitCCDSkeleton* SphereCollider::CreateCCDSkeleton(float fraction)
{
    KitScene* scene = PhysicsManager::GetScene();
    if (scene == nullptr)
        return nullptr;
    // The corners lie at this distance from the origin: fraction 0.5 of a scaled radius of 2 puts
    // them at 1. m_Center is not added here.
    const float r = fraction * GetScaledRadius();
    const Vector3f points[6] = {Vector3f(0, -r, 0), Vector3f(-r, 0, 0), Vector3f(0, 0, -r),
                                Vector3f(r, 0, 0),  Vector3f(0, 0, r),  Vector3f(0, r, 0)};
    KitCCDSkeletonDesc desc;
    desc.points = points;
    desc.pointCount = 6;
    desc.triangles = kOctahedronTriangles;
    desc.triangleCount = 8;
    return scene->CreateCCDSkeleton(desc);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(SphereCollider)
