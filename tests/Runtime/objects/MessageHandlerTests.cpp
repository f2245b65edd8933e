/*
 * Checks how engine messages get their numbers and how a sent message finds the handler of the
 * receiver's class. Creating the message handler numbers the known identifiers; tests then
 * register callbacks per class ID, and Initialize turns those registrations into the tables that
 * dispatch reads. The callbacks append to a shared list of deliveries, from which the tests read
 * who was called and with what. The order matters: a registration made after Initialize does not
 * reach dispatch, and a changed set of identifiers shows in the numbers after the handler is
 * created again.
 */
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/MessageHandler.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/StandInClasses.h"

#include <gtest/gtest.h>

#include <iterator>

#include <string>
#include <vector>

namespace
{
// One call of a handler. The payload is copied out field by field because MessageData arrives by
// reference to a local variable of Send, which is gone when the test looks at the record.
struct Delivery
{
    std::string handler;
    Object* receiver;
    int messageID;
    int type;
    uintptr_t data;
};
// Global because the callbacks are plain functions with no context argument. SetUp empties it, so
// records of one test do not leak into the next.
std::vector<Delivery> s_Deliveries;
// The answer ScriptCanHandle gives. A test sets it to false to play a script without a method for
// the message.
bool s_ScriptHasMethod = true;

// The recording handlers differ in the name they store, so a test can tell which registration the
// dispatch picked for a class.
void ColliderHandler(Object* receiver, int messageID, MessageData& data)
{
    s_Deliveries.push_back({"Collider", receiver, messageID, data.type, data.data});
}
void MeshColliderHandler(Object* receiver, int messageID, MessageData& data)
{
    s_Deliveries.push_back({"MeshCollider", receiver, messageID, data.type, data.data});
}
void RendererHandler(Object* receiver, int messageID, MessageData& data)
{
    s_Deliveries.push_back({"Renderer", receiver, messageID, data.type, data.data});
}
void ScriptGeneralHandler(Object* receiver, int messageID, MessageData& data)
{
    s_Deliveries.push_back({"Script", receiver, messageID, data.type, data.data});
}
// Asked whether a script wants a message, before anything is sent. The question comes with a blank
// payload, hence the expected zeros, and the answer must not depend on message data.
bool ScriptCanHandle(Object*, int, MessageData& data)
{
    EXPECT_EQ(data.type, 0);
    EXPECT_EQ(data.data, 0u);
    return s_ScriptHasMethod;
}
} // namespace

// Start-up as the engine runs it: classes registered, messages numbered,
// handlers declared by class initialisation, tables built.
class MessageHandlerTests : public ObjectModelFixture
{
protected:
    // The base fixture goes first, as the classes have to be registered before handlers are looked
    // up for them. Initialize is left to each test, so that it can declare its own callbacks
    // beforehand.
    void SetUp() override
    {
        ObjectModelFixture::SetUp();
        s_Deliveries.clear();
        s_ScriptHasMethod = true;
        CreateMessageHandler();
    }
    // Undoes SetUp in reverse order: the message handler goes while the class registry of the base
    // fixture still stands.
    void TearDown() override
    {
        DestroyMessageHandler();
        ObjectModelFixture::TearDown();
    }

    // Call this before Initialize. Class 56 stands for the base of the colliders: neither 65
    // (BoxCollider) nor 64 (MeshCollider) registers kForceRecreateCollider, yet both receive it.
    // Both 56 and 64 register kOnLayersChanged, which sets up the case of a derived class
    // overriding its base. The last argument names the parameter type the callback expects and has
    // to match the type the message declares; 0 means no parameter.
    void DeclareTheUsualHandlers()
    {
        MessageHandler::RegisterMessageCallback(56, kForceRecreateCollider, &ColliderHandler, 0);
        MessageHandler::RegisterMessageCallback(56, kOnLayersChanged, &ColliderHandler, 0);
        MessageHandler::RegisterMessageCallback(56, kOnTransformChanged, &ColliderHandler,
                                                MessageIdentifier::kIntParameter);
        MessageHandler::RegisterMessageCallback(64, kOnDidModifyMeshDelete, &MeshColliderHandler, 0);
        MessageHandler::RegisterMessageCallback(64, kOnLayersChanged, &MeshColliderHandler, 0);
        MessageHandler::RegisterMessageCallback(25, kOnLayersChanged, &RendererHandler, 0);
        // Takes no message: this callback serves class 114 for every message visible to scripts,
        // with ScriptCanHandle to ask whether a given script wants it.
        MessageHandler::RegisterAllMessagesCallback(114, &ScriptGeneralHandler, &ScriptCanHandle);
    }

