// Scene queries: rays, spheres and boxes against the kit's shapes. The
// broadphase finds the collision objects near the query; each kit shape is
// then met exactly in its own frame, so that a compound's children, triggers
// and their flags and groups are judged one shape at a time. Queries only
// read the scene: they may run on several threads while nothing changes it.
#include "Runtime/Physics/Kit/BulletKit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr float kInsideTolerance = 1e-6f;

struct LocalRay
{
    btVector3 origin;
    btVector3 direction;
};

LocalRay ToShapeFrame(const btTransform& shapeToWorld, const Vector3f& origin, const Vector3f& direction)
{
    const btTransform worldToShape = shapeToWorld.inverse();
    return LocalRay{worldToShape * ToBt(origin), worldToShape.getBasis() * ToBt(direction)};
}

// Distance along the ray to a sphere it enters from outside; false when it misses or starts inside.
bool RaySphere(const btVector3& origin, const btVector3& direction, const btVector3& centre, float radius, float& t)
{
    const btVector3 offset = origin - centre;
    const float b = offset.dot(direction);
    const float c = offset.length2() - radius * radius;
    if (c <= 0.0f)
        return false;
    const float discriminant = b * b - c;
    if (discriminant < 0.0f)
        return false;
    t = -b - std::sqrt(discriminant);
    return t >= 0.0f;
}

bool RayBox(const LocalRay& ray, const btVector3& half, float& t, btVector3& normal)
{
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int axis = 0; axis < 3; ++axis)
    {
        const float o = ray.origin[axis];
        const float d = ray.direction[axis];
        if (std::fabs(d) < 1e-12f)
        {
            if (o < -half[axis] || o > half[axis])
                return false;
            continue;
        }
        float near = (-half[axis] - o) / d;
        float far = (half[axis] - o) / d;
        float sign = -1.0f;
        if (near > far)
        {
            std::swap(near, far);
            sign = 1.0f;
        }
        if (near > enter)
        {
            enter = near;
            enterAxis = axis;
            enterSign = sign;
        }
        leave = std::min(leave, far);
    }
    // A ray that starts inside the box does not hit it.
    if (enterAxis < 0 || enter > leave || enter < 0.0f)
        return false;
    t = enter;
    normal = btVector3(0, 0, 0);
    normal[enterAxis] = enterSign;
    return true;
}

btVector3 ClosestOnSegment(const btVector3& point, float halfHeight)
{
    return btVector3(0.0f, std::clamp(point.y(), -halfHeight, halfHeight), 0.0f);
}

// The capsule lies along its local y; its height is the distance between the centres of its end spheres.
bool RayCapsule(const LocalRay& ray, float radius, float halfHeight, float& t, btVector3& normal)
{
    if ((ray.origin - ClosestOnSegment(ray.origin, halfHeight)).length2() <= radius * radius)
        return false;
    float best = std::numeric_limits<float>::infinity();
    const btVector3& o = ray.origin;
    const btVector3& d = ray.direction;
    const float a = d.x() * d.x() + d.z() * d.z();
    if (a > 1e-12f)
    {
        const float b = o.x() * d.x() + o.z() * d.z();
        const float c = o.x() * o.x() + o.z() * o.z() - radius * radius;
        const float discriminant = b * b - a * c;
        if (discriminant >= 0.0f)
        {
            const float side = (-b - std::sqrt(discriminant)) / a;
            if (side >= 0.0f && std::fabs(o.y() + side * d.y()) <= halfHeight)
                best = side;
        }
    }
    for (float end : {-halfHeight, halfHeight})
    {
        float cap = 0.0f;
        if (RaySphere(o, d, btVector3(0.0f, end, 0.0f), radius, cap) && cap < best)
            best = cap;
    }
    if (!(best < std::numeric_limits<float>::infinity()))
        return false;
    t = best;
    const btVector3 point = o + d * t;
    normal = (point - ClosestOnSegment(point, halfHeight)).normalized();
    return true;
}

bool SphereTouchesShape(const BulletShape& shape, const btVector3& centre, float radius)
{
    const btTransform world = shape.WorldTransform();
    const btVector3 local = world.inverse() * centre;
    const Vector3f& d = shape.desc.dimensions;
    switch (shape.desc.type)
    {
    case kKitShapeBox:
    {
        const btVector3 nearest(std::clamp(local.x(), -d.x, d.x), std::clamp(local.y(), -d.y, d.y),
                                std::clamp(local.z(), -d.z, d.z));
        return (local - nearest).length2() <= radius * radius;
    }
    case kKitShapeSphere:
        return local.length() <= radius + d.x;
    case kKitShapeCapsule:
        return (local - ClosestOnSegment(local, d.y * 0.5f)).length() <= radius + d.x;
    default:
        return false;
    }
}

