#pragma once

// The culling scene's and the lightmap settings' classes and hooks in the
// player: the classes registered with the player's classes, the frame steps
// and the level loader's lightmap merge connected at module install.
void RegisterRenderingClasses();
void InstallRenderingModule();
