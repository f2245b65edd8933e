#pragma once

#include "Runtime/foundation/math/Vector2f.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/objects/IntrusiveList.h"
#include "Runtime/objects/Object.h"

#include <sparsehash/dense_hash_set>

#include <cstdint>
#include <vector>

class Collider2D;
class Rigidbody2D;

// The 2D physics as the player loop reaches it: one step per fixed step
// (hook 10) and the smoothing of poses once per frame (hook 9).
class IPhysics2D
{
public:
    virtual ~IPhysics2D() = default;
    virtual void FixedUpdate() = 0;
    virtual void Interpolate() = 0;
};

// One 2D collider a ray or a segment crossed. From Raycast both points are
// where the segment met the fixture; GetRayIntersection puts the 3D ray's
// point on the collider's plane second and sets the distance.
struct RaycastHit2D
{
    Vector2f point = Vector2f(0.0f, 0.0f);
    Vector2f planePoint = Vector2f(0.0f, 0.0f);
    Vector2f normal = Vector2f(0.0f, 0.0f);
    float distance = 0.0f;
    // 0 at the start, 1 at the end.
    float fraction = 0.0f;
    Collider2D* collider = nullptr;
};

// An ordered pair of colliders as one key: the smaller instance ID in the
// high half. Never 0 (no object has ID 0) nor the set's deleted key (the two
// halves of a pair differ).
inline uint64_t Collider2DPairKey(int32_t instanceID1, int32_t instanceID2)
{
    const int32_t low = instanceID1 < instanceID2 ? instanceID1 : instanceID2;
    const int32_t high = instanceID1 < instanceID2 ? instanceID2 : instanceID1;
    return (uint64_t(uint32_t(low)) << 32) | uint64_t(uint32_t(high));
}
inline uint64_t Collider2DPairKey(const Object& collider1, const Object& collider2)
{
    return Collider2DPairKey(collider1.GetInstanceID(), collider2.GetInstanceID());
}
// Spreads a pair key over the buckets of a hash table: the 64-bit finaliser
// of MurmurHash3, so that every bit of both IDs reaches the low bits.
struct Collider2DPairHash
{
    size_t operator()(uint64_t key) const
    {
        key ^= key >> 33;
        key *= 0xff51afd7ed558ccdULL;
        key ^= key >> 33;
        key *= 0xc4ceb9fe1a85ec53ULL;
        key ^= key >> 33;
        return size_t(key);
    }
};

// Ties the 2D world to the scene graph: steps it, writes the poses of the
// bodies back into their Transforms (parents before children), smooths the
// poses of interpolated and extrapolated bodies between steps, keeps the
// collider pairs that must not collide and answers the world queries. It
// holds no Box2D object: bodies, colliders and joints own theirs. Main
// thread only.
class Physics2DManager final : public IPhysics2D
{
public:
    static constexpr int kDepthBucketCount = 64;
    // Far end of a ray cast of infinite distance.
    static constexpr float kInfiniteRayLength = 100000.0f;

    Physics2DManager();
    ~Physics2DManager() override;
    Physics2DManager(const Physics2DManager&) = delete;
    Physics2DManager& operator=(const Physics2DManager&) = delete;

    // One step of the world, the write-back and the contact messages.
    void FixedUpdate() override;
    // The frame's pose of every interpolated or extrapolated awake body.
    void Interpolate() override;
    // The same for a frame `elapsed` seconds past the last fixed step.
    void InterpolateBy(float elapsed);

    // Puts the body into the bucket of its Transform's depth (63 and deeper
    // share the last), or takes it out of the buckets and the interpolation list.
    void AddRigidbody(Rigidbody2D& body);
    void RemoveRigidbody(Rigidbody2D& body);
    // Stops or resumes "OnTransformChanged" to every collider class at once.
    void SetTransformMessagesEnabled(bool enabled);
    bool GetTransformMessagesEnabled() const { return m_TransformMessagesEnabled; }

    // False when either is null or both are the same.
    bool GetIgnoreCollision(const Collider2D* collider1, const Collider2D* collider2) const;
    // Adds or drops the pair (nothing for the same collider twice).
    void SetIgnoreCollision(const Collider2D& collider1, const Collider2D& collider2, bool ignore);
    // Drops every pair the collider is part of.
    void RemoveIgnoreCollisions(const Collider2D& collider);
    size_t GetIgnoredPairCount() const { return m_IgnoredPairs.size(); }

    // Every collider on a layer in the mask (with a Transform depth within
    // [minDepth, maxDepth]) that the segment crosses, by fraction; those
    // containing the start first with fraction 0.
    int Raycast(const Vector2f& start, const Vector2f& end, int layerMask, float minDepth, float maxDepth,
                std::vector<RaycastHit2D>& results) const;
    // The colliders containing the point, by their Transform's z, smallest first.
    int OverlapPoint(const Vector2f& point, int layerMask, float minDepth, float maxDepth,
                     std::vector<Collider2D*>& results) const;
    // The colliders a 3D ray meets, each seen as a flat shape at its
    // Transform's z, nearest along the ray first.
    int GetRayIntersection(const Vector3f& origin, const Vector3f& direction, float distance, int layerMask,
                           std::vector<RaycastHit2D>& results) const;
    // At most `capacity` of GetRayIntersection's hits into the buffer.
    int GetRayIntersectionNonAlloc(const Vector3f& origin, const Vector3f& direction, float distance, int layerMask,
                                   RaycastHit2D* buffer, int capacity) const;

    // The contact bookkeeping's removal hooks (see CollisionListener2D).
    void ColliderFixturesDestroyed(Collider2D& collider, int state);
    void ColliderRemoved(Collider2D& collider);
    void RigidbodyRemoved(Rigidbody2D& body);

    // The frame's interpolation parameter: elapsed / step within [0, 1] (0 for NaN).
    static float InterpolationFactor(float elapsed, float fixedStep);

    // For tests: the bucket a body sits in (-1 for none), and the interpolation list's size.
    int GetDepthBucketOf(const Rigidbody2D& body) const;
    int GetInterpolationListSize() const { return m_InterpolationList.size(); }
    // For tests: the bodies of a bucket in their order.
    std::vector<Rigidbody2D*> GetBucketBodies(int bucket) const;

private:
    void WriteBackBodies();

    google::dense_hash_set<uint64_t, Collider2DPairHash> m_IgnoredPairs;
    IntrusiveList<Rigidbody2D> m_DepthBuckets[kDepthBucketCount];
    IntrusiveList<Rigidbody2D> m_InterpolationList;
    std::vector<int> m_ColliderClassIDs;
    bool m_TransformMessagesEnabled = true;
    bool m_ListsDirty = true;
};