    // Packs value and type into a MessageData and sends it by the same function that engine code
    // would call. The defaults suit messages without a parameter.
    void Send(Object* receiver, const MessageIdentifier& message, uintptr_t value = 0, int type = 0)
    {
        MessageData data;
        data.type = type;
        data.data = value;
        SendMessageToObject(receiver, message, data);
    }
};

// One row of the numbering table. A messageID of -1 marks a message that gets no number, and a
// null scriptParameter one that names no script type.
struct ExpectedMessage
{
    const MessageIdentifier* identifier;
    const char* name;
    int messageID;
    int parameterClass;
    int options;
    const char* scriptParameter;
};

TEST_F(MessageHandlerTests, Numbering_GivesEveryEngineMessageItsIDByNameOrder)
{
    // Rows stand in construction order, which the last loop relies on, while messageID is the
    // place of the name in sorted order. ForceRecreateCollider sorts before the names starting
    // with "On" and gets 0; OnAnimatorIK, OnAnimatorMove and OnAnimatorMoveBuiltin follow as 1, 2
    // and 3, a name coming before its own extensions. A new engine message therefore shifts the
    // numbers of those sorted after it, and they have to be updated here too.
    const ExpectedMessage expected[] = {
        {&kOnTriggerEnter, "OnTriggerEnter", 45, 56, 1, nullptr},
        {&kOnTriggerExit, "OnTriggerExit", 47, 56, 1, nullptr},
        {&kOnTriggerStay, "OnTriggerStay", 49, 56, 1, nullptr},
        {&kOnCollisionEnter, "OnCollisionEnter", 9, 100004, 1, nullptr},
        {&kOnCollisionExit, "OnCollisionExit", 11, 100004, 1, nullptr},
        {&kOnCollisionStay, "OnCollisionStay", 13, 100004, 1, nullptr},
        {&kOnCollisionEnter2D, "OnCollisionEnter2D", 10, 100007, 1, nullptr},
        {&kOnCollisionExit2D, "OnCollisionExit2D", 12, 100007, 1, nullptr},
        {&kOnCollisionStay2D, "OnCollisionStay2D", 14, 100007, 1, nullptr},
        {&kOnTriggerEnter2D, "OnTriggerEnter2D", 46, 53, 1, nullptr},
        {&kOnTriggerExit2D, "OnTriggerExit2D", 48, 53, 1, nullptr},
        {&kOnTriggerStay2D, "OnTriggerStay2D", 50, 53, 1, nullptr},
        {&kOnJointBreak, "OnJointBreak", 30, 100002, 1, nullptr},
        {&kOnTransformChanged, "OnTransformChanged", 44, 100000, 0, nullptr},
        {&kOnParticleCollision, "OnParticleCollision", 34, 1, 1, nullptr},
        {&kOnDidModifyMeshValidity, "OnDidModifyMeshValidity", 23, 0, 0, nullptr},
        {&kOnDidModifyMeshDelete, "OnDidModifyMeshDelete", 22, 43, 0, nullptr},
        {&kOnDidModifyMeshBounds, "OnDidModifyMeshBounds", 21, 0, 0, nullptr},
        {&kOnDidModifyMesh, "OnDidModifyMesh", 20, 0, 0, nullptr},
        {&kOnLayersChanged, "OnLayersChanged", 31, 0, 0, nullptr},
        {&kOnDestroyedComponent, "OnDestroyedComponent", -1, 0, 2, nullptr},
        {&kOnDidAddComponent, "OnDidAddComponent", 17, 2, 0, nullptr},
        {&kOnBecameVisible, "OnBecameVisible", 8, 0, 1, nullptr},
        {&kOnBecameInvisible, "OnBecameInvisible", 7, 0, 1, nullptr},
        {&kOnWillRenderObject, "OnWillRenderObject", 51, 0, 5, nullptr},
        {&kOnPreCull, "OnPreCull", 38, 0, 5, nullptr},
        {&kOnPostRender, "OnPostRender", 37, 0, 5, nullptr},
        {&kOnPreRender, "OnPreRender", 39, 0, 5, nullptr},
        {&kOnControllerColliderHit, "OnControllerColliderHit", 16, 100003, 1, nullptr},
        {&kOnAnimatorMove, "OnAnimatorMove", 2, 0, 5, nullptr},
        {&kOnAnimatorMoveBuiltin, "OnAnimatorMoveBuiltin", 3, 100006, 0, nullptr},
        {&kOnAnimatorIK, "OnAnimatorIK", 1, 100000, 5, nullptr},
        {&kForceRecreateCollider, "ForceRecreateCollider", 0, 0, 0, nullptr},
        {&kRecreateRigidBodyDependencies2D, "RecreateRigidBodyDependencies2D", 52, 50, 0, nullptr},
        {&kOnServerInitialized, "OnServerInitialized", 42, 100000, 1, "NetworkPlayer"},
        {&kOnPlayerConnected, "OnPlayerConnected", 35, 100000, 1, "NetworkPlayer"},
        {&kOnConnectedToServer, "OnConnectedToServer", 15, 0, 1, nullptr},
        {&kOnPlayerDisconnected, "OnPlayerDisconnected", 36, 100000, 1, "NetworkPlayer"},
        {&kOnDisconnectedFromServer, "OnDisconnectedFromServer", 27, 100000, 1, "NetworkDisconnection"},
        {&kOnFailedToConnect, "OnFailedToConnect", 28, 100000, 1, "NetworkConnectionError"},
        {&kOnFailedToConnectToMasterServer, "OnFailedToConnectToMasterServer", 29, 100000, 1, "NetworkConnectionError"},
        {&kOnDisconnectedFromMasterServer, "OnDisconnectedFromMasterServer", 26, 100000, 1, "NetworkDisconnection"},
        {&kOnMasterServerEvent, "OnMasterServerEvent", 33, 100000, 1, "MasterServerEvent"},
        {&kOnLevelWasLoaded, "OnLevelWasLoaded", 32, 100000, 1, nullptr},
        {&kOnApplicationPause, "OnApplicationPause", 5, 100001, 1, nullptr},
        {&kOnApplicationFocus, "OnApplicationFocus", 4, 100001, 1, nullptr},
        {&kOnApplicationQuit, "OnApplicationQuit", 6, 0, 1, nullptr},
        {&kOnTerrainChanged, "OnTerrainChanged", 43, 100000, 1, "TerrainChangedFlags"},
        {&kSetLightmapIndex, "SetLightmapIndex", 53, 100000, 1, nullptr},
        {&kShiftLightmapIndex, "ShiftLightmapIndex", 54, 100000, 1, nullptr},
        {&kOnDidModifyAnimatorController, "OnDidModifyAnimatorController", 18, 0, 0, nullptr},
        {&kOnDidModifyMotion, "OnDidModifyMotion", 24, 0, 0, nullptr},
        {&kOnDidVelocityChange, "OnDidVelocityChange", 25, 100005, 4, nullptr},
        {&kOnDidModifyAvatar, "OnDidModifyAvatar", 19, 0, 0, nullptr},
        {&kOnRectTransformRemoved, "OnRectTransformRemoved", 41, 0, 1, nullptr},
        {&kOnRectTransformDimensionsChange, "OnRectTransformDimensionsChange", 40, 0, 1, nullptr},
    };
    // Makes a newly added builtin message fail here until it has a row. The 56 rows give 55
    // numbers, because OnDestroyedComponent, the one with option 2, is left out of the numbering.
    ASSERT_EQ(std::size(expected), size_t(kBuiltinMessageCount));
    const MessageHandler& handler = GetMessageHandler();
    EXPECT_EQ(handler.GetMessageCount(), 55);
    for (const ExpectedMessage& message : expected)
    {
        // Adds the message name to any failure in this round of the loop, which would otherwise
        // show bare numbers.
        SCOPED_TRACE(message.name);
        EXPECT_STREQ(message.identifier->messageName, message.name);
        EXPECT_EQ(message.identifier->messageID, message.messageID);
        EXPECT_EQ(message.identifier->parameterClassId, message.parameterClass);
        EXPECT_EQ(message.identifier->options, message.options);
        if (message.scriptParameter == nullptr)
            EXPECT_EQ(message.identifier->scriptParameterName, nullptr);
        else
            EXPECT_STREQ(message.identifier->scriptParameterName, message.scriptParameter);
        // The lookups go by number, so the message with -1 has nothing to look up. For the others,
        // name to number and number to name must agree.
        if (message.messageID >= 0)
        {
            EXPECT_STREQ(handler.MessageIDToName(message.messageID), message.name);
            EXPECT_EQ(handler.MessageIDToParameterClass(message.messageID), message.parameterClass);
            EXPECT_EQ(handler.GetMessageId(message.messageID).messageID, message.messageID);
            EXPECT_EQ(handler.MessageNameToIndex(message.name), message.messageID);
        }
    }
    // The identifier list holds the engine's messages in construction order.
    const MessageIdentifierList& list = GetMessageIdentifierList();
    // At least, not exactly: identifiers constructed elsewhere join the same list. Stopping here
    // also keeps the loop below from reading past its end.
    ASSERT_GE(list.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(list[i], expected[i].identifier) << i;
}

TEST_F(MessageHandlerTests, Lookups_OfUnknownIDsGiveBlanks)
{
    // With 55 messages the valid numbers are 0 to 54, so 55 is the first one too high. Unknown
    // numbers give an empty name rather than null, parameter class 0 and an identifier with number
    // -1. OnDestroyedComponent is a known message, but without a number its name finds none
    // either.
    const MessageHandler& handler = GetMessageHandler();
    EXPECT_STREQ(handler.MessageIDToName(55), "");
    EXPECT_STREQ(handler.MessageIDToName(-1), "");
    EXPECT_EQ(handler.MessageIDToParameterClass(99), 0);
    EXPECT_EQ(handler.GetMessageId(-1).messageID, -1);
    EXPECT_EQ(handler.MessageNameToIndex("OnDestroyedComponent"), -1);
}

TEST_F(MessageHandlerTests, Initialize_ClassCountIsTheHighestRegisteredIDPlusOne)
{
    // No callbacks are needed for this: the size comes from the registered classes. A count of 231
    // means the highest class ID is 230, and tables indexed by class ID need a slot for 0 as well.
    GetMessageHandler().Initialize();
    EXPECT_EQ(GetMessageHandler().GetClassCount(), 231);
}

TEST_F(MessageHandlerTests, Dispatch_CallsTheClassHandlerWithThePayload)
{
    DeclareTheUsualHandlers();
    GetMessageHandler().Initialize();
    BoxCollider* box = NewObject<BoxCollider>();
    // BoxCollider has no registration of its own for this message, so the call also depends on the
    // entry inherited from class 56. Type and value must arrive unchanged.
    Send(box, kOnTransformChanged, 11, MessageIdentifier::kIntParameter);
    ASSERT_EQ(s_Deliveries.size(), 1u);
    EXPECT_EQ(s_Deliveries[0].handler, "Collider");
    EXPECT_EQ(s_Deliveries[0].receiver, box);
    EXPECT_EQ(s_Deliveries[0].messageID, kOnTransformChanged.messageID);
    EXPECT_EQ(s_Deliveries[0].type, MessageIdentifier::kIntParameter);
    EXPECT_EQ(s_Deliveries[0].data, 11u);
}

TEST_F(MessageHandlerTests, Dispatch_UnhandledMessageOrClassDoesNothing)
{
    DeclareTheUsualHandlers();
    GetMessageHandler().Initialize();
    // Two ways to miss: the collider has handlers but none for this message, and Transform has no
    // handler at all among those declared. Both must pass silently.
    Send(NewObject<BoxCollider>(), kOnDidModifyMesh);
    Send(NewObject<Transform>(), kOnTransformChanged, 1, MessageIdentifier::kIntParameter);
    EXPECT_TRUE(s_Deliveries.empty());
}

TEST_F(MessageHandlerTests, Inheritance_DerivedClassesGetTheirBasesHandlersButKeepTheirOwn)
{
    DeclareTheUsualHandlers();
    GetMessageHandler().Initialize();
    MeshCollider* meshCollider = NewObject<MeshCollider>();
    BoxCollider* box = NewObject<BoxCollider>();
    SkinnedMeshRenderer* skinned = NewObject<SkinnedMeshRenderer>();

    // The deliveries are checked in sending order. Box and mesh collider both fall back to the
    // handler of class 56 for the first message. The mesh collider's own registration wins for
    // kOnLayersChanged, although its base has one too, and the skinned renderer gets the handler
    // registered for class 25.
    Send(box, kForceRecreateCollider);
    Send(meshCollider, kForceRecreateCollider);
    Send(meshCollider, kOnLayersChanged);
    Send(meshCollider, kOnDidModifyMeshDelete);
    Send(skinned, kOnLayersChanged);
    ASSERT_EQ(s_Deliveries.size(), 5u);
    EXPECT_EQ(s_Deliveries[0].handler, "Collider");
    EXPECT_EQ(s_Deliveries[1].handler, "Collider");
    EXPECT_EQ(s_Deliveries[2].handler, "MeshCollider");
    EXPECT_EQ(s_Deliveries[3].handler, "MeshCollider");
    EXPECT_EQ(s_Deliveries[4].handler, "Renderer");

    const MessageHandler& handler = GetMessageHandler();
    // Inherited entries are in the table of the derived class itself, so the query for 65 succeeds
    // although nothing was registered under that ID.
    EXPECT_TRUE(handler.HasMessageCallback(65, kOnLayersChanged.messageID));
    EXPECT_FALSE(handler.HasMessageCallback(4, kOnLayersChanged.messageID));
}

TEST_F(MessageHandlerTests, ScriptComponents_GetScriptVisibleMessagesOnlyThroughTheGeneralHandler)
{
    DeclareTheUsualHandlers();
    GetMessageHandler().Initialize();
    MonoBehaviour* script = NewObject<MonoBehaviour>();
    // The options decide, as listed in the numbering table: kOnTriggerEnter has 1,
    // kOnTransformChanged 0 and kOnWillRenderObject 5, which is 4 plus 1. Messages without bit 1
    // do not reach the general handler, so three sends leave two deliveries.
    Send(script, kOnTriggerEnter);
    Send(script, kOnTransformChanged, 1, MessageIdentifier::kIntParameter);
    Send(script, kOnWillRenderObject);
    ASSERT_EQ(s_Deliveries.size(), 2u);
    EXPECT_EQ(s_Deliveries[0].handler, "Script");
    EXPECT_EQ(s_Deliveries[0].messageID, kOnTriggerEnter.messageID);
    // Dropping messages of option 4 while disabled is the script handler's own decision.
    EXPECT_EQ(s_Deliveries[1].messageID, kOnWillRenderObject.messageID);
}

TEST_F(MessageHandlerTests, CanHandleMessage_AsksTheScriptForGeneralMessages)
{
    DeclareTheUsualHandlers();
    GetMessageHandler().Initialize();
    MessageHandler& handler = GetMessageHandler();
    MonoBehaviour* script = NewObject<MonoBehaviour>();
    BoxCollider* box = NewObject<BoxCollider>();
    // HasMessageCallback reads the table alone, whereas CanHandleMessage goes on to ask the script
    // when the entry is the general handler. With the switch set to false the first still says yes
    // and the second says no.
    EXPECT_TRUE(handler.CanHandleMessage(script, 114, kOnTriggerEnter.messageID));
    s_ScriptHasMethod = false;
    EXPECT_TRUE(handler.HasMessageCallback(114, kOnTriggerEnter.messageID));
    EXPECT_FALSE(handler.CanHandleMessage(script, 114, kOnTriggerEnter.messageID));
    EXPECT_FALSE(handler.CanHandleMessage(script, 114, kOnTransformChanged.messageID));
    // An ordinary callback counts as an answer by itself; the script switch, still false here,
    // plays no part for a collider.
    EXPECT_TRUE(handler.CanHandleMessage(box, 65, kOnTransformChanged.messageID));
    EXPECT_FALSE(handler.CanHandleMessage(box, 65, kOnDidModifyMesh.messageID));
    // Class IDs of component lists come from files.
    for (const int classID : {-1, 231, 4000})
        EXPECT_FALSE(handler.CanHandleMessage(box, classID, kOnTransformChanged.messageID)) << classID;
    // Just outside the valid message numbers on either side, for a class that does have handlers.
    EXPECT_FALSE(handler.HasMessageCallback(65, -1));
    EXPECT_FALSE(handler.HasMessageCallback(65, 55));
}

TEST_F(MessageHandlerTests, ParameterTypeCheck_AMismatchLogsAndTheClassLosesTheMessage)
{
    DeclareTheUsualHandlers();
    // Declared with a float parameter; the message carries an int.
    MessageHandler::RegisterMessageCallback(23, kOnTransformChanged, &RendererHandler,
                                            MessageIdentifier::kFloatParameter);
    // Starts capturing after the registrations, because the mismatch is found by Initialize when
    // it compares both types. The single entry also shows that the usual registrations raise no
    // complaint.
    LogCapture log;
    GetMessageHandler().Initialize();
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message,
              "The message: OnTransformChanged in the class with classID: 23 uses a parameter type that is different "
              "from the message's parameter type: 100002 != 100000.");
    EXPECT_EQ(log.Entries()[0].mode, kLogModeError);
    // The bad entry is dropped rather than called with the wrong type: the handler would read an
    // int payload as a float. The send finds nothing, and the table no longer lists the message
    // for class 23.
    Send(NewObject<MeshRenderer>(), kOnTransformChanged, 1, MessageIdentifier::kIntParameter);
    EXPECT_TRUE(s_Deliveries.empty());
    EXPECT_FALSE(GetMessageHandler().HasMessageCallback(23, kOnTransformChanged.messageID));
}

