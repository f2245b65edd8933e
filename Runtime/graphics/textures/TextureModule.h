#pragma once

// What a program with textures calls once at start-up.

// Enters the class callbacks of the texture classes (with the used classes,
// before Object::RegisterAllClasses).
void RegisterTextureClassCallbacks();
// Fills the shader language's texture hooks and the textures' slot of the
// engine-wide GPU-resource reload.
void InstallTextureModuleHooks();
