#pragma once

// The screen-space GUI elements and the text meshes in the player: their
// classes registered with the player's classes, and the fonts' refresh of
// text meshes and of the text generator's cache connected at module install.
void RegisterGUIClasses();
void InstallGUIModule();
void UninstallGUIModule();
