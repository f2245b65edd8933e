/*
 * Keeps an obstacle's place in the navigation world in step with its game object, either as a
 * cylinder in the crowd or as a record in the carving. Registration with the manager comes first,
 * then the crowd, and the carving step last, which takes a carving obstacle out of the crowd
 * again. Transform messages do two jobs: they set change flags that NeedsRecarve later weighs
 * against the last carve snapshot, and they push position and size straight to the crowd while a
 * crowd handle is held. A handle of -1 means not a member, and the joining and leaving code relies
 * on that.
 */
#include "Runtime/Navigation/NavMeshObstacle.h"

#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Navigation/ObstacleCarving.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>
#include <cmath>

namespace
{
// The floor for radius and height, so that a zero or negative size becomes a tiny positive one.
constexpr float kMinimumObstacleSize = 0.00001f;

void ObstacleTransformChangedMessage(Object* receiver, int, MessageData& data)
{
    static_cast<NavMeshObstacle*>(receiver)->OnTransformChanged(int(data.data));
}

void ObstacleVelocityChangedMessage(Object* receiver, int, MessageData& data)
{
    // For this message the payload is the address of a vector, not a number. OnDidVelocityChange
    // copies the value, so the vector only has to live through the call.
    static_cast<NavMeshObstacle*>(receiver)->OnDidVelocityChange(*reinterpret_cast<const Vector3f*>(data.data));
}

const NavMeshObstacleHooks& Hooks()
{
    return NavMeshObstacleLink::Current();
}

dtAgentCrowd* ObstacleCrowd()
{
    NavMeshManager* manager = GetNavMeshManager();
    return manager != nullptr ? manager->GetCrowd() : nullptr;
}

ObstacleCarving* ObstacleCarvingPart()
{
    NavMeshManager* manager = GetNavMeshManager();
    return manager != nullptr ? manager->GetCarving() : nullptr;
}

// The angle between two rotations, 0 to pi.
float AngleBetween(const Quaternionf& a, const Quaternionf& b)
{
    // A quaternion and its negation are the same rotation, hence the absolute value. The cap at 1
    // keeps a rounding error such as 1.0000001 from making acos return NaN.
    return 2.0f * std::acos(std::min(std::fabs(Dot(a, b)), 1.0f));
}
} // namespace

NavMeshObstacle::NavMeshObstacle(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

NavMeshObstacle::~NavMeshObstacle()
{
    // An obstacle deleted without being deactivated leaves the manager's list and the crowd here.
    if (m_ManagerIndex != -1)
        RemoveFromManager();
}

void NavMeshObstacle::InitializeClass()
{
    MessageHandler::RegisterMessageCallback(kClassID, kOnTransformChanged, &ObstacleTransformChangedMessage,
                                            MessageIdentifier::kIntParameter);
    MessageHandler::RegisterMessageCallback(kClassID, kOnDidVelocityChange, &ObstacleVelocityChangedMessage,
                                            MessageIdentifier::kVelocityParameter);
}

void NavMeshObstacle::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &NavMeshObstacle::RegisterClass, &NavMeshObstacle::InitializeClass,
                                   nullptr, &NavMeshObstacle::CleanupClass);
}

void NavMeshObstacle::Reset()
{
    // The same values as the header's member initialisers; change both together.
    Super::Reset();
    m_MoveThreshold = 0.0f;
    m_Radius = 0.5f;
    m_Height = 2.0f;
    m_Carve = false;
}

void NavMeshObstacle::CheckConsistency()
{
    Super::CheckConsistency();
    // Written as a negated comparison so that NaN, which fails every comparison, is replaced as
    // well.
    if (!(m_Radius > kMinimumObstacleSize))
        m_Radius = kMinimumObstacleSize;
    if (!(m_Height > kMinimumObstacleSize))
        m_Height = kMinimumObstacleSize;
    if (!(m_MoveThreshold > 0.0f))
        m_MoveThreshold = 0.0f;
}

void NavMeshObstacle::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    // Only a registered obstacle may join the carving or the crowd here. This picks up a changed
    // m_Carve, and the push below then applies new sizes to one that is still a cylinder.
    if (m_ManagerIndex != -1)
        UpdateCarveRegistration();
    if (ObstacleCrowd() != nullptr && IsInCrowd())
        PushPositionAndSize();
}

Vector3f NavMeshObstacle::LossyScale() const
{
    Transform* transform = GetGameObject() != nullptr ? GetGameObject()->GetTransform() : nullptr;
    return transform != nullptr ? transform->GetLossyScale() : Vector3f(1.0f, 1.0f, 1.0f);
}

