#pragma once

#include "Runtime/Particles/Modules/ParticleSystemModule.h"
#include "Runtime/Particles/ParticleSystemState.h"
#include "Runtime/foundation/memory/dynamic_array.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/BitField.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class ParticleSystem;

// What the search found for one particle of an update.
struct ParticleCollisionRecord
{
    // The surface: the points x with normal · x + distance = 0; no surface
    // while distance is the largest float.
    Vector3f normal;
    float distance;
    // Hit by this step's own ray (the exact world search): collides even
    // when the particle does not approach the surface.
    bool exact;
    // The collider hit and its body (the collider without one); 0 for planes.
    std::int32_t collider;
    std::int32_t body;
};

// Particles bounce off up to six planes, each the up side of a transform, or
// off the physics world's colliders found by batched ray casts, within the
// frame's ray budget and through a cache of the surfaces earlier rays found.
// A collision reflects, damps and ages the particle, may kill it, starts the
// collision sub-emitters and, with messages on, records an event. Runs inside
// the system's update (on a job), with the plane list its preparation made.
class CollisionModule : public ParticleSystemModule
{
public:
    static constexpr int kPlaneCount = 6;
    // Collision kinds.
    static constexpr std::int32_t kPlanes = 0;
    static constexpr std::int32_t kWorld = 1;
    // The cache is emptied when it would grow past this many surfaces.
    static constexpr std::size_t kMaxCacheEntries = 65536;

    CollisionModule();
    ~CollisionModule() override;
    CollisionModule(const CollisionModule&) = delete;
    CollisionModule& operator=(const CollisionModule&) = delete;
    static const char* GetTypeString() { return "CollisionModule"; }
    void CheckConsistency();

    // The planes of the live plane transforms into the update state, in the
    // simulation's space (main thread: it reads transforms).
    void PreparePlanes(const ParticleSystemSettings& settings, ParticleSystemUpdateState& state) const;
    static void ReleasePlanes(ParticleSystemUpdateState& state);
    // Finds and resolves the collisions of particles [first, count) after an
    // integration step of length dt.
    void Update(ParticleSystem& system, ParticleArrays& particles, std::size_t first, float dt);

    // The cache's key of a point and a motion: its cell (four times taller
    // than wide) hashed, with the motion's main direction in the low bits.
    static std::uint64_t CacheKey(const Vector3f& point, const Vector3f& motion, float cellSize);
    std::size_t GetCacheSize() const;
    // The rays the last update cast and the particles it left to the cache.
    int GetLastRayCount() const { return m_LastRays; }
    int GetLastCachedCount() const { return m_LastCached; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        static const char* const kPlaneNames[kPlaneCount] = {"plane0", "plane1", "plane2",
                                                             "plane3", "plane4", "plane5"};
        if constexpr (!TransferFunction::IsRemapPPtrTransfer())
        {
            TransferEnabled(transfer);
            transfer.Transfer(type, "type");
        }
        for (int i = 0; i < kPlaneCount; ++i)
            transfer.Transfer(planes[i], kPlaneNames[i]);
        if constexpr (!TransferFunction::IsRemapPPtrTransfer())
        {
            transfer.Transfer(dampen, "dampen");
            transfer.Transfer(bounce, "bounce");
            transfer.Transfer(energyLossOnCollision, "energyLossOnCollision");
            transfer.Transfer(minKillSpeed, "minKillSpeed");
            transfer.Transfer(particleRadius, "particleRadius");
            transfer.Align();
            transfer.Transfer(collidesWith, "collidesWith");
            transfer.Transfer(quality, "quality");
            transfer.Align();
            transfer.Transfer(voxelSize, "voxelSize");
            transfer.Transfer(collisionMessages, "collisionMessages");
        }
    }
    std::int32_t type = 0;
    float dampen = 0.0f;
    float bounce = 1.0f;
    float energyLossOnCollision = 0.0f;
    float minKillSpeed = 0.0f;
    float particleRadius = 0.01f;
    BitField collidesWith = BitField(0xFFFFFFFFu);
    std::int32_t quality = 0;
    float voxelSize = 0.5f;
    bool collisionMessages = false;
    PPtr<Transform> planes[kPlaneCount];

private:
    struct Parameters;
    struct Cache;
    using Record = ParticleCollisionRecord;

    bool FindPlaneCollisions(const ParticleSystemUpdateState& state, const ParticleArrays& particles,
                             const Parameters& parameters, std::size_t first);
    void FindWorldCollisions(ParticleSystem& system, const ParticleArrays& particles, const Parameters& parameters,
                             std::size_t first, float dt, int& rays, int& cached);
    int LookUpCachedCollisions(const ParticleSystem& system, const ParticleArrays& particles,
                               const Parameters& parameters, std::size_t from, std::size_t to, float dt);
    void ApplyCollisions(bool world, ParticleSystem& system, ParticleArrays& particles, const Parameters& parameters,
                         std::size_t first, float dt);
    void ResolveCollision(ParticleSystem& system, ParticleArrays& particles, std::size_t i,
                          const Parameters& parameters, const Vector3f& position, const Vector3f& velocity,
                          const Vector3f& contact, const Record& record);

    // Rebuilt by every update; its storage kept.
    dynamic_array<Record> m_Records;
    std::unique_ptr<Cache> m_Cache;
    int m_LastRays = 0;
    int m_LastCached = 0;
};