TEST_F(MessageHandlerTests, SecondRegistration_ReplacesTheFirst)
{
    // Same class and message twice before Initialize: the later callback takes the slot, and the
    // message is delivered once, not to both.
    MessageHandler::RegisterMessageCallback(56, kForceRecreateCollider, &RendererHandler, 0);
    MessageHandler::RegisterMessageCallback(56, kForceRecreateCollider, &ColliderHandler, 0);
    GetMessageHandler().Initialize();
    Send(NewObject<BoxCollider>(), kForceRecreateCollider);
    ASSERT_EQ(s_Deliveries.size(), 1u);
    EXPECT_EQ(s_Deliveries[0].handler, "Collider");
}

TEST_F(MessageHandlerTests, RegistrationsAfterInitialize_DoNotReachDispatch)
{
    // Dispatch reads the tables built here, so the callback registered on the next line is not
    // seen by the send.
    GetMessageHandler().Initialize();
    MessageHandler::RegisterMessageCallback(56, kForceRecreateCollider, &ColliderHandler, 0);
    Send(NewObject<BoxCollider>(), kForceRecreateCollider);
    EXPECT_TRUE(s_Deliveries.empty());
}

TEST_F(MessageHandlerTests, SupportBit_ClearedAfterInitializeStopsDelivery)
{
    DeclareTheUsualHandlers();
    GetMessageHandler().Initialize();
    // Each class has its own bit, even for an inherited handler. Clearing the one of class 65
    // silences the box collider, while the mesh collider with ID 64 still gets the message through
    // the same callback of class 56.
    GetMessageHandler().GetSupportBit(65, kForceRecreateCollider.messageID).Assign(0);
    Send(NewObject<BoxCollider>(), kForceRecreateCollider);
    Send(NewObject<MeshCollider>(), kForceRecreateCollider);
    ASSERT_EQ(s_Deliveries.size(), 1u);
    EXPECT_EQ(s_Deliveries[0].receiver->GetClassID(), 64);
}

