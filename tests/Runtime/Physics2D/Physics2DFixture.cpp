/*
 * Builds a complete object model with a 2D physics world before each test and takes it apart
 * afterwards, so that no state passes from one test to the next. SetUp registers the classes,
 * initialises them and then fills the manager slots; TearDown deletes the objects before the
 * services they rely on. The helpers build scenes through the ordinary game object and component
 * functions, and Step drives the physics manager directly, without a player loop. Messages sent to
 * a Message2DRecorder pass through the callbacks registered here, which turn each into one line of
 * text.
 */
#include "tests/Runtime/Physics2D/Physics2DFixture.h"

#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/EdgeCollider2D.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/PersistentStore.h"
#include "Runtime/serialize/NameConversionTables.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/StandInRegistration.h"

namespace
{
// Gives a placeholder when the other side is null or has no game object, so that such a message is
// still recorded and can be compared.
std::string NameOf(Component* component)
{
    return component != nullptr && component->GetGameObject() != nullptr ? component->GetGameObject()->GetName()
                                                                         : "<none>";
}

// Stores the text first, so a callback finds its own message already last in the list. The
// callback gets the caller's string and not the stored element, so the reference stays valid even
// if it clears or grows the list.
void Note(Message2DRecorder& recorder, const std::string& text)
{
    recorder.received.push_back(text);
    if (recorder.onMessage)
        recorder.onMessage(recorder, text);
}

// The message is a template argument so that each instantiation knows its own name. For triggers,
// data.data holds the other collider's pointer itself.
template <const MessageIdentifier* Message> void OnTrigger2D(Object* receiver, int, MessageData& data)
{
    Note(*static_cast<Message2DRecorder*>(receiver),
         std::string(Message->messageName) + " " + NameOf(reinterpret_cast<Collider2D*>(data.data)));
}

// Here data.data points to a contact record shared by both sides. When sideA is set the receiver
// is on side A, so the other one is colliderB; otherwise it is colliderA.
template <const MessageIdentifier* Message> void OnCollision2D(Object* receiver, int, MessageData& data)
{
    const auto& report = *reinterpret_cast<const ContactRecord2D*>(data.data);
    Component* other = report.sideA ? static_cast<Component*>(report.colliderB) : report.colliderA;
    Note(*static_cast<Message2DRecorder*>(receiver), std::string(Message->messageName) + " " + NameOf(other));
}
} // namespace

// The trigger and collision handlers read data.data as different types, so each message must be
// registered with the handler and the parameter type of its own kind.
void Message2DRecorder::InitializeClass()
{
    MessageHandler::RegisterMessageCallback(kClassID, kOnTriggerEnter2D, &OnTrigger2D<&kOnTriggerEnter2D>, 53);
    MessageHandler::RegisterMessageCallback(kClassID, kOnTriggerStay2D, &OnTrigger2D<&kOnTriggerStay2D>, 53);
    MessageHandler::RegisterMessageCallback(kClassID, kOnTriggerExit2D, &OnTrigger2D<&kOnTriggerExit2D>, 53);
    MessageHandler::RegisterMessageCallback(kClassID, kOnCollisionEnter2D, &OnCollision2D<&kOnCollisionEnter2D>,
                                            MessageIdentifier::kCollision2DParameter);
    MessageHandler::RegisterMessageCallback(kClassID, kOnCollisionStay2D, &OnCollision2D<&kOnCollisionStay2D>,
                                            MessageIdentifier::kCollision2DParameter);
    MessageHandler::RegisterMessageCallback(kClassID, kOnCollisionExit2D, &OnCollision2D<&kOnCollisionExit2D>,
                                            MessageIdentifier::kCollision2DParameter);
}

