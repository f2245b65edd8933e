/*
 * Runs a kit scene as a Bullet dynamics world and keeps its lists of actors, materials, joints,
 * cloths and controllers. Whether two objects may meet is decided in the broadphase from a
 * symmetric matrix of group bits; changes to the matrix only set flags, and the pairs are brought
 * into line at the next Simulate or FlushCaches. Simulate places kinematic actors and triggers,
 * applies forces, steps the world once, clamps spin, then reports contacts and breaks joints.
 * While it runs, a thread-local pointer names the scene so that contact code can find it.
 * Materials are named by index, with slot 0 as the fallback that is always there.
 */
#include "Runtime/Physics/Kit/BulletKit.h"

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint32_t kAllGroups = 0xFFFFFFFFu;

// Removes the pairs the scene's group matrix refuses.
class RefusedPairRemover final : public btOverlapCallback
{
public:
    explicit RefusedPairRemover(const GroupPairFilter& pairFilter) : filter(pairFilter) {}
    // Returning true tells the pair cache to remove the pair, hence the negated answer of the
    // filter.
    bool processOverlap(btBroadphasePair& pair) override
    {
        return !filter.needBroadphaseCollision(pair.m_pProxy0, pair.m_pProxy1);
    }
    const GroupPairFilter& filter;
};

// Scales the whole vector, so the axis of the spin is kept. With a limit of 7, a spin of (0, 14,
// 0) has a squared length of 196 against 49 and is multiplied by 0.5. Comparing squares leaves the
// root to the bodies that are too fast.
void ClampAngularVelocities(btDiscreteDynamicsWorld& world, float maxAngularVelocity)
{
    // Written as a negation so that NaN, like zero or a negative limit, switches the clamp off.
    if (!(maxAngularVelocity > 0.0f))
        return;
    const btScalar limitSquared = maxAngularVelocity * maxAngularVelocity;
    btAlignedObjectArray<btRigidBody*>& bodies = world.getNonStaticRigidBodies();
    for (int i = 0; i < bodies.size(); ++i)
    {
        btRigidBody* body = bodies[i];
        const btVector3 velocity = body->getAngularVelocity();
        const btScalar lengthSquared = velocity.length2();
        if (lengthSquared > limitSquared)
            body->setAngularVelocity(velocity * (maxAngularVelocity / std::sqrt(lengthSquared)));
    }
}
} // namespace

// The scene whose Simulate is running on this thread, or null. CombineContactMaterials reads it to
// reach the materials.
thread_local const BulletScene* BulletScene::stepping = nullptr;

// Goes from the general to the special: the library's own masks first, then cloths, then objects
// without an actor, then solid pairs, and triggers last. A pair refused here gets no narrowphase
// work at all, and is not offered again while the two boxes go on overlapping.
bool GroupPairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const
{
    // Both sides have to accept each other; one refusal is enough.
    if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0 ||
        (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0)
        return false;
    const auto* object0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* object1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    const BulletCloth* cloth0 = ClothOfObject(object0);
    const BulletCloth* cloth1 = ClothOfObject(object1);
    if (cloth0 != nullptr || cloth1 != nullptr)
    {
        // A cloth meets the solid shapes of the groups its own group collides
        // with, while it collides at all; never a trigger or another cloth.
        const BulletCloth& cloth = cloth0 != nullptr ? *cloth0 : *cloth1;
        const btCollisionObject* other = cloth0 != nullptr ? object1 : object0;
        const auto* actor = static_cast<const BulletActor*>(other->getUserPointer());
        // The null test on the actor also protects the line below, which reads its group mask.
        if ((cloth0 != nullptr && cloth1 != nullptr) || actor == nullptr || TriggerShapeOf(other) != nullptr ||
            (cloth.desc.flags & (kKitClothDisableCollision | kKitClothStatic)) != 0)
            return false;
        // The cloth's group becomes a one-bit mask, group 3 giving 0x8, so that it can be matched
        // against all groups of the actor at once.
        return scene.GroupMasksCollide(1u << uint32_t(cloth.desc.collisionGroup), actor->groupMask);
    }
    const auto* actor0 = static_cast<const BulletActor*>(object0->getUserPointer());
    const auto* actor1 = static_cast<const BulletActor*>(object1->getUserPointer());
    // An object that is not a kit actor is judged by the library's masks alone, which it has
    // passed above.
    if (actor0 == nullptr || actor1 == nullptr)
        return true;
    const BulletShape* trigger0 = TriggerShapeOf(object0);
    const BulletShape* trigger1 = TriggerShapeOf(object1);
    // The masks cover whole actors, so the pair stands as soon as one group of either side
    // collides with one of the other.
    if (trigger0 == nullptr && trigger1 == nullptr)
        return scene.GroupMasksCollide(actor0->groupMask, actor1->groupMask);
    // A trigger meets what is not a trigger, of its own actor neither, and
    // only where one side can move: two static actors never touch.
    if ((trigger0 != nullptr && trigger1 != nullptr) || actor0 == actor1 || (!actor0->dynamic && !actor1->dynamic))
        return false;
    // A trigger answers for its own group only, not for those of the other shapes on its actor.
    const uint32_t mask0 = trigger0 != nullptr ? 1u << uint32_t(trigger0->desc.group) : actor0->groupMask;
    const uint32_t mask1 = trigger1 != nullptr ? 1u << uint32_t(trigger1->desc.group) : actor1->groupMask;
    return scene.GroupMasksCollide(mask0, mask1);
}

