#pragma once

// Enters the 3D physics classes the game uses (Rigidbody, PhysicsManager,
// PhysicMaterial, the colliders) with their set-up and tear-down callbacks, as the start-up
// class list does. Before Object::RegisterAllClasses.
void RegisterPhysicsClasses();
