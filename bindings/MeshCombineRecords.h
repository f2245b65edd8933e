#pragma once

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/objects/PPtr.h"

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

// What the mesh natives that combine meshes share: the managed records of an
// array copied out, and the meshes the records name by instance ID.
namespace Bindings
{
// The array's elements copied out (managed records are only 4-byte aligned);
// empty for a null array.
template <class T> std::vector<T> ArrayRecords(MonoArray* array)
{
    static_assert(std::is_trivially_copyable_v<T>);
    const int count = GetScriptingArrayLength(array);
    std::vector<T> records(size_t(count > 0 ? count : 0));
    if (!records.empty())
        std::memcpy(records.data(), GetScriptingArrayElementPtr(array, 0, sizeof(T)), records.size() * sizeof(T));
    return records;
}

// A missing or destroyed mesh gives null, which the combiner reports or skips.
inline Mesh* MeshOfInstanceID(int32_t instanceID)
{
    return instanceID != 0 ? static_cast<Mesh*>(PPtr<Mesh>(instanceID)) : nullptr;
}
} // namespace Bindings
