#pragma once

#include "Runtime/foundation/math/Vector3f.h"

#include <cstdint>
#include <vector>

class Collider;
class KitScene;
class Rigidbody;

// The kit's trigger status: 1 entered, 2 left, anything else stays.
struct TriggerRecord
{
    uint32_t status = 0;
    Collider* trigger = nullptr;
    Collider* other = nullptr;
};

// One point of a collision; its normal points from side 1 toward side 0.
struct CollisionContact
{
    Collider* collider0 = nullptr;
    Collider* collider1 = nullptr;
    Vector3f point = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f normal = Vector3f(0.0f, 0.0f, 0.0f);
};

// What collision messages carry (parameter class kCollisionParameter): the
// two sides of a touching pair in one step.
struct CollisionRecord
{
    // Bit 2 started touching, 4 stopped, 8 touching.
    uint32_t events = 0;
    // Set while the messages go out: 0 while side 0 receives, 1 while side 1 does.
    uint8_t receiverSide = 0;
    // Null for a static actor.
    Rigidbody* bodies[2] = {nullptr, nullptr};
    // The first shape's collider of each actor; null for an actor without shapes.
    Collider* colliders[2] = {nullptr, nullptr};
    Vector3f normalForce = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f frictionForce = Vector3f(0.0f, 0.0f, 0.0f);
    // Side 0's velocity minus side 1's; a static side counts as still.
    Vector3f relativeVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    std::vector<CollisionContact> contacts;
};

struct JointBreakRecord
{
    float breakImpulse = 0.0f;
    // The joint component's instance ID; 0 for a kit joint without one.
    int32_t joint = 0;
};

// The messages of the last step, filled by the report receivers while the kit
// steps and emptied by ProcessPhysicsMessages. Main thread only.
struct PhysicsMessageQueues
{
    std::vector<TriggerRecord> triggers;
    std::vector<CollisionRecord> collisions;
    std::vector<JointBreakRecord> jointBreaks;
};

PhysicsMessageQueues& GetPhysicsMessageQueues();

// The three receivers in the scene (contact, trigger, joint-break), and out again.
void InstallReportReceivers(KitScene& scene);
void RemoveReportReceivers(KitScene& scene);

// Sends the queued messages with immediate destruction forbidden, then empties
// the queues: triggers, collisions, then joint breaks (whose joint is destroyed).
void ProcessPhysicsMessages();
