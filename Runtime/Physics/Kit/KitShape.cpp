/*
 * Holds a kit shape's description and the collision shape that stands for it, and passes changes
 * on to the actor that owns it. Settings that do not affect the collision object are just stored
 * in the description. A change of trigger state, of a trigger's group or of the dimensions takes
 * the shape off its actor and puts it back, so that the body and the broadphase see it afresh.
 * Boxes, spheres and capsules share collision shapes through the SDK's cache under a key, and each
 * key acquired has to be released once.
 */
#include "Runtime/Physics/Kit/BulletKit.h"

#include <algorithm>

BulletShape::BulletShape(BulletActor& owner, const KitShapeDesc& description, const BulletShapeKey& shapeKey,
                         btCollisionShape* collisionShape)
    : actor(&owner), desc(description), key(shapeKey), shape(collisionShape)
{
}

// Gives back what the shape's type took: a use of a mesh, a use of a height field, or a cache
// entry. A shape without a collision shape took none from the cache. The SDK is reached through
// the actor and its scene, so both must still be alive here.
BulletShape::~BulletShape()
{
    BulletSDK& sdk = *actor->scene->sdk;
    if (desc.type == kKitShapeMesh || desc.type == kKitShapeConvex)
        ReleaseMeshUse(sdk, static_cast<BulletTriangleMesh*>(desc.triangleMesh),
                       static_cast<BulletConvexMesh*>(desc.convexMesh));
    else if (desc.type == kKitShapeHeightField)
    {
        // The cached cloth cells go while the address still belongs to this shape; the shape
        // itself follows, and the use of the height field is given up last.
        sdk.ForgetShape(shape);
        heightFieldFrame.reset();
        heightFieldShape.reset();
        ReleaseHeightFieldUse(sdk, static_cast<BulletHeightField*>(desc.heightField));
    }
    else if (shape != nullptr)
        sdk.shapeCache.Release(key);
}

btTransform BulletShape::LocalTransform() const
{
    return btTransform(ToBt(desc.localRotation), ToBt(desc.localPosition));
}

btTransform BulletShape::WorldTransform() const
{
    // Read from right to left: the point goes from the shape to the actor, then from the actor to
    // the world.
    return actor->GetActorTransform() * LocalTransform();
}

int KitShape::GetType() const
{
    return static_cast<const BulletShape&>(*this).desc.type;
}

KitActor& KitShape::GetActor() const
{
    return *static_cast<const BulletShape&>(*this).actor;
}

void* KitShape::GetUserData() const
{
    return static_cast<const BulletShape&>(*this).desc.userData;
}

void KitShape::SetUserData(void* userData)
{
    static_cast<BulletShape&>(*this).desc.userData = userData;
}

int KitShape::GetMaterialIndex() const
{
    return static_cast<const BulletShape&>(*this).desc.materialIndex;
}

void KitShape::SetMaterialIndex(int index)
{
    auto& self = static_cast<BulletShape&>(*this);
    self.desc.materialIndex = index;
    // A trigger's collision object carries its own copy of the index, so it has to be changed
    // along with the description.
    if (self.triggerObject != nullptr)
        self.triggerObject->setUserIndex(index);
    self.actor->UpdateContactMaterial();
}

int KitShape::GetGroup() const
{
    return static_cast<const BulletShape&>(*this).desc.group;
}

void KitShape::SetGroup(int group)
{
    auto& self = static_cast<BulletShape&>(*this);
    // Wraps a number out of range instead of refusing it: with 32 groups, 35 becomes 3. That needs
    // a group count that is a power of two. Other code shifts a bit by the group, so it has to
    // stay in range.
    self.desc.group = group & (kKitCollisionGroupCount - 1);
    if (self.triggerObject != nullptr)
    {
        // The broadphase judged the trigger's pairs with the old group.
        self.actor->DetachShape(self);
        self.actor->AttachShape(self);
        return;
    }
    // A solid shape has no broadphase entry of its own; its group counts through the mask of the
    // whole actor.
    self.actor->UpdateGroupMask();
}

uint32_t KitShape::GetFlags() const
{
    return static_cast<const BulletShape&>(*this).desc.flags;
}

void KitShape::SetFlags(uint32_t flags)
{
    auto& self = static_cast<BulletShape&>(*this);
    const bool wasTrigger = self.IsTriggerShape();
    // As long as the shape stays on the same side, trigger or solid, its collision object stays
    // too and the flags are simply stored.
    if (wasTrigger == ((flags & kKitShapeTriggerFlags) != 0))
    {
        self.desc.flags = flags;
        return;
    }
    // A trigger is no part of the body: the shape changes its collision object.
    self.actor->DetachShape(self);
    // Set between the two calls: detaching has to see the old flags to know where the shape sits
    // now, and attaching the new ones to know where it goes.
    self.desc.flags = flags;
    self.actor->AttachShape(self);
}

