/*
 * Stores particles as parallel arrays in which one index means one particle, so whatever resizes,
 * moves or swaps particles must treat the present arrays alike. Resize, CopyLastInto and Swap
 * share ForEachArray as their list of arrays. CopyFrom, AssignExternalBuffer, BytesPerParticle and
 * the two script record methods spell out their own lists, which must be kept in step when an
 * array is added. Collision events sit apart in a pair of buffers that swap roles and are not
 * indexed by particle.
 */
#include "Runtime/Particles/ParticleArrays.h"

#include <algorithm>
#include <cstring>
#include <utility>

void CollisionEventBuffers::Add(const CollisionEventRecord& record)
{
    m_Buffers[m_Current].push_back(record);
}

// The buffer just filled becomes Previous and stays readable until the next Flip frees it for
// refilling. SortCurrent has to run before this call to order those events, since the current
// buffer is empty afterwards.
void CollisionEventBuffers::Flip()
{
    m_Current = (m_Current + 1) % 2;
    m_Buffers[m_Current].free_memory();
}

void CollisionEventBuffers::SortCurrent()
{
    dynamic_array<CollisionEventRecord>& buffer = m_Buffers[m_Current];
    std::sort(buffer.begin(), buffer.end(), [](const CollisionEventRecord& a, const CollisionEventRecord& b) {
        return a.bodyInstanceID < b.bodyInstanceID;
    });
}

void CollisionEventBuffers::Clear()
{
    m_Buffers[0].free_memory();
    m_Buffers[1].free_memory();
}

ParticleArrays::ParticleArrays() = default;

// Arrays that are switched off are skipped, so their length can lag behind the particle count
// until they are switched on again. The element types differ, so f has to be generic.
template <class F> void ParticleArrays::ForEachArray(F&& f)
{
    f(position);
    f(velocity);
    f(frameVelocity);
    if (hasRotationAxis)
        f(rotationAxis);
    f(rotation);
    if (hasRotationSpeed)
        f(rotationSpeed);
    f(size);
    f(color);
    f(randomSeed);
    f(lifetime);
    f(startLifetime);
    for (int i = 0; i < accumulatorCount; ++i)
        f(subEmitterAccumulators[i]);
}

bool ParticleArrays::Resize(std::size_t n)
{
    // Reserving for all arrays before resizing one keeps every length unchanged on failure, though
    // some capacities may have grown. The flag skips the remaining arrays after a failed
    // reservation, because ForEachArray cannot be left early.
    bool reserved = true;
    ForEachArray([&](auto& array) {
        if (reserved && n > array.capacity())
            reserved = array.reserve(n);
    });
    if (!reserved)
        return false;
    ForEachArray([&](auto& array) { array.resize_uninitialized(n); });
    return true;
}

// The length stays the same; the caller shrinks the store afterwards. To remove particle 1 of 5,
// copy 4 into 1, then Resize(4).
void ParticleArrays::CopyLastInto(std::size_t index, std::size_t last)
{
    ForEachArray([&](auto& array) { array[index] = array[last]; });
}

void ParticleArrays::Swap(std::size_t i, std::size_t j)
{
    ForEachArray([&](auto& array) { std::swap(array[i], array[j]); });
}

namespace
{
template <class T> void CopyBlock(dynamic_array<T>& to, const dynamic_array<T>& from, std::size_t index)
{
    // An empty array may have no storage, and memcpy must not be given a null pointer even for
    // zero bytes.
    if (!from.empty())
        std::memcpy(to.data() + index, from.data(), from.size() * sizeof(T));
}
} // namespace

void ParticleArrays::CopyFrom(const ParticleArrays& source, std::size_t index, bool copyAxis, bool copyAccumulators)
{
    if (source.GetParticleCount() == 0)
        return;
    CopyBlock(position, source.position, index);
    CopyBlock(velocity, source.velocity, index);
    CopyBlock(frameVelocity, source.frameVelocity, index);
    CopyBlock(rotation, source.rotation, index);
    // Optional data is copied only when both stores have the array. Otherwise the entries here
    // keep what they held, which is unspecified right after Resize.
    if (hasRotationSpeed && source.hasRotationSpeed)
        CopyBlock(rotationSpeed, source.rotationSpeed, index);
    CopyBlock(size, source.size, index);
    CopyBlock(color, source.color, index);
    CopyBlock(randomSeed, source.randomSeed, index);
    CopyBlock(lifetime, source.lifetime, index);
    CopyBlock(startLifetime, source.startLifetime, index);
    if (copyAxis && hasRotationAxis && source.hasRotationAxis)
        CopyBlock(rotationAxis, source.rotationAxis, index);
    if (copyAccumulators)
        for (int i = 0; i < accumulatorCount && i < source.accumulatorCount; ++i)
            CopyBlock(subEmitterAccumulators[i], source.subEmitterAccumulators[i], index);
}

