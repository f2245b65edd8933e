/*
 * Runs the older emitters once a frame from a file-wide list and passes each one's particles
 * through emission, animator, collisions and renderer, in that order. Timed emission works out a
 * count, Emit grows the array, and SetupParticles fills the new tail with the velocity and
 * rotation from CalcOffsets. An emitter is in the list while its object is active, whether or not
 * it is emitting, so particles already born live on after emission stops. Scripts exchange
 * particles through ReadParticles and WriteParticles, in degrees and colours of 0 to 1.
 */
#include "Runtime/Particles/Legacy/ParticleEmitter.h"

#include "Runtime/Particles/Legacy/LegacyMath.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/Legacy/WorldParticleCollider.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/Rotation.h"
#include "Runtime/foundation/startup/GlobalCallbacks.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr std::uint32_t kEmitterSeed = 5;
// A frame shorter than this updates no emitter.
constexpr float kMinimumFrameDelta = 1e-4f;
// Keeps an infinite lifetime setting finite; infinity divided by infinity would give the animator
// a NaN position on its colour keys.
constexpr float kMaxParticleEnergy = 1e20f;

// Every emitter that updates, in the order they joined. Main thread only.
IntrusiveList<ParticleEmitter> gEmitters;
Rand gEmitterRand(kEmitterSeed);

void ReseedEmitterRand()
{
    gEmitterRand.SetSeed(kEmitterSeed);
}

float ClampEnergy(float energy)
{
    // NaN and negative values are no life at all.
    return energy > 0.0f ? std::min(energy, kMaxParticleEnergy) : 0.0f;
}

// A count of particles from a float setting, in [0, kMaxParticles]: NaN and
// negative settings emit nothing, however a script set them.
float ClampParticleCount(float value)
{
    return value > 0.0f ? std::min(value, float(ParticleEmitter::kMaxParticles)) : 0.0f;
}

float ChannelToByte(float value)
{
    // NaN fails the comparison and becomes 0, which keeps the callers' cast to a byte defined. The
    // added half turns that cast into rounding: 0.5 gives 128 and 1 gives 255.
    const float clamped = value > 0.0f ? std::min(value, 1.0f) : 0.0f;
    return clamped * 255.0f + 0.5f;
}

bool HasActiveGameObject(const Component& component)
{
    GameObject* gameObject = component.GetGameObject();
    return gameObject != nullptr && gameObject->IsActive();
}

Transform* TransformOf(const Component& component)
{
    GameObject* gameObject = component.GetGameObject();
    return gameObject != nullptr ? gameObject->GetTransform() : nullptr;
}
} // namespace

ParticleEmitter::ParticleEmitter(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode), m_ListNode(this)
{
}

ParticleEmitter::~ParticleEmitter()
{
    // The list links nodes that live inside the emitters, so the node has to leave before its
    // memory goes.
    m_ListNode.RemoveFromList();
}

void ParticleEmitter::InitializeClass()
{
    GlobalCallbacks::Get()[kGlobalCallbackDidLoadLevel].Register(&ReseedEmitterRand);
}

void ParticleEmitter::CleanupClass()
{
    GlobalCallbacks::Get()[kGlobalCallbackDidLoadLevel].Unregister(&ReseedEmitterRand);
}

void ParticleEmitter::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &ParticleEmitter::RegisterClass, &ParticleEmitter::InitializeClass,
                                   nullptr, &ParticleEmitter::CleanupClass);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(ParticleEmitter)

Rand& ParticleEmitter::GetEmitterRand()
{
    return gEmitterRand;
}

void ParticleEmitter::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    const bool active = HasActiveGameObject(*this);
    // Without the reset, the distance moved while inactive could count as one frame's movement and
    // throw the new particles.
    if (active)
        ResetEmitterPosition();
    // A one-shot emitter fires only into an empty array, so clearing it lets the burst play again.
    if (m_OneShot)
        ClearParticles();
    SetInGlobalList(active);
}

void ParticleEmitter::Deactivate(int operation)
{
    Super::Deactivate(operation);
    // An armed animator would otherwise take the earlier emission as proof that the effect is over
    // as soon as the object is active again.
    m_Info.hadEverEmitOn = false;
    m_ListNode.RemoveFromList();
}

