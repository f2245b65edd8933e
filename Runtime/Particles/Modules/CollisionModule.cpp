/*
 * Bounces particles that have already moved this step off a list of planes or off surfaces found
 * by raycasts. Update gathers the settings into one Parameters value, a find pass writes one
 * record per particle, and ApplyCollisions turns the records into contacts, new motion, lifetime
 * loss, kills and events. Records share the particles' indices, so the find pass has to run first
 * and a kill has to move both together. The ray budget and window position live in the system's
 * state, and surfaces hit by windowed rays stay in a cache that serves particles outside the
 * window.
 */
#include "Runtime/Particles/Modules/CollisionModule.h"

#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Player/IRaycast.h"
#include "Runtime/foundation/hashing/MurmurHash.h"
#include "Runtime/foundation/math/SaturatingInt.h"
#include "Runtime/objects/Transform.h"

#include <sparsehash/dense_hash_map>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// Marks a record without a surface. It is assigned and compared as this exact value, so an == test
// is enough.
constexpr float kNoSurface = std::numeric_limits<float>::max();
// The key the map keeps free; a computed key of this value is moved next to it.
constexpr std::uint64_t kEmptyKey = std::numeric_limits<std::uint64_t>::max();
constexpr std::uint64_t kCacheSeed = (std::uint64_t(0xdeadbeefu) << 32) | 409413374u;
constexpr float kWorldContactOffset = 1e-5f;

// A plane (normal, distance) under the affine matrix m.
CollisionPlane TransformPlane(const Matrix4x4f& m, const Vector3f& point, const Vector3f& normal)
{
    // The normal ignores the translation and the point takes it. A scaling m changes the length of
    // n, so the distance is divided by that length too: n = (0, 2, 0) and p = (0, 3, 0) give -6 ·
    // 0.5 = -3.
    const Vector3f n = m.MultiplyVector3(normal);
    const Vector3f p = m.MultiplyPoint3(point);
    float inverseLength = 0.0f;
    CollisionPlane plane;
    plane.normal = NormalizeRobust(n, inverseLength);
    plane.distance = -Dot(n, p) * inverseLength;
    return plane;
}

Matrix4x4f Identity()
{
    Matrix4x4f m;
    m.SetIdentity();
    return m;
}
} // namespace

// A world surface an earlier ray found, in world space.
struct CollisionCacheEntry
{
    Vector3f normal;
    float distance;
    std::int32_t collider;
    std::int32_t body;
};

struct CollisionModule::Cache
{
    // dense_hash_map needs its empty key set before the first insertion, and that key can then
    // never be stored.
    Cache() { map.set_empty_key(kEmptyKey); }
    google::dense_hash_map<std::uint64_t, CollisionCacheEntry> map;
};

struct CollisionModule::Parameters
{
    // The share of the normal motion a bounce takes away: a bounce of 0.75 gives 0.25.
    float bounceFactor;
    float energyLoss;
    // Squared, to compare with SqrMagnitude without a square root.
    float minKillSpeedSq;
    float radius;
    float dampenFactor;
    // Casts only in a budgeted window, and only at static colliders.
    bool windowed;
    // Null: the cache is not read or written this update.
    Cache* cache;
    // May be null, in which case Update skips the world search.
    IRaycast* rays;
    int budget;
    int windowStart;
    float cellSize;
};

CollisionModule::CollisionModule() : ParticleSystemModule(false), m_Records(kMemParticles), m_Cache(new Cache) {}

CollisionModule::~CollisionModule() = default;

std::size_t CollisionModule::GetCacheSize() const
{
    return m_Cache->map.size();
}

// Cells are four times as tall as they are wide: with a size of 0.5, (1.2, 3, -0.3) falls in cell
// (2, 1, -1). Casting and lookup must both pass the world-space start of the step, or a lookup
// would miss what a cast stored.
std::uint64_t CollisionModule::CacheKey(const Vector3f& point, const Vector3f& motion, float cellSize)
{
    // Cells saturate at the integers' ends, far from any real scene.
    const std::int32_t cell[3] = {SaturatingInt(std::floor(double(point.x) / double(cellSize))),
                                  SaturatingInt(std::floor(double(point.y) / (4.0 * double(cellSize)))),
                                  SaturatingInt(std::floor(double(point.z) / double(cellSize)))};
    // The shifts put the low byte first, so the hashed bytes do not depend on the machine's byte
    // order.
    unsigned char bytes[12];
    for (int axis = 0; axis < 3; ++axis)
        for (int b = 0; b < 4; ++b)
            bytes[4 * axis + b] = static_cast<unsigned char>(std::uint32_t(cell[axis]) >> (8 * b));
    const std::uint64_t hash = MurmurHash64A(bytes, sizeof(bytes), kCacheSeed);
    // Only the largest axis and its sign count, so a long look-ahead ray and a short step from the
    // same cell share a key. Ties go to x, then y, and no motion at all yields 1.
    const float ax = std::fabs(motion.x), ay = std::fabs(motion.y), az = std::fabs(motion.z);
    std::uint64_t direction;
    if (ax >= ay && ax >= az)
        direction = motion.x > 0.0f ? 0 : 1;
    else if (ay >= az)
        direction = motion.y > 0.0f ? 2 : 3;
    else
        direction = motion.z > 0.0f ? 4 : 5;
    // The direction is at most 5, so the xor touches only the low three bits and one cell's six
    // directions give six different values.
    const std::uint64_t key = hash ^ direction;
    return key == kEmptyKey ? kEmptyKey - 1 : key;
}

