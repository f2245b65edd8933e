#include "Runtime/IMGUI/GUIContent.h"

#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/textures/Texture.h"

#include <mono/metadata/attrdefs.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <vector>

namespace
{
// The first three instance fields of a content's class (text, image,
// tooltip), looked up once per class: the natives convert a content for
// every control of every pass.
struct ContentFields
{
    MonoClass* klass = nullptr;
    // Byte offsets of the three reference fields in the object, 0 for a missing one.
    uint32_t offsets[3] = {0, 0, 0};
};

const ContentFields& FieldsOf(MonoClass* klass)
{
    static ContentFields s_Cached;
    if (s_Cached.klass == klass)
        return s_Cached;
    s_Cached = ContentFields();
    s_Cached.klass = klass;
    int found = 0;
    void* iterator = nullptr;
    while (found < 3)
    {
        MonoClassField* field = mono_class_get_fields(klass, &iterator);
        if (field == nullptr)
            break;
        if ((mono_field_get_flags(field) & MONO_FIELD_ATTR_STATIC) == 0)
            s_Cached.offsets[found++] = mono_field_get_offset(field);
    }
    return s_Cached;
}

// A reference field read in place: the object is held by the caller's frame for the call.
template <class T> T* FieldValue(MonoObject* object, uint32_t offset)
{
    if (offset == 0)
        return nullptr;
    return *reinterpret_cast<T* const*>(reinterpret_cast<const char*>(object) + offset);
}

// The string's characters copied into the buffer, which the record then points
// at: the buffers keep their capacity from one conversion to the next.
void CopyManagedString(MonoString* string, std::vector<UTF16>& buffer, UTF16String& out)
{
    const int length = string != nullptr ? int(mono_string_length(string)) : 0;
    if (length <= 0)
    {
        out.Clear();
        return;
    }
    const auto* characters = reinterpret_cast<const UTF16*>(mono_string_chars(string));
    buffer.assign(characters, characters + length);
    out.Borrow(buffer.data(), length);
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
    static std::vector<UTF16> s_Text;
    static std::vector<UTF16> s_Tooltip;
    const ContentFields& fields = FieldsOf(mono_object_get_class(managedContent));
    CopyManagedString(FieldValue<MonoString>(managedContent, fields.offsets[0]), s_Text, content.text);
    MonoObject* image = FieldValue<MonoObject>(managedContent, fields.offsets[1]);
    CopyManagedString(FieldValue<MonoString>(managedContent, fields.offsets[2]), s_Tooltip, content.tooltip);
    Texture* texture = image != nullptr ? ScriptingObjectToObject<Texture>(image) : nullptr;
    content.image = texture != nullptr ? texture->GetInstanceID() : 0;
    return content;
}
