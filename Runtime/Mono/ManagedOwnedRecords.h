#pragma once

#include <cstddef>

// Records of the engine that a managed object owns: made for it (a wrapper's
// Init, a coroutine handed to a script) and freed by its finalizer or cleanup.
// While the owner lives, its record is listed here. The listing frees nothing
// and changes no lifetime: it makes the owner's hold visible to native
// memory, where the managed heap (which no native leak check walks) hides
// it, and at the process's end, when the runtime need not finalize every
// object, a record still owned is found listed rather than lost.
// Any thread (finalizers release records).
void AdoptManagedOwnedRecord(const void* record);
// Nothing for a record that was not adopted.
void ReleaseManagedOwnedRecord(const void* record);
size_t GetManagedOwnedRecordCount();
