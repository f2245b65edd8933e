#pragma once

#include "Runtime/foundation/math/Vector2f.h"

#include <cstdint>

class Object;

// One cursor: its texture (by instance ID, 0 for none) and its hotspot in pixels.
struct CursorImage
{
    int32_t textureInstanceID = 0;
    Vector2f hotspot{0.0f, 0.0f};
};

// The engine's cursor state, made on first use and freed at shut-down. The
// shell applies the current cursor when changed is set and clears it. Main thread only.
struct CursorRecord
{
    CursorImage current;
    CursorImage defaultCursor;
    bool changed = false;
};

// Null until the first cursor is set.
CursorRecord* GetCursorRecord();
// Makes the texture with its hotspot both the default and the current cursor;
// nothing happens for a null texture.
void SetDefaultCursor(Object* texture, float hotspotX, float hotspotY);
void DestroyCursorRecord();
