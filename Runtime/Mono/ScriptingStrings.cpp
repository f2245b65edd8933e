/*
 * Converts text between managed UTF-16 strings and native UTF-8. Reading takes one of two paths:
 * short ASCII strings are narrowed unit by unit, and the rest go through Mono's converter, which
 * allocates a buffer that is freed here. Creating checks the input first and falls back to the
 * managed empty string, so these functions do not pass on a null from Mono's string constructors.
 */
#include "Runtime/Mono/ScriptingStrings.h"

#include <cstring>

namespace
{
MonoString* EmptyScriptingString()
{
    return mono_string_empty(mono_domain_get());
}

// The units must all be below 128, as IsPureASCII found them. A loop without
// an exit, so that it vectorizes: the texts are short and nearly always ASCII.
void NarrowASCII(char* __restrict destination, const uint16_t* __restrict units, int count)
{
    for (int i = 0; i < count; ++i)
        destination[i] = char(units[i]);
}

const uint16_t* ScriptingStringUnits(MonoString* string)
{
    return reinterpret_cast<const uint16_t*>(mono_string_chars(string));
}

// The runtime's own conversion, for text the direct copy does not take.
template <class StringType> StringType ConvertThroughRuntime(MonoString* string)
{
    // Mono allocates this buffer, so it is copied into the result and then released with
    // mono_free, not with free or delete.
    char* utf8 = mono_string_to_utf8(string);
    if (utf8 == nullptr)
        return StringType();
    StringType result(utf8);
    mono_free(utf8);
    return result;
}

template <class StringType> StringType ConvertScriptingString(MonoString* string)
{
    if (string == nullptr)
        return StringType();
    const int length = mono_string_length(string);
    if (length == 0)
        return StringType();
    const uint16_t* units = ScriptingStringUnits(string);
    // The length is tested first, so a long string is not scanned for ASCII before it goes to the
    // runtime.
    if (length <= kDirectCopyStringLength && IsPureASCII(units, length))
    {
        StringType result(size_t(length), '\0');
        NarrowASCII(result.data(), units, length);
        return result;
    }
    return ConvertThroughRuntime<StringType>(string);
}
} // namespace

bool IsPureASCII(const uint16_t* units, int count)
{
    // One pass over all of them, no exit on the way: it vectorizes.
    uint16_t bits = 0;
    for (int i = 0; i < count; ++i)
        bits = uint16_t(bits | units[i]);
    // 128 is a power of two, so the OR stays below it exactly when each unit does: 0x41 | 0x42 is
    // 0x43, while 0x41 | 0xE9 is 0xE9 and fails.
    return bits < 128;
}

// Writes no terminating NUL, and destination needs room for count bytes.
bool CopyASCIIFromUTF16(char* destination, const uint16_t* units, int count)
{
    if (IsPureASCII(units, count))
    {
        NarrowASCII(destination, units, count);
        return true;
    }
    // Reached only when some unit is wide. The ASCII units before it are still copied: for 'a',
    // 'b', 0xE9, 'c' the destination gets "ab" and the answer is false.
    for (int i = 0; i < count; ++i)
    {
        if (units[i] >= 128)
            return false;
        destination[i] = char(units[i]);
    }
    return true;
}

int ScriptingStringLength(MonoString* string)
{
    return string == nullptr ? 0 : mono_string_length(string);
}

ScriptingStringText::ScriptingStringText(MonoString* string)
{
    const int length = ScriptingStringLength(string);
    if (length == 0)
        return;
    // A copy that stops at a wide unit leaves only this object's buffer half written.
    if (length <= kDirectCopyStringLength && CopyASCIIFromUTF16(m_Narrowed, ScriptingStringUnits(string), length))
    {
        // The view points into this object's own buffer, so it is valid only while the object
        // lives, and a member-wise copy would point at the wrong one.
        m_Text = std::string_view(m_Narrowed, size_t(length));
        return;
    }
    m_Converted = ConvertThroughRuntime<std::string>(string);
    // m_Converted must be filled before the view is taken, and not changed afterwards.
    m_Text = m_Converted;
}

std::string ScriptingStringToStdString(MonoString* string)
{
    return ConvertScriptingString<std::string>(string);
}

EngineString ScriptingStringToEngineString(MonoString* string)
{
    return ConvertScriptingString<EngineString>(string);
}

MonoString* CreateScriptingStringWithLength(const char* bytes, size_t length)
{
    if (bytes == nullptr || length == 0 || !IsValidUTF8(bytes, length))
        return EmptyScriptingString();
    MonoString* string = mono_string_new_len(mono_domain_get(), bytes, unsigned(length));
    return string != nullptr ? string : EmptyScriptingString();
}

MonoString* CreateScriptingString(const char* text)
{
    // The null test keeps strlen from reading a null pointer; the length 0 then gives the empty
    // string.
    return CreateScriptingStringWithLength(text, text == nullptr ? 0 : std::strlen(text));
}

MonoString* CreateScriptingStringFromStdString(const std::string& text)
{
    return CreateScriptingStringWithLength(text.data(), text.size());
}

MonoString* CreateScriptingStringFromUTF16(const uint16_t* text)
{
    if (text == nullptr)
        return EmptyScriptingString();
    // The cast drops const only to match Mono's signature.
    MonoString* string = mono_string_from_utf16(const_cast<mono_unichar2*>(reinterpret_cast<const mono_unichar2*>(text)));
    return string != nullptr ? string : EmptyScriptingString();
}
