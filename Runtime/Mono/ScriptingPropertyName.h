#pragma once

#include "Runtime/Mono/ScriptingTypes.h"

// The shader property ID of a name, as the shader language numbers them
// (built-in names get their own IDs, other names one from its global name
// map). The shader code installs it at start-up, on the main thread.
using PropertyNameToID = int (*)(const char* name);
// Returns the previous function; null removes it.
PropertyNameToID SetPropertyNameToID(PropertyNameToID function);
// The function installed, null for none.
PropertyNameToID GetPropertyNameToID();

// The ID of a name the natives themselves pass (UTF-8): -1 while no
// numbering is installed, as for a script's name.
int NativePropertyName(const char* name);

// The ID of a script's property name for the shader and material natives: -1
// for null, and -1 for every name while no numbering is installed. Short ASCII
// names are copied straight into a buffer; others go through the runtime's
// UTF-8 conversion. Both give the same ID for the same text.
int ScriptingStringToPropertyName(MonoString* name);