// Each plane passes through its transform's position with the transform's up axis as normal. The
// list keeps the order of the references, which decides the plane that wins in
// FindPlaneCollisions.
void CollisionModule::PreparePlanes(const ParticleSystemSettings& settings, ParticleSystemUpdateState& state) const
{
    state.collisionPlanes.resize_uninitialized(0);
    // Planes act at their world place: for particles that live in the
    // system's space they are brought into it, unscaled.
    const Matrix4x4f toSimulation = settings.moveWithTransform ? state.emitterWorldToLocal : Identity();
    for (const PPtr<Transform>& reference : planes)
    {
        const Transform* transform = reference;
        if (transform == nullptr)
            continue;
        Vector3f position;
        Quaternionf rotation;
        transform->GetPositionAndRotation(position, rotation);
        Matrix4x4f turn;
        turn.SetTR(Vector3f(0, 0, 0), rotation);
        state.collisionPlanes.push_back(TransformPlane(toSimulation, position, turn.MultiplyVector3(Vector3f(0, 1, 0))));
    }
}

void CollisionModule::ReleasePlanes(ParticleSystemUpdateState& state)
{
    state.collisionPlanes.resize_uninitialized(0);
}

void CollisionModule::Update(ParticleSystem& system, ParticleArrays& particles, std::size_t first, float dt)
{
    const std::size_t count = particles.GetParticleCount();
    m_LastRays = m_LastCached = 0;
    if (first >= count)
        return;
    particles.SetCollectCollisionEvents(collisionMessages);
    ParticleSystemUpdateState& state = system.GetState();

    Parameters parameters;
    parameters.bounceFactor = 1.0f - bounce;
    parameters.energyLoss = energyLossOnCollision;
    parameters.minKillSpeedSq = minKillSpeed * minKillSpeed;
    parameters.radius = particleRadius;
    parameters.dampenFactor = 1.0f - dampen;
    parameters.windowed = quality > 0;
    // A cell size the cache cannot use (not positive, NaN) leaves it alone
    // for the update; the stored value stays.
    parameters.cache = parameters.windowed && voxelSize > 0.0f ? m_Cache.get() : nullptr;
    parameters.rays = GetIRaycast();
    parameters.budget = state.raycastBudget;
    // The window resumes where the last one ended and returns to first once it has run past the
    // particles. With 100 particles, first 0 and a budget of 30 in each update it starts at 0, 30,
    // 60 and 90; then 120 is out of range and it starts at 0 again.
    parameters.windowStart = std::size_t(std::max(state.raycastWindowStart, 0)) < count
                                 ? std::max(state.raycastWindowStart, std::int32_t(first))
                                 : std::int32_t(first);
    parameters.cellSize = voxelSize;

    bool found = false;
    int rays = 0;
    if (type == kPlanes)
        found = FindPlaneCollisions(state, particles, parameters, first);
    else if (parameters.rays != nullptr)
    {
        int cached = 0;
        FindWorldCollisions(system, particles, parameters, first, dt, rays, cached);
        // cached counts the particles outside the window, not the cache hits, so this can be true
        // with no surface found; ApplyCollisions then skips the empty records.
        found = rays > 0 || cached > 0;
        m_LastRays = rays;
        m_LastCached = cached;
    }
    state.raycastWindowStart = parameters.budget + parameters.windowStart;
    // An update without a window can cast more rays than the budget held, so the remainder is
    // stopped at zero.
    state.raycastBudget = std::max(0, parameters.budget - rays);
    if (!found)
        return;
    ApplyCollisions(type != kPlanes, system, particles, parameters, first, dt);
    if (particles.collectCollisionEvents)
        particles.collisionEvents.SortCurrent();
}

