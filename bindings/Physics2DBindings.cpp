// Natives of NexilEngine.Physics2D and NexilEngine.Collider2D: the 3D ray
// against the 2D colliders, each seen flat at its depth, into the caller's
// array, and the body a collider's fixtures are on.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/ScriptingObjectConversion.h"

#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Mono/EngineScriptingTypes.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/objects/GameObject.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <cstring>
#include <vector>

namespace
{
// Where the fields of an unboxed NexilEngine.RaycastHit2D lie, in bytes from
// its start, as the runtime laid it out (40 bytes on a 64-bit runtime, the
// collider reference last).
struct ScriptingRaycastHit2DLayout
{
    int arrayElementSize = 0;
    int point = 0;
    int planePoint = 0;
    int normal = 0;
    int distance = 0;
    int fraction = 0;
    int collider = 0;
};

// Field offsets of a value type count the object header of its boxed form.
bool FieldOffset(MonoClass* klass, const char* name, int& offset)
{
    MonoClassField* field = mono_class_get_field_from_name(klass, name);
    if (field == nullptr)
        return false;
    offset = int(mono_field_get_offset(field)) - int(sizeof(MonoObject));
    return true;
}

// Read once per class of the script manager; null without the class or a field of it.
const ScriptingRaycastHit2DLayout* RaycastHit2DLayout()
{
    static MonoClass* s_Class = nullptr;
    static ScriptingRaycastHit2DLayout s_Layout;
    static bool s_Valid = false;
    MonoManager* manager = GetMonoManagerPtr();
    MonoClass* klass = manager != nullptr ? manager->GetCommonClasses().raycastHit2D : nullptr;
    if (klass == nullptr)
        return nullptr;
    if (klass != s_Class)
    {
        s_Class = klass;
        s_Layout.arrayElementSize = mono_class_array_element_size(klass);
        s_Valid =
            FieldOffset(klass, "m_Point", s_Layout.point) && FieldOffset(klass, "m_PointCopy", s_Layout.planePoint) &&
            FieldOffset(klass, "m_Normal", s_Layout.normal) && FieldOffset(klass, "m_Distance", s_Layout.distance) &&
            FieldOffset(klass, "m_Fraction", s_Layout.fraction) && FieldOffset(klass, "m_Collider", s_Layout.collider);
    }
    return s_Valid ? &s_Layout : nullptr;
}

template <class T> void Put(void* record, int offset, const T& value)
{
    std::memcpy(static_cast<char*>(record) + offset, &value, sizeof(T));
}

void WriteHit(const ScriptingRaycastHit2DLayout& layout, void* record, const RaycastHit2D& hit)
{
    Put(record, layout.point, hit.point);
    Put(record, layout.planePoint, hit.planePoint);
    Put(record, layout.normal, hit.normal);
    Put(record, layout.distance, hit.distance);
    Put(record, layout.fraction, hit.fraction);
    // Stored through the collector's write barrier: the array is managed memory.
    mono_gc_wbarrier_generic_store(static_cast<char*>(record) + layout.collider, GetScriptingWrapper(hit.collider));
}

// At most the array's length of hits to its front; their number (0 for a
// null or empty array, or without a 2D world).
int Physics2D_INTERNAL_CALL_GetRayIntersectionNonAlloc(const Ray* ray, MonoArray* results, float distance,
                                                       int layerMask)
{
    const Physics2DManager* manager = GetPhysics2DManager();
    const ScriptingRaycastHit2DLayout* layout = RaycastHit2DLayout();
    const int capacity = results != nullptr ? GetScriptingArrayLength(results) : 0;
    if (manager == nullptr || layout == nullptr || capacity == 0)
        return 0;
    std::vector<RaycastHit2D> hits(static_cast<size_t>(capacity));
    const int count = manager->GetRayIntersectionNonAlloc(ray->m_Origin, ray->m_Direction, distance, layerMask,
                                                          hits.data(), capacity);
    for (int i = 0; i < count; ++i)
        WriteHit(*layout, GetScriptingArrayElementPtr(results, i, layout->arrayElementSize), hits[size_t(i)]);
    return count;
}

// The body holding the collider's first fixture; null without a fixture or on a static body.
MonoObject* Collider2D_get_attachedRigidbody(MonoObject* self)
{
    Collider2D* collider = Bindings::ScriptingObjectToObjectOrRaise<Collider2D>(self);
    return collider != nullptr ? GetScriptingWrapper(collider->GetAttachedRigidbody()) : nullptr;
}

NEXIL_REGISTER_INTERNAL_CALL(Physics2D, INTERNAL_CALL_GetRayIntersectionNonAlloc)
NEXIL_REGISTER_INTERNAL_CALL(Collider2D, get_attachedRigidbody)
} // namespace

void RegisterPhysics2DBindings()
{
    Register_Physics2D_INTERNAL_CALL_GetRayIntersectionNonAlloc();
    Register_Collider2D_get_attachedRigidbody();
}
