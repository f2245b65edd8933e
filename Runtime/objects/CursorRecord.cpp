#include "Runtime/objects/CursorRecord.h"

#include "Runtime/foundation/startup/RuntimeInitializeAndCleanup.h"
#include "Runtime/objects/Object.h"

namespace
{
// Main thread only.
CursorRecord* s_CursorRecord = nullptr;
} // namespace

CursorRecord* GetCursorRecord()
{
    return s_CursorRecord;
}

void SetDefaultCursor(Object* texture, float hotspotX, float hotspotY)
{
    if (texture == nullptr)
        return;
    if (s_CursorRecord == nullptr)
        s_CursorRecord = new CursorRecord();
    CursorImage image;
    image.textureInstanceID = texture->GetInstanceID();
    image.hotspot = Vector2f(hotspotX, hotspotY);
    s_CursorRecord->defaultCursor = image;
    s_CursorRecord->current = image;
    s_CursorRecord->changed = true;
}

void DestroyCursorRecord()
{
    delete s_CursorRecord;
    s_CursorRecord = nullptr;
}

RegisterRuntimeInitializeAndCleanup s_CursorRecordCleanup(nullptr, DestroyCursorRecord, 0);
