/*
 * Ties a game object to a member of the navigation crowd: settings and destinations flow from the
 * agent into the crowd, and simulated position and heading flow back into the transform.
 * AddToManager registers the agent and tries to place it; most other calls do nothing, or fail
 * with a logged error, until a crowd handle exists. UpdateState settles stopping and replanning,
 * while UpdateTransform writes the result to the transform. Transform changes from elsewhere
 * arrive in OnTransformChanged and teleport the member, so the agent mutes that message during its
 * own writes.
 */
#include "Runtime/Navigation/NavMeshAgent.h"

#include "Runtime/Navigation/NavMeshLayers.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/MathConstants.h"
#include "Runtime/foundation/math/Rotation.h"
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
// Floor for radius and height, applied to the settings and again after scaling, so a zero scale
// still gives the crowd a positive size.
constexpr float kMinimumSize = 0.00001f;
constexpr float kMaximumSpeed = 1e15f;

void AgentTransformChangedMessage(Object* receiver, int, MessageData& data)
{
    static_cast<NavMeshAgent*>(receiver)->OnTransformChanged(int(data.data));
}

// Switches this class's "OnTransformChanged" on or off in the dispatch tables.
void SetTransformMessage(bool enabled)
{
    // The support bit belongs to the class, not to one agent, so switching it off mutes the
    // message for other agents too until it is switched on again. The class count check keeps the
    // table lookup in range.
    MessageHandler* handler = GetMessageHandlerPointer();
    if (handler != nullptr && NavMeshAgent::kClassID < handler->GetClassCount())
        handler->GetSupportBit(NavMeshAgent::kClassID, kOnTransformChanged.messageID).Assign(enabled ? 1 : 0);
}
} // namespace

// Infinity marks values not known yet: no destination so far, and a yaw that UpdateRotation has to
// read from the transform before using it.
NavMeshAgent::NavMeshAgent(MemoryLabel label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_DestinationOnMesh(kInfinity, kInfinity, kInfinity),
      m_RequestedDestination(kInfinity, kInfinity, kInfinity), m_CurrentYaw(kInfinity)
{
}

NavMeshAgent::~NavMeshAgent()
{
    // An agent deleted without being deactivated leaves the manager's list and the crowd here.
    if (m_ManagerIndex != -1)
        RemoveFromManager();
}

void NavMeshAgent::InitializeClass()
{
    MessageHandler::RegisterMessageCallback(kClassID, kOnTransformChanged, &AgentTransformChangedMessage,
                                            MessageIdentifier::kIntParameter);
}

void NavMeshAgent::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &NavMeshAgent::RegisterClass, &NavMeshAgent::InitializeClass, nullptr,
                                   &NavMeshAgent::CleanupClass);
}

void NavMeshAgent::Reset()
{
    Super::Reset();
    m_Radius = 0.5f;
    m_Height = 2.0f;
    m_BaseOffset = 0.0f;
    m_Acceleration = 8.0f;
    m_AngularSpeed = 120.0f;
    m_Speed = 3.5f;
    avoidancePriority = 50;
    m_ObstacleAvoidanceType = 4;
    // Touches only these three flags; a halt or a pending destination survives the reset.
    m_StateFlags = uint8_t((m_StateFlags | kSyncPosition | kSyncRotation) & ~kHaltedFrozen);
    m_AutoTraverseOffMeshLink = m_AutoBraking = m_AutoRepath = true;
    m_WalkableMask = 0xFFFFFFFFu;
    m_StoppingDistance = 0.0f;
}

void NavMeshAgent::CheckConsistency()
{
    Super::CheckConsistency();
    // BuildCrowdParams computes 99 minus this value, so the range also keeps the crowd's priority
    // within 0 to 99.
    avoidancePriority = std::clamp(avoidancePriority, 0, 99);
    m_Speed = std::clamp(m_Speed, 0.0f, kMaximumSpeed);
    // Comparisons written so that NaN falls to the safe value too.
    if (!(m_StoppingDistance > 0.0f))
        m_StoppingDistance = 0.0f;
    if (!(m_Acceleration > 0.0f))
        m_Acceleration = 0.0f;
    if (!(m_AngularSpeed > 0.0f))
        m_AngularSpeed = 0.0f;
    if (!(m_Height > kMinimumSize))
        m_Height = kMinimumSize;
    if (!(m_Radius > kMinimumSize))
        m_Radius = kMinimumSize;
}

void NavMeshAgent::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    PushParameters();
}

