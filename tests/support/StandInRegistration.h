#pragma once

// Enters the class callbacks of EditorExtension, NamedObject, every stand-in and
// SerializationTestObject (register functions only), as the generated list of
// used classes does.
void RegisterStandInClassCallbacks();
// The same without the collider stand-ins, for programs with the physics
// library's colliders; these need not see the stand-ins' declarations.
void RegisterStandInClassCallbacksWithoutColliders();
