#pragma once

#include "Runtime/Mono/ScriptingTypes.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/foundation/strings/UTF8Validation.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Strings of up to this many units that are plain ASCII are copied without
// the runtime's conversion.
constexpr int kDirectCopyStringLength = 256;

// Empty for null or empty; "" also when the runtime cannot convert (a lone surrogate).
std::string ScriptingStringToStdString(MonoString* string);
EngineString ScriptingStringToEngineString(MonoString* string);

// A managed string's UTF-8 text for the length of a call (a method name, a
// tag): plain ASCII of up to kDirectCopyStringLength units is narrowed into
// the object itself, with no allocation; anything else is converted as
// ScriptingStringToStdString converts it. Holds no reference to the string.
class ScriptingStringText
{
public:
    explicit ScriptingStringText(MonoString* string);
    ScriptingStringText(const ScriptingStringText&) = delete;
    ScriptingStringText& operator=(const ScriptingStringText&) = delete;

    std::string_view Text() const { return m_Text; }

private:
    char m_Narrowed[kDirectCopyStringLength];
    std::string m_Converted;
    std::string_view m_Text;
};

// The runtime accepts ill-formed UTF-8; these check first and give the empty
// managed string for text that is not well-formed UTF-8. Null counts as empty.
MonoString* CreateScriptingString(const char* text);
MonoString* CreateScriptingStringFromStdString(const std::string& text);
MonoString* CreateScriptingStringWithLength(const char* bytes, size_t length);
// Zero-terminated UTF-16; the empty managed string on failure.
MonoString* CreateScriptingStringFromUTF16(const uint16_t* text);

// False at the first unit of 128 or more.
bool IsPureASCII(const uint16_t* units, int count);
// Copies until the first unit of 128 or more; false when it stopped there.
bool CopyASCIIFromUTF16(char* destination, const uint16_t* units, int count);
int ScriptingStringLength(MonoString* string);
