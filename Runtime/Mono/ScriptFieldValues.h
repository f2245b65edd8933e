#pragma once

// The field kinds come before the curve types: their enumerators share the
// types' names, and the reverse order reads as shadowing.
#include "Runtime/Mono/ScriptFieldKind.h"
#include "Runtime/Mono/ScriptingTypes.h"
#include "Runtime/foundation/curves/AnimationCurve.h"
#include "Runtime/foundation/curves/Gradient.h"
#include "Runtime/foundation/math/ColorRGBAf.h"
#include "Runtime/foundation/math/Vector2f.h"

#include <cstdint>
#include <string>

// The native record of a GUI offset: left, right, top, bottom, in this order.
struct RectOffset
{
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;
};
static_assert(sizeof(RectOffset) == 16, "an offset is four 32-bit integers");

// One state of a GUI style: the background texture (an instance ID, 0 for
// none) and the text colour.
struct GUIStyleState
{
    int32_t background = 0;
    ColorRGBAf textColor = ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f);
};

// The native style record of the GUI: how a control looks in each state. The
// default has no font, opaque text colours and zero offsets and sizes.
struct GUIStyle
{
    static constexpr int kStateCount = 8;   // normal, hover, active, focused, then the four "on" states
    static constexpr int kOffsetCount = 4;  // border, margin, padding, overflow
    static constexpr int kReferenceCount = kStateCount + 1; // the backgrounds, then the font

    std::string name;
    GUIStyleState states[kStateCount];
    RectOffset offsets[kOffsetCount];
    int32_t font = 0;
    int32_t fontSize = 0;
    int32_t fontStyle = 0;
    int32_t alignment = 0;
    bool wordWrap = false;
    bool richText = false;
    int32_t textClipping = 0;
    int32_t imagePosition = 0;
    Vector2f contentOffset = Vector2f(0.0f, 0.0f);
    float fixedWidth = 0.0f;
    float fixedHeight = 0.0f;
    bool stretchWidth = false;
    bool stretchHeight = false;
    // Not stored: where the GUI clips the style's content.
    Vector2f clipOffset = Vector2f(0.0f, 0.0f);

    // The stored references in remap order: the eight backgrounds, then the font.
    int32_t& Reference(int index) { return index < kStateCount ? states[index].background : font; }
};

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
