#pragma once

// What a program with textures calls once at start-up.

// Enters the class callbacks of the texture classes (with the used classes,
// before Object::RegisterAllClasses).
void RegisterTextureClassCallbacks();
// The shader language's texture entries: AddTextureShaderLanguageHooks (Texture.h).
// Fills the textures' slot of the engine-wide GPU-resource reload's table
// (the application builds the table).
struct GpuResourceReloadHooks;
void AddTextureReloads(GpuResourceReloadHooks& reload);
