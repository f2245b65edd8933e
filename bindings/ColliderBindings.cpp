// Natives of NexilEngine.Collider (any 3D collider) and NexilEngine.BoxCollider.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/ScriptingObjectConversion.h"

#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/Rigidbody.h"

namespace
{
// Centre then extents: the managed Bounds.
struct ScriptBounds
{
    // Scripts pass a pointer to their own struct and the native writes through it, so the order,
    // types and number of these fields must keep matching the managed layout.
    Vector3f centre;
    Vector3f extents;
};

// Accepts any collider, while Box below asks for a BoxCollider. Both give null with a script
// exception pending, so callers must test the result before using it.
Collider* Self(MonoObject* self)
{
    return Bindings::ScriptingObjectToObjectOrRaise<Collider>(self);
}

BoxCollider* Box(MonoObject* self)
{
    return Bindings::ScriptingObjectToObjectOrRaise<BoxCollider>(self);
}

MonoBoolean Collider_get_enabled(MonoObject* self)
{
    Collider* collider = Self(self);
    // The && binds tighter than the ?:, so a missing collider yields 0 without GetEnabled being
    // called.
    return collider != nullptr && collider->GetEnabled() ? 1 : 0;
}

// A change destroys the shape and makes it again when the collider is active and enabled.
void Collider_set_enabled(MonoObject* self, MonoBoolean value)
{
    if (Collider* collider = Self(self))
        collider->SetEnabled(value != 0);
}

MonoObject* Collider_get_attachedRigidbody(MonoObject* self)
{
    Collider* collider = Self(self);
    // The rigidbody reaches scripts as its managed wrapper; a missing collider returns null before
    // GetRigidbody is called.
    return collider != nullptr ? GetScriptingWrapper(collider->GetRigidbody()) : nullptr;
}

void Collider_set_isTrigger(MonoObject* self, MonoBoolean value)
{
    if (Collider* collider = Self(self))
        collider->SetIsTrigger(value != 0);
}

void Collider_INTERNAL_get_bounds(MonoObject* self, ScriptBounds* value)
{
    // Both halves are filled by one call, directly in the caller's struct, which stays untouched
    // when the lookup fails.
    if (Collider* collider = Self(self))
        collider->GetBounds(value->centre, value->extents);
}

void BoxCollider_INTERNAL_get_center(MonoObject* self, Vector3f* value)
{
    if (BoxCollider* box = Box(self))
        *value = box->GetCenter();
}

void BoxCollider_INTERNAL_set_center(MonoObject* self, const Vector3f* value)
{
    if (BoxCollider* box = Box(self))
        box->SetCenter(*value);
}

void BoxCollider_INTERNAL_get_size(MonoObject* self, Vector3f* value)
{
    if (BoxCollider* box = Box(self))
        *value = box->GetSize();
}

void BoxCollider_INTERNAL_set_size(MonoObject* self, const Vector3f* value)
{
    if (BoxCollider* box = Box(self))
        box->SetSize(*value);
}

// The first macro argument names the managed class and, joined to the second, the C++ function:
// BoxCollider with INTERNAL_get_size refers to BoxCollider_INTERNAL_get_size above. Renaming
// either function or argument alone breaks the match.
NEXIL_REGISTER_INTERNAL_CALL(Collider, get_enabled)
NEXIL_REGISTER_INTERNAL_CALL(Collider, set_enabled)
NEXIL_REGISTER_INTERNAL_CALL(Collider, get_attachedRigidbody)
NEXIL_REGISTER_INTERNAL_CALL(Collider, set_isTrigger)
NEXIL_REGISTER_INTERNAL_CALL(Collider, INTERNAL_get_bounds)
NEXIL_REGISTER_INTERNAL_CALL(BoxCollider, INTERNAL_get_center)
NEXIL_REGISTER_INTERNAL_CALL(BoxCollider, INTERNAL_set_center)
NEXIL_REGISTER_INTERNAL_CALL(BoxCollider, INTERNAL_get_size)
NEXIL_REGISTER_INTERNAL_CALL(BoxCollider, INTERNAL_set_size)
} // namespace

void RegisterColliderBindings()
{
    Register_Collider_get_enabled();
    Register_Collider_set_enabled();
    Register_Collider_get_attachedRigidbody();
    Register_Collider_set_isTrigger();
    Register_Collider_INTERNAL_get_bounds();
    Register_BoxCollider_INTERNAL_get_center();
    Register_BoxCollider_INTERNAL_set_center();
    Register_BoxCollider_INTERNAL_get_size();
    Register_BoxCollider_INTERNAL_set_size();
}
