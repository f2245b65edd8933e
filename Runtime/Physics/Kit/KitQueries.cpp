// Scene queries: rays, spheres and boxes against the kit's shapes. The
// broadphase finds the collision objects near the query; each kit shape is
// then met exactly in its own frame, so that a compound's children, triggers
// and their flags and groups are judged one shape at a time. Queries only
// read the scene: they may run on several threads while nothing changes it.
#include "Runtime/Physics/Kit/BulletKit.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Smallest divisor allowed for the sphere normal in KitShape::Raycast, so that a sphere of radius
// zero does not cause a division by zero.
constexpr float kInsideTolerance = 1e-6f;

struct LocalRay
{
    btVector3 origin;
    btVector3 direction;
};

// The whole inverse moves the origin, but only its rotation turns the direction, which has no
// position. The transform carries no scale, so lengths are kept: a distance t found in the shape's
// frame is also the world distance, and the callers use it unchanged to place the hit point.
LocalRay ToShapeFrame(const btTransform& shapeToWorld, const Vector3f& origin, const Vector3f& direction)
{
    const btTransform worldToShape = shapeToWorld.inverse();
    return LocalRay{worldToShape * ToBt(origin), worldToShape.getBasis() * ToBt(direction)};
}

// Distance along the ray to a sphere it enters from outside; false when it misses or starts inside.
bool RaySphere(const btVector3& origin, const btVector3& direction, const btVector3& centre, float radius, float& t)
{
    const btVector3 offset = origin - centre;
    // The direction must have unit length, since the quadratic is solved with its leading
    // coefficient taken as 1. From (0, 0, -5) along +z to a sphere of radius 1 at the origin, b =
    // -5 and c = 24, the discriminant is 1 and t = 5 - 1 = 4.
    const float b = offset.dot(direction);
    const float c = offset.length2() - radius * radius;
    // c is zero or less when the start lies on the surface or inside it, and neither counts as a
    // hit.
    if (c <= 0.0f)
        return false;
    const float discriminant = b * b - c;
    if (discriminant < 0.0f)
        return false;
    // The smaller root is the way in. It is negative when the sphere lies behind the origin, which
    // the last test turns into a miss.
    t = -b - std::sqrt(discriminant);
    return t >= 0.0f;
}

// Cuts the ray with the pair of planes of each axis and keeps the latest entry and the earliest
// exit; the box is hit when the entry comes no later than the exit. The axis of the latest entry
// gives the face and so the normal. A start exactly on a face with the ray going inward is a hit
// at t = 0.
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
        // A ray parallel to the two planes never crosses them, and dividing by d would give
        // useless numbers. It misses if it starts outside them; otherwise this axis sets no limit.
        if (std::fabs(d) < 1e-12f)
        {
            if (o < -half[axis] || o > half[axis])
                return false;
            continue;
        }
        float near = (-half[axis] - o) / d;
        float far = (half[axis] - o) / d;
        // A ray going toward +axis enters by the negative face, so the normal's sign starts at -1
        // and turns when the crossings are swapped. With half 1, o = -3 and d = 1, near is 2 and
        // far is 4: entry at t = 2 with normal -1. With o = 3 and d = -1 the swap gives the same t
        // and normal +1.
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

// The nearest point of the capsule's axis, which runs along y from -halfHeight to halfHeight
// through the origin of its frame.
btVector3 ClosestOnSegment(const btVector3& point, float halfHeight)
{
    return btVector3(0.0f, std::clamp(point.y(), -halfHeight, halfHeight), 0.0f);
}