float NavMeshObstacle::ScaledRadius() const
{
    const Vector3f scale = LossyScale();
    // A cylinder has one radius, so the wider horizontal axis decides, and mirroring is ignored:
    // scale (2, 3, -4) with radius 0.5 gives max(2, 4) * 0.5 = 2.
    return std::max(std::fabs(scale.x), std::fabs(scale.z)) * m_Radius;
}

float NavMeshObstacle::ScaledHeight() const
{
    return std::fabs(LossyScale().y) * m_Height;
}

void NavMeshObstacle::PushPositionAndSize()
{
    // Callers must have checked that the crowd exists and that the obstacle holds a handle in it.
    dtAgentCrowd& crowd = *ObstacleCrowd();
    Transform* transform = GetGameObject() != nullptr ? GetGameObject()->GetTransform() : nullptr;
    if (transform != nullptr)
        crowd.setObstaclePosition(m_CrowdHandle, transform->GetPosition().GetPtr());
    crowd.setObstacleSize(m_CrowdHandle, ScaledRadius(), ScaledHeight());
}

void NavMeshObstacle::AddToManager()
{
    if (NavMeshManager* manager = GetNavMeshManager())
        manager->RegisterObstacle(*this, m_ManagerIndex);
    AddToCrowd();
    UpdateCarveRegistration();
}

void NavMeshObstacle::RemoveFromManager()
{
    RemoveFromCrowd();
    if (NavMeshManager* manager = GetNavMeshManager())
        manager->UnregisterObstacle(m_ManagerIndex);
    if (ObstacleCarving* carving = ObstacleCarvingPart(); carving != nullptr && m_CarvingHandle != -1)
        carving->RemoveObstacle(m_CarvingHandle);
    // RemoveObstacle has already reset the handle; this covers the case where no carving exists.
    m_CarvingHandle = -1;
}

void NavMeshObstacle::UpdateCarveRegistration()
{
    ObstacleCarving* carving = ObstacleCarvingPart();
    if (carving == nullptr)
        return;
    if (m_Carve)
    {
        if (m_CarvingHandle == -1)
        {
            carving->AddObstacle(*this, m_CarvingHandle);
            // One obstacle takes part in one way only, so joining the carving gives up the
            // cylinder, and the branch below takes it back when m_Carve is off.
            RemoveFromCrowd();
        }
    }
    else if (m_CarvingHandle != -1)
    {
        carving->RemoveObstacle(m_CarvingHandle);
        AddToCrowd();
    }
    // Set even when membership did not change, so that a reload with new values is carved again
    // without passing the threshold test.
    m_ChangeFlags |= kMustRecarve;
}

void NavMeshObstacle::TakeCarveSnapshot(Matrix4x4f& transformMatrix, Vector3f& extents)
{
    GameObject* gameObject = GetGameObject();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    AABB bounds;
    // The hook may be unset or may find no bounds; the obstacle's own size then stands in.
    if (gameObject != nullptr && Hooks().localBounds != nullptr && Hooks().localBounds(*gameObject, bounds))
        extents = bounds.m_Extent;
    else
        extents = Vector3f(m_Radius, m_Height, m_Radius);
    if (transform != nullptr)
    {
        transformMatrix = transform->GetLocalToWorldMatrix();
        m_CarvePosition = transform->GetPosition();
        m_CarveRotation = transform->GetRotation();
        m_CarveScale = transform->GetLossyScale();
    }
    m_CarveExtentLengthSquared = SqrMagnitude(extents);
    // Later changes are measured from this snapshot, so the flags start again from none, including
    // the forced one.
    m_ChangeFlags = 0;
}

