/*
 * Converts between managed strings and UTF16String: characters are borrowed on the way in, and a
 * new managed string is made on the way out.
 */
#include "bindings/ScriptingUTF16String.h"

#include <mono/metadata/appdomain.h>

void BorrowManagedString(UTF16String& text, MonoString* string)
{
    // Null counts as length 0.
    const int length = string != nullptr ? int(mono_string_length(string)) : 0;
    if (length <= 0)
    {
        text.Clear();
        return;
    }
    text.Borrow(reinterpret_cast<const UTF16*>(mono_string_chars(string)), length);
}

MonoString* ToManagedString(const UTF16String& text)
{
    if (text.IsEmpty())
        return nullptr;
    return mono_string_new_utf16(mono_domain_get(), reinterpret_cast<const mono_unichar2*>(text.text), text.length);
}