bool CollisionModule::FindPlaneCollisions(const ParticleSystemUpdateState& state, const ParticleArrays& particles,
                                          const Parameters& parameters, std::size_t first)
{
    const std::size_t count = particles.GetParticleCount();
    // If the records cannot be allocated, nothing is reported and the particles go through this
    // update without a bounce.
    if (!m_Records.reserve(count))
        return false;
    m_Records.resize_uninitialized(count);
    bool any = false;
    for (std::size_t i = first; i < count; ++i)
    {
        Record& record = m_Records[i];
        record.distance = kNoSurface;
        record.exact = false;
        record.collider = record.body = 0;
        // The earliest plane in reach only.
        for (const CollisionPlane& plane : state.collisionPlanes)
        {
            // A signed distance: with a radius of 0.5 a particle 0.4 in front of the plane is in
            // reach, and so is one 10 behind it.
            if (Dot(plane.normal, particles.position[i]) + plane.distance <= parameters.radius)
            {
                record.normal = plane.normal;
                record.distance = plane.distance;
                any = true;
                break;
            }
        }
    }
    return any;
}

void CollisionModule::FindWorldCollisions(ParticleSystem& system, const ParticleArrays& particles,
                                          const Parameters& parameters, std::size_t first, float dt, int& rays,
                                          int& cached)
{
    const std::size_t count = particles.GetParticleCount();
    std::size_t start = first;
    std::size_t end = count;
    if (parameters.windowed)
    {
        // Both ends are clamped to the particle count: start 90 of 100 with a budget of 30 gives
        // end 100 and 10 rays.
        start = std::min(std::size_t(std::max(parameters.windowStart, 0)), count);
        end = std::min(count, start + std::size_t(std::max(parameters.budget, 0)));
    }
    rays = int(end - start);
    cached = int(count - first) - rays;
    if (!m_Records.reserve(count))
    {
        rays = cached = 0;
        return;
    }
    m_Records.resize_uninitialized(count);
    const ParticleSystemUpdateState& state = system.GetState();
    const bool local = system.GetSettings().moveWithTransform;
    const Matrix4x4f& toWorld = state.emitterLocalToWorld;
    const Matrix4x4f& toLocal = state.emitterWorldToLocal;
    const float reach = std::max(parameters.cellSize, 4.0f * parameters.cellSize);

    dynamic_array<RaycastSegment> segments(kMemTempAlloc);
    dynamic_array<BatchedRaycastResult> hits(kMemTempAlloc);
    // Without ray buffers the window shrinks to nothing. A windowed update then looks up all its
    // particles in the cache; one without a window ends with both counts at zero, so Update never
    // applies the unwritten records.
    if (rays > 0 && (!segments.reserve(std::size_t(rays)) || !hits.reserve(std::size_t(rays))))
    {
        rays = 0;
        end = start;
    }
    segments.resize_uninitialized(std::size_t(rays));
    for (std::size_t i = start; i < end; ++i)
    {
        const Vector3f to0 = particles.position[i];
        // The position is already the end of the step, so the start is found by going back along
        // the combined velocity.
        Vector3f from = to0 - (particles.velocity[i] + particles.frameVelocity[i]) * dt;
        Vector3f to = to0;
        if (parameters.cache != nullptr)
        {
            const Vector3f step = to0 - from;
            const float length = Magnitude(step);
            // Cached rays look ahead four cells, whatever the step.
            to = from + (length > 0.0f ? step / length : Vector3f(0, 0, 0)) * reach;
        }
        if (local)
        {
            from = toWorld.MultiplyPoint3(from);
            to = toWorld.MultiplyPoint3(to);
        }
        // Slots 1 to 3 hold the start and 4 to 6 the end; the caching code below reads them back
        // from there.
        RaycastSegment& segment = segments[i - start];
        segment.data[0] = 0.0f;
        std::memcpy(&segment.data[1], &from, sizeof(Vector3f));
        std::memcpy(&segment.data[4], &to, sizeof(Vector3f));
        Record& record = m_Records[i];
        record.distance = kNoSurface;
        // Without a window the ray spans just this step and its hit is taken as it is. A windowed
        // ray may reach beyond the step, so ApplyCollisions has to test where its hit falls.
        record.exact = !parameters.windowed;
        record.collider = record.body = -1;
    }
    if (rays > 0)
    {
        hits.resize_uninitialized(std::size_t(rays));
        const std::size_t hitCount = parameters.rays->BatchedRaycast(
            segments.data(), std::size_t(rays), hits.data(), collidesWith.m_Bits, parameters.windowed);
        for (std::size_t h = 0; h < std::min(hitCount, std::size_t(rays)); ++h)
        {
            const BatchedRaycastResult& hit = hits[h];
            if (hit.segmentIndex < 0 || hit.segmentIndex >= rays)
                continue;
            Record& record = m_Records[start + std::size_t(hit.segmentIndex)];
            Vector3f point = hit.hit.point;
            Vector3f normal = hit.hit.normal;
            // The cache keeps the world's surface, the record the particles'.
            if (parameters.cache != nullptr)
            {
                const RaycastSegment& segment = segments[std::size_t(hit.segmentIndex)];
                Vector3f from, to;
                std::memcpy(&from, &segment.data[1], sizeof(Vector3f));
                std::memcpy(&to, &segment.data[4], sizeof(Vector3f));
                // A full map is emptied as a whole, which bounds its size without tracking the age
                // of entries.
                if (parameters.cache->map.size() >= kMaxCacheEntries)
                    parameters.cache->map.clear();
                // A later hit with the same key replaces the earlier surface, while a ray that
                // hits nothing leaves the entry as it was.
                parameters.cache->map[CacheKey(from, to - from, parameters.cellSize)] =
                    CollisionCacheEntry{normal, -Dot(point, normal), hit.hit.colliderInstanceID,
                                        hit.hit.bodyInstanceID};
            }
            if (local)
            {
                point = toLocal.MultiplyPoint3(point);
                normal = toLocal.MultiplyVector3(normal);
            }
            record.normal = normal;
            record.distance = -Dot(point, normal);
            record.collider = hit.hit.colliderInstanceID;
            record.body = hit.hit.bodyInstanceID;
        }
    }
    if (parameters.windowed)
    {
        // These are the ranges on either side of the window. The calls are needed even without a
        // cache, because they also mark the records as having no surface, and the apply pass reads
        // them all.
        LookUpCachedCollisions(system, particles, parameters, first, start, dt);
        LookUpCachedCollisions(system, particles, parameters, end, count, dt);
    }
}

