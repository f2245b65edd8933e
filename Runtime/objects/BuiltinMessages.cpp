/*
 * Defines the engine's message identifiers as global objects, one for each declaration in the
 * header. Every constructor call gives the message's name, its flags, the kind of value sent with
 * it and, for some integer values, the name of a more exact type. C++ constructs the globals of
 * one source file in the order of their definitions, so moving a line here changes the
 * construction order that the header promises.
 */
#include "Runtime/objects/BuiltinMessages.h"

#include "Runtime/objects/EngineClassIDs.h"
#include "Runtime/objects/GameObject.h"

// The third argument is either a class ID, when the value is an engine object, or one of the
// MessageIdentifier parameter kinds. The three 3D trigger messages carry a collider, so they use
// its class ID.
MessageIdentifier kOnTriggerEnter("OnTriggerEnter", MessageIdentifier::kSendToScripts, kColliderClassID);
MessageIdentifier kOnTriggerExit("OnTriggerExit", MessageIdentifier::kSendToScripts, kColliderClassID);
MessageIdentifier kOnTriggerStay("OnTriggerStay", MessageIdentifier::kSendToScripts, kColliderClassID);
// Collision messages carry a collision value rather than the collider itself, hence a parameter
// kind here where the trigger messages have a class ID.
MessageIdentifier kOnCollisionEnter("OnCollisionEnter", MessageIdentifier::kSendToScripts,
                                    MessageIdentifier::kCollisionParameter);
MessageIdentifier kOnCollisionExit("OnCollisionExit", MessageIdentifier::kSendToScripts,
                                   MessageIdentifier::kCollisionParameter);
MessageIdentifier kOnCollisionStay("OnCollisionStay", MessageIdentifier::kSendToScripts,
                                   MessageIdentifier::kCollisionParameter);
// The 2D messages have their own names and their own parameter kind, so a 2D collision value is
// never declared under the 3D kind.
MessageIdentifier kOnCollisionEnter2D("OnCollisionEnter2D", MessageIdentifier::kSendToScripts,
                                      MessageIdentifier::kCollision2DParameter);
MessageIdentifier kOnCollisionExit2D("OnCollisionExit2D", MessageIdentifier::kSendToScripts,
                                     MessageIdentifier::kCollision2DParameter);
MessageIdentifier kOnCollisionStay2D("OnCollisionStay2D", MessageIdentifier::kSendToScripts,
                                     MessageIdentifier::kCollision2DParameter);
// Same pattern as the 3D triggers, with the 2D collider's class ID as the value type.
MessageIdentifier kOnTriggerEnter2D("OnTriggerEnter2D", MessageIdentifier::kSendToScripts, kCollider2DClassID);
MessageIdentifier kOnTriggerExit2D("OnTriggerExit2D", MessageIdentifier::kSendToScripts, kCollider2DClassID);
MessageIdentifier kOnTriggerStay2D("OnTriggerStay2D", MessageIdentifier::kSendToScripts, kCollider2DClassID);
MessageIdentifier kOnJointBreak("OnJointBreak", MessageIdentifier::kSendToScripts, MessageIdentifier::kFloatParameter);
// Flags of 0 leave out kSendToScripts: the message is not marked for scripts, though it still
// declares an integer value.
MessageIdentifier kOnTransformChanged("OnTransformChanged", 0, MessageIdentifier::kIntParameter);
// The value is a game object, so the class ID comes from GameObject itself instead of the shared
// class ID list.
MessageIdentifier kOnParticleCollision("OnParticleCollision", MessageIdentifier::kSendToScripts, GameObject::kClassID);
// The four mesh messages set no flags. Only the delete message has a value, typed by the mesh
// class ID; the others just announce a change, and a receiver has to get the mesh some other way.
MessageIdentifier kOnDidModifyMeshValidity("OnDidModifyMeshValidity", 0, MessageIdentifier::kNoParameter);
MessageIdentifier kOnDidModifyMeshDelete("OnDidModifyMeshDelete", 0, kMeshClassID);
MessageIdentifier kOnDidModifyMeshBounds("OnDidModifyMeshBounds", 0, MessageIdentifier::kNoParameter);
MessageIdentifier kOnDidModifyMesh("OnDidModifyMesh", 0, MessageIdentifier::kNoParameter);
MessageIdentifier kOnLayersChanged("OnLayersChanged", 0, MessageIdentifier::kNoParameter);
// The one definition with kNoMessageTable. Keep the flag when editing this line, since 0 would
// declare a different kind of message.
MessageIdentifier kOnDestroyedComponent("OnDestroyedComponent", MessageIdentifier::kNoMessageTable,
                                        MessageIdentifier::kNoParameter);