// The capsule lies along its local y; its height is the distance between the centres of its end spheres.
bool RayCapsule(const LocalRay& ray, float radius, float halfHeight, float& t, btVector3& normal)
{
    // Once starts on or inside the capsule are refused, the nearest crossing of the side or of an
    // end sphere is the way in, which the search for the smallest value below relies on.
    if ((ray.origin - ClosestOnSegment(ray.origin, halfHeight)).length2() <= radius * radius)
        return false;
    float best = std::numeric_limits<float>::infinity();
    const btVector3& o = ray.origin;
    const btVector3& d = ray.direction;
    // The side is met as a circle in the xz plane. The direction's part in that plane is usually
    // shorter than 1, so a stays in the quadratic, unlike in RaySphere. A ray almost along y has
    // no usable a and can only enter through the ends.
    const float a = d.x() * d.x() + d.z() * d.z();
    if (a > 1e-12f)
    {
        const float b = o.x() * d.x() + o.z() * d.z();
        const float c = o.x() * o.x() + o.z() * o.z() - radius * radius;
        const float discriminant = b * b - a * c;
        if (discriminant >= 0.0f)
        {
            const float side = (-b - std::sqrt(discriminant)) / a;
            // The quadratic describes an endless cylinder, so a crossing counts only between the
            // end centres. With radius 1 and halfHeight 2, a ray from (-5, 0, 0) along +x gives a
            // = 1, b = -5, c = 24 and side = 4 at y = 0, which is kept; at y = 2.5 it would be
            // left to the end spheres.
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
    // Measured from the nearest axis point, the normal is level on the side and radial on the
    // round ends, with no need to know which part was hit.
    normal = (point - ClosestOnSegment(point, halfHeight)).normalized();
    return true;
}

// The point of the triangle nearest to p.
btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c)
{
    const btVector3 ab = b - a;
    const btVector3 ac = c - a;
    const btVector3 ap = p - a;
    // The tests go through the regions around the triangle: a corner, then the edges at it, and
    // last the face. d1 to d6 are the projections of p, seen from a, b and c in turn, on the edges
    // ab and ac. The order matters, since later tests take it that the earlier regions are ruled
    // out.
    const float d1 = ab.dot(ap);
    const float d2 = ac.dot(ap);
    if (d1 <= 0.0f && d2 <= 0.0f)
        return a;
    const btVector3 bp = p - b;
    const float d3 = ab.dot(bp);
    const float d4 = ac.dot(bp);
    if (d3 >= 0.0f && d4 <= d3)
        return b;
    // vc, vb and va are p's unscaled weights for the corners c, b and a. A weight of zero or less
    // puts p on or beyond the edge opposite that corner, and the two sign tests beside it make
    // sure that p projects between the edge's ends.
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f)
        return a + ab * (d1 / (d1 - d3));
    const btVector3 cp = p - c;
    const float d5 = ab.dot(cp);
    const float d6 = ac.dot(cp);
    if (d6 >= 0.0f && d5 <= d6)
        return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f)
        return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Here p lies over the face and the weights are scaled to sum to 1. For a = (0, 0, 0), b = (4,
    // 0, 0), c = (0, 0, 4) and p = (1, 3, 1), va = 128 and vb = vc = 64, so b and c weigh 0.25
    // each and the nearest point is (1, 0, 1).
    const float denominator = 1.0f / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

// Whether any triangle of the mesh comes within radius of the point (mesh frame).
class SphereTriangleTest final : public btTriangleCallback
{
public:
    SphereTriangleTest(const btVector3& point, float r) : centre(point), radius(r) {}
    // Bullet picks the triangles by a box around the sphere, so many that come here are not within
    // reach and the exact distance decides. The callback has no way to end the walk; the flag only
    // spares the work for the remaining triangles.
    void processTriangle(btVector3* triangle, int, int) override
    {
        if (!touching && (ClosestOnTriangle(centre, triangle[0], triangle[1], triangle[2]) - centre).length2() <=
                             radius * radius)
            touching = true;
    }
    btVector3 centre;
    float radius;
    bool touching = false;
};

bool SphereTouchesConvex(const BulletConvexMesh& mesh, const btVector3& local, float radius)
{
    // A centre deep inside the hull can be farther than radius from every face, so the planes are
    // asked first: n.p + w is zero or less on the inner side of each. A hull without planes must
    // not count as containing everything, hence the start value.
    bool inside = !mesh.planes.empty();
    for (const btVector4& plane : mesh.planes)
        inside = inside && btVector3(plane.x(), plane.y(), plane.z()).dot(local) + plane.w() <= 0.0f;
    if (inside)
        return true;
    // From outside, the sphere touches the hull exactly when some surface triangle is within
    // radius. The bound i + 2 keeps an incomplete last triple from being read.
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3)
    {
        const btVector3 nearest = ClosestOnTriangle(local, ToBt(mesh.vertices[mesh.triangles[i]]),
                                                    ToBt(mesh.vertices[mesh.triangles[i + 1]]),
                                                    ToBt(mesh.vertices[mesh.triangles[i + 2]]));
        if ((nearest - local).length2() <= radius * radius)
            return true;
    }
    return false;
}

