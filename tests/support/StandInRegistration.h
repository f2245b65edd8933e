#pragma once

#include <initializer_list>

// Enters the class callbacks of EditorExtension, NamedObject, every stand-in and
// SerializationTestObject (register functions only), as the generated list of
// used classes does.
void RegisterStandInClassCallbacks();
// The same without the collider stand-ins, for programs with the physics
// library's colliders; these need not see the stand-ins' declarations.
void RegisterStandInClassCallbacksWithoutColliders();
// RegisterStandInClassCallbacks without the stand-ins of these class IDs, for
// programs that register the real classes (a stand-in entered first would
// keep its ID, and the registry would make stand-ins where the test wants
// the real objects).
void RegisterStandInClassCallbacksExcept(std::initializer_list<int> realClassIDs);
