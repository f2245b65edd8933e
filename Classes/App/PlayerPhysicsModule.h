#pragma once

// The 3D and 2D physics in the player: their modules recorded in the core's
// module table, and what their colliders ask of the renderers (a game
// object's mesh and its bounds) and the skinned cloth of the skinned mesh
// renderer, which live above physics.

void InstallPhysicsModule();
void UninstallPhysicsModule();