// The nearest front face of the mesh a local ray crosses.
class MeshRayHit final : public btTriangleRaycastCallback
{
public:
    // The default filter drops faces seen from behind; the height field passes 0 instead to be hit
    // from both sides.
    MeshRayHit(const btVector3& from, const btVector3& to, unsigned int filter = kF_FilterBackfaces)
        : btTriangleRaycastCallback(from, to, filter)
    {
    }
    btScalar reportHit(const btVector3& hitNormalLocal, btScalar hitFraction, int, int triangleIndex) override
    {
        if (hitFraction < fraction)
        {
            fraction = hitFraction;
            normal = hitNormalLocal;
            triangle = triangleIndex;
        }
        // The returned fraction becomes the new limit of the ray, so Bullet skips triangles
        // farther away than the one just found.
        return hitFraction;
    }
    // The fraction runs along from-to, so 1 is the ray's end. A triangle of -1 means that nothing
    // was hit, which is what the callers test.
    float fraction = 1.0f;
    btVector3 normal = btVector3(0, 0, 0);
    int triangle = -1;
};

// Where a local ray enters the hull; false when it misses it or starts inside.
bool RayConvex(const LocalRay& ray, const BulletConvexMesh& mesh, float& t, btVector3& normal)
{
    // The same clipping as in RayBox, but against the hull's own planes: those the ray runs
    // against give the latest entry, those it runs along with give the earliest exit. For the face
    // x = -1 with normal (-1, 0, 0) and w = -1, a ray from x = -3 along +x has distance 2 and
    // approach -1, so it enters at 2.
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    for (const btVector4& plane : mesh.planes)
    {
        const btVector3 n(plane.x(), plane.y(), plane.z());
        const float distance = n.dot(ray.origin) + plane.w();
        const float approach = n.dot(ray.direction);
        if (std::fabs(approach) < 1e-12f)
        {
            if (distance > 0.0f)
                return false;
            continue;
        }
        const float at = -distance / approach;
        if (approach < 0.0f)
        {
            if (at > enter)
            {
                enter = at;
                normal = n;
            }
        }
        else
            leave = std::min(leave, at);
    }
    // Written as a negation so that NaN fails too. An enter still at minus infinity, as with a
    // mesh without planes, and an entry behind the origin are refused by the same test.
    if (!(enter >= 0.0f) || enter > leave)
        return false;
    t = enter;
    return true;
}

// Brings the centre into the shape's frame, where each test is simple; the radius needs no change
// as there is no scale. A box takes half extents in its dimensions, a sphere its radius in x, and
// a capsule its radius in x and its full height in y, which is why y is halved.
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
    case kKitShapeConvex:
        return SphereTouchesConvex(*static_cast<const BulletConvexMesh*>(shape.desc.convexMesh), local, radius);
    case kKitShapeMesh:
    {
        SphereTriangleTest test(local, radius);
        const btVector3 reach(radius, radius, radius);
        static_cast<const BulletTriangleMesh*>(shape.desc.triangleMesh)
            ->shape->processAllTriangles(&test, local - reach, local + reach);
        return test.touching;
    }
    default:
        return false;
    }
}