dtAgentCrowd* NavMeshAgent::Crowd() const
{
    NavMeshManager* manager = GetNavMeshManager();
    return manager != nullptr ? manager->GetCrowd() : nullptr;
}

// Turns the settings into world-size crowd parameters. The wider horizontal axis decides the
// radius: a radius of 0.5 under a scale of (2, 1, -3) becomes 0.5 * 3 = 1.5. Signs are dropped
// because mirrored objects have negative scale.
dtCrowdMemberParams NavMeshAgent::BuildCrowdParams() const
{
    Vector3f scale(1.0f, 1.0f, 1.0f);
    if (GameObject* gameObject = GetGameObject())
        if (Transform* transform = gameObject->GetTransform())
            scale = transform->GetLossyScale();
    const float horizontal = std::max(std::fabs(scale.x), std::fabs(scale.z));
    dtCrowdMemberParams params{};
    params.radius = std::max(m_Radius * horizontal, kMinimumSize);
    params.height = std::max(m_Height * std::fabs(scale.y), kMinimumSize);
    params.maxAcceleration = m_Acceleration;
    params.maxSpeed = m_Speed;
    // The scale is reversed here: an agent priority of 0 becomes 99 in the crowd, the default 50
    // becomes 49.
    params.priority = 99 - avoidancePriority;
    params.updateFlags =
        uint8_t((m_ObstacleAvoidanceType != 0 ? kCrowdAvoidance : 0) |
                (m_AutoTraverseOffMeshLink ? kCrowdTraverseLinks : 0) | (m_AutoBraking ? kCrowdBraking : 0));
    params.avoidanceType = uint8_t(m_ObstacleAvoidanceType & 0xFF);
    params.includeFlags = m_WalkableMask;
    return params;
}

// Repairs the settings first, so the crowd is never handed values outside their ranges from here.
// Outside the crowd only the repair happens; AddToCrowd builds the parameters anew on joining.
void NavMeshAgent::PushParameters()
{
    CheckConsistency();
    if (dtAgentCrowd* crowd = Crowd(); crowd != nullptr && IsInCrowd())
        crowd->setMemberParams(m_CrowdHandle, BuildCrowdParams());
}

// The point lies the base offset below the origin in local space, so scale and rotation apply: an
// offset of 1 under a vertical scale of 2 puts the feet 2 units below an upright object.
Vector3f NavMeshAgent::FeetPoint() const
{
    Transform* transform = GetGameObject() != nullptr ? GetGameObject()->GetTransform() : nullptr;
    return transform != nullptr ? transform->TransformPoint(Vector3f(0.0f, -m_BaseOffset, 0.0f))
                                : Vector3f(0.0f, 0.0f, 0.0f);
}

// Registration comes first and does not depend on placement. An agent that finds no mesh now is
// still registered, and OnNavMeshAdded tries the crowd again.
void NavMeshAgent::AddToManager()
{
    if (NavMeshManager* manager = GetNavMeshManager())
        manager->RegisterAgent(*this, m_ManagerIndex);
    AddToCrowd();
}

void NavMeshAgent::RemoveFromManager()
{
    OnNavMeshCleanup();
    if (NavMeshManager* manager = GetNavMeshManager())
        manager->UnregisterAgent(m_ManagerIndex);
}

void NavMeshAgent::AddToCrowd()
{
    if (!IsGameRunning())
        return;
    NavMeshManager* manager = GetNavMeshManager();
    // Has to precede the dereference of the crowd below, which takes the manager for granted.
    if (manager == nullptr || manager->GetCrowdQuery() == nullptr)
    {
        LogString("Failed to create agent because there is no valid NavMesh", 0, "", 0, kLogModeWarning);
        return;
    }
    dtAgentCrowd& crowd = *manager->GetCrowd();
    const Vector3f feet = FeetPoint();
    if (!crowd.addMember(feet.GetPtr(), BuildCrowdParams(), &m_CrowdHandle))
    {
        // Back to -1, the value that stands for no member, whatever the failed call left in the
        // handle.
        m_CrowdHandle = -1;
        LogString("Failed to create agent because it is not close enough to the NavMesh", 0, "", 0, kLogModeWarning,
                  GetInstanceID());
        return;
    }
    const dtCorridor& corridor = crowd.getMember(m_CrowdHandle).corridor;
    // Target and destinations start out where the member was placed. A first SetDestination inside
    // that same polygon can then just shift the target instead of requesting a new path.
    m_TargetPolygon = corridor.firstPolygon();
    const float* position = corridor.position();
    m_DestinationOnMesh = m_RequestedDestination = Vector3f(position[0], position[1], position[2]);
    m_CurrentYaw = kInfinity;
    float costs[kAreaCount];
    const NavMeshLayers* layers = GetNavMeshLayers();
    // A new member gets the current layer costs, or a neutral 1 per area when no layer settings
    // exist.
    for (int i = 0; i < kAreaCount; ++i)
        costs[i] = layers != nullptr ? layers->GetLayerCost(unsigned(i)) : 1.0f;
    crowd.setMemberAreaCosts(m_CrowdHandle, costs, kAreaCount);
}

