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

#include <cstring>
#include <vector>

namespace
{
// The managed records are set field by field by name: the runtime orders a
// class's fields as it likes (references first), so no native mirror of the
// declaration would hold.
void SetField(MonoObject* object, const char* name, void* value)
{
    if (MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(object), name))
        mono_field_set_value(object, field, value);
}

// Writes a field of a value held unboxed at `value` (a ContactPoint in a buffer).
void SetValueField(MonoClass* klass, void* value, const char* name, const void* data, size_t size)
{
    if (MonoClassField* field = mono_class_get_field_from_name(klass, name))
        std::memcpy(static_cast<char*>(value) + mono_field_get_offset(field) - sizeof(MonoObject), data, size);
}

MonoObject* WrapperOrNull(Object* object)
{
    return object != nullptr ? GetScriptingWrapper(object) : nullptr;
}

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
    Vector3f relativeVelocity = sideOne ? record.relativeVelocity : -record.relativeVelocity;

    MonoObject* collision = NewScriptingObject(types.collision);
    if (collision == nullptr)
        return nullptr;
    MonoArray* contacts = CreateScriptingArray(types.contactPoint, int(record.contacts.size()));
    const int elementSize = mono_class_value_size(types.contactPoint, nullptr);
    std::vector<char> element(size_t(elementSize > 0 ? elementSize : 0));
    for (size_t i = 0; i < record.contacts.size(); ++i)
    {
        const CollisionContact& contact = record.contacts[i];
        Collider* self = sideOne ? contact.collider1 : contact.collider0;
        Collider* otherCollider = sideOne ? contact.collider0 : contact.collider1;
        const Vector3f normal = sideOne ? -contact.normal : contact.normal;
        MonoObject* selfWrapper = WrapperOrNull(self);
        MonoObject* otherWrapper = WrapperOrNull(otherCollider);
        std::fill(element.begin(), element.end(), 0);
        SetValueField(types.contactPoint, element.data(), "m_Point", &contact.point, sizeof(Vector3f));
        SetValueField(types.contactPoint, element.data(), "m_Normal", &normal, sizeof(Vector3f));
        SetValueField(types.contactPoint, element.data(), "m_ThisCollider", &selfWrapper, sizeof(MonoObject*));
        SetValueField(types.contactPoint, element.data(), "m_OtherCollider", &otherWrapper, sizeof(MonoObject*));
        // The copy tells the collector about the two references.
        mono_gc_wbarrier_value_copy(mono_array_addr_with_size(contacts, elementSize, i), element.data(), 1,
                                    types.contactPoint);
    }
    SetField(collision, "m_RelativeVelocity", &relativeVelocity);
    SetField(collision, "m_Rigidbody", WrapperOrNull(record.bodies[other]));
    SetField(collision, "m_Collider", WrapperOrNull(record.colliders[other]));
    SetField(collision, "m_Contacts", contacts);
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
    Vector3f point = hit.point;
    Vector3f normal = hit.normal;
    Vector3f direction = hit.moveDirection;
    float length = hit.moveLength;
    int push = 0;
    SetField(record, "m_Controller", WrapperOrNull(&controller));
    SetField(record, "m_Collider", WrapperOrNull(hit.collider));
    SetField(record, "m_Point", &point);
    SetField(record, "m_Normal", &normal);
    SetField(record, "m_MoveDirection", &direction);
    SetField(record, "m_MoveLength", &length);
    SetField(record, "m_Push", &push);
    return record;
}

void InstallCollisionScripting()
{
    MonoBehaviourHooks hooks = GetMonoBehaviourHooks();
    hooks.convertCollision = &ConvertCollisionHook;
    SetMonoBehaviourHooks(hooks);
}
