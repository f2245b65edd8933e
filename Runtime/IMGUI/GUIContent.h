#pragma once

#include "Runtime/Utilities/UTF16String.h"

struct _MonoObject;

// What a control shows: a text, a tooltip and an image (a texture's instance
// ID, 0 for none).
struct GUIContent
{
    UTF16String text;
    UTF16String tooltip;
    int image = 0;
};

// The one shared content the natives convert managed contents into; each
// conversion overwrites it. Main thread only.
GUIContent& GetTempGUIContent();

// Converts a managed GUIContent (text, image and tooltip, in that order) into
// the shared content and returns it; it stays valid until the next
// conversion. A null one is a warning and converts to an empty content. The
// strings are copied into buffers of the conversion, never referenced in the
// managed heap: a collection during the call (a font rebuild can run scripts)
// may move the managed ones.
GUIContent& ManagedToTempGUIContent(_MonoObject* managedContent);
