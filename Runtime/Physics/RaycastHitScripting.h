#pragma once

#include "Runtime/Physics/RaycastHit.h"

#include <mono/metadata/object.h>

#include <vector>

// Where the fields of an unboxed NexilEngine.RaycastHit lie, in bytes from
// its start, as the runtime laid the record out (the collider reference
// makes it 48 bytes on 64-bit runtimes, with the reference last).
struct ScriptingRaycastHitLayout
{
    int size = 0;
    // The stride of a RaycastHit array.
    int arrayElementSize = 0;
    int point = 0;
    int normal = 0;
    int faceIndex = 0;
    int distance = 0;
    int barycentric = 0;
    int collider = 0;
};

// The layout of the script manager's RaycastHit class, read from the runtime
// once per class; null without a script manager, without the class, or when
// one of its fields is missing. Main thread only.
const ScriptingRaycastHitLayout* GetScriptingRaycastHitLayout();

// Writes the hit into a managed record (an out argument or an array
// element): the collider as its managed wrapper, stored through the
// collector's write barrier.
void WriteRaycastHitToScripting(const ScriptingRaycastHitLayout& layout, void* record, const RaycastHit& hit);
// Sets only the record's collider to null.
void ClearRaycastHitCollider(const ScriptingRaycastHitLayout& layout, void* record);