TEST_F(MessageHandlerTests, SendBeforeTheHandlerExists_DoesNothing)
{
    // Sending has to cope with no handler at all. TearDown destroys it once more afterwards, so a
    // second destroy must be harmless too.
    DestroyMessageHandler();
    Send(NewObject<BoxCollider>(), kForceRecreateCollider);
    EXPECT_TRUE(s_Deliveries.empty());
}

TEST_F(MessageHandlerTests, DuplicateDefinitions_ShareTheIDAndConflictsAreLogged)
{
    // Made for this test only: they leave the identifier list when destroyed.
    MessageIdentifier sameAgain("OnJointBreak", MessageIdentifier::kSendToScripts, MessageIdentifier::kFloatParameter);
    MessageIdentifier otherParameter("OnJointBreak", MessageIdentifier::kSendToScripts,
                                     MessageIdentifier::kIntParameter);
    MessageIdentifier otherOptions("OnLayersChanged", MessageIdentifier::kSendToScripts);
    LogCapture log;
    // SetUp numbered the messages before these three existed; creating the handler again takes
    // them in.
    CreateMessageHandler();
    EXPECT_EQ(
        log.CountContaining("There are conflicting definitions of the message: OnJointBreak. The parameter of one "
                            "message has to be the same across all definitions of that message."),
        1);
    EXPECT_EQ(log.CountContaining("There are conflicting options of the message: OnLayersChanged"), 1);
    // One entry for the differing parameter and one for the differing options. A third would mean
    // that the agreeing duplicate was reported as well.
    EXPECT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(sameAgain.messageID, kOnJointBreak.messageID);
    EXPECT_EQ(otherParameter.messageID, kOnJointBreak.messageID);
    // The first definition stays.
    EXPECT_EQ(GetMessageHandler().MessageIDToParameterClass(kOnJointBreak.messageID),
              MessageIdentifier::kFloatParameter);
    // Duplicates share a number instead of taking one, so the count stays as it is without them.
    EXPECT_EQ(GetMessageHandler().GetMessageCount(), 55);
}

TEST_F(MessageHandlerTests, NewMessageName_TakesItsPlaceInTheNameOrder)
{
    // Sorts before every engine name, so it gets 0 and ForceRecreateCollider moves from 0 to 1.
    // Numbers hold for one set of messages at a time, which is why code should read messageID from
    // the identifier instead of keeping a literal. The SetUp of the next test numbers the messages
    // again.
    MessageIdentifier added("AAAFirstMessage", 0);
    CreateMessageHandler();
    EXPECT_EQ(added.messageID, 0);
    EXPECT_EQ(kForceRecreateCollider.messageID, 1);
    EXPECT_EQ(GetMessageHandler().GetMessageCount(), 56);
}
