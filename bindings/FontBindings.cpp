// Natives of NexilEngine.Font: fonts made by scripts, their characters and
// names, and the glyphs scripts ask to have in a dynamic font's texture.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/ScriptingObjectConversion.h"

#include "Runtime/Fonts/Font.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingStrings.h"

#include <mono/metadata/object.h>

#include <string>
#include <vector>

namespace
{
// The managed CharacterInfo, 52 bytes.
struct ScriptingCharacterInfo
{
    // The field order and widths mirror the managed record, because arrays of it are read and
    // written in place as raw memory. The members take 4 + 16 + 16 + 4 + 4 + 4 + 1 = 49 bytes, and
    // the alignment of the 4-byte fields pads that to 52.
    int32_t index;
    Rectf uv;
    Rectf vert;
    float width;
    int32_t size;
    int32_t style;
    MonoBoolean flipped;
};
// Array elements are addressed with this size as the stride, so a changed field has to stop the
// build here rather than shift each record after the first.
static_assert(sizeof(ScriptingCharacterInfo) == 52, "the managed record's size");

// When no native font stands behind the wrapper, the helper raises the scripting error and returns
// null. Control still comes back to the native, so each caller tests the result before using it.
Font* FontOrRaise(MonoObject* self)
{
    return Bindings::ScriptingObjectToObjectOrRaise<Font>(self);
}

// The braces fill the record by position, so the values must stay in the order in which the struct
// declares its fields.
ScriptingCharacterInfo ToScripting(const CharacterInfo& entry)
{
    return ScriptingCharacterInfo{int32_t(entry.index), entry.uv,          entry.vert,          entry.width,
                                  entry.size,           int32_t(entry.style), MonoBoolean(entry.flipped)};
}

// The inverse of ToScripting. The casts between signed and unsigned keep the bits, so an index of
// -1 becomes 4294967295 here and turns into -1 again on the way back.
CharacterInfo FromScripting(const ScriptingCharacterInfo& record)
{
    CharacterInfo entry;
    entry.index = UInt32(record.index);
    entry.uv = record.uv;
    entry.vert = record.vert;
    entry.width = record.width;
    entry.size = record.size;
    entry.style = UInt32(record.style);
    // Any non-zero byte counts as flipped, so a managed boolean stored as something other than 1
    // still converts correctly.
    entry.flipped = record.flipped != 0;
    return entry;
}

// A static font with no characters and the given name (null: none), bound
// to the managed font under construction.
void Font_Internal_CreateFont(MonoObject* self, MonoString* name)
{
    auto* font =
        static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemFont, ObjectCreationMode::CreateDefault));
    // If no object could be produced, the managed font simply stays unconnected; no exception is
    // raised here.
    if (font == nullptr)
        return;
    // Reset comes before SetName so that no default it puts in place can replace the script's
    // name. The wrapper is connected last, when the font is already set up.
    font->Reset();
    font->SetName(ScriptingStringToStdString(name).c_str());
    ConnectScriptingWrapperToObject(self, font);
}

MonoObject* Font_get_material(MonoObject* self)
{
    const Font* font = FontOrRaise(self);
    return font != nullptr ? GetScriptingWrapper(font->m_DefaultMaterial) : nullptr;
}

// A non-material object counts as none.
void Font_set_material(MonoObject* self, MonoObject* value)
{
    if (Font* font = FontOrRaise(self))
        font->m_DefaultMaterial = PPtr<Material>(Bindings::ScriptingObjectToObject<Material>(value));
}

// Asks with size 0 and style 0, since the script names only a character. GetCharacterInfo is the
// native that asks about one particular size and style.
MonoBoolean Font_HasCharacter(MonoObject* self, mono_unichar2 c)
{
    Font* font = FontOrRaise(self);
    return font != nullptr && font->HasCharacter(c, 0, 0);
}

// Builds a new managed array on each call, so a script that changes an element has to assign the
// array back through set_fontNames to affect the font.
MonoArray* Font_get_fontNames(MonoObject* self)
{
    const Font* font = FontOrRaise(self);
    if (font == nullptr)
        return nullptr;
    MonoArray* names = CreateScriptingArray(mono_get_string_class(), int(font->m_FontNames.size()));
    for (size_t i = 0; i < font->m_FontNames.size(); ++i)
        SetScriptingArrayElementPtr(names, int(i),
                                    reinterpret_cast<MonoObject*>(CreateScriptingStringFromStdString(font->m_FontNames[i])));
    return names;
}

