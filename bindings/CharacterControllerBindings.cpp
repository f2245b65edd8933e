// Natives of NexilEngine.CharacterController: the scripted move and the
// capsule's radius, height and centre.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/ScriptingObjectConversion.h"

#include "Runtime/Physics/CharacterController.h"

namespace
{
// Null means the lookup failed and a script exception is pending, not thrown through this code, so
// each native below tests the result and then returns normally.
CharacterController* Self(MonoObject* self)
{
    return Bindings::ScriptingObjectToObjectOrRaise<CharacterController>(self);
}

int CharacterController_INTERNAL_CALL_Move(MonoObject* self, const Vector3f* motion)
{
    CharacterController* controller = Self(self);
    // The vector is read only after the lookup succeeds; a failed lookup gives 0, and otherwise
    // the controller's own result goes back unchanged.
    return controller != nullptr ? controller->Move(*motion) : 0;
}

float CharacterController_get_radius(MonoObject* self)
{
    CharacterController* controller = Self(self);
    return controller != nullptr ? controller->GetRadius() : 0.0f;
}

void CharacterController_set_radius(MonoObject* self, float value)
{
    if (CharacterController* controller = Self(self))
        controller->SetRadius(value);
}

float CharacterController_get_height(MonoObject* self)
{
    CharacterController* controller = Self(self);
    return controller != nullptr ? controller->GetHeight() : 0.0f;
}

void CharacterController_INTERNAL_get_center(MonoObject* self, Vector3f* value)
{
    // The result leaves through the pointer, so a failed lookup leaves the caller's vector as it
    // was.
    if (CharacterController* controller = Self(self))
        *value = controller->GetCenter();
}

NEXIL_REGISTER_INTERNAL_CALL(CharacterController, INTERNAL_CALL_Move)
NEXIL_REGISTER_INTERNAL_CALL(CharacterController, get_radius)
NEXIL_REGISTER_INTERNAL_CALL(CharacterController, set_radius)
NEXIL_REGISTER_INTERNAL_CALL(CharacterController, get_height)
NEXIL_REGISTER_INTERNAL_CALL(CharacterController, INTERNAL_get_center)
} // namespace

// The Register_ functions come from the macro lines inside the anonymous namespace, so they can be
// called only from this file. A new native needs its macro line and a call here.
void RegisterCharacterControllerBindings()
{
    Register_CharacterController_INTERNAL_CALL_Move();
    Register_CharacterController_get_radius();
    Register_CharacterController_set_radius();
    Register_CharacterController_get_height();
    Register_CharacterController_INTERNAL_get_center();
}