// Calls visit(shape) for every kit shape of a collision object until it answers false.
template <class Visit> bool ForEachKitShape(const btCollisionObject* object, Visit&& visit)
{
    if (BulletShape* trigger = TriggerShapeOf(object))
        return visit(*trigger);
    const auto* actor = static_cast<const BulletActor*>(object->getUserPointer());
    if (actor == nullptr)
        return true;
    for (int i = 0; i < actor->solids.size(); ++i)
        if (!visit(*actor->solids[i]))
            return false;
    return true;
}

bool InGroups(const BulletShape& shape, uint32_t activeGroups)
{
    return (activeGroups & (1u << (uint32_t(shape.desc.group) & 31u))) != 0;
}

// A ray through the broadphase, handing each object it crosses to the visitor.
template <class Visit> class ObjectRayCallback final : public btBroadphaseRayCallback
{
public:
    ObjectRayCallback(const btVector3& from, const btVector3& to, Visit& visitor) : visit(visitor)
    {
        btVector3 direction = to - from;
        direction.normalize();
        for (int axis = 0; axis < 3; ++axis)
        {
            m_rayDirectionInverse[axis] = direction[axis] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / direction[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0.0f;
        }
        m_lambda_max = direction.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override
    {
        return visit(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

private:
    Visit& visit;
};

template <class Visit> class ObjectBoxCallback final : public btBroadphaseAabbCallback
{
public:
    explicit ObjectBoxCallback(Visit& visitor) : visit(visitor) {}
    bool process(const btBroadphaseProxy* proxy) override
    {
        return visit(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

private:
    Visit& visit;
};

// A ray no longer than the way out of everything in the scene: the shape
// tests stay precise for rays of unbounded length.
float LimitRayLength(const btDbvtBroadphase& broadphase, const Vector3f& origin, float maxDistance)
{
    btVector3 minimum;
    btVector3 maximum;
    broadphase.getBroadphaseAabb(minimum, maximum);
    const btVector3 centre = (minimum + maximum) * 0.5f;
    const float reach = (ToBt(origin) - centre).length() + (maximum - minimum).length() * 0.5f + 1.0f;
    return std::min(maxDistance, reach);
}

template <class Visit>
void CastRay(const BulletScene& scene, const Vector3f& origin, const Vector3f& direction, float length, Visit& visit)
{
    const btVector3 from = ToBt(origin);
    const btVector3 to = from + ToBt(direction) * length;
    ObjectRayCallback<Visit> callback(from, to, visit);
    const_cast<btDbvtBroadphase&>(scene.broadphase).rayTest(from, to, callback);
}

template <class Visit>
void QueryBox(const BulletScene& scene, const btVector3& minimum, const btVector3& maximum, Visit& visit)
{
    ObjectBoxCallback<Visit> callback(visit);
    const_cast<btDbvtBroadphase&>(scene.broadphase).aabbTest(minimum, maximum, callback);
}
} // namespace

bool KitScene::IsValidShapeDesc(const KitShapeDesc& desc)
{
    const auto finite = [](const Vector3f& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    const Quaternionf& q = desc.localRotation;
    if (!finite(desc.localPosition) || !std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) ||
        !std::isfinite(q.w) || !finite(desc.dimensions))
        return false;
    const Vector3f& d = desc.dimensions;
    switch (desc.type)
    {
    case kKitShapeBox:
        return d.x >= 0.0f && d.y >= 0.0f && d.z >= 0.0f;
    case kKitShapeSphere:
        return d.x >= 0.0f;
    case kKitShapeCapsule:
        return d.x >= 0.0f && d.y >= 0.0f;
    default:
        return false;
    }
}

bool KitShape::Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance, KitRaycastHit& hit) const
{
    const auto& self = static_cast<const BulletShape&>(*this);
    const btTransform world = self.WorldTransform();
    const LocalRay ray = ToShapeFrame(world, origin, direction);
    const Vector3f& d = self.desc.dimensions;
    float t = 0.0f;
    btVector3 normal;
    bool found = false;
    switch (self.desc.type)
    {
    case kKitShapeBox:
        found = RayBox(ray, ToBt(d), t, normal);
        break;
    case kKitShapeSphere:
        found = RaySphere(ray.origin, ray.direction, btVector3(0, 0, 0), d.x, t);
        if (found)
            normal = (ray.origin + ray.direction * t) / std::max(d.x, kInsideTolerance);
        break;
    case kKitShapeCapsule:
        found = RayCapsule(ray, d.x, d.y * 0.5f, t, normal);
        break;
    default:
        break;
    }
    if (!found || t > maxDistance)
        return false;
    hit.shape = const_cast<KitShape*>(this);
    hit.distance = t;
    hit.point = origin + t * direction;
    hit.normal = FromBt(world.getBasis() * normal);
    hit.faceIndex = 0;
    hit.u = 0.0f;
    hit.v = 0.0f;
    return true;
}

void KitShape::GetWorldBounds(Vector3f& minimum, Vector3f& maximum) const
{
    const auto& self = static_cast<const BulletShape&>(*this);
    const btTransform world = self.WorldTransform();
    const Vector3f& d = self.desc.dimensions;
    btVector3 extent;
    switch (self.desc.type)
    {
    case kKitShapeBox:
        extent = world.getBasis().absolute() * ToBt(d);
        break;
    case kKitShapeCapsule:
    {
        const btVector3 axis = world.getBasis().getColumn(1) * (d.y * 0.5f);
        extent = axis.absolute() + btVector3(d.x, d.x, d.x);
        break;
    }
    default:
        extent = btVector3(d.x, d.x, d.x);
        break;
    }
    minimum = FromBt(world.getOrigin() - extent);
    maximum = FromBt(world.getOrigin() + extent);
}

bool KitScene::RaycastClosestShape(const Vector3f& origin, const Vector3f& direction, float maxDistance,
                                   uint32_t activeGroups, KitRaycastHit& hit) const
{
    const auto& self = static_cast<const BulletScene&>(*this);
    const float length = LimitRayLength(self.broadphase, origin, maxDistance);
    if (!(length >= 0.0f))
        return false;
    KitRaycastHit best;
    best.distance = std::numeric_limits<float>::infinity();
    auto visit = [&](const btCollisionObject* object) {
        return ForEachKitShape(object, [&](const BulletShape& shape) {
            KitRaycastHit candidate;
            if (InGroups(shape, activeGroups) && (shape.desc.flags & kKitShapeDisableRaycasting) == 0 &&
                shape.Raycast(origin, direction, std::min(length, best.distance), candidate) &&
                candidate.distance < best.distance)
                best = candidate;
            return true;
        });
    };
    CastRay(self, origin, direction, length, visit);
    if (best.shape == nullptr)
        return false;
    hit = best;
    return true;
}

int KitScene::RaycastAllShapes(const Vector3f& origin, const Vector3f& direction, float maxDistance,
                               uint32_t activeGroups, KitRaycastReport& report) const
{
    const auto& self = static_cast<const BulletScene&>(*this);
    const float length = LimitRayLength(self.broadphase, origin, maxDistance);
    if (!(length >= 0.0f))
        return 0;
    int count = 0;
    bool goOn = true;
    auto visit = [&](const btCollisionObject* object) {
        ForEachKitShape(object, [&](const BulletShape& shape) {
            KitRaycastHit hit;
            if (InGroups(shape, activeGroups) && (shape.desc.flags & kKitShapeDisableRaycasting) == 0 &&
                shape.Raycast(origin, direction, length, hit))
            {
                ++count;
                goOn = report.OnHit(hit);
            }
            return goOn;
        });
        return goOn;
    };
    CastRay(self, origin, direction, length, visit);
    return count;
}

bool KitScene::CheckOverlapSphere(const Vector3f& centre, float radius, uint32_t activeGroups) const
{
    const auto& self = static_cast<const BulletScene&>(*this);
    const btVector3 c = ToBt(centre);
    const btVector3 reach(radius, radius, radius);
    bool found = false;
    auto visit = [&](const btCollisionObject* object) {
        ForEachKitShape(object, [&](const BulletShape& shape) {
            found = InGroups(shape, activeGroups) && SphereTouchesShape(shape, c, radius);
            return !found;
        });
        return !found;
    };
    QueryBox(self, c - reach, c + reach, visit);
    return found;
}

int KitScene::OverlapAABBShapes(const Vector3f& minimum, const Vector3f& maximum, bool staticOnly,
                                uint32_t activeGroups, int capacity, KitShape** shapes) const
{
    const auto& self = static_cast<const BulletScene&>(*this);
    int count = 0;
    auto visit = [&](const btCollisionObject* object) {
        ForEachKitShape(object, [&](BulletShape& shape) {
            if (count >= capacity)
                return false;
            if ((staticOnly && shape.actor->dynamic) || !InGroups(shape, activeGroups))
                return true;
            Vector3f low;
            Vector3f high;
            shape.GetWorldBounds(low, high);
            if (low.x <= maximum.x && high.x >= minimum.x && low.y <= maximum.y && high.y >= minimum.y &&
                low.z <= maximum.z && high.z >= minimum.z)
                shapes[count++] = &shape;
            return true;
        });
        return count < capacity;
    };
    QueryBox(self, ToBt(minimum), ToBt(maximum), visit);
    return count;
}
