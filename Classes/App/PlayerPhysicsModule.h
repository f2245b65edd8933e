#pragma once

// The 3D and 2D physics in the player: their modules recorded in the core's
// module table, and what their colliders ask of the renderers (a game
// object's mesh and its bounds), which live above physics.

void InstallPhysicsModule();
void UninstallPhysicsModule();