void NavMeshAgent::OnNavMeshAdded()
{
    if (IsInCrowd())
        ResnapToNavMesh();
    else
        AddToCrowd();
}

// Also works without a crowd or a member: both indices end at -1 in any case, so it can be called
// repeatedly.
void NavMeshAgent::OnNavMeshCleanup()
{
    if (dtAgentCrowd* crowd = Crowd(); crowd != nullptr && IsInCrowd())
        crowd->removeMember(&m_CrowdHandle);
    m_CrowdHandle = -1;
    m_TargetPolygon = -1;
}

void NavMeshAgent::ResnapToNavMesh()
{
    // Polygon references from before the change may no longer hold. With -1 here SetDestination
    // takes the full path request instead of shifting an old target.
    m_TargetPolygon = -1;
    dtAgentCrowd* crowd = Crowd();
    if (crowd == nullptr || !crowd->resnapMember(m_CrowdHandle))
    {
        OnNavMeshCleanup();
        return;
    }
    if (m_AutoRepath && (m_StateFlags & kHasDestination) != 0)
    {
        // SetDestination ends a halt and turns position sync on, which a mere mesh change must not
        // do. Restoring both bits leaves an agent that was halted with sync off in exactly that
        // state.
        const uint8_t kept = m_StateFlags & (kHalted | kSyncPosition);
        SetDestination(m_RequestedDestination);
        m_StateFlags = uint8_t((m_StateFlags & ~(kHalted | kSyncPosition)) | kept);
    }
}

bool NavMeshAgent::SetDestination(const Vector3f& destination)
{
    dtAgentCrowd* crowd = Crowd();
    if (crowd == nullptr || !IsInCrowd())
    {
        LogString("\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh.", 0, "",
                  0, kLogModeError);
        return false;
    }
    // Stored before the search, so the wish outlives a failure: when auto-repath is on,
    // UpdateState and ResnapToNavMesh can ask for the same point again even after this returned
    // false.
    m_RequestedDestination = destination;
    m_StateFlags |= kHasDestination;
    dtPolyRef found = 0;
    float nearest[3];
    crowd->getQuery()->findNearestPoly(destination.GetPtr(), crowd->getQueryExtents(),
                                       crowd->getMemberFilter(m_CrowdHandle), &found, nearest);
    if (found == 0)
        return false;
    bool accepted;
    // A new target polygon needs a new path, and so does an outdated path to the old one.
    // Otherwise only the end point moves within the polygon, and the existing corridor is kept.
    if (m_TargetPolygon == -1 || dtPolyRef(m_TargetPolygon) != found)
    {
        accepted = crowd->requestMove(m_CrowdHandle, found, nearest);
        m_TargetPolygon = found;
    }
    else if (IsPathOutdated())
    {
        accepted = crowd->requestMove(m_CrowdHandle, found, nearest);
    }
    else
    {
        accepted = crowd->shiftMoveTarget(m_CrowdHandle, dtPolyRef(m_TargetPolygon), nearest);
    }
    if (!accepted)
        return false;
    m_DestinationOnMesh = Vector3f(nearest[0], nearest[1], nearest[2]);
    // An accepted destination resumes a halted agent. If sync was off, SetSyncPosition also moves
    // the member to where the transform stands now, so the walk starts from the visible place.
    if ((m_StateFlags & kHalted) != 0)
    {
        m_StateFlags &= uint8_t(~kHalted);
        SetSyncPosition(true);
    }
    return true;
}

float NavMeshAgent::GetRemainingDistance()
{
    dtAgentCrowd* crowd = Crowd();
    if (crowd == nullptr || !IsInCrowd())
    {
        LogString("\"GetRemainingDistance\" can only be called on an active agent that has been placed on a NavMesh.",
                  0, "", 0, kLogModeError);
        return kInfinity;
    }
    return crowd->remainingDistance(m_CrowdHandle);
}

