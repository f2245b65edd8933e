/*
 * Builds the managed objects that scripts receive for collisions and character controller hits.
 * Each conversion looks up its managed class through the MonoManager, creates the object and fills
 * its fields by name, returning null if the manager, a class or the new object is absent.
 * Collision messages come in through a hook placed in the behaviours' table, while the controller
 * conversion is called directly.
 */
#include "Runtime/Physics/CollisionScripting.h"

#include "Runtime/Mono/EngineScriptingTypes.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/Physics/CharacterController.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsMessages.h"
#include "Runtime/Physics/Rigidbody.h"

#include <mono/metadata/class.h>

#include <algorithm>
#include <vector>

namespace
{
// The message value is the address of a CollisionRecord carried as an integer, so the record must
// stay alive until the conversion returns.
MonoObject* ConvertCollisionHook(uintptr_t value)
{
    return ConvertCollisionToScripting(*reinterpret_cast<const CollisionRecord*>(value));
}
} // namespace

MonoObject* ConvertCollisionToScripting(const CollisionRecord& record)
{
    MonoManager* manager = GetMonoManagerPtr();
    if (manager == nullptr)
        return nullptr;
    const EngineScriptingTypes& types = manager->GetCommonClasses();
    if (types.collision == nullptr || types.contactPoint == nullptr)
        return nullptr;

    // Side 1 receives: it sees side 0 as the other and the normals turned toward itself.
    const bool sideOne = record.receiverSide != 0;
    const int other = sideOne ? 0 : 1;
    // The stored velocity is as side 1 sees it and the stored normals are as side 0 sees them, so
    // each side flips one of the two. A velocity of (0, -5, 0) reaches side 0 as (0, 5, 0); a
    // normal of (0, 1, 0) reaches side 1 as (0, -1, 0).
    Vector3f relativeVelocity = sideOne ? record.relativeVelocity : -record.relativeVelocity;

    MonoObject* collision = NewScriptingObject(types.collision);
    if (collision == nullptr)
        return nullptr;
    MonoArray* contacts = CreateScriptingArray(types.contactPoint, int(record.contacts.size()));
    const int elementSize = mono_class_value_size(types.contactPoint, nullptr);
    // One native buffer the size of an unboxed ContactPoint, reused for each contact and copied
    // into the managed array once filled.
    std::vector<char> element(size_t(elementSize > 0 ? elementSize : 0));
    for (size_t i = 0; i < record.contacts.size(); ++i)
    {
        const CollisionContact& contact = record.contacts[i];
        Collider* self = sideOne ? contact.collider1 : contact.collider0;
        Collider* otherCollider = sideOne ? contact.collider0 : contact.collider1;
        const Vector3f normal = sideOne ? -contact.normal : contact.normal;
        MonoObject* selfWrapper = GetScriptingWrapper(self);
        MonoObject* otherWrapper = GetScriptingWrapper(otherCollider);
        // Cleared each time round, so that a field not set by name below holds zero rather than
        // bytes of the previous contact.
        std::fill(element.begin(), element.end(), 0);
        SetUnboxedFieldByName(types.contactPoint, element.data(), "m_Point", &contact.point, sizeof(Vector3f));
        SetUnboxedFieldByName(types.contactPoint, element.data(), "m_Normal", &normal, sizeof(Vector3f));
        SetUnboxedFieldByName(types.contactPoint, element.data(), "m_ThisCollider", &selfWrapper, sizeof(MonoObject*));
        SetUnboxedFieldByName(types.contactPoint, element.data(), "m_OtherCollider", &otherWrapper, sizeof(MonoObject*));
        // The copy tells the collector about the two references.
        mono_gc_wbarrier_value_copy(mono_array_addr_with_size(contacts, elementSize, i), element.data(), 1,
                                    types.contactPoint);
    }
    // Value fields are passed by the address of their data, reference fields as the object itself;
    // the calls below depend on that difference.
    SetScriptingFieldByName(collision, "m_RelativeVelocity", &relativeVelocity);
    SetScriptingFieldByName(collision, "m_Rigidbody", GetScriptingWrapper(record.bodies[other]));
    SetScriptingFieldByName(collision, "m_Collider", GetScriptingWrapper(record.colliders[other]));
    SetScriptingFieldByName(collision, "m_Contacts", contacts);
    return collision;
}

MonoObject* ConvertControllerHitToScripting(CharacterController& controller, const ControllerHitRecord& hit)
{
    MonoManager* manager = GetMonoManagerPtr();
    if (manager == nullptr || manager->GetCommonClasses().controllerColliderHit == nullptr)
        return nullptr;
    MonoObject* record = NewScriptingObject(manager->GetCommonClasses().controllerColliderHit);
    if (record == nullptr)
        return nullptr;
    // The hit is const, so its values are copied into locals whose addresses can be handed to the
    // setter.
    Vector3f point = hit.point;
    Vector3f normal = hit.normal;
    Vector3f direction = hit.moveDirection;
    float length = hit.moveLength;
    int push = 0;
    SetScriptingFieldByName(record, "m_Controller", GetScriptingWrapper(&controller));
    SetScriptingFieldByName(record, "m_Collider", GetScriptingWrapper(hit.collider));
    SetScriptingFieldByName(record, "m_Point", &point);
    SetScriptingFieldByName(record, "m_Normal", &normal);
    SetScriptingFieldByName(record, "m_MoveDirection", &direction);
    SetScriptingFieldByName(record, "m_MoveLength", &length);
    SetScriptingFieldByName(record, "m_Push", &push);
    return record;
}

// Sets this one entry and leaves the rest of the table as the caller had it.
void AddCollisionScripting(MonoBehaviourHooks& hooks)
{
    hooks.convertCollision = &ConvertCollisionHook;
}