bool NavMeshObstacle::NeedsRecarve() const
{
    if (m_ChangeFlags == 0)
        return false;
    if ((m_ChangeFlags & kMustRecarve) != 0)
        return true;
    Transform* transform = GetGameObject() != nullptr ? GetGameObject()->GetTransform() : nullptr;
    if (transform == nullptr)
        return false;
    // Everything below compares squared lengths, which avoids square roots. The comparisons are
    // strict: with a threshold of 0.5, a move of exactly 0.5 does not carve again. Flags stay set
    // after a refusal, so slow drift adds up against the snapshot until it passes.
    const float threshold = m_MoveThreshold * m_MoveThreshold;
    if ((m_ChangeFlags & kMoved) != 0 && SqrMagnitude(transform->GetPosition() - m_CarvePosition) > threshold)
        return true;
    if ((m_ChangeFlags & kRotated) != 0)
    {
        // Angle times size estimates how far the box's corners swing. With extents (0.5, 2, 0.5)
        // the squared length is 4.5, and unit scale contributes 3, so a turn of 0.1 radians gives
        // 0.01 * 4.5 * 3 = 0.135. That passes a threshold of 0.3 (0.09) but not one of 0.5 (0.25).
        const float angle = AngleBetween(m_CarveRotation, transform->GetRotation());
        if (angle * angle * m_CarveExtentLengthSquared * SqrMagnitude(m_CarveScale) > threshold)
            return true;
    }
    if ((m_ChangeFlags & kRescaled) != 0 &&
        SqrMagnitude(transform->GetLossyScale() - m_CarveScale) * m_CarveExtentLengthSquared > threshold)
        return true;
    return false;
}

void NavMeshObstacle::AddToCrowd()
{
    NavMeshManager* manager = GetNavMeshManager();
    // A query implies a crowd, so GetCrowd needs no test of its own below. The IsInCrowd test
    // prevents a second entry whose handle would overwrite the first.
    if (!IsGameRunning() || manager == nullptr || manager->GetCrowdQuery() == nullptr || IsInCrowd())
        return;
    if (!manager->GetCrowd()->addObstacle(&m_CrowdHandle))
    {
        m_CrowdHandle = -1;
        return;
    }
    PushPositionAndSize();
}

void NavMeshObstacle::RemoveFromCrowd()
{
    if (dtAgentCrowd* crowd = ObstacleCrowd(); crowd != nullptr && IsInCrowd())
        crowd->removeObstacle(&m_CrowdHandle);
    // Dropped even when the crowd is already gone, because a stale handle would make AddToCrowd
    // refuse the next crowd.
    m_CrowdHandle = -1;
}

void NavMeshObstacle::OnNavMeshAdded()
{
    // A carving obstacle is a hole in the mesh, not a cylinder in the crowd as well.
    if (m_CarvingHandle == -1)
        AddToCrowd();
    // The new mesh does not have this obstacle's hole yet, however little the obstacle has moved.
    m_ChangeFlags |= kMustRecarve;
}

void NavMeshObstacle::OnNavMeshCleanup()
{
    RemoveFromCrowd();
}

void NavMeshObstacle::SetRadius(float radius)
{
    m_Radius = std::max(radius, kMinimumObstacleSize);
    if (dtAgentCrowd* crowd = ObstacleCrowd(); crowd != nullptr && IsInCrowd())
        crowd->setObstacleSize(m_CrowdHandle, ScaledRadius(), ScaledHeight());
}

void NavMeshObstacle::SetHeight(float height)
{
    m_Height = std::max(height, kMinimumObstacleSize);
    if (dtAgentCrowd* crowd = ObstacleCrowd(); crowd != nullptr && IsInCrowd())
        crowd->setObstacleSize(m_CrowdHandle, ScaledRadius(), ScaledHeight());
}

void NavMeshObstacle::OnTransformChanged(int mask)
{
    if ((mask & kPositionChanged) != 0)
        m_ChangeFlags |= kMoved;
    if ((mask & kRotationChanged) != 0)
        m_ChangeFlags |= kRotated;
    if ((mask & kScaleChanged) != 0)
        m_ChangeFlags |= kRescaled;
    // The flags above are set before this exit because a carving obstacle holds no crowd handle
    // and depends on them alone. Rotation is not forwarded below, since turning an upright
    // cylinder changes nothing.
    dtAgentCrowd* crowd = ObstacleCrowd();
    if (crowd == nullptr || !IsInCrowd())
        return;
    Transform* transform = GetGameObject()->GetTransform();
    if ((mask & kPositionChanged) != 0)
        crowd->setObstaclePosition(m_CrowdHandle, transform->GetPosition().GetPtr());
    if ((mask & kScaleChanged) != 0)
        crowd->setObstacleSize(m_CrowdHandle, ScaledRadius(), ScaledHeight());
}

void NavMeshObstacle::OnDidVelocityChange(const Vector3f& velocity)
{
    m_Velocity = velocity;
    if (dtAgentCrowd* crowd = ObstacleCrowd(); crowd != nullptr && IsInCrowd())
        crowd->setObstacleVelocity(m_CrowdHandle, velocity.GetPtr());
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(NavMeshObstacle)
