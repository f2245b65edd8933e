/*
 * Implements the kit's actors on top of Bullet rigid bodies. A body's own frame sits at the centre
 * of mass, so actor poses pass through massLocal, and solid shapes are held in the compound
 * relative to that centre. Trigger shapes get collision objects of their own, while wheels are
 * just listed in the scene. Setters change the stored mass, flags or shapes and then call helpers
 * that push them into the body, which is taken out of the world and added again where Bullet would
 * otherwise keep old state.
 */
#include "Runtime/Physics/Kit/BulletKit.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kPi = 3.14159265358979f;

btTransform MakeTransform(const Vector3f& position, const Quaternionf& rotation)
{
    return btTransform(ToBt(rotation), ToBt(position));
}

// Box dimensions are half extents, hence the 8: half extents 1, 0.5 and 0.5 give a volume of 2. A
// capsule is a cylinder of height d.y plus one full sphere made of its two caps.
float ShapeVolume(const KitShapeDesc& desc)
{
    const Vector3f& d = desc.dimensions;
    switch (desc.type)
    {
    case kKitShapeBox:
        return 8.0f * d.x * d.y * d.z;
    case kKitShapeSphere:
        return 4.0f / 3.0f * kPi * d.x * d.x * d.x;
    case kKitShapeCapsule:
        return kPi * d.x * d.x * d.y + 4.0f / 3.0f * kPi * d.x * d.x * d.x;
    case kKitShapeConvex:
        return desc.convexMesh != nullptr ? desc.convexMesh->GetVolume() : 0.0f;
    default:
        // A triangle mesh is a surface and a wheel a ray: neither weighs anything.
        return 0.0f;
    }
}

// The actor frame turned by the body's centre-of-mass rotation.
btVector3 WorldInertiaTimes(const btRigidBody& body, const btVector3& inertia, const btVector3& vector)
{
    const btMatrix3x3& basis = body.getCenterOfMassTransform().getBasis();
    const btVector3 local = basis.transpose() * vector;
    return basis * (local * inertia);
}
} // namespace

BulletActor::BulletActor(BulletScene& owner, const KitActorDesc& desc)
    : scene(&owner), dynamic(desc.body != nullptr), userData(desc.userData)
{
    massLocal.setIdentity();
    massLocalInverse.setIdentity();
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &compound, btVector3(0, 0, 0));
    body = new btRigidBody(info);
    body->setUserPointer(this);
    body->setUserIndex(-1);
    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    if (dynamic)
    {
        const KitBodyDesc& bodyDesc = *desc.body;
        // The centre of mass has to be known before SetActorTransform below, which places the body
        // through it.
        SetMassLocal(MakeTransform(bodyDesc.massLocalPosition, bodyDesc.massLocalRotation));
        mass = bodyDesc.mass;
        inertia = ToBt(bodyDesc.massSpaceInertia);
        flags = bodyDesc.flags;
        solverIterations = bodyDesc.solverIterationCount;
        body->setDamping(bodyDesc.linearDamping, bodyDesc.angularDamping);
        owner.ApplySleepThresholds(*body);
    }
    SetActorTransform(MakeTransform(desc.position, desc.rotation));
    // Static, kinematic or dynamic must be settled before the body enters the world, because
    // Bullet reads the collision flags on entry.
    ApplyMassProperties();
    owner.world.addRigidBody(body);
    if (dynamic)
    {
        // Runs after the body has entered the world, since entry may set gravity. Passing 0 as the
        // previous flags makes an initial kinematic flag count as a change, so the kinematic setup
        // is done here.
        ApplyBodyFlags(0);
        body->setLinearVelocity(ToBt(desc.body->linearVelocity));
        body->setAngularVelocity(ToBt(desc.body->angularVelocity));
        if (desc.body->sleeping)
            body->setActivationState(ISLAND_SLEEPING);
        else
            WakeUp(desc.body->wakeUpCounter);
    }
}

BulletActor::~BulletActor()
{
    // A joint that tied this actor comes loose first: its constraint names the body.
    while (joints.size() > 0)
    {
        BulletJoint* joint = joints[joints.size() - 1];
        joint->Unbind();
        joint->state = kKitJointUnbound;
    }
    scene->ForgetPairsOf(this);
    scene->world.removeRigidBody(body);
    for (int i = 0; i < shapes.size(); ++i)
    {
        if (!dynamic)
            --scene->staticShapeCount;
        // Solid shapes are not detached one by one: the body has already left the world, and
        // DetachShape would try to refresh its bounds there. Triggers and wheels still stand in
        // scene lists and must be taken out.
        if (shapes[i]->triggerObject != nullptr || shapes[i]->IsWheel())
            DetachShape(*shapes[i]);
        delete shapes[i];
    }
    delete body;
}

