#pragma once

#include "Runtime/foundation/memory/dynamic_array.h"
#include "Runtime/serialize/SerializationTypes.h"

class Object;

// The object's binary form in bytes (emptied first); logs "Error while
// writing serialized data." when the sink could not take it all.
void WriteObjectToArray(Object& object, dynamic_array<UInt8>& bytes, int flags);
// Reads the object from the bytes; reading less than they hold is accepted,
// reading past them logs "Error while reading serialized data.".
void ReadObjectFromArray(Object& object, dynamic_array<UInt8>& bytes, int flags);
// The destination takes the source's serialized state (an in-memory copy) and
// is awakened with mode 4. Objects of different classes, or script objects
// whose layouts differ, are left alone with "Source and Destination Types do not match".
void CopySerialized(Object& source, Object& destination);