BulletScene::BulletScene(BulletSDK& owner, const KitSceneDesc& desc)
    : sdk(&owner), dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration), filter(*this),
      gravity(ToBt(desc.gravity)), maxTimestep(desc.maxTimestep), maxIterations(desc.maxIterations),
      variableTimestep(desc.variableTimestep)
{
    // All bits set: each group starts out colliding with every group, itself included.
    std::fill(groupCollision, groupCollision + kKitCollisionGroupCount, kAllGroups);
    for (auto& row : actorGroupPairFlags)
        std::fill(row, row + kKitActorGroupCount, 0u);
    world.setGravity(gravity);
    // A step boxes only what may have moved on its own (awake bodies and
    // the library's plain objects): every pose the kit sets boxes its object
    // there and then, so boxing every still collider again each step was
    // work for nothing that grew with the colliders.
    world.setForceUpdateAllAabbs(false);
    // Installed while the world is still empty, so no pair enters the cache unjudged.
    world.getPairCache()->setOverlapFilterCallback(&filter);
    InstallClothStep();
    world.getSolverInfo().m_restitutionVelocityThreshold =
        std::max(0.0f, -owner.parameters[kKitParameterBounceThreshold]);

    // Slot 0 is filled here and never emptied before the destructor: ReleaseMaterial refuses index
    // 0, and MaterialOrDefault relies on finding it.
    auto* defaultMaterial = new BulletMaterial();
    defaultMaterial->desc.dynamicFriction = 0.5f;
    defaultMaterial->desc.staticFriction = 0.5f;
    materials.push_back(defaultMaterial);
}

BulletScene::~BulletScene()
{
    // The reports are dropped first, so that nothing released below can reach them through the
    // scene while it is being taken apart.
    contactReport = nullptr;
    triggerReport = nullptr;
    notifyReport = nullptr;
    // A controller left in the scene loses its actor with it and moves no more.
    for (int i = 0; i < controllers.size(); ++i)
    {
        // Controllers are not deleted here, only cut loose. Without this they would keep pointers
        // to a scene and an actor that are gone.
        controllers[i]->scene = nullptr;
        controllers[i]->actor = nullptr;
    }
    controllers.clear();
    // Cloths go before the actors their attachments name.
    while (cloths.size() > 0)
        ReleaseCloth(cloths[cloths.size() - 1]);
    // Joints hold on to the bodies they connect, so they leave the world before the actors do.
    while (joints.size() > 0)
        ReleaseJoint(joints[joints.size() - 1]);
    while (actors.size() > 0)
        ReleaseActor(actors[actors.size() - 1]);
    // Slots of released materials are null, which delete accepts.
    for (int i = 0; i < materials.size(); ++i)
        delete materials[i];
}

