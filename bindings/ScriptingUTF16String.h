#pragma once

#include "Runtime/Utilities/UTF16String.h"

#include <mono/metadata/object.h>

// UTF16String over managed strings. A borrowed string points at the managed
// string's own characters, which stay put only while the native frame that
// borrowed them runs: it is valid inside that internal call alone, and
// anything kept beyond it copies the units.

// Frees an owned old buffer, then points at the string's characters (a null
// or empty string gives the empty text).
void BorrowManagedString(UTF16String& text, MonoString* string);

// A managed string of the units, U+0000 included; null for the empty text.
MonoString* ToManagedString(const UTF16String& text);
