#pragma once

// Enters the 3D physics classes the game's start-up class list names
// (Rigidbody, PhysicsManager, PhysicMaterial, Collider, MeshCollider,
// BoxCollider, ConstantForce, CharacterController) with their set-up and
// tear-down callbacks. Before Object::RegisterAllClasses.
void RegisterPhysicsClasses();
// The physics module's own class list: every 3D physics class of the engine,
// the game's and the others (the sphere and capsule colliders, the joints,
// the wheel and raycast colliders). Instead of RegisterPhysicsClasses, never
// with it.
void RegisterPhysicsModuleClasses();
// Records the physics module in the core's module table with its class list.
void RegisterPhysicsModule();
