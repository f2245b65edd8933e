// Natives of NexilEngine.Physics2D and NexilEngine.Collider2D. The engine has
// no 2D physics world yet, so they answer as for an empty one: a ray crosses
// no 2D collider, and no engine object is a 2D collider.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/ScriptingObjectConversion.h"

namespace
{
constexpr int kCollider2DClassID = 53;

// Writes at most the array's length of hits to its front and returns their
// number (0 for a null or empty array); an empty world has none to write.
int Physics2D_INTERNAL_CALL_GetRayIntersectionNonAlloc(const void* ray, MonoArray* results, float distance,
                                                       int layerMask)
{
    (void)ray;
    (void)results;
    (void)distance;
    (void)layerMask;
    return 0;
}

// The body holding the collider's first fixture; a collider without a
// fixture (every one, without a 2D world) has none.
MonoObject* Collider2D_get_attachedRigidbody(MonoObject* self)
{
    Object* object = Bindings::ScriptingObjectToObject<Object>(self);
    if (object == nullptr || !Object::IsDerivedFromClassID(object->GetCachedClassID(), kCollider2DClassID))
        SetPendingNullReferenceExceptionNoMessage();
    return nullptr;
}

NEXIL_REGISTER_INTERNAL_CALL(Physics2D, INTERNAL_CALL_GetRayIntersectionNonAlloc)
NEXIL_REGISTER_INTERNAL_CALL(Collider2D, get_attachedRigidbody)
} // namespace

void RegisterPhysics2DBindings()
{
    Register_Physics2D_INTERNAL_CALL_GetRayIntersectionNonAlloc();
    Register_Collider2D_get_attachedRigidbody();
}