void ParticleEmitter::UpdateAllParticleSystems()
{
    const TimeManager* time = GetTimeManagerPtr();
    const float deltaTime = time != nullptr ? time->GetDeltaTime() : 0.0f;
    // Written as a negation so that a NaN frame time is skipped as well.
    if (!(deltaTime >= kMinimumFrameDelta))
        return;
    // The next link is read first: an emitter may leave the list in its own update.
    for (IntrusiveListNode<ParticleEmitter>* node = gEmitters.first(); node != nullptr;)
    {
        IntrusiveListNode<ParticleEmitter>* following = gEmitters.next(node);
        node->GetOwner()->UpdateParticleSystem(deltaTime);
        node = following;
    }
}

int ParticleEmitter::GetGlobalListCount()
{
    return gEmitters.size();
}

void ParticleEmitter::UpdateParticleSystem(float deltaTime)
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActive() || !m_Enabled)
        return;
    // The settings are copied every frame because they can change at any time. They must be in
    // place before the animator runs, which then raises maxParticleSize by the growth.
    m_Info.maxEmitterParticleSize = maxSize;
    m_Info.maxParticleSize = maxSize;
    m_Info.maxEnergy = ClampEnergy(maxEnergy);
    m_Info.useWorldSpace = useWorldSpace;
    // This flag stays set when emission stops; together with isEmitOn it tells an effect that has
    // ended from one that has not begun.
    if (m_Emit)
        m_Info.hadEverEmitOn = true;
    m_Info.isEmitOn = m_Emit;

    auto* animator = static_cast<ParticleAnimator*>(gameObject->QueryComponentDerived(kParticleAnimatorClassID));
    if (m_Emit)
    {
        // A spent one-shot effect that destroys itself fires no new burst.
        const bool spent =
            animator != nullptr && m_OneShot && m_Particles.empty() && animator->ShouldAutodestruct(m_Info);
        if (!spent)
            TimedEmit(deltaTime);
    }
    // Running after emission, the animator ages and moves new particles in their frame of birth.
    // Collisions follow because they work on the moved positions.
    if (animator != nullptr)
        animator->UpdateAnimator(m_Particles, m_Info, deltaTime);
    if (Component* collider = gameObject->QueryComponentDerived(kWorldParticleColliderClassID))
        if (const auto* source = dynamic_cast<const WorldParticleCollisionSource*>(collider))
            UpdateParticleCollisions(source->GetCollisionSettings(), *this, m_Particles, m_Info, deltaTime);
    if (auto* renderer = static_cast<Renderer*>(gameObject->QueryComponentDerived(kParticleRendererClassID)))
        renderer->QueueSceneUpdate(true);
}

void ParticleEmitter::TimedEmit(float deltaTime)
{
    // Rounded up in double: in float, 150 + 0.99999994 is already 151.
    const float reach = m_OneShot ? ClampParticleCount(maxEmission) : ClampParticleCount(maxEmission * maxEnergy);
    // A steady emitter holds about rate times lifetime particles: 10.2 a second living 2 seconds
    // make 20.4, rounded up to 21. A one-shot count is rounded to the nearest instead.
    const auto cap = std::uint32_t(double(reach) + (m_OneShot ? 0.5 : 0.99999994));
    m_Particles.reserve(cap);

    float rate = LegacyRandomRange(gEmitterRand, minEmission, maxEmission);
    rate = rate > 0.0f ? std::min(rate, float(cap)) : 0.0f;
    std::uint32_t count = 0;
    if (m_OneShot)
        count = m_Particles.empty() ? std::uint32_t(rate + 0.5f) : 0;
    else
    {
        // The fraction is carried so that slow rates still emit: at 50 a second and 0.05 second
        // frames, 2.5 emits 2 and carries 0.5, and the next frame reaches 3. Whole particles cut
        // off by the room check below are not carried.
        const float accumulated = rate * deltaTime + m_EmissionAccumulator;
        // A negative or NaN frame carries nothing.
        const float whole = accumulated > 0.0f ? std::floor(accumulated) : 0.0f;
        count = std::uint32_t(std::min(whole, float(kMaxParticles)));
        m_EmissionAccumulator = accumulated > 0.0f ? accumulated - whole : 0.0f;
    }
    // Counting against the capacity keeps timed emission from growing the storage beyond what was
    // reserved.
    const std::size_t room = m_Particles.capacity() - m_Particles.size();
    count = std::uint32_t(std::min<std::size_t>(count, room));

    if (useWorldSpace)
    {
        // Shifted every frame, even when nothing is emitted, so that the difference of the two
        // positions spans exactly one frame.
        m_PreviousEmitterPosition = m_EmitterPosition;
        if (Transform* transform = TransformOf(*this))
            m_EmitterPosition = transform->GetPosition();
    }
    else
        m_EmitterPosition = m_PreviousEmitterPosition = Vector3f(0, 0, 0);
    if (count >= 1)
        Emit(int(count), deltaTime > 1e-5f ? 1.0f / deltaTime : 1.0f);
}