// Visits the set bits of mask0 from the lowest up, since bits & (bits - 1) clears the lowest one.
// For 0b1010 it looks at rows 1 and 3. An empty mask never enters the loop, which also keeps zero
// away from __builtin_ctz, whose result is undefined for it.
bool BulletScene::GroupMasksCollide(uint32_t mask0, uint32_t mask1) const
{
    // An actor without shapes touches nothing, and needs no pair either.
    for (uint32_t bits = mask0; bits != 0; bits &= bits - 1)
        if ((groupCollision[__builtin_ctz(bits)] & mask1) != 0)
            return true;
    return false;
}

// Applies pending matrix changes in two parts. Re-adding the actors brings back pairs that are now
// allowed, each judged by the filter as it appears; the walk that follows throws out those that
// are now refused. Both flags are down afterwards.
void BulletScene::RefilterPairs()
{
    if (pairsNeedReoffer)
    {
        for (int i = 0; i < actors.size(); ++i)
            actors[i]->ReaddToWorld();
        pairsNeedReoffer = false;
    }
    RefusedPairRemover remover(filter);
    // The dispatcher is passed along so that a removed pair's collision data is freed with it.
    world.getPairCache()->processAllOverlappingPairs(&remover, &dispatcher);
    pairsNeedRefilter = false;
}

void BulletScene::ApplySleepThresholds(btRigidBody& body) const
{
    // The parameters are squares and the library takes plain speeds: 0.0225 becomes 0.15. The
    // clamp keeps a negative parameter out of the root.
    body.setSleepingThresholds(std::sqrt(std::max(0.0f, sdk->parameters[kKitParameterDefaultSleepLinVelSquared])),
                               std::sqrt(std::max(0.0f, sdk->parameters[kKitParameterDefaultSleepAngVelSquared])));
}

// Never fails: a negative index, one past the end and the slot of a released material all lead to
// material 0. A shape may therefore go on naming a released index.
const BulletMaterial& BulletScene::MaterialOrDefault(int index) const
{
    if (index > 0 && index < materials.size() && materials[index] != nullptr)
        return *materials[index];
    return *materials[0];
}

void KitScene::SetGravity(const Vector3f& value)
{
    auto& self = static_cast<BulletScene&>(*this);
    self.gravity = ToBt(value);
    self.world.setGravity(self.gravity);
    // The world only updates awake bodies; sleeping ones must not wake to an old gravity.
    for (int i = 0; i < self.actors.size(); ++i)
    {
        BulletActor& actor = *self.actors[i];
        // Bodies that opted out of gravity are passed over, or this would switch it on for them
        // again.
        if (actor.dynamic && (actor.flags & kKitBodyDisableGravity) == 0)
            actor.body->setGravity(self.gravity);
    }
}

Vector3f KitScene::GetGravity() const
{
    return FromBt(static_cast<const BulletScene&>(*this).gravity);
}

void KitScene::SetTiming(float maxTimestep, int maxIterations, bool variableTimestep)
{
    auto& self = static_cast<BulletScene&>(*this);
    self.maxTimestep = maxTimestep;
    self.maxIterations = maxIterations;
    self.variableTimestep = variableTimestep;
}