// Calls visit(shape) for every kit shape of a collision object until it answers false.
template <class Visit> bool ForEachKitShape(const btCollisionObject* object, Visit&& visit)
{
    // A trigger's collision object stands for that one shape and must be recognised before the
    // user pointer is read as an actor. An object with no actor is passed over, and the answer
    // true lets the query go on.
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
    // The mask keeps the shift below 32, beyond which it would be undefined. Group 3 tests the
    // value 8; group 33 becomes 1 and shares the bit of group 1.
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
            // Bullet's tree walk reads the inverse direction, the signs and the length from these
            // members, so they must be filled before rayTest. An axis the ray does not move along
            // gets a very large number in place of a division by zero.
            m_rayDirectionInverse[axis] = direction[axis] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / direction[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0.0f;
        }
        // The ray's length, as direction is normalized: for to - from = (3, 0, 4) it is 0.6 * 3 +
        // 0.8 * 4 = 5.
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
    // The distance to the centre of the scene's box plus half its diagonal passes its far side
    // from any origin, and 1 is added to spare. For a box from -10 to 10 on each axis and an
    // origin at (100, 0, 0) this is about 100 + 17.3 + 1 = 118.3, even if the caller asked for an
    // endless ray.
    const float reach = (ToBt(origin) - centre).length() + (maximum - minimum).length() * 0.5f + 1.0f;
    return std::min(maxDistance, reach);
}

template <class Visit>
void CastRay(const BulletScene& scene, const Vector3f& origin, const Vector3f& direction, float length, Visit& visit)
{
    const btVector3 from = ToBt(origin);
    const btVector3 to = from + ToBt(direction) * length;
    ObjectRayCallback<Visit> callback(from, to, visit);
    // Bullet declares rayTest without const, so the cast is needed to call it from a const query;
    // aabbTest below needs the same.
    const_cast<SteadyBroadphase&>(scene.broadphase).rayTest(from, to, callback);
}

template <class Visit>
void QueryBox(const BulletScene& scene, const btVector3& minimum, const btVector3& maximum, Visit& visit)
{
    ObjectBoxCallback<Visit> callback(visit);
    const_cast<SteadyBroadphase&>(scene.broadphase).aabbTest(minimum, maximum, callback);
}
} // namespace

// Position, rotation and dimensions must be finite whatever the type, even for types that take
// their size from a mesh. Then each type is asked for what it needs: sizes may be zero but not
// negative, while the row and column scales of a height field must be above zero.
bool KitScene::IsValidShapeDesc(const KitShapeDesc& desc)
{
    const auto finite = [](const Vector3f& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    const Quaternionf& q = desc.localRotation;
    if (!finite(desc.localPosition) || !std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) ||
        !std::isfinite(q.w) || !finite(desc.dimensions))
        return false;
    const Vector3f& d = desc.dimensions;
    const KitWheelDesc& w = desc.wheel;
    switch (desc.type)
    {
    case kKitShapeBox:
        return d.x >= 0.0f && d.y >= 0.0f && d.z >= 0.0f;
    case kKitShapeConvex:
        return desc.convexMesh != nullptr;
    case kKitShapeMesh:
        return desc.triangleMesh != nullptr;
    case kKitShapeWheel:
        return std::isfinite(w.radius) && w.radius >= 0.0f && std::isfinite(w.suspensionTravel) &&
               w.suspensionTravel >= 0.0f && std::isfinite(w.inverseWheelMass) && w.inverseWheelMass >= 0.0f &&
               std::isfinite(w.suspension.spring) && std::isfinite(w.suspension.damper) &&
               std::isfinite(w.suspension.targetValue);
    case kKitShapeSphere:
        return d.x >= 0.0f;
    case kKitShapeCapsule:
        return d.x >= 0.0f && d.y >= 0.0f;
    case kKitShapeHeightField:
        return desc.heightField != nullptr && std::isfinite(desc.heightScale) && desc.rowScale > 0.0f &&
               std::isfinite(desc.rowScale) && desc.columnScale > 0.0f && std::isfinite(desc.columnScale);
    default:
        return false;
    }
}

