#pragma once

// The 3D physics in the player: its module recorded in the core's module
// table, and what its colliders ask of the renderers (a game object's mesh
// and its bounds), which live above physics.

void InstallPhysicsModule();
void UninstallPhysicsModule();
