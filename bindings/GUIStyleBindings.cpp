// Natives of NexilEngine.GUIStyle: the managed style owns one engine style
// record through its pointer field, made by Init and freed by Cleanup.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/PendingScriptingException.h"

#include "Runtime/Mono/ScriptFieldValues.h"
#include "Runtime/Mono/ScriptingStrings.h"

#include <mono/metadata/object.h>

namespace
{
constexpr const char* kMissingStyle = "GetRef";

GUIStyle* StyleOrRaise(MonoObject* self)
{
    auto* style = static_cast<GUIStyle*>(GetScriptingNativePointer(self));
    if (style == nullptr)
        SetPendingNullReferenceException("%s", kMissingStyle);
    return style;
}

void GUIStyle_Init(MonoObject* self)
{
    SetScriptingNativePointer(self, new GUIStyle);
}

void GUIStyle_Cleanup(MonoObject* self)
{
    auto* style = static_cast<GUIStyle*>(GetScriptingNativePointer(self));
    if (style == nullptr)
        return;
    SetScriptingNativePointer(self, nullptr);
    delete style;
}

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

template <class Value, Value GUIStyle::*Member> Value GetMember(MonoObject* self)
{
    GUIStyle* style = StyleOrRaise(self);
    return style != nullptr ? style->*Member : Value{};
}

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

void GUIStyle_INTERNAL_set_contentOffset(MonoObject* self, const Vector2f* value)
{
    if (GUIStyle* style = StyleOrRaise(self))
        style->contentOffset = *value;
}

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
} // namespace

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
}
