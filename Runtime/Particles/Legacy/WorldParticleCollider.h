#pragma once

#include "Runtime/Particles/Legacy/ParticleEmitter.h"

#include <cstdint>

// What the older emitter's collision step reads of a world particle collider.
struct WorldParticleCollisionSettings
{
    // A bounced particle slower than this dies.
    float minKillVelocity = 0.0f;
    float bounceFactor = 0.5f;
    // Seconds of life a bounce takes.
    float collisionEnergyLoss = 0.0f;
    std::uint32_t collidesWith = 0xFFFFFFFFu;
    bool sendCollisionMessage = false;
};

// A component of the world particle collider's class (76) hands its settings
// through this. The game registers no such class, so the step never runs in
// the player; the emitter still looks for one every frame.
class WorldParticleCollisionSource
{
public:
    virtual const WorldParticleCollisionSettings& GetCollisionSettings() const = 0;

protected:
    ~WorldParticleCollisionSource() = default;
};

// Casts each particle's movement of the frame against the scene's colliders
// (the ray-cast service): a particle that hits bounces off, loses energy and
// may die; with messages on, the emitter's object and the hit collider's
// object are each sent "OnParticleCollision" naming the other.
void UpdateParticleCollisions(const WorldParticleCollisionSettings& settings, ParticleEmitter& emitter,
                              LegacyParticleArray& particles, ParticleEmitterInfo& info, float deltaTime);
