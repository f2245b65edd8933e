#pragma once

// The particle systems in the player: their class registered with the
// player's classes; at module install the player loop's two particle phases
// and the one particle-and-renderer update that completes a level load.

void RegisterParticleClasses();
void InstallParticlesModule();
void UninstallParticlesModule();