// Enters the shape where its kind belongs. The caller has already put it in shapes and calls
// ApplyCCD afterwards.
void BulletActor::AttachShape(BulletShape& shape)
{
    if (shape.IsWheel())
    {
        scene->wheelShapes.push_back(&shape);
        return;
    }
    if (shape.IsTriggerShape())
    {
        // A trigger gets a separate object without contact response, so it can overlap others
        // without pushing the body. It does not follow the body by itself; PlaceTriggerObjects
        // moves it.
        auto* object = new BulletTriggerObject();
        object->owner = &shape;
        object->setUserPointer(this);
        object->setUserIndex(shape.desc.materialIndex);
        object->setUserIndex2(kTriggerObjectTag);
        object->setCollisionShape(shape.shape);
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        object->setWorldTransform(shape.WorldTransform());
        shape.triggerObject = object;
        scene->world.addCollisionObject(object, btBroadphaseProxy::SensorTrigger, btBroadphaseProxy::AllFilter);
        scene->triggerShapes.push_back(&shape);
        return;
    }
    // Index i in solids and child i in the compound are the same shape, and every change to one
    // list must be mirrored in the other. The child pose is relative to the centre of mass: with
    // the centre at y = 1, a shape at y = 3 becomes a child at y = 2.
    solids.push_back(&shape);
    compound.addChildShape(massLocalInverse * shape.LocalTransform(), shape.shape);
    ChooseCollisionShape();
    scene->world.updateSingleAabb(body);
    UpdateGroupMask();
}

void BulletActor::DetachShape(BulletShape& shape)
{
    if (shape.IsWheel())
    {
        scene->wheelShapes.remove(&shape);
        return;
    }
    // Pairs are forgotten and the object leaves the world before it is deleted, so that neither
    // keeps a dangling pointer.
    if (shape.triggerObject != nullptr)
    {
        scene->ForgetPairsOf(&shape);
        scene->world.removeCollisionObject(shape.triggerObject);
        delete shape.triggerObject;
        shape.triggerObject = nullptr;
        scene->triggerShapes.remove(&shape);
        return;
    }
    // findLinearSearch returns size() when nothing matches, so a shape that was never attached as
    // a solid ends here.
    const int index = solids.findLinearSearch(&shape);
    if (index >= solids.size())
        return;
    compound.removeChildShapeByIndex(index);
    // The compound moved its last child into the gap; the list follows.
    solids.swap(index, solids.size() - 1);
    solids.pop_back();
    // The body lets go of the shape before it may be deleted.
    ChooseCollisionShape();
    scene->world.updateSingleAabb(body);
    UpdateGroupMask();
}

void BulletActor::PlaceTriggerObjects()
{
    for (int i = 0; i < shapes.size(); ++i)
        if (BulletTriggerObject* object = shapes[i]->triggerObject)
        {
            object->setWorldTransform(shapes[i]->WorldTransform());
            // Without a broadphase handle the object is not in the world and has no bounds to
            // refresh.
            if (object->getBroadphaseHandle() != nullptr)
                scene->world.updateSingleAabb(object);
        }
}

void BulletActor::ApplyCCD()
{
    // The smallest skeleton of the body decides how far it may move in a step
    // before its path is swept.
    float radius = 0.0f;
    for (int i = 0; i < solids.size(); ++i)
        if (solids[i]->desc.ccdSkeleton != nullptr)
        {
            const float r = static_cast<const BulletCCDSkeleton*>(solids[i]->desc.ccdSkeleton)->sweptRadius;
            radius = radius == 0.0f ? r : std::min(radius, r);
        }
    body->setCcdSweptSphereRadius(radius);
    body->setCcdMotionThreshold(radius);
}

// Takes the pose of the actor, not of the centre of mass. This is a jump: the interpolation pose
// is set too, so Bullet does not blend from the old place, and the triggers are carried along.
void BulletActor::SetActorTransform(const btTransform& transform)
{
    const btTransform centre = transform * massLocal;
    body->setCenterOfMassTransform(centre);
    body->setInterpolationWorldTransform(centre);
    // During construction the body is not in the world yet, so there is no proxy to update.
    if (body->getBroadphaseHandle() != nullptr)
        scene->world.updateSingleAabb(body);
    PlaceTriggerObjects();
}

