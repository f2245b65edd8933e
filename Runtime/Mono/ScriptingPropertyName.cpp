#include "Runtime/Mono/ScriptingPropertyName.h"

#include <mono/metadata/object.h>
#include <mono/utils/mono-publib.h>

#include <cstdint>

namespace
{
constexpr int kNoPropertyID = -1;
// The copy buffer, its NUL included; longer names are converted.
constexpr int kPropertyNameBufferSize = 256;
constexpr uint16_t kLastASCIIUnit = 0x7F;

// Written at start-up on the main thread and only read afterwards.
PropertyNameToID s_PropertyNameToID = nullptr;

bool CopyShortASCIIName(MonoString* name, char (&buffer)[kPropertyNameBufferSize])
{
    const int length = mono_string_length(name);
    if (length >= kPropertyNameBufferSize)
        return false;
    const mono_unichar2* units = mono_string_chars(name);
    for (int i = 0; i < length; ++i)
    {
        if (units[i] > kLastASCIIUnit)
            return false;
        buffer[i] = char(units[i]);
    }
    buffer[length] = '\0';
    return true;
}
} // namespace

PropertyNameToID SetPropertyNameToID(PropertyNameToID function)
{
    const PropertyNameToID previous = s_PropertyNameToID;
    s_PropertyNameToID = function;
    return previous;
}

PropertyNameToID GetPropertyNameToID()
{
    return s_PropertyNameToID;
}

int NativePropertyName(const char* name)
{
    return s_PropertyNameToID != nullptr ? s_PropertyNameToID(name) : kNoPropertyID;
}

int ScriptingStringToPropertyName(MonoString* name)
{
    if (name == nullptr || s_PropertyNameToID == nullptr)
        return kNoPropertyID;
    char buffer[kPropertyNameBufferSize];
    if (CopyShortASCIIName(name, buffer))
        return s_PropertyNameToID(buffer);
    // A lone surrogate cannot be converted: such a name has no ID.
    char* utf8 = mono_string_to_utf8(name);
    if (utf8 == nullptr)
        return kNoPropertyID;
    const int id = s_PropertyNameToID(utf8);
    mono_free(utf8);
    return id;
}
