// The all-hits array as scripts get it: a managed RaycastHit array whose
// records are the native ones byte for byte, each collider then replaced by
// its managed wrapper.
#include "Runtime/Physics/PhysicsManager.h"

#include "Runtime/Mono/EngineScriptingTypes.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/Physics/Collider.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <cstddef>
#include <cstring>

// The managed record: three vectors' worth of floats, the face index, the
// distance, the two barycentric coordinates, then the collider reference.
static_assert(sizeof(RaycastHit) == 48, "RaycastHit mirrors the managed record of 64-bit runtimes");
static_assert(offsetof(RaycastHit, collider) == 40, "the collider reference ends the record");

MonoArray* PhysicsManager::RaycastAllToScripting(const std::vector<RaycastHit>& hits)
{
    MonoManager* manager = GetMonoManagerPtr();
    if (manager == nullptr || manager->GetCommonClasses().raycastHit == nullptr)
        return nullptr;
    ScriptingClassPtr hitClass = manager->GetCommonClasses().raycastHit;
    if (mono_class_value_size(hitClass, nullptr) != int(sizeof(RaycastHit)))
        return nullptr;
    MonoArray* array = CreateScriptingArray(hitClass, int(hits.size()));
    for (size_t i = 0; i < hits.size(); ++i)
    {
        char* element = mono_array_addr_with_size(array, int(sizeof(RaycastHit)), i);
        RaycastHit plain = hits[i];
        plain.collider = nullptr;
        std::memcpy(element, &plain, sizeof(RaycastHit));
        MonoObject* wrapper = hits[i].collider != nullptr ? GetScriptingWrapper(hits[i].collider) : nullptr;
        // A reference stored into the array's memory tells the collector.
        mono_gc_wbarrier_generic_store(element + offsetof(RaycastHit, collider), wrapper);
    }
    return array;
}