// Declared with the base class ID Component, so the value can be a component of whatever derived
// class was added.
MessageIdentifier kOnDidAddComponent("OnDidAddComponent", 0, Component::kClassID);
// The two visibility messages lack kOnlyWhenEnabled, unlike the rendering messages that follow
// them.
MessageIdentifier kOnBecameVisible("OnBecameVisible", MessageIdentifier::kSendToScripts,
                                   MessageIdentifier::kNoParameter);
MessageIdentifier kOnBecameInvisible("OnBecameInvisible", MessageIdentifier::kSendToScripts,
                                     MessageIdentifier::kNoParameter);
// Flags are bits joined with |. This message and the three camera messages below carry both
// kSendToScripts and kOnlyWhenEnabled.
MessageIdentifier kOnWillRenderObject("OnWillRenderObject",
                                      MessageIdentifier::kSendToScripts | MessageIdentifier::kOnlyWhenEnabled,
                                      MessageIdentifier::kNoParameter);
MessageIdentifier kOnPreCull("OnPreCull", MessageIdentifier::kSendToScripts | MessageIdentifier::kOnlyWhenEnabled,
                             MessageIdentifier::kNoParameter);
MessageIdentifier kOnPostRender("OnPostRender", MessageIdentifier::kSendToScripts | MessageIdentifier::kOnlyWhenEnabled,
                                MessageIdentifier::kNoParameter);
MessageIdentifier kOnPreRender("OnPreRender", MessageIdentifier::kSendToScripts | MessageIdentifier::kOnlyWhenEnabled,
                               MessageIdentifier::kNoParameter);
MessageIdentifier kOnControllerColliderHit("OnControllerColliderHit", MessageIdentifier::kSendToScripts,
                                           MessageIdentifier::kScriptObjectParameter);
// Two messages share the animator move: this one is marked for scripts and has no value, while the
// Builtin one below has no flags and carries the root motion.
MessageIdentifier kOnAnimatorMove("OnAnimatorMove",
                                  MessageIdentifier::kSendToScripts | MessageIdentifier::kOnlyWhenEnabled,
                                  MessageIdentifier::kNoParameter);
MessageIdentifier kOnAnimatorMoveBuiltin("OnAnimatorMoveBuiltin", 0, MessageIdentifier::kRootMotionParameter);
MessageIdentifier kOnAnimatorIK("OnAnimatorIK", MessageIdentifier::kSendToScripts | MessageIdentifier::kOnlyWhenEnabled,
                                MessageIdentifier::kIntParameter);
MessageIdentifier kForceRecreateCollider("ForceRecreateCollider", 0, MessageIdentifier::kNoParameter);
// The rigid body's class ID types the value, whereas ForceRecreateCollider above is sent without
// one.
MessageIdentifier kRecreateRigidBodyDependencies2D("RecreateRigidBodyDependencies2D", 0, kRigidbody2DClassID);
// The optional fourth argument names the type that the integer stands for. It appears here only
// beside kIntParameter, for example NetworkPlayer for a player and NetworkConnectionError for a
// failed connection.
MessageIdentifier kOnServerInitialized("OnServerInitialized", MessageIdentifier::kSendToScripts,
                                       MessageIdentifier::kIntParameter, "NetworkPlayer");
MessageIdentifier kOnPlayerConnected("OnPlayerConnected", MessageIdentifier::kSendToScripts,
                                     MessageIdentifier::kIntParameter, "NetworkPlayer");