// Replaces just the stored frame and the joint frames. For an actor already in use, the caller
// must read the actor pose before this call, then run RebuildChildTransforms and set the pose
// again; otherwise the shapes and the actor would shift with the new centre.
void BulletActor::SetMassLocal(const btTransform& transform)
{
    massLocal = transform;
    massLocalInverse = transform.inverse();
    massLocalIsIdentity =
        transform.getOrigin() == btVector3(0, 0, 0) && transform.getBasis() == btMatrix3x3::getIdentity();
    // The joints' frames are kept in the centre-of-mass frame.
    for (int i = 0; i < joints.size(); ++i)
        joints[i]->RefreshFrames();
}

void BulletActor::RebuildChildTransforms()
{
    const btTransform& toCentre = massLocalInverse;
    // The false puts off the bounds, which are computed once after the loop instead of once per
    // child.
    for (int i = 0; i < solids.size(); ++i)
        compound.updateChildTransform(i, toCentre * solids[i]->LocalTransform(), false);
    compound.recalculateLocalAabb();
    ChooseCollisionShape();
    PlaceTriggerObjects();
}

// A lone solid whose frame coincides with the centre of mass is given to the body directly,
// without the compound around it. Any other case, no solids included, uses the compound. This must
// run again whenever the solids or their child poses change.
void BulletActor::ChooseCollisionShape()
{
    btCollisionShape* wanted = &compound;
    if (solids.size() == 1)
    {
        const btTransform& child = compound.getChildTransform(0);
        // The position may differ from zero by a tiny tolerance, but the rotation has to be
        // exactly the identity.
        const bool atCentre = child.getOrigin().fuzzyZero() && child.getBasis() == btMatrix3x3::getIdentity();
        if (atCentre)
            wanted = solids[0]->shape;
    }
    // Even with the same shape pointer the material may differ, as two solids can share one cached
    // shape, so the index is refreshed before leaving.
    if (body->getCollisionShape() == wanted)
    {
        UpdateContactMaterial();
        return;
    }
    body->setCollisionShape(wanted);
    UpdateContactMaterial();
    // The broadphase keeps the old shape's proxy until the body enters again.
    ReaddToWorld();
}

void BulletActor::UpdateContactMaterial()
{
    // A body that uses its lone shape directly carries that shape's material index. A compound has
    // no single material for the whole body, so it carries -1.
    body->setUserIndex(body->getCollisionShape() != &compound && solids.size() == 1 ? solids[0]->desc.materialIndex
                                                                                    : -1);
}

void BulletActor::UpdateGroupMask()
{
    uint32_t mask = 0;
    // One bit per group in use: groups 1 and 3 give 2 | 8 = 10. The & 31 keeps the shift within 32
    // bits, so group 33 lands on the bit of group 1.
    for (int i = 0; i < solids.size(); ++i)
        mask |= 1u << (uint32_t(solids[i]->desc.group) & 31u);
    if (mask == groupMask)
        return;
    groupMask = mask;
    // The broadphase judged this actor's pairs with the old groups.
    ReaddToWorld();
}