int CollisionModule::LookUpCachedCollisions(const ParticleSystem& system, const ParticleArrays& particles,
                                            const Parameters& parameters, std::size_t from, std::size_t to, float dt)
{
    const ParticleSystemUpdateState& state = system.GetState();
    const bool local = system.GetSettings().moveWithTransform;
    int found = 0;
    for (std::size_t i = from; i < to; ++i)
    {
        Record& record = m_Records[i];
        record.distance = kNoSurface;
        record.exact = false;
        record.collider = record.body = -1;
        if (parameters.cache == nullptr)
            continue;
        Vector3f end = particles.position[i];
        Vector3f start = end - (particles.velocity[i] + particles.frameVelocity[i]) * dt;
        if (local)
        {
            start = state.emitterLocalToWorld.MultiplyPoint3(start);
            end = state.emitterLocalToWorld.MultiplyPoint3(end);
        }
        const auto entry = parameters.cache->map.find(CacheKey(start, end - start, parameters.cellSize));
        if (entry == parameters.cache->map.end())
            continue;
        // The reference into the map stays valid because the loop inserts nothing.
        const CollisionCacheEntry& surface = entry->second;
        record.normal = surface.normal;
        record.distance = surface.distance;
        if (local)
        {
            // n · (R x + p) + d = 0 in the particles' frame.
            const Matrix4x4f& m = state.emitterLocalToWorld;
            record.normal = state.emitterWorldToLocal.MultiplyVector3(surface.normal);
            // A floor at world y = 3 has normal (0, 1, 0) and distance -3. With an unrotated
            // emitter at y = 1 the distance becomes -3 + 1 = -2, which puts the floor at local y =
            // 2.
            record.distance = surface.distance + Dot(surface.normal, Vector3f(m[12], m[13], m[14]));
        }
        record.collider = surface.collider;
        record.body = surface.body;
        ++found;
    }
    return found;
}