namespace
{
// A ray against a mesh's front faces: the face index, and where on the face
// it hit as the weights u, v of its second and third corners.
bool RaycastMesh(const BulletShape& shape, const btTransform& world, const LocalRay& ray, const Vector3f& origin,
                 const Vector3f& direction, float maxDistance, KitRaycastHit& hit)
{
    const auto& mesh = *static_cast<const BulletTriangleMesh*>(shape.desc.triangleMesh);
    // A ray no longer than the mesh's reach: the fractions stay precise.
    btVector3 low;
    btVector3 high;
    mesh.shape->getAabb(btTransform::getIdentity(), low, high);
    const float reach = (ray.origin - (low + high) * 0.5f).length() + (high - low).length() * 0.5f + 1.0f;
    const float length = std::min(maxDistance, reach);
    // Besides an empty or negative length, this refuses a NaN maxDistance, which std::min hands on
    // as its first argument.
    if (!(length > 0.0f))
        return false;
    const btVector3 to = ray.origin + ray.direction * length;
    MeshRayHit callback(ray.origin, to);
    mesh.shape->performRaycast(&callback, ray.origin, to);
    if (callback.triangle < 0)
        return false;
    const float t = callback.fraction * length;
    const btVector3 local = ray.origin + ray.direction * t;
    // The index Bullet reports must be the place of the triangle in mesh.triangles, three indices
    // each: face 5 starts at index 15.
    const size_t first = size_t(callback.triangle) * 3;
    const btVector3 a = ToBt(mesh.vertices[mesh.triangles[first]]);
    const btVector3 b = ToBt(mesh.vertices[mesh.triangles[first + 1]]);
    const btVector3 c = ToBt(mesh.vertices[mesh.triangles[first + 2]]);
    const btVector3 n = (b - a).cross(c - a);
    const float area = n.length2();
    hit.shape = const_cast<BulletShape*>(&shape);
    hit.distance = t;
    hit.point = origin + t * direction;
    hit.normal = FromBt(world.getBasis() * callback.normal.normalized());
    hit.faceIndex = uint32_t(callback.triangle);
    // Each weight is the area of the part triangle facing that corner over the whole, with n
    // giving the sign; area is really the squared length of n, which cancels the factor n brings
    // in. For a = (0, 0, 0), b = (4, 0, 0), c = (0, 0, 4) and a hit at (1, 0, 2), u = 64 / 256 =
    // 0.25 and v = 128 / 256 = 0.5. A triangle without area gets zeros.
    hit.u = area > 0.0f ? n.dot((local - a).cross(c - a)) / area : 0.0f;
    hit.v = area > 0.0f ? n.dot((b - a).cross(local - a)) / area : 0.0f;
    return true;
}
// A ray against a height field's surface from either side, over the cells
// under the ray's box; the normal faces up. The face index is the cell's
// first triangle's (two a cell, rows inner).
bool RaycastHeightField(const BulletShape& shape, const btTransform& world, const LocalRay& ray,
                        const Vector3f& origin, const Vector3f& direction, float maxDistance, KitRaycastHit& hit)
{
    const btCompoundShape& frame = *shape.heightFieldFrame;
    // The field's Bullet shape is centred on its own origin and placed by the compound's first
    // child, so this offset is taken from the ray before the shape sees it. Only the fraction is
    // carried back, so nothing has to be shifted again.
    const btVector3 centre = frame.getChildTransform(0).getOrigin();
    btVector3 low;
    btVector3 high;
    shape.heightFieldShape->getAabb(btTransform::getIdentity(), low, high);
    const float reach = (ray.origin - centre - (low + high) * 0.5f).length() + (high - low).length() * 0.5f + 1.0f;
    const float length = std::min(maxDistance, reach);
    if (!(length > 0.0f))
        return false;
    // In the Bullet shape's own (centred) frame.
    const btVector3 from = ray.origin - centre;
    const btVector3 to = from + ray.direction * length;
    MeshRayHit callback(from, to, 0);
    btVector3 boxLow = from;
    btVector3 boxHigh = from;
    // The ray may run toward lower coordinates, so the corners are sorted per axis: from (5, 3, 2)
    // to (1, -1, 2) the box is (1, -1, 2) to (5, 3, 2).
    boxLow.setMin(to);
    boxHigh.setMax(to);
    shape.heightFieldShape->processAllTriangles(&callback, boxLow, boxHigh);
    if (callback.triangle < 0)
        return false;
    btVector3 normal = callback.normal.normalized();
    if (normal.y() < 0.0f)
        normal = -normal;
    const float t = callback.fraction * length;
    hit.shape = const_cast<BulletShape*>(&shape);
    hit.distance = t;
    hit.point = origin + t * direction;
    hit.normal = FromBt(world.getBasis() * normal);
    hit.faceIndex = uint32_t(callback.triangle);
    hit.u = 0.0f;
    hit.v = 0.0f;
    return true;
}
} // namespace

