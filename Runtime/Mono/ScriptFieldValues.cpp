/*
 * Copies native values into and out of managed wrapper objects through the pointer held in the
 * wrapper's first instance field. Both conversions obtain the slot's object, creating it if
 * needed, look up the field's offset in the Mono metadata and assign through the pointer. That
 * pointer is cast to T without a check, so klass must be a wrapper of T.
 */
#include "Runtime/Mono/ScriptFieldValues.h"

#include "Runtime/Mono/ScriptingObjects.h"

#include <mono/metadata/attrdefs.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <cstring>

namespace
{
constexpr uint32_t kStaticFieldFlag = MONO_FIELD_ATTR_STATIC;

// Returns null when no object can be made; the conversions then find no native pointer and copy
// nothing.
MonoObject* ObjectOfSlot(ScriptingClassPtr klass, ManagedValueSlot& slot)
{
    if (slot.value != nullptr)
        return slot.value;
    MonoObject* object = NewScriptingObjectOrNull(klass);
    if (object == nullptr)
        return nullptr;
    CallDefaultConstructorLogged(object);
    // Recorded in the slot so that a later conversion on it finds this object. The constructor has
    // already run, so store receives a constructed object.
    slot.value = object;
    if (slot.store != nullptr)
        slot.store(slot.owner, object);
    return object;
}
} // namespace

ScriptingFieldPtr GetFirstInstanceField(ScriptingClassPtr klass)
{
    // The most basic class that declares an instance field holds the first one.
    ScriptingFieldPtr first = nullptr;
    // Walks from the class up to its root, letting each base overwrite the result. If Derived
    // declares b and its base declares a, first becomes b, then a, and a is returned.
    for (ScriptingClassPtr current = klass; current != nullptr; current = mono_class_get_parent(current))
    {
        void* iterator = nullptr;
        while (ScriptingFieldPtr field = mono_class_get_fields(current, &iterator))
        {
            // Static fields are not part of an object's layout. The break below leaves only the
            // field loop, so the walk goes on to the parent.
            if ((mono_field_get_flags(field) & kStaticFieldFlag) == 0)
            {
                first = field;
                break;
            }
        }
    }
    return first;
}

int32_t GetNativePointerFieldOffset(ScriptingClassPtr klass)
{
    ScriptingFieldPtr field = GetFirstInstanceField(klass);
    return field != nullptr ? int32_t(mono_field_get_offset(field)) : -1;
}

void* GetScriptingNativePointer(MonoObject* object)
{
    if (object == nullptr)
        return nullptr;
    const int32_t offset = GetNativePointerFieldOffset(mono_object_get_class(object));
    if (offset < 0)
        return nullptr;
    void* pointer = nullptr;
    std::memcpy(&pointer, reinterpret_cast<char*>(object) + offset, sizeof(pointer));
    return pointer;
}

// Replaces the pointer only; the value it pointed to before is not freed.
void SetScriptingNativePointer(MonoObject* object, void* pointer)
{
    if (object == nullptr)
        return;
    const int32_t offset = GetNativePointerFieldOffset(mono_object_get_class(object));
    if (offset >= 0)
        std::memcpy(reinterpret_cast<char*>(object) + offset, &pointer, sizeof(pointer));
}

template <class T> void ManagedToNativeValue(ScriptingClassPtr klass, ManagedValueSlot& slot, T& out)
{
    MonoObject* object = ObjectOfSlot(klass, slot);
    // A null pointer here covers a failed creation, a class without instance fields and an unset
    // pointer alike.
    if (const T* native = static_cast<const T*>(GetScriptingNativePointer(object)))
        out = *native;
}

template <class T> void NativeToManagedValue(ScriptingClassPtr klass, const T& value, ManagedValueSlot& slot)
{
    MonoObject* object = ObjectOfSlot(klass, slot);
    if (T* native = static_cast<T*>(GetScriptingNativePointer(object)))
        *native = value;
}

// The template bodies exist only in this file, so another wrapper type needs its instantiations
// here and matching extern declarations in the header, or its callers fail to link.
template void ManagedToNativeValue<AnimationCurve>(ScriptingClassPtr, ManagedValueSlot&, AnimationCurve&);
template void ManagedToNativeValue<Gradient>(ScriptingClassPtr, ManagedValueSlot&, Gradient&);
template void ManagedToNativeValue<RectOffset>(ScriptingClassPtr, ManagedValueSlot&, RectOffset&);
template void ManagedToNativeValue<GUIStyle>(ScriptingClassPtr, ManagedValueSlot&, GUIStyle&);
template void NativeToManagedValue<AnimationCurve>(ScriptingClassPtr, const AnimationCurve&, ManagedValueSlot&);
template void NativeToManagedValue<Gradient>(ScriptingClassPtr, const Gradient&, ManagedValueSlot&);
template void NativeToManagedValue<RectOffset>(ScriptingClassPtr, const RectOffset&, ManagedValueSlot&);
template void NativeToManagedValue<GUIStyle>(ScriptingClassPtr, const GUIStyle&, ManagedValueSlot&);
