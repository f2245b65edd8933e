#pragma once

// The particle systems in the player: their classes (and the older emitters',
// animator's and renderer's) registered with the player's classes; at module
// install the player loop's particle phases with the older emitters' update
// between them, the one particle-and-renderer update that completes a level
// load, the renderers' wait for the particle jobs and the mesh filters'
// hand-over of their mesh to mesh emitters.

void RegisterParticleClasses();
void InstallParticlesModule();
void UninstallParticlesModule();
