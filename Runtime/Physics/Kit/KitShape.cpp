#include "Runtime/Physics/Kit/BulletKit.h"

BulletShape::BulletShape(BulletActor& owner, const KitShapeDesc& description, const BulletShapeKey& shapeKey,
                         btCollisionShape* collisionShape)
    : actor(&owner), desc(description), key(shapeKey), shape(collisionShape)
{
}

BulletShape::~BulletShape()
{
    actor->scene->sdk->shapeCache.Release(key);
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
    self.actor->UpdateContactMaterial();
}

int KitShape::GetGroup() const
{
    return static_cast<const BulletShape&>(*this).desc.group;
}

void KitShape::SetGroup(int group)
{
    auto& self = static_cast<BulletShape&>(*this);
    self.desc.group = group & (kKitCollisionGroupCount - 1);
    self.actor->UpdateGroupMask();
}

uint32_t KitShape::GetFlags() const
{
    return static_cast<const BulletShape&>(*this).desc.flags;
}

void KitShape::SetFlags(uint32_t flags)
{
    static_cast<BulletShape&>(*this).desc.flags = flags;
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
    self.actor->scene->world.updateSingleAabb(self.actor->body);
}

void KitShape::GetGlobalPose(Vector3f& position, Quaternionf& rotation) const
{
    const auto& self = static_cast<const BulletShape&>(*this);
    const btTransform global =
        self.actor->GetActorTransform() * btTransform(ToBt(self.desc.localRotation), ToBt(self.desc.localPosition));
    position = FromBt(global.getOrigin());
    rotation = FromBt(global.getRotation());
}
