#pragma once

#include "Runtime/Physics/PhysicsMessages.h"
#include "Runtime/objects/Component.h"
#include "Runtime/objects/GameObject.h"

#include <functional>
#include <string>
#include <vector>

struct ControllerHitRecord;

// A component that writes down the physics messages its game object
// receives: "<message> <other game object>" per message, with the collision
// record's view as it arrived. handledMask says which collision messages it
// handles (1 stay, 2 enter and exit), as a script's handled methods do.
class MessageRecorder : public Component
{
    NEXIL_DECLARE_OBJECT_CLASS(MessageRecorder, Component, 201, false)

public:
    MessageRecorder(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}

    static void InitializeClass();
    static void CleanupClass() {}
    uint32_t ListHandledMessages() override { return handledMask; }
    void SetHandledMask(uint32_t mask);

    struct Received
    {
        std::string text;
        uint8_t receiverSide = 0;
        std::vector<CollisionContact> contacts;
        Vector3f relativeVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    };
    std::vector<Received> received;
    uint32_t handledMask = 3;
    // Destroys its own game object right away from inside a message.
    bool destroyImmediately = false;
    // Runs inside each "OnControllerColliderHit", after it is written down.
    std::function<void(MessageRecorder& recorder, const ControllerHitRecord& hit)> onControllerHit;

    std::vector<std::string> Texts() const;
};

void RegisterMessageRecorder();
