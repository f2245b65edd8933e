#pragma once

#include <mono/metadata/object.h>

class CharacterController;
struct CollisionRecord;
struct ControllerHitRecord;

// The managed Collision a script message carries, built from the record for
// the side that receives it (the record's receiverSide): that side's view of
// the other body and collider, the relative velocity and the contacts. Null
// when the managed API has no Collision or ContactPoint class.
MonoObject* ConvertCollisionToScripting(const CollisionRecord& record);

// The managed ControllerColliderHit a script's "OnControllerColliderHit"
// receives: the controller and the collider it hit (their wrappers), where,
// the normal there, and the motion's direction and length. Null without the
// managed class.
MonoObject* ConvertControllerHitToScripting(CharacterController& controller, const ControllerHitRecord& hit);

// Fills the conversion into the script behaviours' table (the application builds it).
struct MonoBehaviourHooks;
void AddCollisionScripting(MonoBehaviourHooks& hooks);
