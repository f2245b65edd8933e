#pragma once

#include "Runtime/objects/ObjectDefines.h"

// The common base of game objects, components and named objects; it adds no
// state but can be produced.
class EditorExtension : public Object
{
    NEXIL_DECLARE_OBJECT_CLASS(EditorExtension, Object, 18, false)

public:
    EditorExtension(MemoryLabel label, ObjectCreationMode mode);
    ~EditorExtension() override;
};
