// Natives of NexilEngine.Rigidbody: forces, the simulated orientation and
// moves to a pose.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/ScriptingObjectConversion.h"

#include "Runtime/Physics/Rigidbody.h"

namespace
{
// Null means the wrapper has no body behind it; each native below then leaves its arguments unread
// and unwritten.
Rigidbody* Self(MonoObject* self)
{
    return Bindings::ScriptingObjectToObjectOrRaise<Rigidbody>(self);
}

// The force mode's number goes to the physics engine as it is.
void Rigidbody_INTERNAL_CALL_AddForce(MonoObject* self, const Vector3f* force, int mode)
{
    if (Rigidbody* body = Self(self))
        body->AddForce(*force, mode);
}

void Rigidbody_INTERNAL_get_rotation(MonoObject* self, Quaternionf* value)
{
    // On a failed lookup the caller's quaternion keeps its earlier content, as there is no return
    // value to signal with.
    if (Rigidbody* body = Self(self))
        *value = body->GetRotation();
}

void Rigidbody_INTERNAL_CALL_MovePosition(MonoObject* self, const Vector3f* position)
{
    // The target is handed to the body as given; when and how it gets there is the body's
    // business.
    if (Rigidbody* body = Self(self))
        body->MovePosition(*position);
}

void Rigidbody_INTERNAL_CALL_MoveRotation(MonoObject* self, const Quaternionf* rotation)
{
    // The rotation isn't normalised on the way.
    if (Rigidbody* body = Self(self))
        body->MoveRotation(*rotation);
}

NEXIL_REGISTER_INTERNAL_CALL(Rigidbody, INTERNAL_CALL_AddForce)
NEXIL_REGISTER_INTERNAL_CALL(Rigidbody, INTERNAL_get_rotation)
NEXIL_REGISTER_INTERNAL_CALL(Rigidbody, INTERNAL_CALL_MovePosition)
NEXIL_REGISTER_INTERNAL_CALL(Rigidbody, INTERNAL_CALL_MoveRotation)
} // namespace

void RegisterRigidbodyBindings()
{
    // Managed code reaches a native only through its registration, so a new one needs both a macro
    // line above and a call here.
    Register_Rigidbody_INTERNAL_CALL_AddForce();
    Register_Rigidbody_INTERNAL_get_rotation();
    Register_Rigidbody_INTERNAL_CALL_MovePosition();
    Register_Rigidbody_INTERNAL_CALL_MoveRotation();
}