void CollisionModule::ApplyCollisions(bool world, ParticleSystem& system, ParticleArrays& particles,
                                      const Parameters& parameters, std::size_t first, float dt)
{
    // Plane contacts are held one radius off the plane; world contacts use the small fixed offset
    // instead.
    const float offset = world ? kWorldContactOffset : parameters.radius;
    std::size_t count = particles.GetParticleCount();
    for (std::size_t i = first; i < count;)
    {
        const Record record = m_Records[i];
        if (record.distance == kNoSurface)
        {
            ++i;
            continue;
        }
        const Vector3f velocity = particles.velocity[i] + particles.frameVelocity[i];
        const Vector3f position = particles.position[i];
        const Vector3f& n = record.normal;
        Vector3f contact;
        if (world)
        {
            const Vector3f step = velocity * dt;
            // Negative when the step runs against the normal, towards the front of the surface.
            const float approach = Dot(n, step);
            // A step along the surface never reaches it, whatever the record says.
            if ((!record.exact && approach >= 0.0f) || approach == 0.0f)
            {
                ++i;
                continue;
            }
            const Vector3f before = position - step;
            // The fraction of the step at which the surface is met: with n = (0, 1, 0), distance
            // 0, a start at y = 2 and a step of -3, t is -2 / -3 = 2/3.
            const float t = -(Dot(n, before) + record.distance) / approach;
            // Written as a negated range test so that a NaN is rejected too.
            if (!record.exact && !(t >= 0.0f && t <= 1.0f))
            {
                ++i;
                continue;
            }
            contact = before + step * t + n * offset;
        }
        else
        {
            const float height = Dot(n, position) + record.distance;
            const float approach = Dot(n, velocity);
            if (height > offset || approach == 0.0f)
            {
                ++i;
                continue;
            }
            // Slides the particle along its velocity until it is one radius from the plane: height
            // 0.2, radius 0.5 and approach -3 give 0.3 / -3 = -0.1, so it goes back by a time of
            // 0.1.
            contact = position + velocity * ((offset - height) / approach);
        }
        ResolveCollision(system, particles, i, parameters, position, velocity, contact, record);
        const Vector3f after = particles.velocity[i] + particles.frameVelocity[i];
        // The speed limit is tested only after a collision, so a slow particle that touches
        // nothing lives on.
        if (particles.lifetime[i] < 0.0f || SqrMagnitude(after) < parameters.minKillSpeedSq)
        {
            // The last particle moves into i and is examined next, its record with it.
            m_Records[i] = m_Records[count - 1];
            system.KillParticle(particles, i, count);
            continue;
        }
        ++i;
    }
    particles.Resize(count);
}

void CollisionModule::ResolveCollision(ParticleSystem& system, ParticleArrays& particles, std::size_t i,
                                       const Parameters& parameters, const Vector3f& position,
                                       const Vector3f& velocity, const Vector3f& contact, const Record& record)
{
    const Vector3f& n = record.normal;
    // r is the motion beyond the contact. It is mirrored, damped, and then loses part of its
    // normal component: with bounce 0.5 and dampen 0.2, -10 along n becomes 10, then 8, then 4,
    // while 5 along the surface becomes 4.
    Vector3f r = position - contact;
    r = r - n * (2.0f * Dot(r, n));
    r = r * parameters.dampenFactor;
    r = r - n * (parameters.bounceFactor * Dot(r, n));
    particles.position[i] = contact + r;
    // The velocity takes the same steps as the offset, so both follow the same bounce.
    Vector3f v = velocity - n * (2.0f * Dot(velocity, n));
    v = v * parameters.dampenFactor;
    v = v - n * (parameters.bounceFactor * Dot(v, n));
    // Only the particle's own velocity is stored; adding frameVelocity again, as ApplyCollisions
    // does next, gives back v.
    particles.velocity[i] = v - particles.frameVelocity[i];

    SubEmitterFrame& subEmitters = system.GetSubEmitterFrame();
    for (int k = 0; k < subEmitters.counts[kSubEmitterCollision]; ++k)
    {
        // A new state for each trigger, so no emission state carries over from one collision to
        // the next.
        EmissionState fresh;
        system.TriggerSubEmission(fresh, subEmitters.records[kSubEmitterCollision][std::size_t(k)],
                                  kSubEmitterCollision, k, particles, i, 0.0f, 0.0001f, 1.0f);
    }
    // The loss is a share of the starting lifetime, not of what is left: 0.2 of 5 takes 1 off at
    // each collision. It comes after the sub-emitter triggers, which are called with the lifetime
    // not yet reduced.
    particles.lifetime[i] -= parameters.energyLoss * particles.startLifetime[i];

    // Plane records carry collider 0, so planes raise no events.
    if (!particles.collectCollisionEvents || record.collider == 0)
        return;
    // The event holds the velocity from before the bounce, not the one just stored.
    CollisionEventRecord event{contact, n, velocity, record.collider, record.body};
    if (system.GetSettings().moveWithTransform)
    {
        const Matrix4x4f& toWorld = system.GetState().emitterLocalToWorld;
        event.point = toWorld.MultiplyPoint3(event.point);
        event.normal = toWorld.MultiplyVector3(event.normal);
        event.velocity = toWorld.MultiplyVector3(event.velocity);
    }
    particles.collisionEvents.Add(event);
}
