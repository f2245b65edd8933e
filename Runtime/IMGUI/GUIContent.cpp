#include "Runtime/IMGUI/GUIContent.h"

#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/textures/Texture.h"

#include <mono/metadata/attrdefs.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

namespace
{
// The first three instance fields of the object's class: text, image, tooltip.
void ReadContentFields(MonoObject* object, MonoString*& text, MonoObject*& image, MonoString*& tooltip)
{
    MonoObject** slots[3] = {reinterpret_cast<MonoObject**>(&text), &image, reinterpret_cast<MonoObject**>(&tooltip)};
    int found = 0;
    void* iterator = nullptr;
    MonoClass* klass = mono_object_get_class(object);
    while (found < 3)
    {
        MonoClassField* field = mono_class_get_fields(klass, &iterator);
        if (field == nullptr)
            break;
        if ((mono_field_get_flags(field) & MONO_FIELD_ATTR_STATIC) != 0)
            continue;
        mono_field_get_value(object, field, slots[found++]);
    }
}

void CopyManagedString(MonoString* string, UTF16String& out)
{
    if (string == nullptr || mono_string_length(string) <= 0)
    {
        out.Clear();
        return;
    }
    out.CopyFrom(reinterpret_cast<const UTF16*>(mono_string_chars(string)), int(mono_string_length(string)));
}
} // namespace

GUIContent& GetTempGUIContent()
{
    static GUIContent s_Content;
    return s_Content;
}

GUIContent& ManagedToTempGUIContent(MonoObject* managedContent)
{
    GUIContent& content = GetTempGUIContent();
    if (managedContent == nullptr)
    {
        WarningString("GUIContent is null. Use GUIContent.none.");
        content.text.Clear();
        content.tooltip.Clear();
        content.image = 0;
        return content;
    }
    MonoString* text = nullptr;
    MonoObject* image = nullptr;
    MonoString* tooltip = nullptr;
    ReadContentFields(managedContent, text, image, tooltip);
    CopyManagedString(text, content.text);
    CopyManagedString(tooltip, content.tooltip);
    Texture* texture = image != nullptr ? ScriptingObjectToObject<Texture>(image) : nullptr;
    content.image = texture != nullptr ? texture->GetInstanceID() : 0;
    return content;
}