// The order matters: pair changes first, then poses, then forces, then the step, and the reports
// once the world is at rest again. A dt of zero or less moves nothing but still detects and
// reports contacts.
void KitScene::Simulate(float dt)
{
    auto& self = static_cast<BulletScene&>(*this);
    if (self.pairsNeedRefilter || self.pairsNeedReoffer)
        self.RefilterPairs();

    // A kinematic actor is placed on its target before the step while its
    // interpolation pose stays behind: the library turns the difference into
    // the velocity with which it pushes what is in its way.
    for (int i = 0; i < self.kinematicMovers.size(); ++i)
    {
        BulletActor& actor = *self.kinematicMovers[i];
        if (actor.hasKinematicTarget)
        {
            // The target is a pose of the actor, while the library places a body by its centre of
            // mass; massLocal leads from one to the other.
            actor.body->setWorldTransform(actor.kinematicTarget * actor.massLocal);
            // The world does not box every object in a step (see the constructor), so a pose set
            // by hand has to update its box by hand.
            self.world.updateSingleAabb(actor.body);
            actor.hasKinematicTarget = false;
        }
        // Cleared even for an actor on the list without a fresh target. The list is emptied below,
        // so each target serves one step.
        actor.kinematicMoving = false;
    }
    self.kinematicMovers.clear();

    // Comes after the kinematic move, so that triggers on those actors are placed from the new
    // pose.
    self.PlaceTriggerObjects();
    // Remembered and put back at the end, so a Simulate nested inside another one leaves the outer
    // scene in place.
    const BulletScene* outer = BulletScene::stepping;
    BulletScene::stepping = &self;
    // Stays 0 when no time passes, which also skips joint breaking below. With variable timing, a
    // maxTimestep of 0.02 and 8 iterations, a dt of 0.5 is cut to 0.16 and the rest is dropped,
    // not carried over.
    float limited = 0.0f;
    if (dt > 0.0f)
    {
        // Variable timing: one step of exactly dt, cut to the longest allowed step.
        limited = self.variableTimestep ? std::min(dt, self.maxTimestep * float(self.maxIterations)) : dt;
        // Forces have to be in the bodies before the step, because the library uses them up in it
        // and clears them.
        self.ApplyWheelForces(limited);
        self.ApplyJointSprings();
        self.PrepareCloths(limited);
        // With 0 substeps the library takes one step of exactly the given length instead of
        // cutting it into fixed ones.
        self.world.stepSimulation(limited, 0);
        self.FinishCloths(limited);
        // Runs after the step, since solving contacts and joints can itself speed up a spin.
        ClampAngularVelocities(self.world, self.sdk->parameters[kKitParameterMaxAngularVelocity]);
    }
    else
    {
        // A step of no time still finds the contacts of what was moved; the
        // cloths' contacts are no one's to solve.
        self.world.performDiscreteCollisionDetection();
        self.ClearClothContacts();
    }
    self.ReportContactsAndTriggers(dt);
    if (limited > 0.0f)
        self.BreakOverloadedJoints(limited);
    BulletScene::stepping = outer;
}

void KitScene::FlushStream()
{
    // Commands take effect when they are made.
}

// Simulate has finished its work by the time it returns, so there is nothing to wait for.
bool KitScene::FetchResults(bool)
{
    return true;
}

// Brings the pair cache into line with group changes without taking a step.
void KitScene::FlushCaches()
{
    auto& self = static_cast<BulletScene&>(*this);
    if (self.pairsNeedRefilter || self.pairsNeedReoffer)
        self.RefilterPairs();
}

KitActor* KitScene::CreateActor(const KitActorDesc& desc)
{
    auto& self = static_cast<BulletScene&>(*this);
    auto* actor = new BulletActor(self, desc);
    self.actors.push_back(actor);
    return actor;
}

void KitScene::ReleaseActor(KitActor* kitActor)
{
    if (kitActor == nullptr)
        return;
    auto& self = static_cast<BulletScene&>(*this);
    auto* actor = static_cast<BulletActor*>(kitActor);
    // Checked before any list is touched: the actor is registered with its own scene, and deleting
    // it from here would leave dangling pointers there.
    if (actor->scene != &self)
    {
        self.sdk->ReportError(kKitErrorInvalidOperation, "The actor belongs to another scene", __FILE__, __LINE__);
        return;
    }
    // An actor with a pending target would otherwise still be on this list, and the next Simulate
    // would touch freed memory.
    self.kinematicMovers.remove(actor);
    self.actors.remove(actor);
    delete actor;
}