void NavMeshAgent::SetBaseOffset(float offset)
{
    m_BaseOffset = offset;
    dtAgentCrowd* crowd = Crowd();
    Transform* transform = GetGameObject() != nullptr ? GetGameObject()->GetTransform() : nullptr;
    // The offset is stored regardless. The transform moves only while it follows the member, so
    // that the feet stay on the simulated position under the new offset.
    if (crowd == nullptr || !IsInCrowd() || transform == nullptr || (m_StateFlags & kSyncPosition) == 0)
        return;
    const float* p = crowd->getMember(m_CrowdHandle).position;
    transform->MovePointTo(Vector3f(p[0], p[1], p[2]), Vector3f(0.0f, -offset, 0.0f));
}

void NavMeshAgent::SetSyncPosition(bool on)
{
    const bool wasOn = (m_StateFlags & kSyncPosition) != 0;
    m_StateFlags = on ? uint8_t(m_StateFlags | kSyncPosition) : uint8_t(m_StateFlags & ~kSyncPosition);
    // Only the change from off to on teleports. While sync was off the transform and the member
    // could drift apart, and the transform wins; repeating the call with sync already on leaves
    // the member alone.
    if (on && !wasOn)
        if (dtAgentCrowd* crowd = Crowd(); crowd != nullptr && IsInCrowd())
            crowd->teleportMember(m_CrowdHandle, FeetPoint().GetPtr());
}

bool NavMeshAgent::IsTraversingLink() const
{
    const dtAgentCrowd* crowd = Crowd();
    return crowd != nullptr && IsInCrowd() && crowd->getMember(m_CrowdHandle).state == kMemberOnLink;
}

bool NavMeshAgent::IsPathOutdated() const
{
    const dtAgentCrowd* crowd = Crowd();
    return crowd != nullptr && IsInCrowd() && crowd->getMember(m_CrowdHandle).corridor.isStale();
}

bool NavMeshAgent::HasActivePath() const
{
    const dtAgentCrowd* crowd = Crowd();
    if (crowd == nullptr || !IsInCrowd() || m_TargetPolygon == -1)
        return false;
    const dtCrowdMember& member = crowd->getMember(m_CrowdHandle);
    // Being on a link or waiting at one counts as having a path even without corners; a walking
    // member needs at least one corner left.
    return member.state == kMemberOnLink || member.state == kMemberWaitingAtLink ||
           (member.state == kMemberWalking && member.cornerCount > 0);
}

bool NavMeshAgent::IsCorridorValid() const
{
    const dtAgentCrowd* crowd = Crowd();
    return crowd != nullptr && IsInCrowd() && crowd->getMember(m_CrowdHandle).corridor.isValid();
}

bool NavMeshAgent::IsCorridorPartial() const
{
    const dtAgentCrowd* crowd = Crowd();
    return crowd != nullptr && IsInCrowd() && crowd->getMember(m_CrowdHandle).corridor.isPartial();
}

// Gives the polygon of the link being traversed, not the one the agent walks on; 0 outside the
// crowd.
dtPolyRef NavMeshAgent::GetCurrentPolyRef() const
{
    const dtAgentCrowd* crowd = Crowd();
    return crowd != nullptr && IsInCrowd() ? crowd->getLinkTraversal(m_CrowdHandle).linkPolygon : 0;
}

void NavMeshAgent::SetCurrentPolyRef(dtPolyRef ref)
{
    if (dtAgentCrowd* crowd = Crowd(); crowd != nullptr && IsInCrowd())
        crowd->setLinkPolygon(m_CrowdHandle, ref);
}

void NavMeshAgent::UpdateState()
{
    dtAgentCrowd* crowd = Crowd();
    if (crowd == nullptr || !IsInCrowd())
        return;
    const float remaining = GetRemainingDistance();
    // With a stopping distance of 2 and 1.5 left, the flag is set and the member is stopped below.
    // Without an active path the distance says nothing about arrival, so the flag is cleared.
    const bool within = remaining < m_StoppingDistance && HasActivePath();
    m_StateFlags =
        within ? uint8_t(m_StateFlags | kWithinStoppingDistance) : uint8_t(m_StateFlags & ~kWithinStoppingDistance);
    // The freeze of the rotation belongs to a halt and must not outlast it.
    if ((m_StateFlags & kHalted) == 0)
        m_StateFlags &= uint8_t(~kHaltedFrozen);
    crowd->setMemberStopped(m_CrowdHandle, (m_StateFlags & (kWithinStoppingDistance | kHalted)) != 0);
    if (!m_AutoRepath || (m_StateFlags & kHasDestination) == 0)
        return;
    const dtCrowdMember& member = crowd->getMember(m_CrowdHandle);
    // An invalid corridor is replanned at once. A partial one waits until it is also outdated and
    // the agent is within its radius of the end, which avoids a new search on each update for a
    // goal that cannot be reached; a member on a link finishes the crossing first.
    const bool replan = !member.corridor.isValid() || (member.state != kMemberOnLink && member.corridor.isPartial() &&
                                                       IsPathOutdated() && remaining <= member.params.radius);
    if (replan)
    {
        // Makes SetDestination issue a full request even if the nearest polygon is the same as
        // before.
        m_TargetPolygon = -1;
        SetDestination(m_RequestedDestination);
    }
}