// Pushes the stored mass and inertia into the body, or zero mass while it is static or kinematic.
// The stored values stay untouched, so a body that stops being kinematic gets its old mass back.
void BulletActor::ApplyMassProperties()
{
    // Read first, because setMassProps changes the static flag itself.
    const int collisionFlags = body->getCollisionFlags();
    if (dynamic && !IsKinematic())
    {
        body->setMassProps(mass, inertia);
        body->setCollisionFlags(collisionFlags &
                                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT));
    }
    else
    {
        body->setMassProps(0.0f, btVector3(0, 0, 0));
        if (dynamic)
            body->setCollisionFlags((collisionFlags & ~btCollisionObject::CF_STATIC_OBJECT) |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    // setMassProps sets the inverse inertia in the body's frame; the world-space tensor has to be
    // derived from it anew.
    body->updateInertiaTensor();
}

// Gravity and axis factors are simply written again on each call. The costly part, mass and world
// entry, runs only when the kinematic bit differs from previousFlags, so callers must pass the
// flags as they were before the change.
void BulletActor::ApplyBodyFlags(uint32_t previousFlags)
{
    if ((flags & kKitBodyDisableGravity) != 0)
    {
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    }
    else
    {
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(scene->gravity);
    }
    body->setLinearFactor(btVector3((flags & kKitBodyFreezePositionX) ? 0.0f : 1.0f,
                                    (flags & kKitBodyFreezePositionY) ? 0.0f : 1.0f,
                                    (flags & kKitBodyFreezePositionZ) ? 0.0f : 1.0f));
    body->setAngularFactor(btVector3((flags & kKitBodyFreezeRotationX) ? 0.0f : 1.0f,
                                     (flags & kKitBodyFreezeRotationY) ? 0.0f : 1.0f,
                                     (flags & kKitBodyFreezeRotationZ) ? 0.0f : 1.0f));
    if (((flags ^ previousFlags) & kKitBodyKinematic) != 0)
    {
        ApplyMassProperties();
        // A target left over from the kinematic time must not move a body that is now driven by
        // forces.
        if (!IsKinematic())
        {
            hasKinematicTarget = false;
            scene->kinematicMovers.remove(this);
            kinematicMoving = false;
        }
        // Comes after ApplyMassProperties, since the world sorts the body by its collision flags
        // on entry.
        ReaddToWorld();
        body->activate(true);
    }
}

void BulletActor::ReaddToWorld()
{
    // A body that is not in the world stays out; without this test a helper called early would add
    // it too soon.
    if (body->getBroadphaseHandle() == nullptr)
        return;
    scene->world.removeRigidBody(body);
    scene->world.addRigidBody(body);
    // Entering the world resets the gravity of dynamic bodies.
    if (dynamic && (flags & kKitBodyDisableGravity) != 0)
        body->setGravity(btVector3(0, 0, 0));
}

// Nothing moves yet: the target is stored and the actor is queued in the scene. A second call
// before the target is used replaces it, and kinematicMoving keeps the actor from being queued
// twice.
void BulletActor::ScheduleKinematicMove(const btTransform& target)
{
    kinematicTarget = target;
    hasKinematicTarget = true;
    if (!kinematicMoving)
    {
        kinematicMoving = true;
        scene->kinematicMovers.push_back(this);
    }
    body->activate(true);
}

KitScene& KitActor::GetScene() const
{
    // The casts here and below are unchecked, so every KitActor must in fact be a BulletActor.
    return *static_cast<const BulletActor&>(*this).scene;
}

bool KitActor::IsDynamic() const
{
    return static_cast<const BulletActor&>(*this).dynamic;
}

void* KitActor::GetUserData() const
{
    return static_cast<const BulletActor&>(*this).userData;
}

void KitActor::SetUserData(void* data)
{
    static_cast<BulletActor&>(*this).userData = data;
}

Vector3f KitActor::GetGlobalPosition() const
{
    return FromBt(static_cast<const BulletActor&>(*this).GetActorTransform().getOrigin());
}

Quaternionf KitActor::GetGlobalOrientation() const
{
    return FromBt(static_cast<const BulletActor&>(*this).GetActorTransform().getRotation());
}

void KitActor::GetGlobalPose(Vector3f& position, Quaternionf& rotation) const
{
    const btTransform transform = static_cast<const BulletActor&>(*this).GetActorTransform();
    position = FromBt(transform.getOrigin());
    rotation = FromBt(transform.getRotation());
}

void KitActor::SetGlobalPose(const Vector3f& position, const Quaternionf& rotation)
{
    static_cast<BulletActor&>(*this).SetActorTransform(MakeTransform(position, rotation));
}

void KitActor::SetGlobalPosition(const Vector3f& position)
{
    auto& self = static_cast<BulletActor&>(*this);
    btTransform transform = self.GetActorTransform();
    transform.setOrigin(ToBt(position));
    self.SetActorTransform(transform);
}

void KitActor::SetGlobalOrientation(const Quaternionf& rotation)
{
    auto& self = static_cast<BulletActor&>(*this);
    btTransform transform = self.GetActorTransform();
    transform.setRotation(ToBt(rotation));
    self.SetActorTransform(transform);
}

void KitActor::MoveGlobalPose(const Vector3f& position, const Quaternionf& rotation)
{
    auto& self = static_cast<BulletActor&>(*this);
    // Static actors and bodies that are not kinematic ignore the move without an error.
    if (self.dynamic && self.IsKinematic())
        self.ScheduleKinematicMove(MakeTransform(position, rotation));
}

void KitActor::MoveGlobalPosition(const Vector3f& position)
{
    auto& self = static_cast<BulletActor&>(*this);
    // Starts from a pending target if there is one, so that moving the position and then the
    // orientation before the target is used keeps both. Starting from the current pose would undo
    // the first call.
    btTransform target = self.hasKinematicTarget ? self.kinematicTarget : self.GetActorTransform();
    target.setOrigin(ToBt(position));
    if (self.dynamic && self.IsKinematic())
        self.ScheduleKinematicMove(target);
}

void KitActor::MoveGlobalOrientation(const Quaternionf& rotation)
{
    auto& self = static_cast<BulletActor&>(*this);
    btTransform target = self.hasKinematicTarget ? self.kinematicTarget : self.GetActorTransform();
    target.setRotation(ToBt(rotation));
    if (self.dynamic && self.IsKinematic())
        self.ScheduleKinematicMove(target);
}

Vector3f KitActor::GetLinearVelocity() const
{
    return FromBt(static_cast<const BulletActor&>(*this).body->getLinearVelocity());
}

void KitActor::SetLinearVelocity(const Vector3f& velocity)
{
    auto& self = static_cast<BulletActor&>(*this);
    if (self.dynamic)
        self.body->setLinearVelocity(ToBt(velocity));
}

Vector3f KitActor::GetAngularVelocity() const
{
    return FromBt(static_cast<const BulletActor&>(*this).body->getAngularVelocity());
}

void KitActor::SetAngularVelocity(const Vector3f& velocity)
{
    auto& self = static_cast<BulletActor&>(*this);
    if (self.dynamic)
        self.body->setAngularVelocity(ToBt(velocity));
}

float KitActor::GetLinearDamping() const
{
    return static_cast<const BulletActor&>(*this).body->getLinearDamping();
}

void KitActor::SetLinearDamping(float damping)
{
    auto& self = static_cast<BulletActor&>(*this);
    // Bullet sets both dampings in one call, so the other one is passed back as it is. Negative
    // values become 0.
    self.body->setDamping(std::max(0.0f, damping), self.body->getAngularDamping());
}

float KitActor::GetAngularDamping() const
{
    return static_cast<const BulletActor&>(*this).body->getAngularDamping();
}

void KitActor::SetAngularDamping(float damping)
{
    auto& self = static_cast<BulletActor&>(*this);
    self.body->setDamping(self.body->getLinearDamping(), std::max(0.0f, damping));
}

float KitActor::GetMass() const
{
    return static_cast<const BulletActor&>(*this).mass;
}

void KitActor::SetMass(float value)
{
    auto& self = static_cast<BulletActor&>(*this);
    if (!self.dynamic)
        return;
    // The inertia is not scaled along with the mass. On a kinematic body the new mass is stored
    // and takes effect once the body is dynamic again.
    self.mass = value;
    self.ApplyMassProperties();
}

// Derives mass, centre of mass and inertia from the volumes of the solid shapes. A positive
// density wins over totalMass. False means that the actor is static or has no volume, and then
// nothing has changed.
bool KitActor::UpdateMassFromShapes(float density, float totalMass)
{
    auto& self = static_cast<BulletActor&>(*this);
    if (!self.dynamic)
        return false;
    // Trigger shapes, meshes and wheels weigh nothing.
    btCompoundShape actorFrame(false, self.solids.size());
    btAlignedObjectArray<btScalar> masses;
    float volume = 0.0f;
    for (int i = 0; i < self.solids.size(); ++i)
    {
        const KitShapeDesc& desc = self.solids[i]->desc;
        const float shapeVolume = ShapeVolume(desc);
        // Written as a negation so that a NaN volume is skipped too. Skipping comes before both
        // additions, because masses must have one entry per child of actorFrame.
        if (!(shapeVolume > 0.0f))
            continue;
        actorFrame.addChildShape(MakeTransform(desc.localPosition, desc.localRotation), self.solids[i]->shape);
        masses.push_back(shapeVolume);
        volume += shapeVolume;
    }
    if (!(volume > 0.0f))
        return false;
    // Volumes 2 and 6 with a totalMass of 4 give a scale of 0.5, masses of 1 and 3 and a sum of 4.
    const float scale = density > 0.0f ? density : totalMass / volume;
    float sum = 0.0f;
    for (int i = 0; i < masses.size(); ++i)
    {
        masses[i] *= scale;
        sum += masses[i];
    }
    btTransform principal;
    btVector3 principalInertia;
    // Yields the frame at the common centre of mass whose axes make the inertia diagonal, so three
    // numbers suffice for it.
    actorFrame.calculatePrincipalAxisTransform(&masses[0], principal, principalInertia);

    // Has to be read before SetMassLocal, because the actor pose is worked out from the body's
    // pose and massLocal.
    const btTransform pose = self.GetActorTransform();
    self.SetMassLocal(principal);
    self.mass = sum;
    self.inertia = principalInertia;
    self.RebuildChildTransforms();
    self.SetActorTransform(pose);
    self.ApplyMassProperties();
    return true;
}

void KitActor::SetCMassOffsetLocalPosition(const Vector3f& position)
{
    auto& self = static_cast<BulletActor&>(*this);
    const btTransform pose = self.GetActorTransform();
    // The principal axes keep their rotation and the inertia is left alone. With the actor at x =
    // 10 and a new centre at x = 1, the body moves to x = 11 while the actor and its shapes stay
    // in place.
    self.SetMassLocal(btTransform(self.massLocal.getBasis(), ToBt(position)));
    self.RebuildChildTransforms();
    self.SetActorTransform(pose);
}

Vector3f KitActor::GetCMassLocalPosition() const
{
    return FromBt(static_cast<const BulletActor&>(*this).massLocal.getOrigin());
}

void KitActor::SetMassSpaceInertiaTensor(const Vector3f& value)
{
    auto& self = static_cast<BulletActor&>(*this);
    // Static and kinematic bodies just store the value; ApplyMassProperties gives them zero
    // inertia.
    self.inertia = ToBt(value);
    self.ApplyMassProperties();
}

Vector3f KitActor::GetMassSpaceInertiaTensor() const
{
    return FromBt(static_cast<const BulletActor&>(*this).inertia);
}

void KitActor::RaiseBodyFlag(uint32_t flag)
{
    auto& self = static_cast<BulletActor&>(*this);
    if (!self.dynamic)
        return;
    // ApplyBodyFlags compares against this to see whether the kinematic bit changed.
    const uint32_t previous = self.flags;
    self.flags |= flag;
    self.ApplyBodyFlags(previous);
}

void KitActor::ClearBodyFlag(uint32_t flag)
{
    auto& self = static_cast<BulletActor&>(*this);
    if (!self.dynamic)
        return;
    const uint32_t previous = self.flags;
    self.flags &= ~flag;
    self.ApplyBodyFlags(previous);
}

bool KitActor::ReadBodyFlag(uint32_t flag) const
{
    return (static_cast<const BulletActor&>(*this).flags & flag) != 0;
}

uint32_t KitActor::GetBodyFlags() const
{
    return static_cast<const BulletActor&>(*this).flags;
}

void KitActor::WakeUp(float wakeCounter)
{
    auto& self = static_cast<BulletActor&>(*this);
    if (!self.dynamic)
        return;
    // Must come before the clock is set, as activate resets it to 0. With a deactivation time of 2
    // and a wakeCounter of 0.4 the clock starts at 1.6; a counter above 2 is cut to the full 2.
    self.body->activate(true);
    // The library sleeps a body that rested for its deactivation time; start the clock so that wakeCounter is left.
    self.body->setDeactivationTime(std::max(0.0f, gDeactivationTime - wakeCounter));
}

bool KitActor::IsSleeping() const
{
    const auto& self = static_cast<const BulletActor&>(*this);
    // Static actors count as asleep.
    return !self.dynamic || self.body->getActivationState() == ISLAND_SLEEPING;
}

void KitActor::PutToSleep()
{
    auto& self = static_cast<BulletActor&>(*this);
    if (!self.dynamic)
        return;
    self.body->setLinearVelocity(btVector3(0, 0, 0));
    self.body->setAngularVelocity(btVector3(0, 0, 0));
    self.body->setActivationState(ISLAND_SLEEPING);
}

int KitActor::GetSolverIterationCount() const
{
    return static_cast<const BulletActor&>(*this).solverIterations;
}

void KitActor::SetGroup(int actorGroup)
{
    auto& self = static_cast<BulletActor&>(*this);
    // A group out of range is ignored and the old one stays.
    if (actorGroup >= 0 && actorGroup < kKitActorGroupCount)
        self.actorGroup = actorGroup;
}

int KitActor::GetGroup() const
{
    return static_cast<const BulletActor&>(*this).actorGroup;
}

// Checks the descriptor, finds or makes the collision shape, then enters the new shape in the
// actor. Each failure reports an error and returns null before the actor has been changed.
KitShape* KitActor::CreateShape(const KitShapeDesc& desc)
{
    auto& self = static_cast<BulletActor&>(*this);
    BulletSDK& sdk = *self.scene->sdk;
    if (!KitScene::IsValidShapeDesc(desc))
    {
        sdk.ReportError(kKitErrorInvalidParameter, "Invalid shape descriptor", __FILE__, __LINE__);
        return nullptr;
    }
    const Vector3f& d = desc.dimensions;
    BulletShapeKey key{desc.type, d, 0.0f};
    btCollisionShape* collisionShape = nullptr;
    BulletHeightField* heightField = nullptr;
    if (desc.type == kKitShapeMesh || desc.type == kKitShapeConvex)
    {
        auto* triangleMesh = static_cast<BulletTriangleMesh*>(desc.type == kKitShapeMesh ? desc.triangleMesh : nullptr);
        auto* convexMesh = static_cast<BulletConvexMesh*>(desc.type == kKitShapeConvex ? desc.convexMesh : nullptr);
        // The pointer is looked up in the SDK's own lists before anything is read through it. A
        // mesh already marked as released takes no new shapes, even if it is still listed.
        const bool known = triangleMesh != nullptr
                               ? sdk.triangleMeshes.findLinearSearch(triangleMesh) < sdk.triangleMeshes.size() &&
                                     !triangleMesh->released
                               : sdk.convexMeshes.findLinearSearch(convexMesh) < sdk.convexMeshes.size() &&
                                     !convexMesh->released;
        if (!known)
        {
            sdk.ReportError(kKitErrorInvalidParameter, "The shape's mesh is not a live mesh of the kit", __FILE__,
                            __LINE__);
            return nullptr;
        }
        if (triangleMesh != nullptr)
        {
            ++triangleMesh->users;
            collisionShape = triangleMesh->shape.get();
        }
        else
        {
            ++convexMesh->users;
            collisionShape = convexMesh->shape.get();
        }
    }
    else if (desc.type == kKitShapeHeightField)
    {
        auto* field = static_cast<BulletHeightField*>(desc.heightField);
        if (sdk.heightFields.findLinearSearch(field) >= sdk.heightFields.size() || field->released)
        {
            sdk.ReportError(kKitErrorInvalidParameter, "The shape's height field is not a live field of the kit",
                            __FILE__, __LINE__);
            return nullptr;
        }
        heightField = field;
    }
    else if (desc.type == kKitShapeWheel)
    {
        if (!self.dynamic)
        {
            sdk.ReportError(kKitErrorInvalidOperation, "A wheel needs a dynamic actor", __FILE__, __LINE__);
            return nullptr;
        }
    }
    else
    {
        // A box keeps the skin as its margin, as far as its size allows.
        key.margin =
            desc.type == kKitShapeBox ? std::min({sdk.parameters[kKitParameterSkinWidth], d.x, d.y, d.z}) : 0.0f;
        collisionShape = sdk.shapeCache.Acquire(key);
        if (collisionShape == nullptr)
        {
            sdk.ReportError(kKitErrorInvalidParameter, "Unsupported shape type", __FILE__, __LINE__);
            return nullptr;
        }
    }
    auto* shape = new BulletShape(self, desc, key, collisionShape);
    if (heightField != nullptr)
    {
        // The height field's collision shape is made for this one BulletShape, so it can be filled
        // in only now, and must be before AttachShape hands it to the compound.
        MakeHeightFieldShape(*shape, *heightField);
        shape->shape = shape->heightFieldFrame.get();
    }
    self.shapes.push_back(shape);
    if (!self.dynamic)
        ++self.scene->staticShapeCount;
    self.AttachShape(*shape);
    self.ApplyCCD();
    return shape;
}

void KitActor::ReleaseShape(KitShape* kitShape)
{
    auto& self = static_cast<BulletActor&>(*this);
    auto* shape = static_cast<BulletShape*>(kitShape);
    // The search compares pointers without reading through them, so a shape of another actor is
    // reported and left alone.
    const int index = self.shapes.findLinearSearch(shape);
    if (index >= self.shapes.size())
    {
        self.scene->sdk->ReportError(kKitErrorInvalidOperation, "The shape belongs to another actor", __FILE__,
                                     __LINE__);
        return;
    }
    // Everything that refers to the shape lets go before the delete; ApplyCCD comes last, as it
    // reads the solids that remain.
    self.scene->ForgetPairsOf(shape);
    self.DetachShape(*shape);
    self.shapes.remove(shape);
    if (!self.dynamic)
        --self.scene->staticShapeCount;
    delete shape;
    self.ApplyCCD();
}

int KitActor::GetShapeCount() const
{
    return static_cast<const BulletActor&>(*this).shapes.size();
}

KitShape* KitActor::GetShape(int index) const
{
    const auto& self = static_cast<const BulletActor&>(*this);
    return index >= 0 && index < self.shapes.size() ? self.shapes[index] : nullptr;
}

void KitActor::AddForce(const Vector3f& force, int mode, bool wakeUp)
{
    auto& self = static_cast<BulletActor&>(*this);
    if (!self.dynamic || self.IsKinematic())
        return;
    btRigidBody& body = *self.body;
    const btVector3 f = ToBt(force);
    switch (mode)
    {
    case kKitImpulse:
        body.applyCentralImpulse(f);
        break;
    case kKitVelocityChange:
        // Setting the velocity directly bypasses the linear factor, so it is applied by hand to
        // keep frozen axes still.
        body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor());
        break;
    case kKitAcceleration:
        // Multiplying by the mass cancels it out later: an acceleration of 3 on a mass of 2
        // becomes a force of 6.
        body.applyCentralForce(f * self.mass);
        break;
    default:
        body.applyCentralForce(f);
        break;
    }
    if (wakeUp)
        body.activate(true);
}

