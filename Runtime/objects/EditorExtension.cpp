#include "Runtime/objects/EditorExtension.h"

EditorExtension::EditorExtension(MemoryLabel label, ObjectCreationMode mode) : Object(label, mode) {}

EditorExtension::~EditorExtension() = default;
