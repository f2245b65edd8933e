#pragma once

// The particle systems in the player: their classes (and the older emitters',
// animator's and renderer's) registered with the player's classes; at module
// install the renderers' wait for the particle jobs and the mesh filters'
// hand-over of their mesh to mesh emitters. The player loop and the level
// switch step the particles themselves.

void RegisterParticleClasses();
void InstallParticlesModule();
void UninstallParticlesModule();
