#pragma once

#include "Runtime/foundation/math/ColorRGBA32.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/foundation/memory/dynamic_array.h"

#include <cstddef>
#include <cstdint>

// One collision the collision module saw during an update.
struct CollisionEventRecord
{
    Vector3f point;
    Vector3f normal;
    Vector3f velocity;
    std::int32_t colliderInstanceID;
    // The collider's rigid body, or the collider itself without one; the
    // buffer is sorted by it and messages go to it.
    std::int32_t bodyInstanceID;
};

// Two event buffers: the update fills the current one, the frame's second
// phase flips them and sends the messages from the one just filled.
class CollisionEventBuffers
{
public:
    void Add(const CollisionEventRecord& record);
    void Flip();
    // Ascending by body instance ID; equal IDs keep no particular order.
    void SortCurrent();
    void Clear();

    dynamic_array<CollisionEventRecord>& Current() { return m_Buffers[m_Current]; }
    const dynamic_array<CollisionEventRecord>& Current() const { return m_Buffers[m_Current]; }
    const dynamic_array<CollisionEventRecord>& Previous() const { return m_Buffers[1 - m_Current]; }
    int GetCurrentIndex() const { return m_Current; }

private:
    dynamic_array<CollisionEventRecord> m_Buffers[2];
    int m_Current = 0;
};

// The record scripts read and write particles through: 84 packed bytes,
// shared with the managed side.
struct ScriptParticle
{
    Vector3f position;
    Vector3f velocity;
    Vector3f frameVelocity;
    Vector3f rotationAxis;
    float rotation;
    float rotationSpeed;
    float size;
    ColorRGBA32 color;
    std::uint32_t randomSeed;
    float lifetime;
    float startLifetime;
    float accumulator0;
    float accumulator1;
};
static_assert(sizeof(ScriptParticle) == 84, "the script particle record is 84 packed bytes");
static_assert(offsetof(ScriptParticle, color) == 60 && offsetof(ScriptParticle, randomSeed) == 64 &&
                  offsetof(ScriptParticle, accumulator1) == 80,
              "the script particle record's offsets are shared with the managed side");

// The particles of a system as a structure of arrays, all of the particle
// count's length. A dead particle is replaced by the last one, so order is not
// kept. Optional arrays exist only while their flag is set.
class ParticleArrays
{
public:
    static constexpr int kMaxAccumulators = 2;
    // The most bytes one particle takes with every optional array present.
    static constexpr std::size_t kMaxBytesPerParticle = sizeof(ScriptParticle);

    ParticleArrays();

    std::size_t GetParticleCount() const { return position.size(); }

    // Every present array to n entries, or none when memory runs out: the
    // arrays always keep one length. New entries are unspecified.
    bool Resize(std::size_t n);
    // Particle last over particle index, in every present array.
    void CopyLastInto(std::size_t index, std::size_t last);
    void Swap(std::size_t i, std::size_t j);
    // All of source's particles into this store from index on (this store is
    // already sized for them).
    void CopyFrom(const ParticleArrays& source, std::size_t index, bool copyAxis, bool copyAccumulators);
    // Points every array at a slice of one caller-owned block of n particles,
    // in the order position, velocity, frame velocity, rotation, rotation
    // speed (when present), size, colour, seed, lifetime, start lifetime,
    // rotation axis (when present), accumulators.
    void AssignExternalBuffer(void* block, std::size_t n);
    // Bytes one particle takes in the block of AssignExternalBuffer.
    std::size_t BytesPerParticle() const;

    void EnsureRotationAxis();
    void EnsureRotationSpeed();
    void SetAccumulatorCount(int n);
    int GetAccumulatorCount() const { return accumulatorCount; }
    void SetCollectCollisionEvents(bool collect);

    void ReadScriptParticles(const ScriptParticle* records, std::size_t n);
    void WriteScriptParticles(ScriptParticle* records, std::size_t n) const;

    dynamic_array<Vector3f> position;
    dynamic_array<Vector3f> velocity;
    dynamic_array<Vector3f> frameVelocity;
    dynamic_array<Vector3f> rotationAxis;
    dynamic_array<float> rotation;
    dynamic_array<float> rotationSpeed;
    dynamic_array<float> size;
    dynamic_array<ColorRGBA32> color;
    dynamic_array<std::uint32_t> randomSeed;
    dynamic_array<float> lifetime;
    dynamic_array<float> startLifetime;
    dynamic_array<float> subEmitterAccumulators[kMaxAccumulators];
    CollisionEventBuffers collisionEvents;

    bool hasRotationAxis = false;
    bool hasRotationSpeed = false;
    bool collectCollisionEvents = false;
    int accumulatorCount = 0;

private:
    template <class F> void ForEachArray(F&& f);

    // How many accumulator arrays were ever in use.
    int m_AccumulatorArraysMade = 0;
};
