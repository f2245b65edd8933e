#pragma once

// The renderer base's, the culling scene's and the lightmap settings' classes
// and hooks in the player: the classes registered with the player's classes,
// the frame steps and the level loader's lightmap merge and lightmap-index
// shift connected at module install.
void RegisterRenderingClasses();
void InstallRenderingModule();