// Relies on UpdateTransform having checked the game object, the transform and the crowd
// membership; nothing is checked again here.
void NavMeshAgent::UpdateRotation(float deltaTime)
{
    Transform* transform = GetGameObject()->GetTransform();
    if (std::isinf(m_CurrentYaw))
        m_CurrentYaw = QuaternionToEuler(transform->GetRotation()).y;
    const float* v = Crowd()->getMember(m_CrowdHandle).velocity;
    const float speed2 = v[0] * v[0] + v[2] * v[2];
    // Below roughly 0.03 units per second the direction is mostly noise, so the last heading is
    // kept.
    if (speed2 > 0.001f)
    {
        const float target = std::atan2(v[0], v[2]);
        // Brings the turn into the range from -pi to pi, so the agent takes the short way round.
        // From yaw 3.0 to target -3.0 the raw difference is -6.0; adding two pi gives about 0.28,
        // a small turn forward.
        float delta = std::fmod(target - m_CurrentYaw, kTwoPI);
        if (delta < 0.0f)
            delta += kTwoPI;
        if (delta > kPI)
            delta -= kTwoPI;
        // The rate is the smaller of the angular speed and one that shrinks with the remaining
        // angle. At 120 degrees, about 2.09 radians per second, a remaining 0.28 at speed 3.5
        // allows 0.28 * 4.5 = 1.26, so the turn eases out. The minimum below prevents overshoot on
        // long frames.
        const float step =
            deltaTime * std::min(m_AngularSpeed * kPI / 180.0f, std::fabs(delta) * (std::sqrt(speed2) + 1.0f));
        m_CurrentYaw += std::copysign(std::min(step, std::fabs(delta)), delta);
    }
    // A pure rotation about the vertical axis: any pitch or roll the transform had is replaced.
    transform->SetRotationWithoutNotification(
        Quaternionf(0.0f, std::sin(m_CurrentYaw * 0.5f), 0.0f, std::cos(m_CurrentYaw * 0.5f)));
}

// Both writes are silent and add their bit to the mask, so listeners get a single message covering
// position and rotation, and none when nothing was written.
void NavMeshAgent::UpdateTransform(float deltaTime)
{
    dtAgentCrowd* crowd = Crowd();
    Transform* transform = GetGameObject() != nullptr ? GetGameObject()->GetTransform() : nullptr;
    if (crowd == nullptr || !IsInCrowd() || transform == nullptr)
        return;
    int mask = 0;
    if ((m_StateFlags & kSyncPosition) != 0)
    {
        const float* p = crowd->getMember(m_CrowdHandle).position;
        transform->SetPositionWithoutNotification(
            transform->GetPositionForMovePointTo(Vector3f(p[0], p[1], p[2]), Vector3f(0.0f, -m_BaseOffset, 0.0f)));
        mask |= kPositionChanged;
    }
    if ((m_StateFlags & kSyncRotation) != 0 && (m_StateFlags & kHaltedFrozen) == 0)
    {
        UpdateRotation(deltaTime);
        mask |= kRotationChanged;
    }
    if (mask == 0)
        return;
    // The agent's own write must not come back as a teleport.
    SetTransformMessage(false);
    transform->SendTransformChanged(mask);
    SetTransformMessage(true);
}

void NavMeshAgent::OnTransformChanged(int mask)
{
    dtAgentCrowd* crowd = Crowd();
    if (crowd == nullptr || !IsInCrowd())
        return;
    if ((mask & kPositionChanged) != 0)
        crowd->teleportMember(m_CrowdHandle, FeetPoint().GetPtr());
    // Forgets the heading, so the next UpdateRotation starts from the rotation someone else has
    // set instead of turning back from the old one.
    if ((mask & kRotationChanged) != 0)
        m_CurrentYaw = kInfinity;
    // Radius and height are scaled by the transform, so the crowd needs them computed afresh.
    if ((mask & kScaleChanged) != 0)
        PushParameters();
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(NavMeshAgent)
