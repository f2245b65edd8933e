// Natives of NexilEngine.GUIStyle: the managed style owns one engine style
// record through its pointer field, made by Init and freed by Cleanup.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/PendingScriptingException.h"
#include "bindings/WrapperRecordField.h"

// The script-field header first: its kind enumerators would shadow classes declared before it.
#include "Runtime/Mono/ManagedOwnedRecords.h"
#include "Runtime/Mono/ScriptFieldValues.h"

#include "Runtime/Fonts/Font.h"
#include "Runtime/IMGUI/GUIClipping.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyleDrawing.h"
#include "Runtime/IMGUI/GUIStyleText.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingWrapper.h"

#include <mono/metadata/object.h>

namespace
{
// The message used by both StyleOrRaise and RecordOrRaise when a style has no record.
constexpr const char* kMissingStyle = "GetRef";
// The wrapper's record pointer.
WrapperRecordField s_StyleRecord;

// For natives that receive the managed style itself: reads the record pointer out of the wrapper's
// field. The field is null after Cleanup, and then the exception is left pending and null
// returned, so callers must test the result.
GUIStyle* StyleOrRaise(MonoObject* self)
{
    auto* style = static_cast<GUIStyle*>(s_StyleRecord.Get(self));
    if (style == nullptr)
        SetPendingNullReferenceException("%s", kMissingStyle);
    return style;
}

// Allocates a record with default values and stores it in the wrapper. An earlier pointer in the
// field isn't looked at, so the wrapper must not own a record yet. Allocation with new here has to
// match the delete in Cleanup.
void GUIStyle_Init(MonoObject* self)
{
    auto* style = new GUIStyle;
    s_StyleRecord.Set(self, style);
    // Enters the record among the managed-owned ones; Cleanup takes it out again with
    // ReleaseManagedOwnedRecord.
    AdoptManagedOwnedRecord(style);
}

void GUIStyle_Cleanup(MonoObject* self)
{
    auto* style = static_cast<GUIStyle*>(s_StyleRecord.Get(self));
    // Uses the field directly instead of StyleOrRaise, so cleaning up a style twice, or one that
    // has no record, is a quiet no-op and raises nothing.
    if (style == nullptr)
        return;
    // The order matters: the field is cleared first so that no later call through the wrapper
    // finds the old pointer, and the record is released from the managed-owned ones while it still
    // exists. Only then is it freed.
    s_StyleRecord.Set(self, nullptr);
    ReleaseManagedOwnedRecord(style);
    delete style;
}

// With no record the name is null and the exception pending; a style that has a record but no name
// yields its empty string.
MonoString* GUIStyle_get_name(MonoObject* self)
{
    GUIStyle* style = StyleOrRaise(self);
    return style != nullptr ? CreateScriptingStringFromStdString(style->name) : nullptr;
}

void GUIStyle_set_name(MonoObject* self, MonoString* value)
{
    if (GUIStyle* style = StyleOrRaise(self))
        style->name = ScriptingStringToStdString(value);
}

// One body for the numeric fields, chosen by the member pointer. Value{} is zero for the int and
// float instantiations, so a missing record reads as 0.
template <class Value, Value GUIStyle::*Member> Value GetMember(MonoObject* self)
{
    GUIStyle* style = StyleOrRaise(self);
    return style != nullptr ? style->*Member : Value{};
}

// The boolean counterpart of GetMember, kept apart because a native bool is turned into a
// MonoBoolean of 0 or 1.
template <bool GUIStyle::*Member> MonoBoolean GetFlag(MonoObject* self)
{
    GUIStyle* style = StyleOrRaise(self);
    return style != nullptr && style->*Member ? 1 : 0;
}

template <bool GUIStyle::*Member> void SetFlag(MonoObject* self, MonoBoolean value)
{
    if (GUIStyle* style = StyleOrRaise(self))
        style->*Member = value != 0;
}

// A pointer into the style's record; null for an index outside it.
void* GUIStyle_GetStyleStatePtr(MonoObject* self, int index)
{
    GUIStyle* style = StyleOrRaise(self);
    if (style == nullptr || index < 0 || index >= GUIStyle::kStateCount)
        return nullptr;
    return &style->states[index];
}

// Works like GetStyleStatePtr, with the same lifetime for the pointer, but over the style's
// offsets: indices run from 0 to kOffsetCount - 1.
void* GUIStyle_GetRectOffsetPtr(MonoObject* self, int index)
{
    GUIStyle* style = StyleOrRaise(self);
    if (style == nullptr || index < 0 || index >= GUIStyle::kOffsetCount)
        return nullptr;
    return &style->offsets[index];
}

void GUIStyle_INTERNAL_get_contentOffset(MonoObject* self, Vector2f* value)
{
    if (GUIStyle* style = StyleOrRaise(self))
        *value = style->contentOffset;
}

// Copies the vector into the record; with no record nothing is stored and the exception is left
// pending.
void GUIStyle_INTERNAL_set_contentOffset(MonoObject* self, const Vector2f* value)
{
    if (GUIStyle* style = StyleOrRaise(self))
        style->contentOffset = *value;
}

// The managed draw arguments: the style's record, the rectangle and the state flags.
struct DrawArguments
{
    // The managed side fills this block and passes its address, so order and widths must match it
    // exactly: the pointer at byte 0, the rectangle at 8 and the flags at 24, 28, 32 and 36, which
    // ends at 40. The flags are 4-byte ints, where any non-zero value means true.
    GUIStyle* style;
    Rectf rect;
    int32_t isHover;
    int32_t isActive;
    int32_t on;
    int32_t hasKeyboardFocus;
};
// Holds for 8-byte pointers; with 4-byte ones the block would be smaller and the build would stop
// here.
static_assert(sizeof(DrawArguments) == 40, "the managed block: a pointer, a rectangle and four ints");

struct SelectionDrawArguments
{
    // Starts like DrawArguments, but the text positions and the two colours come before the flags,
    // so the shared flags begin at byte 64 instead of 24. The two blocks can't stand in for each
    // other.
    GUIStyle* style;
    Rectf rect;
    int32_t firstPos;
    int32_t lastPos;
    ColorRGBAf cursorColor;
    ColorRGBAf selectionColor;
    int32_t isHover;
    int32_t isActive;
    int32_t on;
    int32_t hasKeyboardFocus;
    int32_t drawSelectionAsComposition;
};
// The fields end at 8 + 16 + 8 + 32 + 20 = 84 bytes, and the pointer's 8-byte alignment rounds the
// size up to 88.
static_assert(sizeof(SelectionDrawArguments) == 88, "the managed block with its padding");

// The counterpart of StyleOrRaise for natives that receive the record pointer itself instead of
// the wrapper. Only null is detected, so the managed style must stay alive and keep its record for
// the length of the call.
const GUIStyle* RecordOrRaise(void* pointer)
{
    if (pointer == nullptr)
        SetPendingNullReferenceException("%s", kMissingStyle);
    return static_cast<const GUIStyle*>(pointer);
}

// Has no effect; the managed method can still be called and finds a native.
void GUIStyle_RegisterObjectForAssetGarbageCollection(MonoObject*) {}

void GUIStyle_INTERNAL_set_Internal_clipOffset(MonoObject* self, const Vector2f* value)
{
    if (GUIStyle* style = StyleOrRaise(self))
        style->clipOffset = *value;
}

// The measuring natives need only the record and not the GUI state, so they also work when there
// is none; the drawing natives do nothing in that case.
float GUIStyle_Internal_GetLineHeight(void* pointer)
{
    const GUIStyle* style = RecordOrRaise(pointer);
    return style != nullptr ? GetGUIStyleLineHeight(*style) : 0.0f;
}

void GUIStyle_Internal_Draw(MonoObject* content, const DrawArguments* arguments)
{
    GUIState* state = GetGUIStatePtr();
    // RecordOrRaise stands first in the condition so that a missing style is reported even without
    // a GUI state. The argument block itself is read without a test, so it must not be null.
    if (RecordOrRaise(arguments->style) == nullptr || state == nullptr)
        return;
    DrawGUIStyle(*arguments->style, *state, arguments->rect, ManagedToTempGUIContent(content),
                 arguments->isHover != 0, arguments->isActive != 0, arguments->on != 0,
                 arguments->hasKeyboardFocus != 0);
}

// Draws from a control ID instead of ready-made hover, active and focus flags; only the on flag
// still comes from the script.
void GUIStyle_INTERNAL_CALL_Internal_Draw2(void* pointer, const Rectf* rect, MonoObject* content, int controlID,
                                           MonoBoolean on)
{
    const GUIStyle* style = RecordOrRaise(pointer);
    GUIState* state = GetGUIStatePtr();
    if (style != nullptr && state != nullptr)
        DrawGUIStyleWithControlID(*style, *state, *rect, ManagedToTempGUIContent(content), controlID, on != 0);
}

void GUIStyle_Internal_DrawWithTextSelection(MonoObject* content, const SelectionDrawArguments* arguments)
{
    GUIState* state = GetGUIStatePtr();
    if (RecordOrRaise(arguments->style) == nullptr || state == nullptr)
        return;
    // The arguments don't follow the order of the block: the five flags come first, then the
    // positions and the colours. Neighbouring flags share a type, so the compiler wouldn't notice
    // two of them swapped.
    DrawGUIStyleWithTextSelection(*arguments->style, *state, arguments->rect, ManagedToTempGUIContent(content),
                                  arguments->isHover != 0, arguments->isActive != 0, arguments->on != 0,
                                  arguments->hasKeyboardFocus != 0, arguments->drawSelectionAsComposition != 0,
                                  arguments->firstPos, arguments->lastPos, arguments->cursorColor,
                                  arguments->selectionColor);
}

void GUIStyle_INTERNAL_CALL_Internal_DrawCursor(void* pointer, const Rectf* rect, MonoObject* content, int index,
                                                const ColorRGBAf* color)
{
    const GUIStyle* style = RecordOrRaise(pointer);
    // The state is only required to exist here; unlike the other drawing calls, this one doesn't
    // receive it.
    if (style != nullptr && GetGUIStatePtr() != nullptr)
        DrawGUIStyleCursor(*style, *rect, ManagedToTempGUIContent(content), index, *color);
}

// The blink starts again at the last press or key.
float GUIStyle_Internal_GetCursorFlashOffset()
{
    const GUIManager* manager = GetGUIManagerPtr();
    // Without a manager the offset is 0, so the blink is counted from time zero.
    return manager != nullptr ? manager->GetLastInputEventTime() : 0.0f;
}

// Turns a character index into a point; GetCursorStringIndex goes the other way. Both need the
// same rectangle, style and content for their answers to fit together. The result is written even
// for a missing record, as (0, 0).
void GUIStyle_INTERNAL_CALL_Internal_GetCursorPixelPosition(void* pointer, const Rectf* rect, MonoObject* content,
                                                            int index, Vector2f* out)
{
    const GUIStyle* style = RecordOrRaise(pointer);
    *out = style != nullptr ? GetGUIStyleCursorPixelPosition(*style, *rect, ManagedToTempGUIContent(content), index)
                            : Vector2f(0, 0);
}

// Turns a point into a character index, and answers 0, the start of the text, when the record is
// missing.
int GUIStyle_INTERNAL_CALL_Internal_GetCursorStringIndex(void* pointer, const Rectf* rect, MonoObject* content,
                                                         const Vector2f* point)
{
    const GUIStyle* style = RecordOrRaise(pointer);
    return style != nullptr ? GetGUIStyleCursorStringIndex(*style, *rect, ManagedToTempGUIContent(content), *point)
                            : 0;
}

// Takes no width, so the size depends on style and content alone. CalcHeight is the one to ask
// when the width is already decided.
void GUIStyle_Internal_CalcSize(void* pointer, MonoObject* content, Vector2f* out)
{
    const GUIStyle* style = RecordOrRaise(pointer);
    *out = style != nullptr ? CalcGUIStyleSize(*style, ManagedToTempGUIContent(content)) : Vector2f(0, 0);
}

float GUIStyle_Internal_CalcHeight(void* pointer, MonoObject* content, float width)
{
    const GUIStyle* style = RecordOrRaise(pointer);
    return style != nullptr ? CalcGUIStyleHeight(*style, ManagedToTempGUIContent(content), width) : 0.0f;
}

void GUIStyle_Internal_CalcMinMaxWidth(void* pointer, MonoObject* content, float* minWidth, float* maxWidth)
{
    *minWidth = *maxWidth = 0.0f;
    // Both results were set to zero beforehand, so the script reads 0 and 0 rather than leftover
    // values when the record is missing.
    if (const GUIStyle* style = RecordOrRaise(pointer))
        CalcGUIStyleMinMaxWidth(*style, ManagedToTempGUIContent(content), *minWidth, *maxWidth);
}

// What the automatic layout reads of a style for every control, in one call:
// the fixed sizes, and bits 1 stretch in width, 2 stretch in height, 4 the
// height follows the width (wrapped text without a fixed height, unless the
// style shows only images).
int GUIStyle_Internal_GetLayoutSettings(void* pointer, float* fixedWidth, float* fixedHeight)
{
    *fixedWidth = *fixedHeight = 0.0f;
    // The two sizes already hold zero at this point, so a missing record gives 0 for sizes and
    // bits alike, with the exception pending.
    const GUIStyle* style = RecordOrRaise(pointer);
    if (style == nullptr)
        return 0;
    *fixedWidth = style->fixedWidth;
    *fixedHeight = style->fixedHeight;
    // A fixed height of exactly 0 means that none is set. Any other value settles the height, and
    // wrapping no longer matters to it.
    const bool heightFollowsWidth =
        style->fixedHeight == 0.0f && style->wordWrap && style->imagePosition != GUIStyle::kImageOnly;
    // A wrapping text style that stretches in width only, with no fixed height, gives 1 + 0 + 4 =
    // 5. Give it a fixed height of 20 and the result drops to 1.
    return (style->stretchWidth ? 1 : 0) | (style->stretchHeight ? 2 : 0) | (heightFollowsWidth ? 4 : 0);
}

// The font the script names (its cached native object, else the object of
// its instance ID when that is a font); none selects the built-in default.
void GUIStyle_SetDefaultFont(MonoObject* font)
{
    // Takes no style record, since the default font is a setting of the whole GUI and not of one
    // style.
    SetDefaultGUIFont(ScriptingObjectToObject<Font>(font));
}

// The accessors of two template arguments stand in an extra pair of parentheses, because the
// preprocessor would otherwise split them into two macro arguments at the comma.
NEXIL_REGISTER_INTERNAL_CALL(GUIStyle, Init)
NEXIL_REGISTER_INTERNAL_CALL(GUIStyle, Cleanup)
NEXIL_REGISTER_INTERNAL_CALL(GUIStyle, get_name)
NEXIL_REGISTER_INTERNAL_CALL(GUIStyle, set_name)
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(GUIStyle, get_imagePosition, (&GetMember<int32_t, &GUIStyle::imagePosition>))
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(GUIStyle, get_wordWrap, &GetFlag<&GUIStyle::wordWrap>)
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(GUIStyle, get_fixedWidth, (&GetMember<float, &GUIStyle::fixedWidth>))
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(GUIStyle, get_fixedHeight, (&GetMember<float, &GUIStyle::fixedHeight>))
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(GUIStyle, get_stretchWidth, &GetFlag<&GUIStyle::stretchWidth>)
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(GUIStyle, set_stretchWidth, &SetFlag<&GUIStyle::stretchWidth>)
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(GUIStyle, get_stretchHeight, &GetFlag<&GUIStyle::stretchHeight>)
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(GUIStyle, set_stretchHeight, &SetFlag<&GUIStyle::stretchHeight>)
NEXIL_REGISTER_INTERNAL_CALL(GUIStyle, GetStyleStatePtr)
NEXIL_REGISTER_INTERNAL_CALL(GUIStyle, GetRectOffsetPtr)
NEXIL_REGISTER_INTERNAL_CALL(GUIStyle, INTERNAL_get_contentOffset)
NEXIL_REGISTER_INTERNAL_CALL(GUIStyle, INTERNAL_set_contentOffset)
NEXIL_REGISTER_INTERNAL_CALL(GUIStyle, RegisterObjectForAssetGarbageCollection)
NEXIL_REGISTER_INTERNAL_CALL(GUIStyle, INTERNAL_set_Internal_clipOffset)
NEXIL_REGISTER_INTERNAL_CALL(GUIStyle, Internal_GetLineHeight)
NEXIL_REGISTER_INTERNAL_CALL(GUIStyle, Internal_Draw)
NEXIL_REGISTER_INTERNAL_CALL(GUIStyle, INTERNAL_CALL_Internal_Draw2)
NEXIL_REGISTER_INTERNAL_CALL(GUIStyle, Internal_DrawWithTextSelection)
NEXIL_REGISTER_INTERNAL_CALL(GUIStyle, INTERNAL_CALL_Internal_DrawCursor)
NEXIL_REGISTER_INTERNAL_CALL(GUIStyle, Internal_GetCursorFlashOffset)
NEXIL_REGISTER_INTERNAL_CALL(GUIStyle, INTERNAL_CALL_Internal_GetCursorPixelPosition)
NEXIL_REGISTER_INTERNAL_CALL(GUIStyle, INTERNAL_CALL_Internal_GetCursorStringIndex)
NEXIL_REGISTER_INTERNAL_CALL(GUIStyle, Internal_CalcSize)
NEXIL_REGISTER_INTERNAL_CALL(GUIStyle, Internal_CalcHeight)
NEXIL_REGISTER_INTERNAL_CALL(GUIStyle, Internal_CalcMinMaxWidth)
NEXIL_REGISTER_INTERNAL_CALL(GUIStyle, Internal_GetLayoutSettings)
NEXIL_REGISTER_INTERNAL_CALL(GUIStyle, SetDefaultFont)
} // namespace