KitMaterial* KitScene::CreateMaterial(const KitMaterialDesc& desc)
{
    auto& self = static_cast<BulletScene&>(*this);
    if (!desc.IsValid())
    {
        self.sdk->ReportError(kKitErrorInvalidParameter, "Invalid material descriptor", __FILE__, __LINE__);
        return nullptr;
    }
    // Looks for the lowest free slot, leaving 0 to the default. With [default, A, null, C] the new
    // material gets index 2; without a gap the index equals the size and the array grows.
    int index = 1;
    while (index < self.materials.size() && self.materials[index] != nullptr)
        ++index;
    if (index >= kKitMaxMaterials)
    {
        self.sdk->ReportError(kKitErrorOutOfMemory, "Too many materials", __FILE__, __LINE__);
        return nullptr;
    }
    auto* material = new BulletMaterial();
    material->desc = desc;
    material->index = index;
    if (index == self.materials.size())
        self.materials.push_back(material);
    else
        self.materials[index] = material;
    return material;
}

void KitScene::ReleaseMaterial(KitMaterial* kitMaterial)
{
    auto& self = static_cast<BulletScene&>(*this);
    auto* material = static_cast<BulletMaterial*>(kitMaterial);
    // The last test compares the slot with the pointer itself, so a material of another scene that
    // happens to have the same index is refused.
    if (material == nullptr || material->index <= 0 || material->index >= self.materials.size() ||
        self.materials[material->index] != material)
    {
        self.sdk->ReportError(kKitErrorInvalidOperation, "The material cannot be released", __FILE__, __LINE__);
        return;
    }
    // The slot is emptied and not closed up: shapes store indices, and moving later materials
    // would give them the wrong one.
    self.materials[material->index] = nullptr;
    delete material;
}

KitMaterial* KitScene::GetMaterialFromIndex(int index) const
{
    const auto& self = static_cast<const BulletScene&>(*this);
    // An index in range can still give null, when its material was released.
    if (index < 0 || index >= self.materials.size())
        return nullptr;
    return self.materials[index];
}

int KitScene::GetMaterialCount() const
{
    const auto& self = static_cast<const BulletScene&>(*this);
    int count = 0;
    // Released slots are skipped, while the default material is counted.
    for (int i = 0; i < self.materials.size(); ++i)
        count += self.materials[i] != nullptr ? 1 : 0;
    return count;
}

// Writes both halves of the matrix, so it can be read from either side: for groups 2 and 5, row 2
// gets bit 5 (0x20) and row 5 gets bit 2 (0x4). The pairs themselves change only at the next
// RefilterPairs.
void KitScene::SetGroupCollisionFlag(int group1, int group2, bool enable)
{
    auto& self = static_cast<BulletScene&>(*this);
    if (group1 < 0 || group1 >= kKitCollisionGroupCount || group2 < 0 || group2 >= kKitCollisionGroupCount)
        return;
    // Read before the write, so that setting a flag to the value it already has costs no
    // refiltering.
    const bool was = self.GetGroupCollisionFlag(group1, group2);
    if (enable)
    {
        self.groupCollision[group1] |= 1u << group2;
        self.groupCollision[group2] |= 1u << group1;
    }
    else
    {
        self.groupCollision[group1] &= ~(1u << group2);
        self.groupCollision[group2] &= ~(1u << group1);
    }
    if (was && !enable)
        self.pairsNeedRefilter = true;
    else if (!was && enable)
    {
        // The broadphase offers a pair only when two boxes start to overlap:
        // entering the world again offers the ones refused before.
        self.pairsNeedReoffer = true;
    }
}

bool KitScene::GetGroupCollisionFlag(int group1, int group2) const
{
    const auto& self = static_cast<const BulletScene&>(*this);
    if (group1 < 0 || group1 >= kKitCollisionGroupCount || group2 < 0 || group2 >= kKitCollisionGroupCount)
        return false;
    return (self.groupCollision[group1] & (1u << group2)) != 0;
}

void KitScene::SetActorGroupPairFlags(int group1, int group2, uint32_t flags)
{
    auto& self = static_cast<BulletScene&>(*this);
    if (group1 < 0 || group1 >= kKitActorGroupCount || group2 < 0 || group2 >= kKitActorGroupCount)
        return;
    // Stored in both orders, so a lookup need not sort the two groups.
    self.actorGroupPairFlags[group1][group2] = flags;
    self.actorGroupPairFlags[group2][group1] = flags;
}