// The tolerance holds for each axis and not for the distance: with 0.1, an offset of (0.1, 0.1) is
// about 0.14 away and is still accepted.
void ExpectNear2(const Vector2f& actual, const Vector2f& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// The order matters: callbacks have to be in place before RegisterAllClasses, and the message
// handler must exist before the classes initialise, because InitializeClass registers message
// callbacks with it.
void Physics2DFixture::SetUp()
{
    InitializeObjectRegistry();
    CreateNameConversionTables();
    RegisterStandInClassCallbacksExcept({Rigidbody2D::kClassID, Collider2D::kClassID, 230});
    TimeManager::ClassRegistrationStub();
    RegisterPhysics2DModuleClasses();
    Object::RegisterClassCallbacks(Message2DRecorder::kClassID, &Message2DRecorder::RegisterClass,
                                   &Message2DRecorder::InitializeClass, nullptr, &Message2DRecorder::CleanupClass);
    Object::RegisterAllClasses();
    CreateMessageHandler();
    InitializeManagerTable();
    // Emptied before the classes initialise, so that whatever a class puts into a slot from then
    // on is kept.
    for (Object*& manager : GetManagerTable().m_Managers)
        manager = nullptr;
    Object::InitializeAllClasses();
    GetMessageHandler().Initialize();

    time = static_cast<TimeManager*>(
        Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    SetManagerInSlot(ManagerContext::kTimeManager, time);
    settings = static_cast<Physics2DSettings*>(
        Object::Produce(Physics2DSettings::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    SetManagerInSlot(ManagerContext::kPhysics2DSettings, settings);
    // Done last, when the time manager and the settings are both in their slots.
    settings->AwakeAfterLoad(0);
}

// Objects go first, while their classes, the message handler and the registry still exist for
// their destruction. The slots are emptied next, as they may point to managers just deleted, and
// the registry goes last, as it came first.
void Physics2DFixture::TearDown()
{
    DeleteAllLiveObjects();
    for (Object*& manager : GetManagerTable().m_Managers)
        manager = nullptr;
    SetPersistentStore(nullptr);
    Object::CleanupAllClasses();
    DestroyMessageHandler();
    DestroyNameConversionTables();
    CleanupObjectRegistry();
}

// The parent is set before the position, so the position is the final one in the world: under an
// unscaled parent at (0, 5, 0), asking for (0, 6, 0) gives the local position (0, 1, 0). The check
// is an EXPECT because a fatal assertion cannot be used in a function that returns a value.
GameObject* Physics2DFixture::NewGameObject(const char* name, const Vector3f& position, GameObject* parent)
{
    const char* components[] = {"Transform", nullptr};
    GameObject* gameObject = CreateGameObject(name, components);
    EXPECT_NE(gameObject, nullptr);
    if (parent != nullptr)
        TransformOf(*gameObject).SetParent(parent->GetTransform(), kSetParentDefault);
    TransformOf(*gameObject).SetPosition(position);
    return gameObject;
}

Component* Physics2DFixture::Add(GameObject& gameObject, int classID)
{
    std::string error;
    Component* component = AddComponent(gameObject, classID, nullptr, &error);
    EXPECT_NE(component, nullptr) << error;
    return component;
}

// The body is added before the box, so the collider finds it there from the start.
Rigidbody2D* Physics2DFixture::NewBox(const char* name, const Vector3f& position, const Vector2f& size)
{
    GameObject* gameObject = NewGameObject(name, position);
    auto* body = Add<Rigidbody2D>(*gameObject);
    Add<BoxCollider2D>(*gameObject)->SetSize(size);
    return body;
}

// The points are in the edge's own space, so the position moves the whole line. A half width of 10
// makes ground 20 units long.
Collider2D* Physics2DFixture::NewGround(const char* name, const Vector3f& position, float halfWidth)
{
    GameObject* gameObject = NewGameObject(name, position);
    auto* edge = Add<EdgeCollider2D>(*gameObject);
    const Vector2f points[] = {{-halfWidth, 0.0f}, {halfWidth, 0.0f}};
    edge->SetPoints(points, 2);
    return edge;
}

void Physics2DFixture::Step(int count)
{
    for (int i = 0; i < count; ++i)
        Manager().FixedUpdate();
}

// Asks the module each time and keeps no pointer, so it is usable only between SetUp and TearDown.
b2World& Physics2DFixture::World()
{
    return *GetPhysics2DWorld();
}

Physics2DManager& Physics2DFixture::Manager()
{
    return *GetPhysics2DManager();
}
