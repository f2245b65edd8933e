#pragma once

// The field kinds come before the curve types: their enumerators share the
// types' names, and the reverse order reads as shadowing.
#include "Runtime/GUIStyle/GUIStyleRecord.h"
#include "Runtime/Mono/ScriptFieldKind.h"
#include "Runtime/Mono/ScriptingTypes.h"
#include "Runtime/foundation/curves/AnimationCurve.h"
#include "Runtime/foundation/curves/Gradient.h"
#include "Runtime/foundation/math/ColorRGBAf.h"
#include "Runtime/foundation/math/Vector2f.h"

#include <cstdint>
#include <string>

// Managed AnimationCurve, Gradient, RectOffset and GUIStyle objects are thin wrappers:
// their first instance field points at the native value they own, set by
// their constructors. Conversions copy whole native values to or from it.

// The first instance field of the object layout: a derived class's own
// fields come after its bases', so a class that adds none (or adds its own)
// still finds the pointer its base keeps first. Null without one.
ScriptingFieldPtr GetFirstInstanceField(ScriptingClassPtr klass);
// The offset of that field (counting the object header); -1 without one.
int32_t GetNativePointerFieldOffset(ScriptingClassPtr klass);
// The pointer held by the object's first instance field; null for a null object.
void* GetScriptingNativePointer(MonoObject* object);
void SetScriptingNativePointer(MonoObject* object, void* pointer);

// A managed reference slot (a field or an array element) and how to store into it.
struct ManagedValueSlot
{
    MonoObject* value = nullptr;
    // Stores the new object made for a null slot; through the write barrier.
    void (*store)(const void* owner, MonoObject* object) = nullptr;
    const void* owner = nullptr;
};

// When the slot is null a new object of the class is made, its parameterless
// constructor run and the slot set; then the object's native value is copied
// out. An object without a native value leaves out as it is.
template <class T> void ManagedToNativeValue(ScriptingClassPtr klass, ManagedValueSlot& slot, T& out);
// The same creation for a null slot; then the native value is copied in.
// An object without a native value is left as it is.
template <class T> void NativeToManagedValue(ScriptingClassPtr klass, const T& value, ManagedValueSlot& slot);

extern template void ManagedToNativeValue<AnimationCurve>(ScriptingClassPtr, ManagedValueSlot&, AnimationCurve&);
extern template void ManagedToNativeValue<Gradient>(ScriptingClassPtr, ManagedValueSlot&, Gradient&);
extern template void ManagedToNativeValue<RectOffset>(ScriptingClassPtr, ManagedValueSlot&, RectOffset&);
extern template void ManagedToNativeValue<GUIStyle>(ScriptingClassPtr, ManagedValueSlot&, GUIStyle&);
extern template void NativeToManagedValue<AnimationCurve>(ScriptingClassPtr, const AnimationCurve&, ManagedValueSlot&);
extern template void NativeToManagedValue<Gradient>(ScriptingClassPtr, const Gradient&, ManagedValueSlot&);
extern template void NativeToManagedValue<RectOffset>(ScriptingClassPtr, const RectOffset&, ManagedValueSlot&);
extern template void NativeToManagedValue<GUIStyle>(ScriptingClassPtr, const GUIStyle&, ManagedValueSlot&);
