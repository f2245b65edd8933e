#pragma once

#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/objects/PPtr.h"
#include "bindings/PendingScriptingException.h"

#include <cstdint>

// How natives turn a script's engine-object reference into the engine object.
// The bridge's own ScriptingObjectToObject reads only the cached pointer; the
// natives also find objects whose wrapper lost it (loaded again, or not loaded
// yet) through the instance ID.
namespace Bindings
{
// Null reference or instance ID 0: null. A cached pointer is taken first
// (two field reads); otherwise the object of the instance ID, loaded on
// demand. Either way the object must be a T, so a wrapper of another class
// gives null rather than a pointer of the wrong type.
template <class T> T* ScriptingObjectToObject(MonoObject* wrapper)
{
    if (wrapper == nullptr)
        return nullptr;
    const int32_t instanceID = GetInstanceIDFromScriptingWrapper(wrapper);
    if (instanceID == 0)
        return nullptr;
    if (Object* cached = GetCachedPtrFromScriptingWrapperUnchecked(wrapper))
    {
        // Most calls name the object's own class: no walk of the class tree.
        const int classID = cached->GetCachedClassID();
        return classID == T::kClassID || Object::IsDerivedFromClassID(classID, T::kClassID) ? static_cast<T*>(cached)
                                                                                            : nullptr;
    }
    return PPtr<T>(instanceID);
}

// As above; a missing object sets a pending System.NullReferenceException
// with an empty message, and the caller returns at once.
template <class T> T* ScriptingObjectToObjectOrRaise(MonoObject* wrapper)
{
    T* object = Bindings::ScriptingObjectToObject<T>(wrapper);
    if (object == nullptr)
        SetPendingNullReferenceExceptionNoMessage();
    return object;
}
} // namespace Bindings
