/*
 * Turns physics messages sent to a game object into entries that a test can read back in order.
 * Class initialisation registers a callback per message; the callback casts the message's data
 * word to what that message carries and appends to the receiving recorder's list. The class has to
 * be registered before the registry is built, and the message handler has to exist before classes
 * are initialised. Some callbacks go on to run a test's hook or destroy the game object, after the
 * entry is written.
 */
#include "tests/Runtime/Physics/MessageRecorder.h"

#include "Runtime/Physics/CharacterController.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/MessageHandler.h"

#include <cstring>

namespace
{
std::string NameOf(Component* component)
{
    return component != nullptr && component->GetGameObject() != nullptr ? component->GetGameObject()->GetName()
                                                                          : "<none>";
}

// The message is a template argument because the callback receives no name at run time. Each
// instance is a separate function that knows its own message.
template <const MessageIdentifier* Message> void OnColliderMessage(Object* receiver, int, MessageData& data)
{
    auto& recorder = *static_cast<MessageRecorder*>(receiver);
    recorder.received.push_back({std::string(Message->messageName) + " " + NameOf(reinterpret_cast<Collider*>(data.data)),
                                 0,
                                 {},
                                 {}});
}

template <const MessageIdentifier* Message> void OnCollisionMessage(Object* receiver, int, MessageData& data)
{
    auto& recorder = *static_cast<MessageRecorder*>(receiver);
    const auto& record = *reinterpret_cast<const CollisionRecord*>(data.data);
    // The record holds both sides; the one the receiver is not on is the one to name.
    const int other = record.receiverSide == 0 ? 1 : 0;
    // The body comes first, so a collider on a child object is reported under its body's game
    // object. A side without a body falls back to its collider.
    Component* otherSide = record.bodies[other] != nullptr ? static_cast<Component*>(record.bodies[other])
                                                           : static_cast<Component*>(record.colliders[other]);
    // The entry owns its contact list, so a test can read it after the message has ended.
    recorder.received.push_back(
        {std::string(Message->messageName) + " " + NameOf(otherSide), record.receiverSide, record.contacts,
         record.relativeVelocity});
    // This has to stay last: the recorder is a component of the game object being destroyed and
    // must not be touched afterwards.
    if (recorder.destroyImmediately)
        DestroyObjectWithChecks(recorder.GetGameObject());
}
void OnJointBreakMessage(Object* receiver, int, MessageData& data)
{
    float impulse = 0.0f;
    // The float travels as its bit pattern in the data word. Copying the bits restores it, while a
    // numeric cast would turn 1.0f into 1065353216. The text then has six decimals, as in
    // "OnJointBreak 2.500000".
    const auto bits = uint32_t(data.data);
    std::memcpy(&impulse, &bits, sizeof(impulse));
    static_cast<MessageRecorder*>(receiver)->received.push_back(
        {"OnJointBreak " + std::to_string(impulse), 0, {}, {}});
}
void OnControllerHitMessage(Object* receiver, int, MessageData& data)
{
    auto& recorder = *static_cast<MessageRecorder*>(receiver);
    const auto& hit = *reinterpret_cast<const ControllerHitRecord*>(data.data);
    recorder.received.push_back({"OnControllerColliderHit " + NameOf(hit.collider), 0, {}, {}});
    // An empty std::function throws when called, so the hook is tested first.
    if (recorder.onControllerHit)
        recorder.onControllerHit(recorder, hit);
}
} // namespace

// The parameter kind given with each message has to agree with how its callback reads the data
// word: a pointer to a record, a collider, or the bits of a float.
void MessageRecorder::InitializeClass()
{
    MessageHandler::RegisterMessageCallback(kClassID, kOnControllerColliderHit, &OnControllerHitMessage,
                                            MessageIdentifier::kScriptObjectParameter);
    MessageHandler::RegisterMessageCallback(kClassID, kOnJointBreak, &OnJointBreakMessage,
                                            MessageIdentifier::kFloatParameter);
    MessageHandler::RegisterMessageCallback(kClassID, kOnTriggerEnter, &OnColliderMessage<&kOnTriggerEnter>, 56);
    MessageHandler::RegisterMessageCallback(kClassID, kOnTriggerStay, &OnColliderMessage<&kOnTriggerStay>, 56);
    MessageHandler::RegisterMessageCallback(kClassID, kOnTriggerExit, &OnColliderMessage<&kOnTriggerExit>, 56);
    MessageHandler::RegisterMessageCallback(kClassID, kOnCollisionEnter, &OnCollisionMessage<&kOnCollisionEnter>,
                                            MessageIdentifier::kCollisionParameter);
    MessageHandler::RegisterMessageCallback(kClassID, kOnCollisionStay, &OnCollisionMessage<&kOnCollisionStay>,
                                            MessageIdentifier::kCollisionParameter);
    MessageHandler::RegisterMessageCallback(kClassID, kOnCollisionExit, &OnCollisionMessage<&kOnCollisionExit>,
                                            MessageIdentifier::kCollisionParameter);
}

// The mask is stored before the game object refreshes its supported messages, because
// ListHandledMessages answers from it. Without a game object the mask is just kept.
void MessageRecorder::SetHandledMask(uint32_t mask)
{
    handledMask = mask;
    if (GetGameObject() != nullptr)
        GetGameObject()->UpdateSupportedMessages();
}

std::vector<std::string> MessageRecorder::Texts() const
{
    std::vector<std::string> texts;
    for (const Received& entry : received)
        texts.push_back(entry.text);
    return texts;
}

// This only enters the callbacks; the class is registered and initialised later, when the registry
// runs them.
void RegisterMessageRecorder()
{
    Object::RegisterClassCallbacks(MessageRecorder::kClassID, &MessageRecorder::RegisterClass,
                                   &MessageRecorder::InitializeClass, nullptr, &MessageRecorder::CleanupClass);
}