// Calls the Register_ function of each macro line above; a native added there stays unregistered
// until its call is added here as well.
void RegisterGUIStyleBindings()
{
    Register_GUIStyle_Init();
    Register_GUIStyle_Cleanup();
    Register_GUIStyle_get_name();
    Register_GUIStyle_set_name();
    Register_GUIStyle_get_imagePosition();
    Register_GUIStyle_get_wordWrap();
    Register_GUIStyle_get_fixedWidth();
    Register_GUIStyle_get_fixedHeight();
    Register_GUIStyle_get_stretchWidth();
    Register_GUIStyle_set_stretchWidth();
    Register_GUIStyle_get_stretchHeight();
    Register_GUIStyle_set_stretchHeight();
    Register_GUIStyle_GetStyleStatePtr();
    Register_GUIStyle_GetRectOffsetPtr();
    Register_GUIStyle_INTERNAL_get_contentOffset();
    Register_GUIStyle_INTERNAL_set_contentOffset();
    Register_GUIStyle_RegisterObjectForAssetGarbageCollection();
    Register_GUIStyle_INTERNAL_set_Internal_clipOffset();
    Register_GUIStyle_Internal_GetLineHeight();
    Register_GUIStyle_Internal_Draw();
    Register_GUIStyle_INTERNAL_CALL_Internal_Draw2();
    Register_GUIStyle_Internal_DrawWithTextSelection();
    Register_GUIStyle_INTERNAL_CALL_Internal_DrawCursor();
    Register_GUIStyle_Internal_GetCursorFlashOffset();
    Register_GUIStyle_INTERNAL_CALL_Internal_GetCursorPixelPosition();
    Register_GUIStyle_INTERNAL_CALL_Internal_GetCursorStringIndex();
    Register_GUIStyle_Internal_CalcSize();
    Register_GUIStyle_Internal_CalcHeight();
    Register_GUIStyle_Internal_CalcMinMaxWidth();
    Register_GUIStyle_Internal_GetLayoutSettings();
    Register_GUIStyle_SetDefaultFont();
}