void ParticleEmitter::Emit(int count, float inverseDeltaTime)
{
    if (count <= 0)
        return;
    // There is no earlier position to compare with yet, so both are set to the current one and the
    // first particles inherit no movement.
    if (m_FirstEmit)
    {
        ResetEmitterPosition();
        m_FirstEmit = false;
    }
    const std::size_t old = m_Particles.size();
    // A request beyond the limit is cut, not refused: with room for 2 more, a count of 10 adds 2.
    const std::size_t target = std::min<std::size_t>(old + std::size_t(count), std::size_t(kMaxParticles));
    if (target == old)
        return;
    m_Particles.resize_initialized(target, Particle{});
    // Setup would write past the end if the array did not reach the size asked for.
    if (m_Particles.size() != target)
        return;
    Vector3f velocity;
    Matrix3x3f rotation;
    CalcOffsets(velocity, rotation, inverseDeltaTime);
    SetupParticles(m_Particles, velocity, rotation, old);
}

// In world space the emitter's own movement is added: 0.5 units in a 0.02 second frame at scale
// 0.1 adds 0.5 * 50 * 0.1 = 2.5 units a second. In local space the particles already move with the
// object, so that term is absent and the world velocity is turned into the object's space.
void ParticleEmitter::CalcOffsets(Vector3f& velocity, Matrix3x3f& rotation, float inverseDeltaTime)
{
    Transform* transform = TransformOf(*this);
    if (useWorldSpace)
    {
        Quaternionf worldRotation(0, 0, 0, 1);
        if (transform != nullptr)
        {
            m_EmitterPosition = transform->GetPosition();
            worldRotation = transform->GetRotation();
        }
        QuaternionToMatrix(worldRotation, rotation);
        velocity = Multiply(rotation, localVelocity) + worldVelocity +
                   (m_EmitterPosition - m_PreviousEmitterPosition) * (inverseDeltaTime * emitterVelocityScale);
    }
    else
    {
        rotation.SetIdentity();
        velocity = localVelocity +
                   (transform != nullptr ? transform->InverseTransformDirection(worldVelocity) : worldVelocity);
    }
}

void ParticleEmitter::ResetEmitterPosition()
{
    Transform* transform = TransformOf(*this);
    m_EmitterPosition = useWorldSpace && transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
    m_PreviousEmitterPosition = m_EmitterPosition;
}

void ParticleEmitter::SetEmit(bool emit)
{
    // Setting the same value again must not reach the position reset, or a script that does so
    // every frame would cancel the inherited movement.
    if (m_Emit == emit)
        return;
    m_Emit = emit;
    SetInGlobalList(HasActiveGameObject(*this));
    if (emit)
        ResetEmitterPosition();
}

void ParticleEmitter::ClearParticles()
{
    m_Particles.resize_uninitialized(0);
    SetInGlobalList(HasActiveGameObject(*this));
}

void ParticleEmitter::SetInGlobalList(bool inList)
{
    // The check keeps a node from being linked twice, since several methods ask for the same state
    // again.
    if (inList && !m_ListNode.IsInList())
        gEmitters.push_back(m_ListNode);
    else if (!inList)
        m_ListNode.RemoveFromList();
}