uint32_t KitScene::GetActorGroupPairFlags(int group1, int group2) const
{
    const auto& self = static_cast<const BulletScene&>(*this);
    if (group1 < 0 || group1 >= kKitActorGroupCount || group2 < 0 || group2 >= kKitActorGroupCount)
        return 0;
    return self.actorGroupPairFlags[group1][group2];
}

// Triggers have collision objects of their own outside the body, which the step does not move
// along. Each is set to its shape's world pose and boxed again.
void BulletScene::PlaceTriggerObjects()
{
    for (int i = 0; i < triggerShapes.size(); ++i)
    {
        BulletShape& shape = *triggerShapes[i];
        shape.triggerObject->setWorldTransform(shape.WorldTransform());
        world.updateSingleAabb(shape.triggerObject);
    }
}

void KitScene::SetContactReport(KitContactReport* report)
{
    // Only the pointer is kept and the scene never deletes it, so the report has to outlive its
    // use here.
    static_cast<BulletScene&>(*this).contactReport = report;
}

KitContactReport* KitScene::GetContactReport() const
{
    return static_cast<const BulletScene&>(*this).contactReport;
}

void KitScene::SetTriggerReport(KitTriggerReport* report)
{
    static_cast<BulletScene&>(*this).triggerReport = report;
}

KitTriggerReport* KitScene::GetTriggerReport() const
{
    return static_cast<const BulletScene&>(*this).triggerReport;
}

void KitScene::SetNotifyReport(KitNotifyReport* report)
{
    static_cast<BulletScene&>(*this).notifyReport = report;
}

KitNotifyReport* KitScene::GetNotifyReport() const
{
    return static_cast<const BulletScene&>(*this).notifyReport;
}

KitCCDSkeleton* KitScene::CreateCCDSkeleton(const KitCCDSkeletonDesc& desc)
{
    auto& self = static_cast<BulletScene&>(*this);
    // All four fields are needed: the radius below comes from at least one point, so an empty list
    // is refused up front.
    if (desc.points == nullptr || desc.pointCount <= 0 || desc.triangles == nullptr || desc.triangleCount <= 0)
    {
        self.sdk->ReportError(kKitErrorInvalidParameter, "Invalid skeleton descriptor", __FILE__, __LINE__);
        return nullptr;
    }
    auto* skeleton = new BulletCCDSkeleton();
    // Points and indices are copied, with three indices per triangle, so the caller's arrays are
    // free once this returns.
    skeleton->points.assign(desc.points, desc.points + desc.pointCount);
    skeleton->triangles.assign(desc.triangles, desc.triangles + size_t(desc.triangleCount) * 3);
    // Finds the distance from the origin to the nearest point: points at 0.5, 0.3 and 0.8 give a
    // swept radius of 0.3. The first point sets the value, since starting the minimum at 0 would
    // keep it there.
    float nearest = 0.0f;
    for (int i = 0; i < desc.pointCount; ++i)
    {
        const float length = std::sqrt(Dot(desc.points[i], desc.points[i]));
        nearest = i == 0 ? length : std::min(nearest, length);
    }
    skeleton->sweptRadius = nearest;
    return skeleton;
}

// The scene lists no skeletons and its destructor frees none, so each one has to be released
// through this call.
void KitScene::ReleaseCCDSkeleton(KitCCDSkeleton* skeleton)
{
    delete static_cast<BulletCCDSkeleton*>(skeleton);
}

int KitScene::GetActorCount() const
{
    return static_cast<const BulletScene&>(*this).actors.size();
}

int KitScene::GetStaticShapeCount() const
{
    return static_cast<const BulletScene&>(*this).staticShapeCount;
}

int KitScene::GetJointCount() const
{
    return static_cast<const BulletScene&>(*this).joints.size();
}

KitSDK& KitScene::GetSDK() const
{
    return *static_cast<const BulletScene&>(*this).sdk;
}
