/*
 * Bounces the older emitter's particles off scene colliders, one ray per particle and frame. It
 * works in world space and writes results back in the particles' own frame, removing those that
 * lose their energy or become too slow. Collision messages run foreign code in the middle of the
 * pass, so objects are tracked by instance ID and looked up again after each send.
 */
#include "Runtime/Particles/Legacy/WorldParticleCollider.h"

#include "Runtime/Player/IRaycast.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"

namespace
{
// Shorter moves are not cast, which also keeps the direction's division by length away from zero.
constexpr float kShortestMove = 1e-5f;

void SendCollision(GameObject& receiver, GameObject& other)
{
    MessageData data;
    data.type = kOnParticleCollision.parameterClassId;
    // The message carries a plain pointer, so the other object has to be alive when this is sent.
    data.data = reinterpret_cast<std::uintptr_t>(&other);
    receiver.SendMessageAny(kOnParticleCollision, data);
}

// Each receiver may destroy either object: both are found again by ID.
void SendCollisionMessages(int ownID, int hitColliderID)
{
    auto* own = dynamic_cast<GameObject*>(Object::FindLoadedObject(ownID));
    auto* collider = dynamic_cast<Component*>(Object::FindLoadedObject(hitColliderID));
    GameObject* hit = collider != nullptr ? collider->GetGameObject() : nullptr;
    if (own == nullptr || hit == nullptr)
        return;
    SendCollision(*own, *hit);
    own = dynamic_cast<GameObject*>(Object::FindLoadedObject(ownID));
    collider = dynamic_cast<Component*>(Object::FindLoadedObject(hitColliderID));
    hit = collider != nullptr ? collider->GetGameObject() : nullptr;
    if (own != nullptr && hit != nullptr)
        SendCollision(*hit, *own);
}
} // namespace

void UpdateParticleCollisions(const WorldParticleCollisionSettings& settings, ParticleEmitter& emitter,
                              LegacyParticleArray& particles, ParticleEmitterInfo& info, float deltaTime)
{
    IRaycast* rays = GetIRaycast();
    GameObject* gameObject = emitter.GetGameObject();
    if (rays == nullptr || gameObject == nullptr)
        return;
    const int ownID = gameObject->GetInstanceID();
    // Both IDs are read up front, because a receiver may have destroyed the emitter by the time
    // they are needed.
    const int emitterID = emitter.GetInstanceID();
    // Local particles are tested in world space through the emitter's
    // position and rotation (not its scale).
    Matrix4x4f toWorld;
    Matrix4x4f toLocal;
    toWorld.SetIdentity();
    toLocal.SetIdentity();
    if (!info.useWorldSpace)
        if (Transform* transform = gameObject->GetTransform())
        {
            transform->GetLocalToWorldMatrixNoScale(toWorld);
            transform->GetWorldToLocalMatrixNoScale(toLocal);
        }

    std::size_t n = particles.size();
    // The index advances only for particles that stay; a removal puts another particle into the
    // same slot, which must be tested too.
    for (std::size_t i = 0; i < n;)
    {
        Particle& p = particles[i];
        const Vector3f position = toWorld.MultiplyPoint3(p.position);
        const Vector3f velocity = toWorld.MultiplyVector3(p.velocity);
        const Vector3f move = velocity * deltaTime;
        const float length = Magnitude(move);
        RaycastServiceHit hit;
        // The ray starts where the particle was before this frame's move and reaches half its size
        // beyond its position. At speed 10, 0.02 s and size 0.1 it starts 0.2 back and is 0.25
        // long. The negated test also passes over NaN moves.
        if (!(length >= kShortestMove) ||
            !rays->Raycast(position - move, move / length, length + p.size * 0.5f, settings.collidesWith, hit))
        {
            ++i;
            continue;
        }
        const Vector3f bounced = velocity * settings.bounceFactor;
        // Mirrors the scaled velocity at the surface. Velocity (1, -4, 0) with factor 0.5 and
        // normal (0, 1, 0) becomes (0.5, -2, 0) and then (0.5, 2, 0).
        const Vector3f reflected = bounced - hit.normal * (2.0f * Dot(bounced, hit.normal));
        p.velocity = toLocal.MultiplyVector3(reflected);
        // Slightly more than half the size, so the particle rests just clear of the surface.
        p.position = toLocal.MultiplyPoint3(hit.point + hit.normal * (p.size * 0.51f));
        if (settings.sendCollisionMessage)
        {
            SendCollisionMessages(ownID, hit.colliderInstanceID);
            // A receiver that destroyed the emitter or replaced its particles ends the pass.
            if (Object::FindLoadedObject(emitterID) != &emitter || particles.size() != n)
                return;
        }
        p.energy -= settings.collisionEnergyLoss;
        if (!(p.energy > 0.0f) ||
            SqrMagnitude(p.velocity) < settings.minKillVelocity * settings.minKillVelocity)
        {
            // The last particle fills the gap, so removal is cheap but does not keep the array's
            // order.
            particles[i] = particles[n - 1];
            particles.resize_uninitialized(--n);
            continue;
        }
        // The bounce may have put the particle outside the emitter's box, which is only ever grown
        // here.
        info.Encapsulate(p.position);
        ++i;
    }
}