// The direction must have unit length, as t is reported as a distance. The hit is written only
// when the answer is true. Meshes and height fields fill in the hit themselves; the other types
// share the ending below.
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
    case kKitShapeConvex:
        found = RayConvex(ray, *static_cast<const BulletConvexMesh*>(self.desc.convexMesh), t, normal);
        break;
    case kKitShapeMesh:
        return RaycastMesh(self, world, ray, origin, direction, maxDistance, hit);
    case kKitShapeHeightField:
        return RaycastHeightField(self, world, ray, origin, direction, maxDistance, hit);
    default:
        break;
    }
    // The tests for boxes, spheres, capsules and hulls know nothing of maxDistance, so it is
    // applied here.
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
        // The absolute rotation adds up what each half extent gives to each world axis: a box of
        // half extents (1, 1, 1) turned 45 degrees about y reaches about 1.41 along x and z and 1
        // along y.
        extent = world.getBasis().absolute() * ToBt(d);
        break;
    case kKitShapeCapsule:
    {
        // Column 1 is the capsule's axis in the world. With radius 1 and height 4, lying along
        // world x, the extent is (2 + 1, 1, 1).
        const btVector3 axis = world.getBasis().getColumn(1) * (d.y * 0.5f);
        extent = axis.absolute() + btVector3(d.x, d.x, d.x);
        break;
    }
    case kKitShapeConvex:
    case kKitShapeMesh:
    case kKitShapeHeightField:
    {
        btVector3 low;
        btVector3 high;
        self.shape->getAabb(world, low, high);
        minimum = FromBt(low);
        maximum = FromBt(high);
        return;
    }
    case kKitShapeWheel:
    {
        // Radius plus travel is taken in every direction, so the box holds the wheel however it is
        // turned and wherever it stands on its suspension.
        const float reach = self.desc.wheel.radius + self.desc.wheel.suspensionTravel;
        extent = btVector3(reach, reach, reach);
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
            // The cheap group and flag tests come before the geometry. Each hit shortens the ray
            // for the shapes after it, and the strict comparison keeps the first of two equally
            // distant shapes.
            if (InGroups(shape, activeGroups) && (shape.desc.flags & kKitShapeDisableRaycasting) == 0 &&
                shape.Raycast(origin, direction, std::min(length, best.distance), candidate) &&
                candidate.distance < best.distance)
                best = candidate;
            // Objects need not arrive in order of distance, so a hit never ends the search.
            return true;
        });
    };
    CastRay(self, origin, direction, length, visit);
    // This relies on a new KitRaycastHit having a null shape. The caller's hit stays untouched
    // when nothing was found.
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
                // Counted before the report is asked, so a hit to which OnHit answers false is
                // still part of the result.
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
    // The broadphase gets the box around the sphere, whose corners lie outside the sphere;
    // SphereTouchesShape then makes the exact decision for each shape.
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
            // Tested before each write, so shapes never gets more than capacity entries and a
            // capacity of zero writes none. A result equal to capacity may therefore mean that
            // further shapes were left out.
            if (count >= capacity)
                return false;
            if ((staticOnly && shape.actor->dynamic) || !InGroups(shape, activeGroups))
                return true;
            Vector3f low;
            Vector3f high;
            shape.GetWorldBounds(low, high);
            // The broadphase knows only the box of a whole object, so each shape's own box is
            // compared again; boxes that just touch count. The shape itself is not tested: a
            // sphere of radius 1 at the origin is listed for a box starting at (0.9, 0.9, 0.9),
            // though that corner is about 1.56 away.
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
