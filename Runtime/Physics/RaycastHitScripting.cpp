// Hit records as scripts get them: NexilEngine.RaycastHit values written by
// the field offsets the runtime gives, each collider replaced by its managed
// wrapper.
#include "Runtime/Physics/RaycastHitScripting.h"

#include "Runtime/Mono/EngineScriptingTypes.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsManager.h"

#include <mono/metadata/class.h>

#include <cstring>

namespace
{
// Field offsets of a value type count the object header of its boxed form.
bool FieldOffset(MonoClass* klass, const char* name, int& offset)
{
    // Looked up by name, so a field renamed in the managed struct makes the whole layout invalid.
    MonoClassField* field = mono_class_get_field_from_name(klass, name);
    if (field == nullptr)
        return false;
    // The record pointers used here address the bare value, without a header. With a 16-byte
    // header, a reported offset of 28 becomes 12.
    offset = int(mono_field_get_offset(field)) - int(sizeof(MonoObject));
    return true;
}

// The && chain stops at the first missing field and leaves the later offsets unset, so the layout
// may be used only when this returns true.
bool ReadLayout(MonoClass* klass, ScriptingRaycastHitLayout& layout)
{
    layout.size = mono_class_value_size(klass, nullptr);
    layout.arrayElementSize = mono_class_array_element_size(klass);
    return FieldOffset(klass, "m_Point", layout.point) && FieldOffset(klass, "m_Normal", layout.normal) &&
           FieldOffset(klass, "m_FaceID", layout.faceIndex) && FieldOffset(klass, "m_Distance", layout.distance) &&
           FieldOffset(klass, "m_UV", layout.barycentric) && FieldOffset(klass, "m_Collider", layout.collider);
}

// Copies bytes, so the record needs no particular alignment; T must match the managed field's size
// and layout.
template <class T> void Put(void* record, int offset, const T& value)
{
    std::memcpy(static_cast<char*>(record) + offset, &value, sizeof(T));
}

// A managed reference must be stored through the write barrier, or the collector could miss it; a
// plain Put would not do.
void PutCollider(const ScriptingRaycastHitLayout& layout, void* record, MonoObject* wrapper)
{
    mono_gc_wbarrier_generic_store(static_cast<char*>(record) + layout.collider, wrapper);
}
} // namespace

// Null means that there is no script manager, no RaycastHit class or no complete layout. The
// pointer is to a static, whose contents are rewritten when the class changes.
const ScriptingRaycastHitLayout* GetScriptingRaycastHitLayout()
{
    // One class per runtime start; read again when the script manager's class changes.
    static MonoClass* s_Class = nullptr;
    static ScriptingRaycastHitLayout s_Layout;
    static bool s_Valid = false;

    MonoManager* manager = GetMonoManagerPtr();
    MonoClass* klass = manager != nullptr ? manager->GetCommonClasses().raycastHit : nullptr;
    if (klass == nullptr)
        return nullptr;
    if (klass != s_Class)
    {
        // The class is remembered even if reading fails, so a bad layout is not looked up again on
        // every call.
        s_Class = klass;
        s_Valid = ReadLayout(klass, s_Layout);
    }
    return s_Valid ? &s_Layout : nullptr;
}

void WriteRaycastHitToScripting(const ScriptingRaycastHitLayout& layout, void* record, const RaycastHit& hit)
{
    Put(record, layout.point, hit.point);
    Put(record, layout.normal, hit.normal);
    Put(record, layout.faceIndex, hit.faceIndex);
    Put(record, layout.distance, hit.distance);
    // The two coordinates are written as one pair, because the managed struct keeps them in the
    // single field m_UV.
    const float barycentric[2] = {hit.u, hit.v};
    Put(record, layout.barycentric, barycentric);
    // A hit without a collider stores a null reference, so the record never keeps a stale one.
    PutCollider(layout, record, hit.collider != nullptr ? GetScriptingWrapper(hit.collider) : nullptr);
}

void ClearRaycastHitCollider(const ScriptingRaycastHitLayout& layout, void* record)
{
    PutCollider(layout, record, nullptr);
}

// Makes one array element per hit, in the order given, and writes straight into the array's
// storage without boxing. The result is null if the layout is unavailable.
MonoArray* PhysicsManager::RaycastAllToScripting(const std::vector<RaycastHit>& hits)
{
    const ScriptingRaycastHitLayout* layout = GetScriptingRaycastHitLayout();
    if (layout == nullptr)
        return nullptr;
    // The manager needs no null test here: a valid layout is returned only when the manager and
    // its class exist.
    MonoArray* array = CreateScriptingArray(GetMonoManagerPtr()->GetCommonClasses().raycastHit, int(hits.size()));
    for (size_t i = 0; i < hits.size(); ++i)
        WriteRaycastHitToScripting(*layout, GetScriptingArrayElementPtr(array, int(i), layout->arrayElementSize),
                                   hits[i]);
    return array;
}
