#pragma once

#include "Runtime/Particles/ParticleRandom.h"
#include "Runtime/foundation/geometry/MinMaxAABB.h"
#include "Runtime/foundation/math/ColorRGBA32.h"
#include "Runtime/foundation/math/Matrix3x3f.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/foundation/memory/dynamic_array.h"
#include "Runtime/objects/Component.h"
#include "Runtime/objects/EngineClassIDs.h"
#include "Runtime/objects/IntrusiveList.h"
#include "Runtime/serialize/SerializationTypes.h"

#include <cstddef>
#include <cstdint>

// One particle of the older particle components, in the emitter's array.
// Positions and velocities are world-space, or in the emitter's frame when it
// does not simulate in world space; angles are radians.
struct alignas(16) Particle
{
    Vector3f position;
    Vector3f velocity;
    float size;
    float rotation;
    float angularVelocity;
    // Seconds of life left: the particle dies once this is no longer above 0.
    float energy;
    float startEnergy;
    ColorRGBA32 color;
};
static_assert(sizeof(Particle) == 48, "the older particle record is 48 bytes");

// A particle as scripts copy it: fifteen floats, angles in degrees and the
// colour's channels in [0, 1].
struct ScriptLegacyParticle
{
    float position[3];
    float velocity[3];
    float size;
    float rotation;
    float angularVelocity;
    float energy;
    float startEnergy;
    float color[4];
};
static_assert(sizeof(ScriptLegacyParticle) == 60, "the scripts' particle record is 15 floats");

// Grows the box by the point (a NaN coordinate leaves its axis alone).
inline void GrowLegacyBox(MinMaxAABB& box, const Vector3f& p)
{
    box.m_Min = Vector3f(p.x < box.m_Min.x ? p.x : box.m_Min.x, p.y < box.m_Min.y ? p.y : box.m_Min.y,
                         p.z < box.m_Min.z ? p.z : box.m_Min.z);
    box.m_Max = Vector3f(p.x > box.m_Max.x ? p.x : box.m_Max.x, p.y > box.m_Max.y ? p.y : box.m_Max.y,
                         p.z > box.m_Max.z ? p.z : box.m_Max.z);
}

// What the emitter shares each frame with the animator, the collider and the
// renderer on its object.
struct ParticleEmitterInfo
{
    // Around the particle positions; empty is +inf / -inf.
    MinMaxAABB box;
    float maxEmitterParticleSize = 0.0f;
    // The largest size a particle can reach; the renderer pads its bounds with it.
    float maxParticleSize = 0.0f;
    float maxEnergy = 0.0f;
    bool useWorldSpace = false;
    bool hadEverEmitOn = false;
    bool isEmitOn = false;

    void Encapsulate(const Vector3f& p) { GrowLegacyBox(box, p); }
};

using LegacyParticleArray = dynamic_array<Particle>;

// The abstract base of the older emitters: it owns the particle array and the
// emission settings both emitters share, and drives the chain on its game
// object once a frame, for every emitter in one global list: it emits the
// frame's particles (the concrete emitter places them), runs the animator and
// the world collider of its object on the array, and queues the renderer for
// its bounds. An emitter is in the list while its object is active and it was
// awakened. Main thread only.
class ParticleEmitter : public Component
{
    NEXIL_DECLARE_OBJECT_CLASS(ParticleEmitter, Component, 88, true)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    // The most particles an emitter holds.
    static constexpr int kMaxParticles = 16250;

    ParticleEmitter(MemoryLabel label, ObjectCreationMode mode);
    ~ParticleEmitter() override;

    static void InitializeClass();
    static void CleanupClass();
    static void ClassRegistrationStub();

    void AwakeAfterLoad(int awakeMode) override;
    void Deactivate(int operation) override;

    // The frame's update of every emitter in the list (nothing when the
    // frame's delta time is below 0.0001).
    static void UpdateAllParticleSystems();
    // The emitters in the global list, in list order (tests and tools).
    static int GetGlobalListCount();