void KitActor::AddLocalForce(const Vector3f& force, int mode, bool wakeUp)
{
    // Only the rotation is applied, because a force is a direction and must not pick up the
    // actor's position.
    const Vector3f world = FromBt(btMatrix3x3(ToBt(GetGlobalOrientation())) * ToBt(force));
    AddForce(world, mode, wakeUp);
}

void KitActor::AddTorque(const Vector3f& torque, int mode, bool wakeUp)
{
    auto& self = static_cast<BulletActor&>(*this);
    if (!self.dynamic || self.IsKinematic())
        return;
    btRigidBody& body = *self.body;
    const btVector3 t = ToBt(torque);
    switch (mode)
    {
    case kKitImpulse:
        body.applyTorqueImpulse(t);
        break;
    case kKitVelocityChange:
        body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor());
        break;
    case kKitAcceleration:
        // The counterpart of force = mass * acceleration: the torque that gives this angular
        // acceleration depends on the axis, so it goes through the inertia tensor.
        body.applyTorque(WorldInertiaTimes(body, self.inertia, t));
        break;
    default:
        body.applyTorque(t);
        break;
    }
    if (wakeUp)
        body.activate(true);
}

void KitActor::AddLocalTorque(const Vector3f& torque, int mode, bool wakeUp)
{
    const Vector3f world = FromBt(btMatrix3x3(ToBt(GetGlobalOrientation())) * ToBt(torque));
    AddTorque(world, mode, wakeUp);
}

// Writes the body's state in the form the BulletActor constructor reads, with velocities in world
// space and the centre of mass in the actor's frame.
void KitActor::SaveBodyToDesc(KitBodyDesc& desc) const
{
    const auto& self = static_cast<const BulletActor&>(*this);
    desc.massSpaceInertia = FromBt(self.inertia);
    desc.mass = self.mass;
    desc.linearVelocity = GetLinearVelocity();
    desc.angularVelocity = GetAngularVelocity();
    // The reverse of WakeUp: with a deactivation time of 2 and a clock at 1.6, 0.4 is left. A
    // clock past the limit gives 0, not a negative time.
    desc.wakeUpCounter = std::max(0.0f, gDeactivationTime - self.body->getDeactivationTime());
    desc.linearDamping = self.body->getLinearDamping();
    desc.angularDamping = self.body->getAngularDamping();
    desc.flags = self.flags;
    desc.solverIterationCount = self.solverIterations;
    desc.sleeping = IsSleeping();
    desc.massLocalPosition = FromBt(self.massLocal.getOrigin());
    desc.massLocalRotation = FromBt(self.massLocal.getRotation());
}
