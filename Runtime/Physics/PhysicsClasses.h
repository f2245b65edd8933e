#pragma once

// Enters the 3D physics classes the game uses (Rigidbody, PhysicsManager,
// PhysicMaterial, Collider, BoxCollider, CharacterController) with their
// set-up and tear-down callbacks, as the start-up class list does. Before
// Object::RegisterAllClasses.
void RegisterPhysicsClasses();
// The sphere and capsule colliders, which the game's class list leaves out:
// for programs that create them.
void RegisterSpareColliderClasses();