std::size_t ParticleArrays::BytesPerParticle() const
{
    // The six four-byte values are rotation, size, colour, seed, lifetime and start lifetime, so
    // the base is 36 + 24 = 60 bytes. Rotation speed, axis and two accumulators add 4 + 12 + 8,
    // giving the 84 of kMaxBytesPerParticle.
    std::size_t bytes = 3 * sizeof(Vector3f) + 6 * sizeof(float);
    if (hasRotationSpeed)
        bytes += sizeof(float);
    if (hasRotationAxis)
        bytes += sizeof(Vector3f);
    return bytes + std::size_t(accumulatorCount) * sizeof(float);
}

void ParticleArrays::AssignExternalBuffer(void* block, std::size_t n)
{
    auto* cursor = static_cast<unsigned char*>(block);
    // Each call takes the next n elements, so the order of the calls is the block's layout. With n
    // = 100, velocity starts at byte 1200 and rotation at 3600. The rotation axis comes later here
    // than in ForEachArray.
    auto take = [&](auto& array) {
        using T = std::remove_reference_t<decltype(array[0])>;
        T* first = reinterpret_cast<T*>(cursor);
        array.assign_external(first, first + n);
        cursor += n * sizeof(T);
    };
    take(position);
    take(velocity);
    take(frameVelocity);
    take(rotation);
    if (hasRotationSpeed)
        take(rotationSpeed);
    take(size);
    take(color);
    take(randomSeed);
    take(lifetime);
    take(startLifetime);
    if (hasRotationAxis)
        take(rotationAxis);
    for (int i = 0; i < accumulatorCount; ++i)
        take(subEmitterAccumulators[i]);
}

void ParticleArrays::EnsureRotationAxis()
{
    hasRotationAxis = true;
    rotationAxis.resize_initialized(GetParticleCount(), Vector3f(0, 1, 0));
    // This runs on every call, so axes set earlier are replaced by (0, 1, 0) too.
    std::fill(rotationAxis.begin(), rotationAxis.end(), Vector3f(0, 1, 0));
}

void ParticleArrays::EnsureRotationSpeed()
{
    hasRotationSpeed = true;
    rotationSpeed.resize_initialized(GetParticleCount(), 0.0f);
    std::fill(rotationSpeed.begin(), rotationSpeed.end(), 0.0f);
}

void ParticleArrays::SetAccumulatorCount(int n)
{
    // A request for 5 gives 2, and a negative one gives 0. Lowering the count skips the loop and
    // leaves the dropped arrays allocated.
    n = std::clamp(n, 0, kMaxAccumulators);
    for (int i = accumulatorCount; i < n; ++i)
    {
        // An array used before comes back as it was, only brought to length.
        if (i < m_AccumulatorArraysMade)
        {
            subEmitterAccumulators[i].resize_initialized(GetParticleCount(), 0.0f);
            continue;
        }
        subEmitterAccumulators[i].resize_initialized(GetParticleCount(), 0.0f);
        std::fill(subEmitterAccumulators[i].begin(), subEmitterAccumulators[i].end(), 0.0f);
    }
    accumulatorCount = n;
    m_AccumulatorArraysMade = std::max(m_AccumulatorArraysMade, n);
}

void ParticleArrays::SetCollectCollisionEvents(bool collect)
{
    if (collect == collectCollisionEvents)
        return;
    collectCollisionEvents = collect;
    if (!collect)
        collisionEvents.Clear();
}

// Nothing is resized here: the store must already hold at least n particles. Record fields whose
// array is absent are ignored.
void ParticleArrays::ReadScriptParticles(const ScriptParticle* records, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
    {
        const ScriptParticle& r = records[i];
        position[i] = r.position;
        velocity[i] = r.velocity;
        frameVelocity[i] = r.frameVelocity;
        if (hasRotationAxis)
            rotationAxis[i] = r.rotationAxis;
        rotation[i] = r.rotation;
        if (hasRotationSpeed)
            rotationSpeed[i] = r.rotationSpeed;
        size[i] = r.size;
        color[i] = r.color;
        randomSeed[i] = r.randomSeed;
        lifetime[i] = r.lifetime;
        startLifetime[i] = r.startLifetime;
        if (accumulatorCount > 0)
            subEmitterAccumulators[0][i] = r.accumulator0;
        if (accumulatorCount > 1)
            subEmitterAccumulators[1][i] = r.accumulator1;
    }
}

// Fields whose array is absent are not written, so they keep what the caller's record held.
void ParticleArrays::WriteScriptParticles(ScriptParticle* records, std::size_t n) const
{
    for (std::size_t i = 0; i < n; ++i)
    {
        ScriptParticle& r = records[i];
        r.position = position[i];
        r.velocity = velocity[i];
        r.frameVelocity = frameVelocity[i];
        if (hasRotationAxis)
            r.rotationAxis = rotationAxis[i];
        r.rotation = rotation[i];
        if (hasRotationSpeed)
            r.rotationSpeed = rotationSpeed[i];
        r.size = size[i];
        r.color = color[i];
        r.randomSeed = randomSeed[i];
        r.lifetime = lifetime[i];
        r.startLifetime = startLifetime[i];
        if (accumulatorCount > 0)
            r.accumulator0 = subEmitterAccumulators[0][i];
        if (accumulatorCount > 1)
            r.accumulator1 = subEmitterAccumulators[1][i];
    }
}