void ParticleEmitter::InitParticleEnergy(Rand& generator, Particle& particle, float deltaTime) const
{
    const float energy = ClampEnergy(LegacyRandomRange(generator, minEnergy, maxEnergy));
    // The extra pays for the ageing in the frame of birth: a lifetime of 0 with a 0.02 second
    // frame starts at 0.021 and keeps 0.001, so the particle lasts that frame. startEnergy leaves
    // the extra out, so the ratio of the two can pass 1 at birth.
    particle.energy = energy + deltaTime + 0.001f;
    particle.startEnergy = energy;
}

void ParticleEmitter::ReadParticles(ScriptLegacyParticle* out, int first, int count) const
{
    // The sum is taken in 64 bits, as first + count could overflow an int and slip under the size.
    // On failure the output is left untouched.
    if (first < 0 || count < 0 || std::int64_t(first) + count > std::int64_t(m_Particles.size()))
    {
        ErrorStringObject("Reading out of bounds particles", GetInstanceID());
        return;
    }
    for (int i = 0; i < count; ++i)
    {
        const Particle& p = m_Particles[std::size_t(first + i)];
        ScriptLegacyParticle& s = out[i];
        s.position[0] = p.position.x;
        s.position[1] = p.position.y;
        s.position[2] = p.position.z;
        s.velocity[0] = p.velocity.x;
        s.velocity[1] = p.velocity.y;
        s.velocity[2] = p.velocity.z;
        s.size = p.size;
        // Angles are radians inside and degrees for scripts: pi * 0.5 / pi * 360 = 180.
        s.rotation = p.rotation * 0.5f / kLegacyPi * 360.0f;
        s.angularVelocity = p.angularVelocity * 0.5f / kLegacyPi * 360.0f;
        s.energy = p.energy;
        s.startEnergy = p.startEnergy;
        s.color[0] = float(p.color.r) / 255.0f;
        s.color[1] = float(p.color.g) / 255.0f;
        s.color[2] = float(p.color.b) / 255.0f;
        s.color[3] = float(p.color.a) / 255.0f;
    }
}

void ParticleEmitter::WriteParticles(const ScriptLegacyParticle* in, int count)
{
    if (count > kMaxParticles)
    {
        ErrorStringObject(FormatString("You are assigning more than %d particles", kMaxParticles).c_str(),
                          GetInstanceID());
        count = kMaxParticles;
    }
    // A negative count empties the array.
    count = std::max(count, 0);
    m_Info.box.Init();
    m_Particles.resize_uninitialized(std::size_t(count));
    if (m_Particles.size() != std::size_t(count))
        count = int(m_Particles.size());
    // This is the write position, and it moves on only past living particles, so the next one
    // overwrites a dead one: energies 1, 0, 2 end up in slots 0 and 1, and the last resize trims
    // to 2.
    std::size_t alive = 0;
    for (int i = 0; i < count; ++i)
    {
        const ScriptLegacyParticle& s = in[i];
        Particle& p = m_Particles[alive];
        p.position = Vector3f(s.position[0], s.position[1], s.position[2]);
        p.velocity = Vector3f(s.velocity[0], s.velocity[1], s.velocity[2]);
        p.size = s.size;
        p.rotation = s.rotation / 360.0f * 2.0f * kLegacyPi;
        p.angularVelocity = s.angularVelocity / 360.0f * 2.0f * kLegacyPi;
        p.energy = s.energy;
        // Raised to the energy where a script gives less, so that energy never exceeds it: 5 with
        // a start of 3 is stored as 5 of 5.
        p.startEnergy = std::max(s.startEnergy, s.energy);
        p.color = ColorRGBA32(std::uint8_t(ChannelToByte(s.color[0])), std::uint8_t(ChannelToByte(s.color[1])),
                              std::uint8_t(ChannelToByte(s.color[2])), std::uint8_t(ChannelToByte(s.color[3])));
        m_Info.Encapsulate(p.position);
        if (s.energy > 0.0f)
            ++alive;
    }
    m_Particles.resize_uninitialized(alive);
}