void KitShape::SetDimensions(const Vector3f& dimensions)
{
    auto& self = static_cast<BulletShape&>(*this);
    // A mesh takes its size from its points; a wheel from its own settings.
    if (self.desc.type != kKitShapeBox && self.desc.type != kKitShapeSphere && self.desc.type != kKitShapeCapsule)
        return;
    // The new size is tried on a copy, so a refused one leaves the shape as it was.
    KitShapeDesc changed = self.desc;
    changed.dimensions = dimensions;
    if (!KitScene::IsValidShapeDesc(changed))
    {
        self.actor->scene->sdk->ReportError(kKitErrorInvalidParameter, "Invalid shape dimensions", __FILE__,
                                            __LINE__);
        return;
    }
    BulletSDK& sdk = *self.actor->scene->sdk;
    // The margin must not exceed the thinnest side of a box: with a skin width of 0.025 and
    // dimensions (1, 0.01, 1) it becomes 0.01. Spheres and capsules use 0, so the skin width does
    // not split their cache entries.
    const float margin = self.desc.type == kKitShapeBox
                             ? std::min({sdk.parameters[kKitParameterSkinWidth], dimensions.x, dimensions.y,
                                         dimensions.z})
                             : 0.0f;
    const BulletShapeKey key{self.desc.type, dimensions, margin};
    // Acquired before the old entry is released, so a failure here leaves the shape whole and
    // still attached.
    btCollisionShape* replacement = sdk.shapeCache.Acquire(key);
    if (replacement == nullptr)
        return;
    // Off the actor while the shape is exchanged, so the body never refers to a cache entry that
    // has been given back.
    self.actor->DetachShape(self);
    sdk.shapeCache.Release(self.key);
    self.key = key;
    self.shape = replacement;
    self.desc.dimensions = dimensions;
    self.actor->AttachShape(self);
}

void KitShape::SetCCDSkeleton(KitCCDSkeleton* skeleton)
{
    auto& self = static_cast<BulletShape&>(*this);
    self.desc.ccdSkeleton = skeleton;
    // The actor's continuous collision settings depend on the skeletons of its shapes, so they are
    // worked out again.
    self.actor->ApplyCCD();
}

KitCCDSkeleton* KitShape::GetCCDSkeleton() const
{
    return static_cast<const BulletShape&>(*this).desc.ccdSkeleton;
}

Vector3f KitShape::GetDimensions() const
{
    return static_cast<const BulletShape&>(*this).desc.dimensions;
}

Vector3f KitShape::GetLocalPosition() const
{
    return static_cast<const BulletShape&>(*this).desc.localPosition;
}

Quaternionf KitShape::GetLocalRotation() const
{
    return static_cast<const BulletShape&>(*this).desc.localRotation;
}

void KitShape::SetLocalPose(const Vector3f& position, const Quaternionf& rotation)
{
    auto& self = static_cast<BulletShape&>(*this);
    self.desc.localPosition = position;
    self.desc.localRotation = rotation;
    self.actor->RebuildChildTransforms();
    // The body itself has not moved, but its outline has, and a step does not box still bodies
    // again.
    self.actor->scene->world.updateSingleAabb(self.actor->body);
}

void KitShape::GetGlobalPose(Vector3f& position, Quaternionf& rotation) const
{
    const btTransform global = static_cast<const BulletShape&>(*this).WorldTransform();
    position = FromBt(global.getOrigin());
    rotation = FromBt(global.getRotation());
}

void KitShape::SetGlobalPose(const Vector3f& position, const Quaternionf& rotation)
{
    auto& self = static_cast<BulletShape&>(*this);
    const btTransform wanted(ToBt(rotation), ToBt(position));
    // Moves the whole actor, and its other shapes with it. The pose solves actor * local = wanted:
    // without rotation, a shape offset by (1, 0, 0) and wanted at (5, 0, 0) puts the actor at (4,
    // 0, 0).
    self.actor->SetActorTransform(wanted * self.LocalTransform().inverse());
}

KitConvexMesh* KitShape::GetConvexMesh() const
{
    const auto& self = static_cast<const BulletShape&>(*this);
    // Answered by type, so any other shape gives null whatever its description holds in that
    // field.
    return self.desc.type == kKitShapeConvex ? self.desc.convexMesh : nullptr;
}

KitTriangleMesh* KitShape::GetTriangleMesh() const
{
    const auto& self = static_cast<const BulletShape&>(*this);
    return self.desc.type == kKitShapeMesh ? self.desc.triangleMesh : nullptr;
}

uint32_t KitShape::GetMeshFlags() const
{
    return static_cast<const BulletShape&>(*this).desc.meshFlags;
}

uint32_t KitShape::GetCapsuleFlags() const
{
    return static_cast<const BulletShape&>(*this).desc.capsuleFlags;
}
