#pragma once

#include "Runtime/Mono/ScriptingTypes.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/foundation/strings/UTF8Validation.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Strings of up to this many units that are plain ASCII are copied without
// the runtime's conversion.
constexpr int kDirectCopyStringLength = 256;

// Empty for null or empty; "" also when the runtime cannot convert (a lone surrogate).
std::string ScriptingStringToStdString(MonoString* string);
EngineString ScriptingStringToEngineString(MonoString* string);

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