// Has no value, unlike its counterpart OnDisconnectedFromServer, which carries an integer typed as
// NetworkDisconnection.
MessageIdentifier kOnConnectedToServer("OnConnectedToServer", MessageIdentifier::kSendToScripts,
                                       MessageIdentifier::kNoParameter);
MessageIdentifier kOnPlayerDisconnected("OnPlayerDisconnected", MessageIdentifier::kSendToScripts,
                                        MessageIdentifier::kIntParameter, "NetworkPlayer");
MessageIdentifier kOnDisconnectedFromServer("OnDisconnectedFromServer", MessageIdentifier::kSendToScripts,
                                            MessageIdentifier::kIntParameter, "NetworkDisconnection");
MessageIdentifier kOnFailedToConnect("OnFailedToConnect", MessageIdentifier::kSendToScripts,
                                     MessageIdentifier::kIntParameter, "NetworkConnectionError");
MessageIdentifier kOnFailedToConnectToMasterServer("OnFailedToConnectToMasterServer", MessageIdentifier::kSendToScripts,
                                                   MessageIdentifier::kIntParameter, "NetworkConnectionError");
MessageIdentifier kOnDisconnectedFromMasterServer("OnDisconnectedFromMasterServer", MessageIdentifier::kSendToScripts,
                                                  MessageIdentifier::kIntParameter, "NetworkDisconnection");
MessageIdentifier kOnMasterServerEvent("OnMasterServerEvent", MessageIdentifier::kSendToScripts,
                                       MessageIdentifier::kIntParameter, "MasterServerEvent");
// An integer without a fourth argument is declared as a plain number, as it is for the two
// lightmap index messages.
MessageIdentifier kOnLevelWasLoaded("OnLevelWasLoaded", MessageIdentifier::kSendToScripts,
                                    MessageIdentifier::kIntParameter);
MessageIdentifier kOnApplicationPause("OnApplicationPause", MessageIdentifier::kSendToScripts,
                                      MessageIdentifier::kBoolParameter);
MessageIdentifier kOnApplicationFocus("OnApplicationFocus", MessageIdentifier::kSendToScripts,
                                      MessageIdentifier::kBoolParameter);
MessageIdentifier kOnApplicationQuit("OnApplicationQuit", MessageIdentifier::kSendToScripts,
                                     MessageIdentifier::kNoParameter);
// The integer is typed as TerrainChangedFlags, the only typed integer here outside the network
// messages.
MessageIdentifier kOnTerrainChanged("OnTerrainChanged", MessageIdentifier::kSendToScripts,
                                    MessageIdentifier::kIntParameter, "TerrainChangedFlags");
MessageIdentifier kSetLightmapIndex("SetLightmapIndex", MessageIdentifier::kSendToScripts,
                                    MessageIdentifier::kIntParameter);
MessageIdentifier kShiftLightmapIndex("ShiftLightmapIndex", MessageIdentifier::kSendToScripts,
                                      MessageIdentifier::kIntParameter);
MessageIdentifier kOnDidModifyAnimatorController("OnDidModifyAnimatorController", 0, MessageIdentifier::kNoParameter);
MessageIdentifier kOnDidModifyMotion("OnDidModifyMotion", 0, MessageIdentifier::kNoParameter);
// The only message with kOnlyWhenEnabled but without kSendToScripts, which shows that the two
// flags are independent.
MessageIdentifier kOnDidVelocityChange("OnDidVelocityChange", MessageIdentifier::kOnlyWhenEnabled,
                                       MessageIdentifier::kVelocityParameter);
MessageIdentifier kOnDidModifyAvatar("OnDidModifyAvatar", 0, MessageIdentifier::kNoParameter);
MessageIdentifier kOnRectTransformRemoved("OnRectTransformRemoved", MessageIdentifier::kSendToScripts,
                                          MessageIdentifier::kNoParameter);
MessageIdentifier kOnRectTransformDimensionsChange("OnRectTransformDimensionsChange", MessageIdentifier::kSendToScripts,
                                                   MessageIdentifier::kNoParameter);

// Returns the constant from the header and does not count the definitions above. Adding or
// removing a message means changing kBuiltinMessageCount by hand.
int GetBuiltinMessageCount()
{
    return kBuiltinMessageCount;
}
