#pragma once

// The particle systems in the player: their class registered with the
// player's classes; at module install the player loop's two particle phases,
// the one particle-and-renderer update that completes a level load, and the
// renderers' wait for the particle jobs.

void RegisterParticleClasses();
void InstallParticlesModule();
void UninstallParticlesModule();