    void UpdateParticleSystem(float deltaTime);
    void TimedEmit(float deltaTime);
    // Appends count particles (never past kMaxParticles) set up by the
    // concrete emitter; a count of 0 or below does nothing.
    void Emit(int count, float inverseDeltaTime);
    void CalcOffsets(Vector3f& velocity, Matrix3x3f& rotation, float inverseDeltaTime);
    void ResetEmitterPosition();
    void SetEmit(bool emit);
    bool GetEmit() const { return m_Emit; }
    void ClearParticles();
    void SetInGlobalList(bool inList);
    bool IsInGlobalList() const { return m_ListNode.IsInList(); }
    // The energy of a new particle from the generator; the frame's delta time
    // is added on top, since the animator takes it off in the same frame.
    void InitParticleEnergy(Rand& generator, Particle& particle, float deltaTime) const;
    // Copies in the scripts' form; an out-of-range read logs and copies nothing.
    void ReadParticles(ScriptLegacyParticle* out, int first, int count) const;
    // Replaces every particle by the scripts' ones (at most kMaxParticles),
    // dropping those without energy.
    void WriteParticles(const ScriptLegacyParticle* in, int count);

    // Places the particles from first to the end of the array: each concrete
    // emitter draws from its own generator.
    virtual void SetupParticles(LegacyParticleArray& particles, const Vector3f& velocity,
                                const Matrix3x3f& rotation, std::size_t first) = 0;

    LegacyParticleArray& GetParticles() { return m_Particles; }
    const LegacyParticleArray& GetParticles() const { return m_Particles; }
    int GetParticleCount() const { return int(m_Particles.size()); }
    ParticleEmitterInfo& GetInfo() { return m_Info; }
    const ParticleEmitterInfo& GetInfo() const { return m_Info; }
    const Vector3f& GetEmitterPosition() const { return m_EmitterPosition; }
    const Vector3f& GetPreviousEmitterPosition() const { return m_PreviousEmitterPosition; }
    bool GetFirstEmit() const { return m_FirstEmit; }
    float GetEmissionAccumulator() const { return m_EmissionAccumulator; }

    // The four generators of the older particle components, seeded at start
    // and again after every level load.
    static Rand& GetEmitterRand();

    float minSize = 0.1f;
    float maxSize = 0.1f;
    float minEnergy = 3.0f;
    float maxEnergy = 3.0f;
    float minEmission = 50.0f;
    float maxEmission = 50.0f;
    float emitterVelocityScale = 0.05f;
    Vector3f worldVelocity = Vector3f(0, 0, 0);
    Vector3f localVelocity = Vector3f(0, 0, 0);
    Vector3f tangentVelocity = Vector3f(0, 0, 0);
    Vector3f rndVelocity = Vector3f(0, 0, 0);
    bool useWorldSpace = true;
    bool rndRotation = false;
    float rndAngularVelocity = 0.0f;
    float angularVelocity = 0.0f;
    bool m_Enabled = true;
    bool m_Emit = true;
    bool m_OneShot = false;

protected:
    Vector3f m_EmitterPosition = Vector3f(0, 0, 0);
    Vector3f m_PreviousEmitterPosition = Vector3f(0, 0, 0);

private:
    LegacyParticleArray m_Particles{kMemParticles};
    ParticleEmitterInfo m_Info;
    float m_EmissionAccumulator = 0.0f;
    bool m_FirstEmit = true;
    IntrusiveListNode<ParticleEmitter> m_ListNode;
};

// RandomRange of the older components: a·u + b·(1 − u) for the next float u.
inline float LegacyRandomRange(Rand& generator, float a, float b)
{
    const float u = generator.GetFloat();
    return a * u + b * (1.0f - u);
}

template <class TransferFunction> void ParticleEmitter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    else
    {
        transfer.Transfer(m_Enabled, "m_Enabled");
        transfer.Transfer(m_Emit, "m_Emit");
        transfer.Align();
        transfer.Transfer(minSize, "minSize");
        transfer.Transfer(maxSize, "maxSize");
        transfer.Transfer(minEnergy, "minEnergy");
        transfer.Transfer(maxEnergy, "maxEnergy");
        transfer.Transfer(minEmission, "minEmission");
        transfer.Transfer(maxEmission, "maxEmission");
        transfer.Transfer(worldVelocity, "worldVelocity");
        transfer.Transfer(localVelocity, "localVelocity");
        transfer.Transfer(rndVelocity, "rndVelocity");
        transfer.Transfer(emitterVelocityScale, "emitterVelocityScale");
        transfer.Transfer(tangentVelocity, "tangentVelocity");
        transfer.Transfer(angularVelocity, "angularVelocity");
        transfer.Transfer(rndAngularVelocity, "rndAngularVelocity");
        transfer.Transfer(rndRotation, "rndRotation");
        transfer.Transfer(useWorldSpace, "Simulate in Worldspace?");
        transfer.Transfer(m_OneShot, "m_OneShot");
    }
}