// Only a dynamic font takes names (the font reports the refusal).
void Font_set_fontNames(MonoObject* self, MonoArray* value)
{
    Font* font = FontOrRaise(self);
    if (font == nullptr)
        return;
    const int count = GetScriptingArrayLength(value);
    // The names are copied into native strings before the font sees them, and the whole list is
    // handed over in one call.
    std::vector<std::string> names(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        names[size_t(i)] = ScriptingStringToStdString(reinterpret_cast<MonoString*>(GetScriptingArrayObject(value, i)));
    font->AssignFontNames(names);
}

// The records are copies in the order of m_CharacterRects. Editing one changes nothing in the font
// until the array is assigned through set_characterInfo.
MonoArray* Font_get_characterInfo(MonoObject* self)
{
    const Font* font = FontOrRaise(self);
    if (font == nullptr)
        return nullptr;
    const std::vector<CharacterInfo>& entries = font->m_CharacterRects;
    MonoArray* records = CreateScriptingArray(GetMonoManager().GetCommonClasses().characterInfo, int(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i)
        *static_cast<ScriptingCharacterInfo*>(
            GetScriptingArrayElementPtr(records, int(i), sizeof(ScriptingCharacterInfo))) = ToScripting(entries[i]);
    return records;
}

// Replaces every character; a null array leaves the font without any.
void Font_set_characterInfo(MonoObject* self, MonoArray* value)
{
    Font* font = FontOrRaise(self);
    if (font == nullptr)
        return;
    const int count = GetScriptingArrayLength(value);
    // The new list is completed aside and then moved in, so the font never holds a half-converted
    // set.
    std::vector<CharacterInfo> entries(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        entries[size_t(i)] = FromScripting(
            *static_cast<const ScriptingCharacterInfo*>(GetScriptingArrayElementPtr(value, i, sizeof(ScriptingCharacterInfo))));
    font->m_CharacterRects = std::move(entries);
    // The lookup is derived from m_CharacterRects, so it has to be rebuilt after the list is
    // replaced; otherwise searches would go on answering from the old characters.
    font->RebuildCharacterLookup();
}

MonoBoolean Font_get_dynamic(MonoObject* self)
{
    const Font* font = FontOrRaise(self);
    return font != nullptr && font->IsDynamic();
}

// The text is taken as it stands: markup tags are glyphs like any other.
void Font_RequestCharactersInTexture(MonoObject* self, MonoString* characters, int size, int style)
{
    Font* font = FontOrRaise(self);
    if (font == nullptr || characters == nullptr)
        return;
    // The length is passed along with the characters, counted in UTF-16 units, so a character
    // outside the basic plane counts as two.
    font->RequestCharacters(mono_string_chars(characters), mono_string_length(characters), size, style, {});
}

// Answers for one character at exactly the given size and style. On false the caller's record is
// left as it was, so a script may use it only after true.
MonoBoolean Font_GetCharacterInfo(MonoObject* self, mono_unichar2 ch, ScriptingCharacterInfo* info, int size,
                                  int style)
{
    Font* font = FontOrRaise(self);
    if (font == nullptr || !font->IsCharacterInTexture(ch, size, unsigned(style)))
        return false;
    // The key fields come from the request itself; LookupCharacter then fills both rectangles and
    // the flipped flag, and the advance becomes the width.
    CharacterInfo entry;
    entry.index = ch;
    entry.size = size;
    entry.style = unsigned(style);
    font->LookupCharacter(ch, size, unsigned(style), entry.vert, entry.uv, entry.flipped);
    entry.width = font->GetAdvance(ch, size, unsigned(style));
    *info = ToScripting(entry);
    return true;
}

// Each macro line pairs a class and method name with the function called Class_Method above, and
// provides the Register_ function that RegisterFontBindings calls.
NEXIL_REGISTER_INTERNAL_CALL(Font, Internal_CreateFont)
NEXIL_REGISTER_INTERNAL_CALL(Font, get_material)
NEXIL_REGISTER_INTERNAL_CALL(Font, set_material)
NEXIL_REGISTER_INTERNAL_CALL(Font, HasCharacter)
NEXIL_REGISTER_INTERNAL_CALL(Font, get_fontNames)
NEXIL_REGISTER_INTERNAL_CALL(Font, set_fontNames)
NEXIL_REGISTER_INTERNAL_CALL(Font, get_characterInfo)
NEXIL_REGISTER_INTERNAL_CALL(Font, set_characterInfo)
NEXIL_REGISTER_INTERNAL_CALL(Font, get_dynamic)
NEXIL_REGISTER_INTERNAL_CALL(Font, RequestCharactersInTexture)
NEXIL_REGISTER_INTERNAL_CALL(Font, GetCharacterInfo)
} // namespace

// A new native needs both a macro line and a call here; the macro line alone doesn't run its
// registration.
void RegisterFontBindings()
{
    Register_Font_Internal_CreateFont();
    Register_Font_get_material();
    Register_Font_set_material();
    Register_Font_HasCharacter();
    Register_Font_get_fontNames();
    Register_Font_set_fontNames();
    Register_Font_get_characterInfo();
    Register_Font_set_characterInfo();
    Register_Font_get_dynamic();
    Register_Font_RequestCharactersInTexture();
    Register_Font_GetCharacterInfo();
}
