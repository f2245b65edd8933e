/*
 * Keeps a thin swept kit capsule in line with a segment described by m_Center, m_Length and the
 * Transform. Create builds the shape; after that, length or scale changes rewrite its dimensions,
 * and centre or Transform changes go through TransformChanged to its pose. The setters store their
 * value even without a shape, so a later Create picks it up. Both pose paths use GetSegmentCentre
 * and the same half turn, and must stay in agreement.
 */
#include "Runtime/Physics/RaycastCollider.h"

#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>
#include <cmath>

namespace
{
// Lower bound for the kit capsule's length, so that a zero length or a zero scale never reaches
// the kit as zero.
constexpr float kSmallestKitLength = 0.00001f;
// A half turn about x: the kit capsule's reference end points down the Transform's y.
const Quaternionf kHalfTurnAboutX(1.0f, 0.0f, 0.0f, 0.0f);

// The message's integer holds the change flags, which is why the handler is registered with
// kIntParameter.
void OnSegmentTransformChanged(Object* receiver, int, MessageData& data)
{
    static_cast<RaycastCollider*>(receiver)->TransformChanged(int(data.data));
}
} // namespace

RaycastCollider::RaycastCollider(MemoryLabel label, ObjectCreationMode mode) : Collider(label, mode) {}

RaycastCollider::~RaycastCollider() = default;

void RaycastCollider::InitializeClass()
{
    MessageHandler::RegisterMessageCallback(kClassID, kOnTransformChanged, &OnSegmentTransformChanged,
                                            MessageIdentifier::kIntParameter);
}

void RaycastCollider::Reset()
{
    Super::Reset();
    m_Length = 1.0f;
    m_Center = Vector3f(0.0f, 0.0f, 0.0f);
}

// Fits the segment to the game object's local bounds when they can be computed; otherwise it falls
// back to the same values as Reset.
void RaycastCollider::ResetToCreationDefaults()
{
    Super::ResetToCreationDefaults();
    Vector3f centre;
    Vector3f extents;
    if (GetGameObject() != nullptr && CalculateLocalAABB(*GetGameObject(), centre, extents))
    {
        m_Length = extents.y;
        m_Center = centre;
        return;
    }
    m_Length = 1.0f;
    m_Center = Vector3f(0.0f, 0.0f, 0.0f);
}

// Needs a game object. The sign of the scale is dropped: length 2 at y scale -3 gives 6, and at
// scale 0 gives 0.00001.
float RaycastCollider::GetScaledLength()
{
    const float scale = GetGameObject()->GetTransform()->GetLossyScale().y;
    return std::max(std::fabs(m_Length * scale), kSmallestKitLength);
}

// With m_Center.y at 1 and a length of 4 the middle lies at y = -1, so the segment runs from 1
// down to -3: m_Center marks its upper end.
Vector3f RaycastCollider::GetSegmentCentre() const
{
    return Vector3f(m_Center.x, m_Center.y - 0.5f * m_Length, m_Center.z);
}

// Any earlier shape is cleaned up first, so this also serves to rebuild. The radius goes in x and
// the length in y; the trigger state picks the radius here, and later resizes keep it.
void RaycastCollider::Create(Rigidbody* ignoreRigidbody)
{
    Cleanup();
    KitShapeDesc desc = DefaultShapeDesc(kKitShapeCapsule);
    desc.dimensions = Vector3f(m_IsTrigger ? kTriggerRadius : kSolidRadius, GetScaledLength(), 0.0f);
    desc.capsuleFlags |= kKitCapsuleSweptShape;
    FinalizeCreate(desc, true, ignoreRigidbody);
}

// The half turn is multiplied on the right, so it acts in the collider's own space before the
// rotation relative to the body.
bool RaycastCollider::GetRelativeToBodyPose(Transform& colliderTransform, Transform& bodyTransform,
                                            Vector3f& position, Quaternionf& rotation)
{
    if (!GetRelativeToBodyPoseWithOffset(colliderTransform, bodyTransform, GetSegmentCentre(), position, rotation))
        return false;
    rotation = rotation * kHalfTurnAboutX;
    return true;
}

void RaycastCollider::FetchPoseFromTransform()
{
    SetShapeWorldPose(GetSegmentCentre(), kHalfTurnAboutX);
}

void RaycastCollider::TransformChanged(int flags)
{
    ApplyTransformChange(flags, false);
}

void RaycastCollider::ScaleChanged()
{
    // The radius is read back from the shape, so only the length follows the scale.
    if (m_Shape != nullptr)
        m_Shape->SetDimensions(Vector3f(m_Shape->GetDimensions().x, GetScaledLength(), 0.0f));
}

// Does nothing for an unchanged length. Without a shape the value is just stored, which also
// avoids GetScaledLength and its need for a game object.
void RaycastCollider::SetLength(float length)
{
    if (length == m_Length)
        return;
    m_Length = length;
    if (m_Shape == nullptr)
        return;
    m_Shape->SetDimensions(Vector3f(m_Shape->GetDimensions().x, GetScaledLength(), 0.0f));
    // The segment hangs half its length below the centre: a new length moves it.
    TransformChanged(kPositionChanged | kRotationChanged);
}

void RaycastCollider::SetCenter(const Vector3f& centre)
{
    if (centre == m_Center)
        return;
    m_Center = centre;
    // The dimensions do not depend on the centre, so only the pose is renewed.
    if (m_Shape != nullptr)
        TransformChanged(kPositionChanged | kRotationChanged);
}

void RaycastCollider::AwakeAfterLoad(int awakeMode)
{
    if (m_Shape != nullptr)
    {
        // Past the setters' "unchanged" test: the loaded values reach the shape.
        const float length = m_Length;
        const Vector3f centre = m_Center;
        // NaN compares unequal to everything, itself included, so both setters below take their
        // full path even when the loaded values equal the old ones.
        m_Length = NAN;
        m_Center = Vector3f(NAN, NAN, NAN);
        SetLength(length);
        SetCenter(centre);
    }
    Super::AwakeAfterLoad(awakeMode);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(RaycastCollider)
