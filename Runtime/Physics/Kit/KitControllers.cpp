// The character controllers: capsule sweeps through the scene's collision
// world. A move is three passes: up (the caller's rise and, when it moves
// sideways, a lift of the step offset), sideways (sliding along walls, and
// along walkable slopes, which it climbs), and down again (the lift and the
// caller's fall, stopping on the first ground met). A move that climbed
// higher than the step offset, or onto a slope too steep to walk, is made
// again without the lift.
#include "Runtime/Physics/Kit/BulletKit.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace
{
// Contacts met along or away from the motion do not stop it.
constexpr float kGrazingCosine = 1e-3f;
// Bounds a sideways pass that keeps meeting new walls. Motion still left after the eighth sweep is
// dropped.
constexpr int kMaxSlideIterations = 8;
// Also keeps a zero motion away from ControllerSweep, which normalises it and would get NaN as its
// direction.
constexpr float kMinimumMotion = 1e-6f;
// How much more than the step offset a climb may rise (the sweeps' precision).
constexpr float kStepTolerance = 1e-3f;
// How far short of touching a sweep stops, so that the next one starts apart.
constexpr float kContactGap = 1e-4f;

// Narrows to float: the controller keeps its position in doubles, the sweeps work in Bullet's
// vectors. Past 2^24 whole units no longer all fit, so 16777217 becomes 16777216.
btVector3 ToBtPoint(const KitExtendedVec3& p)
{
    return btVector3(float(p.x), float(p.y), float(p.z));
}

KitExtendedVec3 ToExtended(const btVector3& v)
{
    return KitExtendedVec3{double(v.x()), double(v.y()), double(v.z())};
}

bool IsFinite(const KitExtendedVec3& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The nearest shape of the active groups ahead of a swept capsule, other
// than the controller's own and than triggers.
class ControllerSweep final : public btCollisionWorld::ClosestConvexResultCallback
{
public:
    // The two points must differ, because the direction is their normalised difference. Slide sees
    // to that by stopping below kMinimumMotion.
    ControllerSweep(const btVector3& from, const btVector3& to, const BulletActor* own, uint32_t groups)
        : ClosestConvexResultCallback(from, to), self(own), activeGroups(groups), direction((to - from).normalized())
    {
    }

    // Replaces Bullet's own group and mask filter entirely. An actor passes when its mask shares a
    // bit with the active groups; the group of the shape really hit is tested later, in
    // addSingleResult.
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (TriggerShapeOf(object) != nullptr)
            return false;
        const auto* actor = static_cast<const BulletActor*>(object->getUserPointer());
        return actor != nullptr && actor != self && (actor->groupMask & activeGroups) != 0;
    }

    // Returning 1 without calling the base class discards a hit: the closest fraction stays as it
    // was, so the sweep goes on looking as if the shape were not there.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override
    {
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                           result.m_hitNormalLocal;
        // Moving along +x, a floor with normal (0, 1, 0) gives 0 and is ignored, while a wall with
        // normal (-1, 0, 0) gives -1 and counts. Without this test the ground underfoot could stop
        // a sideways sweep at its very start.
        if (normal.dot(direction) > -kGrazingCosine)
            return 1.0f;
        const auto* actor = static_cast<const BulletActor*>(result.m_hitCollisionObject->getUserPointer());
        if (actor->solids.size() == 0)
            return 1.0f;
        BulletShape* shape = actor->solids[0];
        if (result.m_hitCollisionObject->getCollisionShape() == &actor->compound && result.m_localShapeInfo != nullptr)
        {
            const int child = result.m_localShapeInfo->m_triangleIndex;
            if (child >= 0 && child < actor->solids.size())
                shape = actor->solids[child];
        }
        // Groups map to bits modulo 32: group 3 tests bit 0x8, and group 33 shares a bit with
        // group 1.
        if ((activeGroups & (1u << (uint32_t(shape->desc.group) & 31u))) == 0)
            return 1.0f;
        // Recorded just before the base class stores the fraction, so that shape and fraction
        // belong to the same hit. Bullet passes on no hit farther than the closest accepted so
        // far, which leaves the nearest shape here at the end.
        hitShape = shape;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    const BulletActor* self;
    uint32_t activeGroups;
    btVector3 direction;
    BulletShape* hitShape = nullptr;
};
} // namespace

// A NaN slope limit fails both of its comparisons, so it needs no finiteness test. Height may be
// 0: it is the distance between the centres of the capsule's end spheres, and 0 leaves a sphere.
bool KitCapsuleControllerDesc::IsValid() const
{
    return IsFinite(position) && upDirection == kKitControllerUpY && std::isfinite(radius) && radius > 0.0f &&
           std::isfinite(height) && height >= 0.0f && std::isfinite(skinWidth) && skinWidth >= 0.0f &&
           std::isfinite(stepOffset) && stepOffset >= 0.0f && slopeLimit >= 0.0f && slopeLimit <= 1.0f;
}

// The swept capsule is wider than the actor's by the skin. With radius 0.4, skin 0.08 and height 1
// the sweeps use radius 0.48, and 1.96 from tip to tip. The constructor also enters the controller
// in the scene's list, which the destructor undoes.
BulletController::BulletController(BulletControllerManager& owner, BulletScene& world,
                                   const KitCapsuleControllerDesc& description, BulletActor& capsuleActor)
    : manager(&owner), scene(&world), actor(&capsuleActor), desc(description), position(description.position),
      sweepShape(std::make_unique<btCapsuleShape>(description.radius + description.skinWidth, description.height))
{
    scene->controllers.push_back(this);
}

// The controller owns its actor and gives it back to the scene here. With no scene set, neither
// the list nor the actor is touched.
BulletController::~BulletController()
{
    if (scene != nullptr)
    {
        scene->controllers.remove(this);
        scene->ReleaseActor(actor);
    }
}

// Brings the actor to the controller's position, without rotation. Whatever changes the position
// must call this, or the capsule that the rest of the scene meets stays behind.
void BulletController::PlaceActor()
{
    if (actor != nullptr)
        actor->SetActorTransform(btTransform(btQuaternion::getIdentity(), ToBtPoint(position)));
}

// The motion must not be zero (see ControllerSweep). The hit is written only when the result is
// true. The final 0 of the sweep test is the penetration it allows.
bool BulletController::Sweep(const btVector3& from, const btVector3& motion, uint32_t activeGroups,
                             SweepHit& hit) const
{
    const btVector3 to = from + motion;
    ControllerSweep callback(from, to, actor, activeGroups);
    const btTransform start(btQuaternion::getIdentity(), from);
    const btTransform end(btQuaternion::getIdentity(), to);
    scene->world.convexSweepTest(sweepShape.get(), start, end, callback, 0.0f);
    if (callback.hitShape == nullptr || !callback.hasHit())
        return false;
    hit.fraction = callback.m_closestHitFraction;
    hit.point = callback.m_hitPointWorld;
    hit.normal = callback.m_hitNormalWorld.normalized();
    hit.shape = callback.hitShape;
    return true;
}

namespace
{
// One attempt of a move from a start with a given lift; its hits are kept
// apart, to be reported only when the attempt is the one kept.
struct MoveAttempt
{
    // The capsule's centre after the three passes, not yet the controller's position: Move stores
    // it once it has settled on an attempt.
    btVector3 end = btVector3(0, 0, 0);
    uint32_t flags = 0;
    bool grounded = false;
    // Means something only while grounded is set; otherwise it is just the default.
    btVector3 groundNormal = btVector3(0, 1, 0);
    std::vector<KitControllerShapeHit> hits;
};

// Moves the centre by the motion, sliding where the pass allows; the flags of what it met.
uint32_t Slide(BulletController& controller, btVector3& centre, const btVector3& motion,
               BulletController::Pass pass, uint32_t activeGroups, MoveAttempt& attempt)
{
    uint32_t flags = 0;
    btVector3 remaining = motion;
    const btVector3 original = motion;
    for (int iteration = 0; iteration < kMaxSlideIterations; ++iteration)
    {
        const float length = remaining.length();
        if (length < kMinimumMotion)
            break;
        const btVector3 direction = remaining / length;
        BulletController::SweepHit hit;
        if (!controller.Sweep(centre, remaining, activeGroups, hit))
        {
            centre += remaining;
            break;
        }
        // The sweeps' capsule carries the skin: where it touches, the
        // controller's own capsule stays the skin width away.
        const float approach = std::max(-direction.dot(hit.normal), kGrazingCosine);
        const float travel = std::max(0.0f, hit.fraction * length - kContactGap / approach);
        centre += direction * travel;

        KitControllerShapeHit record;
        record.controller = &controller;
        record.shape = hit.shape;
        record.worldPosition = FromBt(hit.point);
        record.worldNormal = FromBt(hit.normal);
        record.dir = FromBt(direction);
        // The length this sweep asked for, not the distance travelled. A later turn that meets the
        // same shape adds another record.
        record.length = length;
        attempt.hits.push_back(record);

        if (pass == BulletController::Pass::kUp)
        {
            flags |= kKitControllerCollisionUp;
            break;
        }
        // The first surface met ends the fall, walkable or not: nothing slides down here. Move
        // judges the normal afterwards.
        if (pass == BulletController::Pass::kDown)
        {
            flags |= kKitControllerCollisionDown;
            attempt.grounded = true;
            attempt.groundNormal = hit.normal;
            break;
        }
        // Sideways: a slope too steep to walk is a wall, which the capsule
        // does not climb; a walkable one is slid up.
        btVector3 slide = hit.normal;
        // Flattening the normal turns the slope into an upright wall: (-0.8, 0.6, 0) becomes (-1,
        // 0, 0), so a push along +x is cancelled instead of being turned upwards.
        if (!controller.IsWalkable(hit.normal))
        {
            flags |= kKitControllerCollisionSides;
            slide.setY(0.0f);
            // A normal that points straight up or down has no sideways part to slide along, and
            // normalising it would divide by zero.
            if (slide.length2() < 1e-12f)
                break;
            slide.normalize();
        }
        remaining -= direction * travel;
        // Takes out the part of the motion that runs into the surface. On a walkable slope with
        // normal (-0.6, 0.8, 0), a rest of (1, 0, 0) becomes (0.64, 0.48, 0), which is how the
        // capsule climbs.
        remaining -= slide * remaining.dot(slide);
        // Stops once the rest no longer leads the way the caller asked, so a corner cannot send
        // the capsule back or make it jitter. Motion (1, 0, 1) into a square corner loses x at one
        // wall and z at the other, and ends here.
        if (remaining.dot(original) <= 0.0f)
            break;
    }
    return flags;
}

// Runs the up, side and down passes in that order from the start. It leaves the controller's
// position alone, so Move can throw the result away and try again.
void Attempt(BulletController& controller, const btVector3& start, const btVector3& displacement, float lift,
             uint32_t activeGroups, MoveAttempt& attempt)
{
    const float vertical = displacement.y();
    const btVector3 side(displacement.x(), 0.0f, displacement.z());
    btVector3 centre = start;
    float lifted = 0.0f;
    const float rise = std::max(vertical, 0.0f) + lift;
    if (rise > 0.0f)
    {
        const float before = centre.y();
        const uint32_t upFlags = Slide(controller, centre, btVector3(0.0f, rise, 0.0f),
                                       BulletController::Pass::kUp, activeGroups, attempt);
        // The lift meeting a ceiling is no collision above unless the caller rose.
        if (vertical > 0.0f)
            attempt.flags |= upFlags;
        // The caller's rise is served before the lift. With a rise of 0.2 and a lift of 0.3, a
        // ceiling met after 0.4 leaves 0.2 of lift to take back, and one met after 0.1 leaves
        // none, so the down pass does not undo the rise asked for.
        lifted = std::clamp(centre.y() - before - std::max(vertical, 0.0f), 0.0f, lift);
    }
    if (side.length2() > kMinimumMotion * kMinimumMotion)
        attempt.flags |= Slide(controller, centre, side, BulletController::Pass::kSide, activeGroups, attempt);
    // Past the lift by a little more than the gap a sweep keeps, so that the
    // ground the move started on is met again.
    const float fall = lifted + std::max(-vertical, 0.0f) + (lifted > 0.0f ? 2.0f * kContactGap : 0.0f);
    if (fall > 0.0f)
        attempt.flags |= Slide(controller, centre, btVector3(0.0f, -fall, 0.0f), BulletController::Pass::kDown,
                               activeGroups, attempt);
    attempt.end = centre;
}
} // namespace

// Returns the collision flags of the attempt that was kept, or 0 when nothing was swept. The
// unnamed last parameter has no effect.
uint32_t KitController::Move(const Vector3f& displacement, uint32_t activeGroups, float minDistance, float)
{
    auto& self = static_cast<BulletController&>(*this);
    if (self.scene == nullptr || self.actor == nullptr)
        return 0;
    const btVector3 motion = ToBt(displacement);
    // Written as a negation so that a NaN length is refused too. The second test also refuses
    // motions so long that their squared length overflows. The controller stays where it was.
    if (!(motion.length() >= minDistance) || !std::isfinite(motion.length2()))
        return 0;
    const btVector3 start = ToBtPoint(self.position);
    // With collision off the controller goes straight through everything: no sweeps, no flags, no
    // callbacks.
    if (!self.collision)
    {
        self.position = ToExtended(start + motion);
        self.PlaceActor();
        return 0;
    }
    const bool sideways = displacement.x != 0.0f || displacement.z != 0.0f;
    const float stepOffset = sideways ? self.desc.stepOffset : 0.0f;
    MoveAttempt attempt;
    Attempt(self, start, motion, stepOffset, activeGroups, attempt);
    if (stepOffset > 0.0f)
    {
        // Height gained beyond the caller's own rise. The side pass can add a slope's height to
        // the lift: with a step offset of 0.3, ending 0.5 higher after a rise of 0.1 makes 0.4,
        // more than 0.301, and the move is made again.
        const float climbed = attempt.end.y() - start.y() - std::max(displacement.y, 0.0f);
        const bool tooHigh = climbed > stepOffset + kStepTolerance;
        const bool ontoSteepSlope =
            attempt.grounded && !self.IsWalkable(attempt.groundNormal) && climbed > kStepTolerance;
        if (tooHigh || ontoSteepSlope)
        {
            // Starting from a fresh attempt drops the flags and hits of the first one, so the
            // callback does not hear of shapes met only on the rejected path.
            attempt = MoveAttempt();
            Attempt(self, start, motion, 0.0f, activeGroups, attempt);
        }
    }
    // Position and actor are up to date before the callbacks run, so a callback that asks for the
    // position gets the end of the move.
    self.position = ToExtended(attempt.end);
    self.PlaceActor();
    if (self.desc.callback != nullptr)
        for (const KitControllerShapeHit& hit : attempt.hits)
            self.desc.callback->OnShapeHit(hit);
    return attempt.flags;
}

// Teleports: nothing is swept, and the target may overlap other shapes. A position that is not
// finite is refused and the old one kept.
bool KitController::SetPosition(const KitExtendedVec3& position)
{
    auto& self = static_cast<BulletController&>(*this);
    if (!IsFinite(position))
        return false;
    self.position = position;
    self.PlaceActor();
    return true;
}

// No smoothing is applied: this is the position itself, the same as GetDebugPosition returns.
KitExtendedVec3 KitController::GetFilteredPosition() const
{
    return static_cast<const BulletController&>(*this).position;
}

KitExtendedVec3 KitController::GetDebugPosition() const
{
    return static_cast<const BulletController&>(*this).position;
}

KitActor* KitController::GetActor() const
{
    return static_cast<const BulletController&>(*this).actor;
}

// Works in two places: Move reads the stored setting to decide whether to sweep, and the body's
// flag decides whether contacts with the capsule have an effect. The setting is stored even when
// there is no shape to update.
void KitController::SetCollision(bool enabled)
{
    auto& self = static_cast<BulletController&>(*this);
    self.collision = enabled;
    if (self.actor == nullptr || self.actor->shapes.size() == 0)
        return;
    // The capsule stays in the queries but pushes and stops nothing.
    btRigidBody& body = *self.actor->body;
    const int flags = body.getCollisionFlags();
    body.setCollisionFlags(enabled ? flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE
                                   : flags | btCollisionObject::CF_NO_CONTACT_RESPONSE);
}

bool KitController::GetCollision() const
{
    return static_cast<const BulletController&>(*this).collision;
}

bool KitController::SetRadius(float radius)
{
    auto& self = static_cast<BulletController&>(*this);
    if (!(radius > 0.0f) || !std::isfinite(radius))
        return false;
    self.desc.radius = radius;
    // Both capsules must change together: the swept one includes the skin, the actor's does not.
    // If they drifted apart, the controller would stop at the wrong distance from walls.
    self.sweepShape = std::make_unique<btCapsuleShape>(radius + self.desc.skinWidth, self.desc.height);
    if (self.actor != nullptr && self.actor->shapes.size() > 0)
        self.actor->shapes[0]->SetDimensions(Vector3f(radius, self.desc.height, 0.0f));
    return true;
}

// The centre stays where it is, so the capsule grows at both ends: going from height 1 to 2 lowers
// its bottom by 0.5. A caller who wants the feet to stay put has to move the position as well.
bool KitController::SetHeight(float height)
{
    auto& self = static_cast<BulletController&>(*this);
    if (!(height >= 0.0f) || !std::isfinite(height))
        return false;
    self.desc.height = height;
    self.sweepShape = std::make_unique<btCapsuleShape>(self.desc.radius + self.desc.skinWidth, height);
    if (self.actor != nullptr && self.actor->shapes.size() > 0)
        self.actor->shapes[0]->SetDimensions(Vector3f(self.desc.radius, height, 0.0f));
    return true;
}

float KitController::GetRadius() const
{
    return static_cast<const BulletController&>(*this).desc.radius;
}

float KitController::GetHeight() const
{
    return static_cast<const BulletController&>(*this).desc.height;
}

// A negative or non-finite offset is ignored silently, and the old one stays. The next sideways
// Move uses the new value as its lift.
void KitController::SetStepOffset(float offset)
{
    auto& self = static_cast<BulletController&>(*this);
    if (std::isfinite(offset) && offset >= 0.0f)
        self.desc.stepOffset = offset;
}

float KitController::GetStepOffset() const
{
    return static_cast<const BulletController&>(*this).desc.stepOffset;
}

float KitController::GetSlopeLimit() const
{
    return static_cast<const BulletController&>(*this).desc.slopeLimit;
}

void* KitController::GetUserData() const
{
    return static_cast<const BulletController&>(*this).desc.userData;
}

void KitController::ReportSceneChanged()
{
    // Every sweep reads the scene as it stands: nothing is remembered.
}

// The manager lives in the allocator's memory and must end through Release, not delete. Null when
// the allocator has none to give.
KitControllerManager* KitControllerManager::Create(KitUserAllocator& allocator)
{
    void* memory = allocator.Allocate(sizeof(BulletControllerManager));
    if (memory == nullptr)
        return nullptr;
    return new (memory) BulletControllerManager(allocator);
}

void KitControllerManager::Release()
{
    auto* self = static_cast<BulletControllerManager*>(this);
    // The controllers go first, while the manager's list and allocator they are released through
    // still exist. The allocator pointer is then copied out, because the member is gone once the
    // destructor has run.
    PurgeControllers();
    KitUserAllocator* allocator = self->allocator;
    self->~BulletControllerManager();
    allocator->Free(self);
}

// Builds a kinematic actor with one capsule, then the controller that steers it. Null for an
// invalid descriptor, which is also reported, or when the actor, its shape or the memory cannot be
// had.
KitController* KitControllerManager::CreateController(KitScene& kitScene, const KitCapsuleControllerDesc& desc)
{
    auto& self = static_cast<BulletControllerManager&>(*this);
    auto& scene = static_cast<BulletScene&>(kitScene);
    if (!desc.IsValid())
    {
        scene.sdk->ReportError(kKitErrorInvalidParameter, "Invalid controller descriptor", __FILE__, __LINE__);
        return nullptr;
    }
    KitBodyDesc body;
    body.mass = 1.0f;
    body.massSpaceInertia = Vector3f(1.0f, 1.0f, 1.0f);
    // Kinematic, so that forces and contacts do not move the body: its place is set by PlaceActor.
    body.flags = kKitBodyKinematic | kKitBodyDisableGravity;
    KitActorDesc actorDesc;
    actorDesc.position = Vector3f(float(desc.position.x), float(desc.position.y), float(desc.position.z));
    actorDesc.body = &body;
    auto* actor = static_cast<BulletActor*>(scene.CreateActor(actorDesc));
    KitShapeDesc capsule;
    capsule.type = kKitShapeCapsule;
    capsule.dimensions = Vector3f(desc.radius, desc.height, 0.0f);
    capsule.flags = kKitShapeDefaultFlags;
    if (actor == nullptr || actor->CreateShape(capsule) == nullptr)
    {
        scene.ReleaseActor(actor);
        return nullptr;
    }
    void* memory = self.allocator->Allocate(sizeof(BulletController));
    if (memory == nullptr)
    {
        // The actor is already in the scene by now. Without this a capsule that no controller owns
        // would stay behind.
        scene.ReleaseActor(actor);
        return nullptr;
    }
    auto* controller = new (memory) BulletController(self, scene, desc, *actor);
    self.controllers.push_back(controller);
    return controller;
}

void KitControllerManager::ReleaseController(KitController& kitController)
{
    auto& self = static_cast<BulletControllerManager&>(*this);
    auto* controller = static_cast<BulletController*>(&kitController);
    // The search returns the list's size when it finds nothing, so a controller of another manager
    // is left alone.
    if (self.controllers.findLinearSearch(controller) >= self.controllers.size())
        return;
    self.controllers.remove(controller);
    // Placement new made the object, so its destructor is called by hand, before its memory goes
    // back. The destructor also takes it out of the scene.
    controller->~BulletController();
    self.allocator->Free(controller);
}

void KitControllerManager::PurgeControllers()
{
    auto& self = static_cast<BulletControllerManager&>(*this);
    // ReleaseController shortens the list by one each turn, which is what ends the loop. Taking
    // the last entry leaves the order of the others as it is.
    while (self.controllers.size() > 0)
        ReleaseController(*self.controllers[self.controllers.size() - 1]);
}

int KitControllerManager::GetControllerCount() const
{
    return static_cast<const BulletControllerManager&>(*this).controllers.size();
}
